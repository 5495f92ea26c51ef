/*
 * Feeds the support SDK from the team document and opens its screens on request. The cold boot
 * event fills the lasting metadata and then installs the SDK with it, which sets the flag that
 * both screens check. Each screen call refreshes the age and revenue entries, logs the metadata
 * keys and passes the same config map to the SDK. That map is the shared state: writes to its
 * custom metadata go through SetMapValue.
 */
#include "platform/HelpShiftManager.h"

#include "boot/BuildConfig.h"
#include "core/GameDocuments.h"
#include "core/GameEvents/BootEvents.h"
#include "core/ServerTime.h"
#include "qsdk/JSONNode.h"
#include "qsdk/Plugin.h"

#include "Engine/Debug.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace
{
constexpr std::int64_t SECONDS_PER_DAY = 86400;

// The spender tags by the lowest amount that earns each, from the highest down.
struct SpenderTier
{
    double From;
    const char* Tag;
};
// The order matters: SpenderTag takes the first tier that fits, so a lower amount placed earlier
// would hide the higher tiers after it.
constexpr SpenderTier SPENDER_TIERS[] = {
    {10000, "spender_10000"}, {5000, "spender_5000"}, {2500, "spender_2500"}, {1000, "spender_1000"},
    {500, "spender_500"},     {100, "spender_100"},   {50, "spender_50"},     {1, "spender_1"},
};

void Log(const std::string& text)
{
    Engine::Debug::Log("HelpShift: " + text);
}
} // namespace

void HelpShiftManager::Awake()
{
    // Dropping the earlier registration first keeps a repeated Awake from leaving two listeners,
    // which would install twice per cold boot.
    m_ColdBootHandle.Remove();
    m_ColdBootHandle = EventManager::AddListener<GameEvents::ColdBootCompleteEvent>(
        this, &HelpShiftManager::OnColdBootComplete);
}

void HelpShiftManager::OnDestroy()
{
    m_ColdBootHandle.Remove();
}

void HelpShiftManager::ShowFAQ()
{
    if (HelpShiftManager* manager = Instance())
        manager->showFAQ();
}

void HelpShiftManager::ShowConversation()
{
    if (HelpShiftManager* manager = Instance())
        manager->showConversation();
}

void HelpShiftManager::showFAQ()
{
    if (!helpShift_Sdk_Instance)
    {
        Log("the support desk is not installed yet; the FAQ is not shown");
        return;
    }
    // Refreshed on each opening because the age and the revenue can have changed since the install
    // or the previous screen.
    FillDynamicMetadata();
    LogScreen("showFAQ ");
    if (!Services::SupportDesk::ShowFAQ(helpShift_ConfigMap))
        Engine::Debug::LogWarning("HelpShift: the FAQ could not be opened");
}

void HelpShiftManager::showConversation()
{
    if (!helpShift_Sdk_Instance)
    {
        Log("the support desk is not installed yet; no conversation is opened");
        return;
    }
    FillDynamicMetadata();
    LogScreen("showConversation ");
    if (!Services::SupportDesk::ShowConversation(helpShift_ConfigMap))
        Engine::Debug::LogWarning("HelpShift: the conversation could not be opened");
}

Services::SupportDesk::Metadata& HelpShiftManager::CustomMetadata()
{
    auto found = helpShift_ConfigMap.find(CUSTOM_METADATA);
    // An entry holding another alternative is replaced by empty metadata; without this check
    // std::get below would throw on it.
    if (found == helpShift_ConfigMap.end() ||
        !std::holds_alternative<Services::SupportDesk::Metadata>(found->second))
        found =
            helpShift_ConfigMap.insert_or_assign(CUSTOM_METADATA, Services::SupportDesk::Metadata{}).first;
    return std::get<Services::SupportDesk::Metadata>(found->second);
}

void HelpShiftManager::SetMapValue(const std::string& key, MetadataValue value)
{
    CustomMetadata().insert_or_assign(key, std::move(value));
}

std::string HelpShiftManager::SpenderTag(double amount)
{
    for (const SpenderTier& tier : SPENDER_TIERS)
    {
        // For 750 the tiers from 10000 down to 1000 fail and 500 matches, giving "spender_500". An
        // amount below 1, negative ones included, falls through to "spender_0".
        if (amount >= tier.From)
            return tier.Tag;
    }
    return "spender_0";
}

void HelpShiftManager::AddTagBaseOnRevenue(double amount)
{
    // The list is replaced as a whole, so a team that moves up a tier does not keep its former
    // tag.
    SetMapValue(TAGS, std::vector<std::string>{SpenderTag(amount)});
}

void HelpShiftManager::OnColdBootComplete(const GameEvents::ColdBootCompleteEvent&)
{
    // Must come before Install, which receives the map filled here. On failure the installed flag
    // keeps its value, so an SDK installed at an earlier cold boot stays usable.
    if (!FillBasicMetadata())
        return;
    IOS_APP_ID.clear();
    ANDROID_APP_ID = vantor::game::BuildConfig::HelpShiftAppId();
    API_KEY = vantor::game::BuildConfig::HelpShiftApiKey();
    DOMAIN_NAME = vantor::game::BuildConfig::HelpShiftDomainName();
    // Names neither the key nor the domain.
    Log("installing the support desk");
    // The flag takes the result of the latest attempt: a failed install at a later cold boot
    // closes the screens again.
    helpShift_Sdk_Instance =
        Services::SupportDesk::Install(API_KEY, DOMAIN_NAME, ANDROID_APP_ID, helpShift_ConfigMap);
    if (!helpShift_Sdk_Instance)
        Engine::Debug::LogError(
            "HelpShift: the support desk could not be installed; its screens show nothing");
}

bool HelpShiftManager::FillBasicMetadata()
{
    QSDK::JSONNode team;
    if (!GameDocuments::TryGetTeamDoc(team) || team == nullptr)
    {
        Engine::Debug::LogError(
            "HelpShift: no team document at the cold boot; the support desk is not installed");
        return false;
    }
    SetMapValue(TEAM_ID, QSDK::Plugin::GetTeamId());
    // The player's private recovery code: handed to the support SDK only.
    const QSDK::JSONNode stored = team.Get("PrivateCode");
    // The code stored in the team document wins; the plugin is asked only when that one is
    // missing, not a string or empty.
    std::string code = stored != nullptr && stored.IsString() ? stored.GetString() : "";
    if (code.empty())
        code = QSDK::Plugin::CallQSDKFunction("GetPrivateRecoveryCode").GetString();
    // An empty code only warns: it is still set, and the install goes ahead with the team id.
    if (code.empty())
        Engine::Debug::LogWarning("HelpShift: the team has no support code");
    SetMapValue(SUPPORT_CODE, code);
    return true;
}

void HelpShiftManager::FillDynamicMetadata()
{
    const QSDK::JSONNode team = GameDocuments::GetTeamDoc();
    const QSDK::JSONNode created = team.Get("Created");
    if (created != nullptr && created.IsNumber())
    {
        // Both instants pass through the same conversion, so the subtraction compares whole UTC
        // seconds of the same kind.
        const std::int64_t now = ServerTime::ConvertDateTimeToUTCSeconds(
            ServerTime::ConvertUTCSecondsToDateTime(static_cast<double>(ServerTime::GetCurrentTime())));
        const std::int64_t since = ServerTime::ConvertDateTimeToUTCSeconds(
            ServerTime::ConvertUTCSecondsToDateTime(created.GetDouble()));
        // Integer division drops the started day: 172799 seconds count as 1 day. A creation time
        // less than a day ahead of the clock gives 0, and one further ahead gives a negative age.
        const std::int64_t days = (now - since) / SECONDS_PER_DAY;
        // Clamped while still 64 bits wide, so an absurd creation time ends at an int32 limit
        // instead of wrapping in the cast.
        const std::int64_t clamped = std::clamp<std::int64_t>(days, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max());
        SetMapValue(ACCOUNT_AGE, static_cast<std::int32_t>(clamped));
    }
    else
    {
        Engine::Debug::LogWarning(
            "HelpShift: the team document has no \"Created\"; the account age is not sent");
    }
    const QSDK::JSONNode revenue = team.Get("TotalRevenue");
    double amount = 0.0;
    // The finite check keeps NaN and infinity out of both the amount sent and the tier comparison;
    // such values count as 0 with a warning.
    if (revenue != nullptr && revenue.IsNumber() && std::isfinite(revenue.GetDouble()))
        amount = revenue.GetDouble();
    else if (revenue != nullptr)
        Engine::Debug::LogWarning("HelpShift: the team's \"TotalRevenue\" is no amount; 0 is sent");
    // A team that never paid has no "TotalRevenue": it spent 0.
    SetMapValue(TOTAL_IAP_AMOUNT, amount);
    AddTagBaseOnRevenue(amount);
}

void HelpShiftManager::LogScreen(const std::string& header) const
{
    // Looks the entry up directly because CustomMetadata would create a missing one, which a const
    // method cannot do.
    const auto found = helpShift_ConfigMap.find(CUSTOM_METADATA);
    if (found == helpShift_ConfigMap.end())
        return;
    const auto* metadata = std::get_if<Services::SupportDesk::Metadata>(&found->second);
    if (metadata == nullptr)
        return;
    std::string line = ">>>>>>>>>>>>>>>>>>>>>> " + header + "{";
    for (const auto& entry : *metadata)
        line += entry.first + " , ";
    line += "}";
    Engine::Debug::Log(line);
}
