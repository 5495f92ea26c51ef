/*
 * Describes the configuration asset to the engine's registry and completes its rule sets when the
 * asset is enabled.
 */
#include "vantor/CommonConfig.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Resources.h"

namespace Vantor
{
void CommonConfig::RegisterType()
{
    Engine::ComponentRegistry::RegisterAsset<CommonConfig>("Vantor.CommonConfig")
        .Field("AndroidRules", &CommonConfig::AndroidRules)
        .Field("IOSRules", &CommonConfig::IOSRules)
        .Field("DefaultRules", &CommonConfig::DefaultRules)
        .Field("QualitySettingsOverrideLocation", &CommonConfig::QualitySettingsOverrideLocation)
        .Field("AutoUpdateSimplygonMeshes", &CommonConfig::AutoUpdateSimplygonMeshes)
        .Field("AutoDeleteSimplygonMeshes", &CommonConfig::AutoDeleteSimplygonMeshes)
        .Field("SlackChannelName", &CommonConfig::SlackChannelName);
}

void CommonConfig::OnEnable()
{
    // Takes the reference itself, so the loaded asset lands in the member passed in. The emptiness
    // test comes first so that a rule set assigned in the asset wins over the built-in one.
    const auto fill = [](Engine::WeakRef<Engine::DataAsset>& rules, const char* path)
    {
        if (!rules)
        {
            rules = Engine::Resources::LoadAsset(path);
        }
    };
    fill(AndroidRules, ANDROID_RULES_PATH);
    fill(IOSRules, IOS_RULES_PATH);
    fill(DefaultRules, DEFAULT_RULES_PATH);
}
} // namespace Vantor
