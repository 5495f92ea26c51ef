#pragma once

// QualitySettingsProfile: a graphics quality profile (an authored asset, read only): the engine
// quality level it starts from and a list of settings as texts. A profile inherits the settings of its
// parent and overrides them; within one list a later entry of a type overrides an earlier one.
//
//   {"type": "Vantor.QualitySettingsProfile", "fields": {
//       "ParentProfile": {"resource": "QualitySettings/Profiles/Android_Base"},
//       "BaseQualityTier": "High",
//       "QualitySettings": [{"Setting": "ScreenResolution", "Value": "-1"},
//                           {"Setting": "TargetFramerate", "Value": "60"}]}}
//
// Enumerations are written by name or by number. The profile's name is its file's name.

#include "vantor/VantorConfigBase.h"

#include "Engine/WeakRef.h"

#include <string>
#include <vector>

namespace Vantor
{
class QualitySettingsProfile final : public VantorConfigBase
{
public:
    enum class QualitySettingsTier
    {
        Low = 0,
        Medium = 1,
        High = 2,
    };

    enum class SettingType
    {
        ScreenResolution = 0,
        ShadowsEnabled = 1,
        ShadowResolution = 2,
        ShadowNumCascades = 3,
        PostBloomEnabled = 4,
        PostColorGradingEnabled = 5,
        TargetFramerate = 6,
        VsyncEnabled = 7,
        CustomShaderLevel = 8,
        LodBias = 9,
    };

    struct QualitySetting
    {
        SettingType Setting = SettingType::ScreenResolution;
        std::string Value;
    };

    // The enumerator's name; the number as text outside the enumeration.
    static std::string ToString(SettingType setting);
    static std::string ToString(QualitySettingsTier tier);

    Engine::WeakRef<QualitySettingsProfile> ParentProfile;
    QualitySettingsTier BaseQualityTier = QualitySettingsTier::Medium;
    std::vector<QualitySetting> QualitySettings;
};
} // namespace Vantor
