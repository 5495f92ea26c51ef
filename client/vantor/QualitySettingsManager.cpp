/*
 * Picks a quality profile for the device and carries it into the engine's settings. Awake records
 * the native screen size, finds the first matching rule and applies that rule's default profile.
 * Applying a profile merges it with its ancestors into m_currentQualitySettings, sets the base
 * tier, then passes each stored text to ApplyQualitySetting, which parses it, calls the matching
 * setter and notifies listeners. Profile indexes refer to the matched rule's list, so without a
 * match there are no profiles to select by index.
 */
#include "vantor/QualitySettingsManager.h"

#include "vantor/CommonConfig.h"
#include "vantor/ConfigSystem.h"
#include "vantor/Logging.h"
#include "vantor/QualitySettingsMatchRuleSet.h"

#include "Engine/Application.h"
#include "Engine/SystemInfo.h"
#include "Engine/World/QualitySettings.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>

namespace Vantor
{
namespace
{
void Log(const std::string& message, ELogLevel level = ELogLevel::Info)
{
    Logging::LogMessage(MessageContext::QualitySettings(), message, level);
}

// Accepts only a text that is a number from end to end: "60" gives 60, while "60fps", " 60", "+60"
// and "" give nothing. A minus sign is allowed, which SetScreenResolution relies on for its -1.
std::optional<int> ParseInt(const std::string& text)
{
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [last, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || last != end || text.empty())
        return std::nullopt;
    return value;
}

std::optional<float> ParseFloat(const std::string& text)
{
    float value = 0.0f;
    const char* end = text.data() + text.size();
    const auto [last, error] = std::from_chars(text.data(), end, value);
    // from_chars also reads "inf" and "nan", so the finite check is what keeps them out of the
    // engine settings.
    if (error != std::errc() || last != end || text.empty() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// "True" or "False" in any case.
std::optional<bool> ParseBool(const std::string& text)
{
    std::string lower = text;
    // The character goes through unsigned char because tolower is undefined for negative values
    // other than EOF, which a plain char can hold for non-ASCII text.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower == "true")
        return true;
    if (lower == "false")
        return false;
    return std::nullopt;
}

const char* BoolText(bool value)
{
    return value ? "True" : "False";
}

void ReportUnparsed(QualitySettingsProfile::SettingType setting, const std::string& value)
{
    Log("Quality Settings: value '" + value + "' of setting '" + QualitySettingsProfile::ToString(setting) +
            "' does not parse; the setting is skipped",
        ELogLevel::Warning);
}
} // namespace

void QualitySettingsManager::Awake()
{
    LogHardware();
    // Taken before any profile is applied: SetScreenResolution scales from this size, and a later
    // reading could be one that a profile has already reduced.
    m_OriginalScreenResolution = Engine::Screen::GetCurrentResolution();
    // The rule is kept for the manager's life as the source of the profile list, not just for this
    // first choice.
    m_MatchedRule = FindMatchingQualitySettings();
    if (m_MatchedRule)
        ApplyQualityProfileByIndex(m_MatchedRule->DefaultProfileIndex);
    else
        Log("Quality Settings: no rule matches this device; the engine keeps its quality settings");
}

void QualitySettingsManager::LogHardware() const
{
    using Engine::SystemInfo;
    std::string text = "========== GRAPHICS HARDWARE ===========:\n";
    text += "platform: " + std::string(Engine::ToString(Engine::Application::GetPlatform())) + "\n";
    text += "graphicsDeviceName: " + SystemInfo::GetGraphicsDeviceName();
    text += "\ngraphicsDeviceVendor: " + SystemInfo::GetGraphicsDeviceVendor();
    text += "\ngraphicsDeviceVersion: " + SystemInfo::GetGraphicsDeviceVersion() + "\n";
    text +=
        "graphicsDeviceType: " + std::string(Engine::ToString(SystemInfo::GetGraphicsDeviceType())) + "\n";
    text += "graphicsDeviceID: " + std::to_string(SystemInfo::GetGraphicsDeviceID()) + "\n";
    text += "graphicsDeviceVendorID: " + std::to_string(SystemInfo::GetGraphicsDeviceVendorID()) + "\n";
    text += "graphicsMultiThreaded: " + std::string(BoolText(SystemInfo::GetGraphicsMultiThreaded())) + "\n";
    text += "graphicsShaderLevel: " + std::to_string(SystemInfo::GetGraphicsShaderLevel()) + "\n";
    text += "graphicsMemorySize: " + std::to_string(SystemInfo::GetGraphicsMemorySize()) + "\n";
    text += "deviceName: " + SystemInfo::GetDeviceName();
    text += "\ndeviceModel: " + SystemInfo::GetDeviceModel();
    Log(text);
}

// Returns a copy of the rule. An empty result means either that no rule set was found, which is
// warned about here, or that no rule matched, which Awake reports.
std::optional<QualitySettingsMatchRule> QualitySettingsManager::FindMatchingQualitySettings() const
{
    const CommonConfig* config = ConfigSystem::GetConfig<CommonConfig>();
    // The configuration holds plain data assets, so the cast gives null both for an unset
    // reference and for an asset of another type.
    const auto setOf = [](const Engine::WeakRef<Engine::DataAsset>& ref)
    { return dynamic_cast<const QualitySettingsMatchRuleSet*>(ref.Get()); };
    const QualitySettingsMatchRuleSet* rules = nullptr;
    if (config != nullptr)
    {
        // The default set is the starting point, and a platform's own set replaces it only when it
        // resolves. An Android device without Android rules therefore still uses the default ones.
        rules = setOf(config->DefaultRules);
        const Engine::RuntimePlatform platform = Engine::Application::GetPlatform();
        if (platform == Engine::RuntimePlatform::Android && setOf(config->AndroidRules) != nullptr)
            rules = setOf(config->AndroidRules);
        else if (platform == Engine::RuntimePlatform::IPhonePlayer && setOf(config->IOSRules) != nullptr)
            rules = setOf(config->IOSRules);
    }
    if (rules == nullptr)
    {
        Log("Quality Settings: no rule set for this platform", ELogLevel::Warning);
        return std::nullopt;
    }
    // The first match wins, so a narrow rule must stand before a broad one that would also match
    // the same device.
    for (const QualitySettingsMatchRule& rule : rules->RulesInOrder)
    {
        if (rule.IsMatchForCurrentPlatform())
        {
            Log("Quality Settings: Found Rule Match: " + rule.Name);
            return rule;
        }
    }
    return std::nullopt;
}

int QualitySettingsManager::GetNumQualityProfiles() const
{
    // Being 0 without a matched rule, this count makes the range checks below reject every index
    // before the empty optional is dereferenced.
    return m_MatchedRule ? static_cast<int>(m_MatchedRule->QualityProfiles.size()) : 0;
}

QualitySettingsProfile* QualitySettingsManager::GetQualityProfileByIndex(int index) const
{
    if (index < 0 || index >= GetNumQualityProfiles())
        return nullptr;
    // An index in range can still give null when the profile reference does not resolve;
    // ApplyQualityProfile ignores a null profile.
    return m_MatchedRule->QualityProfiles[static_cast<std::size_t>(index)].Get();
}

int QualitySettingsManager::GetQualityProfileIndexByProfile(const QualitySettingsProfile* profile) const
{
    // The null test sits in the loop condition so that a null argument gives -1 and is not matched
    // with an unresolved entry in the list.
    for (int i = 0; profile != nullptr && i < GetNumQualityProfiles(); ++i)
        if (m_MatchedRule->QualityProfiles[static_cast<std::size_t>(i)].Get() == profile)
            return i;
    return -1;
}

void QualitySettingsManager::ApplyQualityProfileByIndex(int index)
{
    if (index < 0 || index >= GetNumQualityProfiles())
        return;
    // Recorded before the profile is applied, so listeners called during the change already find
    // the new index.
    m_LastAppliedProfileIndex = index;
    ApplyQualityProfile(GetQualityProfileByIndex(index));
}

void QualitySettingsManager::StoreSetting(SettingType setting, const std::string& value)
{
    // Keeps at most one entry per setting. A known setting is overwritten in place, so the list
    // stays in the order in which settings were first stored, and that is the order in which they
    // are applied.
    for (auto& entry : m_currentQualitySettings)
    {
        if (entry.first == setting)
        {
            entry.second = value;
            return;
        }
    }
    m_currentQualitySettings.emplace_back(setting, value);
}

// Merges into the settings already stored without clearing them, so a setting that only an earlier
// profile named stays in force and is applied again with the new ones.
void QualitySettingsManager::ApplyQualityProfile(QualitySettingsProfile* profile)
{
    if (profile == nullptr)
        return;
    Log("Quality Settings: Applying profile: " + profile->GetName());
    m_LastAppliedProfile = profile;

    // The profile and its ancestors, nearest first; a parent already in the chain ends it.
    std::vector<const QualitySettingsProfile*> chain{profile};
    for (const QualitySettingsProfile* parent = profile->ParentProfile.Get(); parent != nullptr;
         parent = parent->ParentProfile.Get())
    {
        // With A's parent B and B's parent A, the chain is A, B when A turns up again and the walk
        // stops. Without this test it would never end. A profile that names itself as parent is
        // caught the same way.
        if (std::find(chain.begin(), chain.end(), parent) != chain.end())
        {
            const QualitySettingsProfile* own = profile->ParentProfile.Get();
            Log("Quality Settings: circular reference: " + profile->GetName() + " references " +
                    (own != nullptr ? own->GetName() : std::string()),
                ELogLevel::Warning);
            break;
        }
        chain.push_back(parent);
    }
    // Walks from the farthest ancestor to the profile itself, so nearer values overwrite inherited
    // ones: with LodBias "1" in the parent and "2" in the profile, "2" is stored. Within a single
    // profile the last entry for a setting wins.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        for (const QualitySettingsProfile::QualitySetting& setting : (*it)->QualitySettings)
            StoreSetting(setting.Setting, setting.Value);

    const QualitySettingsProfile::QualitySettingsTier tier = profile->BaseQualityTier;
    Log("Quality Settings: Setting base quality tier " + QualitySettingsProfile::ToString(tier) + ":" +
        std::to_string(static_cast<int>(tier)));
    // The tier is set before the single settings so that they are laid over whatever the tier
    // brings, not overwritten by it.
    Engine::World::QualitySettings::SetQualityLevel(static_cast<int>(tier), true);

    // A copy: a listener may apply another profile.
    const std::vector<std::pair<SettingType, std::string>> inForce = m_currentQualitySettings;
    // The whole merged set is stored before the first setting is applied, so a listener that calls
    // GetSettingValue for a different setting already reads the new profile's value.
    for (const auto& [setting, value] : inForce)
        ApplyQualitySetting(setting, value);

    // Comes after the loop, when each setting of this profile has been applied and announced.
    if (OnGraphicsProfileChanged.HasListeners())
        OnGraphicsProfileChanged.Invoke(LastAppliedProfile());
}

// Applies a value without storing it. Listeners that read the value back through GetSettingValue,
// as the light's shadow component does, see it only if it was stored beforehand.
void QualitySettingsManager::ApplyQualitySetting(SettingType setting, const std::string& value)
{
    Log("Quality Settings: Applying setting '" + QualitySettingsProfile::ToString(setting) + "' to '" +
        value + "'");
    switch (setting)
    {
    // Cases are grouped by the type their text parses to, so each group shares one parse and one
    // report; the inner chain then picks the setter.
    case SettingType::ScreenResolution:
    case SettingType::ShadowResolution:
    case SettingType::ShadowNumCascades:
    case SettingType::TargetFramerate:
        if (const std::optional<int> number = ParseInt(value))
        {
            if (setting == SettingType::ScreenResolution)
                SetScreenResolution(*number);
            else if (setting == SettingType::ShadowResolution)
                SetShadowResolution(*number);
            else if (setting == SettingType::ShadowNumCascades)
                SetShadowNumCascades(*number);
            else
                SetTargetFramerate(*number);
        }
        else
        {
            ReportUnparsed(setting, value);
        }
        break;
    case SettingType::ShadowsEnabled:
    case SettingType::PostBloomEnabled:
    case SettingType::PostColorGradingEnabled:
    case SettingType::VsyncEnabled:
        if (const std::optional<bool> on = ParseBool(value))
        {
            if (setting == SettingType::ShadowsEnabled)
                SetShadowsEnabled(*on);
            else if (setting == SettingType::PostBloomEnabled)
                SetPostBloomEnabled(*on);
            else if (setting == SettingType::PostColorGradingEnabled)
                SetPostColorGradingEnabled(*on);
            else
                SetVsyncEnabled(*on);
        }
        else
        {
            ReportUnparsed(setting, value);
        }
        break;
    case SettingType::CustomShaderLevel:
        // Handed on as text, without parsing here.
        SetCustomShaderLevel(value);
        break;
    case SettingType::LodBias:
        if (const std::optional<float> bias = ParseFloat(value))
            SetLodBias(*bias);
        else
            ReportUnparsed(setting, value);
        break;
    default:
        Log("Unknown setting: " + std::to_string(static_cast<int>(setting)));
        break;
    }
    // Reached after a skipped or unknown setting as well, so listeners get the raw text and must
    // cope with one that does not parse.
    if (OnGraphicsSettingChanged.HasListeners())
        OnGraphicsSettingChanged.Invoke(setting, value);
}

std::string QualitySettingsManager::GetSettingValue(SettingType setting) const
{
    for (const auto& entry : m_currentQualitySettings)
        if (entry.first == setting)
            return entry.second;
    // An empty result stands for a setting that was never stored, and cannot be told apart from
    // one stored with an empty value.
    return {};
}

// The number is the wanted length of the width in portrait and of the height in landscape; the
// other side follows from the native proportions. -1 asks for the native size.
void QualitySettingsManager::SetScreenResolution(int resolution)
{
    const int width = m_OriginalScreenResolution.width;
    const int height = m_OriginalScreenResolution.height;
    int newWidth = width;
    int newHeight = height;
    if (resolution == -1)
    {
        Log("Quality Settings: Setting resolution to native " + std::to_string(width) + "x" +
            std::to_string(height));
    }
    else
    {
        const bool portrait = Engine::Screen::GetOrientation() == Engine::ScreenOrientation::Portrait;
        const std::string from =
            std::to_string(Engine::Screen::GetWidth()) + "x" + std::to_string(Engine::Screen::GetHeight());
        if (portrait)
        {
            // Only sizes below the native one are taken; any other request leaves the resolution
            // in force untouched.
            if (resolution >= width)
                return;
            newWidth = resolution;
            // On a native 1080x2400 screen, 720 gives 720 * 2400 / 1080 = 1600, so 720x1600. The
            // product is formed in 64 bits so that it cannot overflow an int, and the division
            // drops any fraction.
            newHeight = static_cast<int>(static_cast<std::int64_t>(resolution) * height / width);
        }
        else
        {
            if (resolution >= height)
                return;
            newHeight = resolution;
            newWidth = static_cast<int>(static_cast<std::int64_t>(resolution) * width / height);
        }
        Log(std::string("Quality Settings: Changing ") + (portrait ? "portrait" : "landscape") +
            " resolution from " + from + " to " + std::to_string(newWidth) + "x" + std::to_string(newHeight));
    }
    // Setting the size in force again would only reset the screen's safe area.
    if (newWidth == Engine::Screen::GetWidth() && newHeight == Engine::Screen::GetHeight() &&
        Engine::Screen::GetFullScreen())
        return;
    Engine::Screen::SetResolution(newWidth, newHeight, true);
}

void QualitySettingsManager::SetTargetFramerate(int framesPerSecond)
{
    Engine::Application::SetTargetFrameRate(framesPerSecond);
    // The vsync count is derived from the target frame rate, so it is worked out again once the
    // new target is set. A count other than 0 is read as vsync being on.
    SetVsyncEnabled(Engine::World::QualitySettings::GetVSyncCount() != 0);
}

void QualitySettingsManager::SetVsyncEnabled(bool enabled)
{
    int count = 0;
    const int target = Engine::Application::GetTargetFrameRate();
    const int refresh = Engine::Screen::GetCurrentResolution().refreshRate;
    // Without a positive target the count stays 0 even when vsync is asked for, and the division
    // below never meets a zero.
    if (enabled && target > 0)
    {
        // The ratio is the number of screen refreshes per frame: 60 Hz with a target of 30 gives
        // 2. 144 Hz with a target of 60 gives 2.4, which is warned about and rounded to 2. A
        // fraction within 0.1 of a whole number passes silently, such as 59 Hz with a target of
        // 60, where 0.98 becomes 1.
        const float ratio = static_cast<float>(refresh) / static_cast<float>(target);
        const float fraction = ratio - std::floor(ratio);
        if (fraction > 0.1f && fraction < 0.9f)
            Log("Target FPS of " + std::to_string(target) + " is not a close factor of refresh rate " +
                    std::to_string(refresh) + "Hz. " +
                    "Consider disabling vsync or using a different target fps.",
                ELogLevel::Warning);
        // Halves go to the even count (the default rounding mode).
        count = static_cast<int>(std::nearbyint(ratio));
    }
    Engine::World::QualitySettings::SetVSyncCount(count);
    // The count is read back from the engine, so the line shows what is in force and not merely
    // what was requested.
    Log("Quality Settings: Set vSyncCount to " +
        std::to_string(Engine::World::QualitySettings::GetVSyncCount()) + " " + "(refresh rate is " +
        std::to_string(refresh) + "Hz and target fps is " + std::to_string(target) + ")");
}

void QualitySettingsManager::SetShadowsEnabled(bool enabled)
{
    Engine::World::QualitySettings::SetShadows(enabled ? Engine::World::ShadowQuality::All
                                                       : Engine::World::ShadowQuality::Disable);
}

void QualitySettingsManager::SetShadowNumCascades(int cascades)
{
    Engine::World::QualitySettings::SetShadowCascades(cascades);
}

void QualitySettingsManager::SetLodBias(float bias)
{
    // For values that come from a profile, ParseFloat has already turned away infinities and NaN.
    Engine::World::QualitySettings::SetLodBias(bias);
}
} // namespace Vantor
