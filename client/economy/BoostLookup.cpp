/*
 * Finds the icons and text of a manager power by joining its target type and stat into one key,
 * and loads the bundled asset that holds the table.
 */
#include "economy/BoostLookup.h"

#include "core/GameDebug.h"

#include "Engine/Resources.h"

std::optional<BoostData> BoostLookup::Get(const MapsTuning::ManagerPower& power)
{
    return Get(power.TargetType(), power.Stat());
}

std::optional<BoostData> BoostLookup::Get(const std::string& targetType, const std::string& stat)
{
    const std::string key = KeyOf(targetType, stat);
    // Tested first so that a missing key is logged and answers nullopt; the table's own Get is
    // reached just with a key it holds.
    if (!m_LookupTable.ContainsKey(key))
    {
        GameDebug::LogWarning("BoostLookup: no entry for the target type \"" + targetType +
                              "\" and the stat \"" + stat + "\" (key \"" + key +
                              "\"); the power shows no icon");
        return std::nullopt;
    }
    return m_LookupTable.Get(key);
}

BoostLookup* BoostLookup::LoadBundled()
{
    BoostLookup* lookup = Engine::Resources::Load<BoostLookup>(RESOURCE_PATH);
    if (lookup == nullptr)
        GameDebug::LogError(std::string("BoostLookup: the asset \"") + RESOURCE_PATH + "\" cannot be loaded");
    return lookup;
}
