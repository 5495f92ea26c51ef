/*
 * Binds the names used in data files to the members of the graphics types and arranges for the
 * quality settings manager to be created. The macros at file scope describe the enumerations and
 * structures to the field system, and RegisterTypes then attaches a name to each type and its
 * fields. Register performs the registration and queues InitQualitySettings, which runs later, at
 * the BeforeSceneLoad stage.
 */
#include "vantor/GraphicsInit.h"

#include "vantor/ExponentialFog.h"
#include "vantor/LightCustomShadowResolution.h"
#include "vantor/OutlineWidthSetter.h"
#include "vantor/QualitySettingsManager.h"
#include "vantor/QualitySettingsMatchRuleSet.h"
#include "vantor/QualitySettingsProfile.h"
#include "vantor/RenderTargetScaler.h"
#include "vantor/ScreenshotCapture.h"
#include "vantor/VantorPostProcess.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Runtime.h"
#include "Engine/UI/UIEnumField.h"

// Enumerations of the quality assets are written by name or by number.
ENGINE_UI_ENUM_FIELD(Vantor::QualitySettingsProfile::SettingType, {0, "ScreenResolution"},
                     {1, "ShadowsEnabled"}, {2, "ShadowResolution"}, {3, "ShadowNumCascades"},
                     {4, "PostBloomEnabled"}, {5, "PostColorGradingEnabled"}, {6, "TargetFramerate"},
                     {7, "VsyncEnabled"}, {8, "CustomShaderLevel"}, {9, "LodBias"})
ENGINE_UI_ENUM_FIELD(Vantor::QualitySettingsProfile::QualitySettingsTier, {0, "Low"}, {1, "Medium"},
                     {2, "High"})
ENGINE_UI_ENUM_FIELD(Vantor::QualitySettingsMatchRule::RuleCompareType, {0, "Equal"}, {1, "NotEqual"},
                     {2, "Regex"})
ENGINE_UI_ENUM_FIELD(Vantor::QualitySettingsMatchRule::CompareField, {0, "GraphicsDeviceName"},
                     {1, "GraphicsDeviceVendor"}, {2, "GraphicsDeviceVersion"}, {3, "DeviceType"},
                     {4, "ShaderLevel"}, {5, "MemorySize"}, {6, "DeviceName"}, {7, "DeviceModel"})
ENGINE_STRUCT_FIELDS(Vantor::QualitySettingsProfile::QualitySetting)
ENGINE_STRUCT_FIELDS(Vantor::QualitySettingsMatchRule::MatchRule)
ENGINE_STRUCT_FIELDS(Vantor::QualitySettingsMatchRule)

namespace Vantor
{
// Each structure is registered ahead of the type that contains it: QualitySetting before the
// profile, MatchRule before the rule, the rule before the rule set. The quoted strings are the
// names data files use, so changing one means changing those files too.
void GraphicsInit::RegisterTypes()
{
    using Profile = QualitySettingsProfile;
    using Rule = QualitySettingsMatchRule;
    Engine::ComponentRegistry::RegisterStruct<Profile::QualitySetting>(
        "Vantor.QualitySettingsProfile.QualitySetting")
        .Field("Setting", &Profile::QualitySetting::Setting)
        .Field("Value", &Profile::QualitySetting::Value);
    Engine::ComponentRegistry::RegisterAsset<Profile>("Vantor.QualitySettingsProfile")
        .Field("ParentProfile", &Profile::ParentProfile)
        .Field("BaseQualityTier", &Profile::BaseQualityTier)
        .Field("QualitySettings", &Profile::QualitySettings);
    Engine::ComponentRegistry::RegisterStruct<Rule::MatchRule>("Vantor.QualitySettingsMatchRule.MatchRule")
        .Field("Pattern", &Rule::MatchRule::Pattern)
        .Field("CompareType", &Rule::MatchRule::CompareType)
        .Field("CompareField", &Rule::MatchRule::CompareField);
    // DefaultProfileIndex is a position in QualityProfiles counted from 0, so inserting a profile
    // ahead of the default one changes which profile a device starts with.
    Engine::ComponentRegistry::RegisterStruct<Rule>("Vantor.QualitySettingsMatchRule")
        .Field("Name", &Rule::Name)
        .Field("QualityProfiles", &Rule::QualityProfiles)
        .Field("DefaultProfileIndex", &Rule::DefaultProfileIndex)
        .Field("MatchRules", &Rule::MatchRules);
    // The order of RulesInOrder carries meaning, because the manager takes the first rule that
    // matches.
    Engine::ComponentRegistry::RegisterAsset<QualitySettingsMatchRuleSet>(
        "Vantor.QualitySettingsMatchRuleSet")
        .Field("RulesInOrder", &QualitySettingsMatchRuleSet::RulesInOrder);
    // Registered without fields: the component takes its size from the quality settings, not from
    // the scene file.
    Engine::ComponentRegistry::RegisterComponent<LightCustomShadowResolution>(
        "Vantor.LightCustomShadowResolution");

    // These types name their own fields in their RegisterType methods.
    VantorPostProcess::RegisterType();
    ExponentialFog::RegisterType();
    OutlineWidthSetter::RegisterType();
    RenderTargetScaler::RegisterType();
    ScreenshotCapture::RegisterType();
}

void GraphicsInit::InitQualitySettings()
{
    // Called for its effect alone, so the result is dropped: the first request brings the manager
    // into being, and its Awake picks and applies the profile.
    QualitySettingsManager::Instance();
}

void GraphicsInit::Register()
{
    // The types come first, so they are known by the time the hook runs and the manager looks for
    // its rule set.
    RegisterTypes();
    Engine::Runtime::AddStartupHook(Engine::StartupStage::BeforeSceneLoad,
                                    "Vantor.GraphicsInit.InitQualitySettings",
                                    &GraphicsInit::InitQualitySettings);
}
} // namespace Vantor
