#include "economy/BoostLookup.h"

#include "core/GameDebug.h"

std::optional<BoostData> BoostLookup::Get(const MapsTuning::ManagerPower& power)
{
    return Get(power.TargetType(), power.Stat());
}

std::optional<BoostData> BoostLookup::Get(const std::string& targetType, const std::string& stat)
{
    const std::string key = KeyOf(targetType, stat);
    if (!m_LookupTable.ContainsKey(key))
    {
        GameDebug::LogWarning("BoostLookup: no entry for the target type \"" + targetType +
                              "\" and the stat \"" + stat + "\" (key \"" + key +
                              "\"); the power shows no icon");
        return std::nullopt;
    }
    return m_LookupTable.Get(key);
}
