#pragma once

// BoostLookup: the asset from a manager power's target type and stat to its icons and text. The key is
// the power's target type immediately followed by its stat ("Station" + "Duration" -> "StationDuration").
// A power whose key the asset lacks is logged (once per key) and answers none; it never throws.
//
//   if (std::optional<BoostData> data = lookup->Get(power)) icon = data->m_ButtonIcon;

#include "core/LookupObject.h"
#include "core/UDictionary.h"
#include "economy/BoostData.h"
#include "tuning/maps/ManagerPower.h"

#include <optional>
#include <string>

class BoostDictionary : public UDictionary<std::string, BoostData>
{
public:
    using UDictionary::UDictionary;
};

class BoostLookup : public LookupObject<std::string, BoostData>
{
public:
    UDictionary<std::string, BoostData>& Dictionary() override { return m_LookupTable; }

    // The bundled asset of the managers' powers (a data-asset file of the package's resources).
    static constexpr const char* RESOURCE_PATH = "Economy/BoostLookup";
    // The bundled asset; null (and an error line) when it cannot be loaded.
    static BoostLookup* LoadBundled();

    static std::string KeyOf(const std::string& targetType, const std::string& stat)
    {
        return targetType + stat;
    }
    // The entry of the power's target type and stat; null (and a log line) when the asset has none.
    std::optional<BoostData> Get(const MapsTuning::ManagerPower& power);
    std::optional<BoostData> Get(const std::string& targetType, const std::string& stat);

    BoostDictionary m_LookupTable;
};
