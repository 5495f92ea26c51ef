/*
 * Turns the profile enumerations into text through name tables indexed by the enumerator's number,
 * falling back to the number itself when it has no name.
 */
#include "vantor/QualitySettingsProfile.h"

#include <array>

namespace Vantor
{
std::string QualitySettingsProfile::ToString(SettingType setting)
{
    // The order must follow SettingType, since the lookup goes by position: TargetFramerate is 6
    // and takes the seventh entry. Inserting a name without renumbering the enumeration would
    // shift all names after it.
    static constexpr std::array<const char*, 10> kNames = {"ScreenResolution",  "ShadowsEnabled",
                                                           "ShadowResolution",  "ShadowNumCascades",
                                                           "PostBloomEnabled",  "PostColorGradingEnabled",
                                                           "TargetFramerate",   "VsyncEnabled",
                                                           "CustomShaderLevel", "LodBias"};
    const int index = static_cast<int>(setting);
    return index >= 0 && index < static_cast<int>(kNames.size()) ? kNames[static_cast<std::size_t>(index)]
                                                                 : std::to_string(index);
}

std::string QualitySettingsProfile::ToString(QualitySettingsTier tier)
{
    static constexpr std::array<const char*, 3> kNames = {"Low", "Medium", "High"};
    const int index = static_cast<int>(tier);
    // Checked while still signed: 2 gives "High", 3 gives "3" and -1 gives "-1".
    return index >= 0 && index < static_cast<int>(kNames.size()) ? kNames[static_cast<std::size_t>(index)]
                                                                 : std::to_string(index);
}
} // namespace Vantor
