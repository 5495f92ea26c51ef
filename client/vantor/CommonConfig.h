#pragma once

// CommonConfig: the common library's configuration asset: the graphics quality rule sets for
// Android, iOS and every other platform, and settings of the content tools (not read at run time).
// When the asset is enabled, each rule set it lacks is loaded from the built-in resources:
// "QualitySettings/RuleSets/AndroidQualityRules", ".../IOSQualityRules", ".../DefaultQualityRules".
// The rule sets are held as data assets; the quality settings manager reads them as its rule-set
// type.
//
//   Vantor::CommonConfig::RegisterType();    // once, before the first load
//   auto* config = Vantor::ConfigSystem::GetConfig<Vantor::CommonConfig>();

#include "vantor/VantorConfigBase.h"

#include "Engine/WeakRef.h"

#include <string>

namespace Vantor
{
class CommonConfig final : public VantorConfigBase
{
public:
    static constexpr const char* ANDROID_RULES_PATH = "QualitySettings/RuleSets/AndroidQualityRules";
    static constexpr const char* IOS_RULES_PATH = "QualitySettings/RuleSets/IOSQualityRules";
    static constexpr const char* DEFAULT_RULES_PATH = "QualitySettings/RuleSets/DefaultQualityRules";

    // Registers the asset type under "Vantor.CommonConfig" with its fields.
    static void RegisterType();

    Engine::WeakRef<Engine::DataAsset> AndroidRules;
    Engine::WeakRef<Engine::DataAsset> IOSRules;
    Engine::WeakRef<Engine::DataAsset> DefaultRules;
    std::string QualitySettingsOverrideLocation = "Assets/Resources/QualitySettings/Overrides";
    bool AutoUpdateSimplygonMeshes = true;
    bool AutoDeleteSimplygonMeshes = true;
    std::string SlackChannelName;

protected:
    void OnEnable() override;
};
} // namespace Vantor
