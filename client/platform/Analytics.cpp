/*
 * Turns game happenings into analytics events, mostly by building one event, adding its parameters
 * and transactions, and recording it. Initialize has to come first: it wakes the event library
 * with the app's identity and version and records the user. It also starts a coroutine that sets
 * up the separate hosted service once that is ready, so the events do not wait for it. Amounts are
 * narrowed to 32 bits on the way, by wrapping or by saturating.
 */
#include "platform/Analytics.h"

#include "platform/vtganalytics/Corvid.h"
#include "platform/vtganalytics/MessageContext.h"

#include "boot/BuildConfig.h"
#include "boot/GameManager.h"
#include "core/Currency.h"
#include "qsdk/Plugin.h"
#include "tuning/MapsTuning.h"
#include "tuning/maps/Map.h"

#include "Services/HostedAnalytics.h"

#include "vantor/Logging.h"

#include "Engine/Application.h"
#include "Engine/Debug.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace
{
using VTGAnalytics::Corvid;
using VTGAnalytics::Event;

constexpr const char* REWARDED_VIDEO = "rewarded_video";
// The opportunity, start, complete and failed events write their id under this one key, so the
// stages of a video can be joined when the caller passes the same id to each.
constexpr const char* OPPORTUNITY_UUID = "opportunity_uuid";

// The low 32 bits, as the library's integer parameters take them.
std::int32_t Low32(std::int64_t value)
{
    // Higher bits are cut off, not capped: 4294967301 (2^32 + 5) becomes 5, while -1 stays -1. The
    // unsigned steps make the cut well defined for negative values too.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(value)));
}

// A currency amount toward zero, saturated at the 32-bit range.
std::int32_t Saturate32(double value)
{
    // NaN compares false with both bounds and would reach the cast below, whose result is then
    // undefined, so it is caught first.
    if (std::isnan(value))
        return 0;
    // The bounds are checked before the cast because converting an out-of-range double is
    // undefined. 3e9 gives 2147483647, and -2.7 gives -2.
    if (value >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    if (value <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

// Hands back the event it was given, so a caller can chain the record call. It needs a named
// event, as a temporary cannot bind to the reference.
Event& AddItems(Event& event, const std::vector<Analytics::TransactionData>& items)
{
    for (const Analytics::TransactionData& item : items)
        event.addTransaction(item.Type, item.Name, item.Delta, item.Balance);
    return event;
}

// The video-complete event: skipped with the ad pass, or watched.
Event VideoCompleteEvent(const std::string& placement, bool adPass)
{
    return adPass ? Corvid::newEvent("AdvertisementPassed", placement, 1)
                  : Corvid::advertisementComplete(placement, REWARDED_VIDEO);
}

const char* BoolText(bool value)
{
    return value ? "true" : "false";
}
} // namespace

// Reads up to three dot-separated numbers and packs them, logging instead of failing on odd input.
// "2.14.3" packs 2, 14, 3 silently; "2.14" packs patch 0 with an info line; "2.x.3" packs 2, 0, 3
// with a warning; "7" keeps its 7 but warns, as the minor is missing. Text after a third dot is
// not read.
std::uint32_t Analytics::PackApplicationVersion(const std::string& version)
{
    std::uint32_t parts[3] = {0, 0, 0};
    bool wellFormed = true;
    std::size_t start = 0;
    int count = 0;
    while (count < 3)
    {
        const std::size_t dot = version.find('.', start);
        const std::size_t end = dot == std::string::npos ? version.size() : dot;
        const char* first = version.data() + start;
        const char* last = version.data() + end;
        std::uint32_t value = 0;
        const auto [stop, error] = std::from_chars(first, last, value);
        // The whole part has to be digits. For "3b" the parser stores 3 and stops at the b, so the
        // value is copied only after this check and the part stays 0.
        if (first == last || error != std::errc() || stop != last)
            wellFormed = false;
        else
            parts[count] = value;
        // Unreadable parts count as well: "2." has two parts, the second empty, and so gets the
        // warning below and not the info line.
        ++count;
        if (dot == std::string::npos)
            break;
        start = dot + 1;
    }
    // Major and minor are required; the patch may be left out.
    if (count < 2)
        wellFormed = false;
    if (wellFormed && count == 2)
        Vantor::Logging::LogMessage(VTGAnalytics::MessageContext::VTGAnalytics(),
                                    "The application version \"" + version +
                                        "\" has no patch number; packed with patch 0",
                                    ELogLevel::Info);
    if (!wellFormed)
        Vantor::Logging::LogMessage(
            VTGAnalytics::MessageContext::VTGAnalytics(),
            "The application version \"" + version +
                "\" is not major.minor[.patch] in whole numbers; its unreadable parts "
                "are sent as 0",
            ELogLevel::Warning);
    return Corvid::makeVersion(parts[0], parts[1], parts[2]);
}

void Analytics::Initialize()
{
    Corvid::InitParams params;
    params.appId = vantor::game::BuildConfig::CorvidAppId();
    params.apiKey = vantor::game::BuildConfig::CorvidApiKey();
    params.hostName = vantor::game::BuildConfig::CorvidHostName();
    params.gameVersion = PackApplicationVersion(Engine::Application::GetVersion());
    // The schema version is fixed here and independent of the game's version; both are packed the
    // same way.
    params.schemaVersion = Corvid::makeVersion(1, 1, 0);
    // The library gets its parameters before the first event is recorded on the next line.
    Corvid::onWake(params);
    Corvid::newUser(QSDK::Plugin::GetTeamId()).record();
    StartCoroutine(SetUpHostedAnalytics());
}

Engine::Coroutine Analytics::SetUpHostedAnalytics()
{
    using Status = GameManager::FirebaseInitStatus;
    auto status = []
    {
        // The manager is looked up on each poll, and a missing one counts as not initialised, so
        // the wait also covers the time before it exists.
        GameManager* manager = GameManager::Instance();
        return manager != nullptr ? manager->FirebaseStatus() : Status::NotInitialized;
    };
    while (status() == Status::NotInitialized)
    {
        Engine::Debug::Log("Analytics: the hosted analytics service is still initialising");
        // Gives the frame back between checks; without it the loop would block the game while
        // waiting.
        co_await Engine::NextFrame{};
    }
    if (status() == Status::Error)
    {
        Engine::Debug::Log("Analytics: the hosted analytics service is in an error state");
        // Only the hosted service's setup is given up; events recorded through the other library
        // are not affected.
        co_return;
    }
    // The same team id as in the new-user event, so both services know the player by one id.
    Services::HostedAnalytics::SetUserId(QSDK::Plugin::GetTeamId());
    Services::HostedAnalytics::SetSessionTimeoutDuration(HOSTED_SESSION_TIMEOUT_MS);
    Services::HostedAnalytics::SetUserProperty("production_user",
                                               vantor::game::BuildConfig::IsDevBuild() ? "false" : "true");
}

std::string Analytics::GetUserId()
{
    GameManager* manager = GameManager::Instance();
    // Without a game manager the id is empty, so callers have to expect an empty string.
    return manager != nullptr ? manager->TeamID() : std::string();
}

void Analytics::FTUEStart(const std::string& label)
{
    Corvid::newEvent("TutorialStarted", label, 1).record();
}

void Analytics::FTUEStep(const std::string& step, const std::string& label)
{
    Corvid::ftueStep(step).addParameter("ftue_label", label).record();
}

void Analytics::FTUEComplete(const std::string& label)
{
    Corvid::tutorialComplete(label).record();
}

void Analytics::TapjoyOfferwallRewardsClaimed(const std::string& currencyType, std::int32_t currencyAmount)
{
    // The balance is read at this moment, so it includes the claimed amount only if that was
    // credited before the call. It is a double and therefore saturated, while the amount is
    // already 32 bits wide.
    Corvid::newEvent("ClaimTapjoy", "Offerwall", 1)
        .addTransaction("currency", currencyType, currencyAmount,
                        Saturate32(Currency::GetCurrency(currencyType)))
        .record();
}

void Analytics::RewardedVideoOpportunity(const std::string& placement, bool available,
                                         const Guid& opportunityId)
{
    Corvid::advertisementOpportunity(placement, REWARDED_VIDEO, available, "ironSource")
        .addParameter(OPPORTUNITY_UUID, opportunityId.ToString())
        .record();
}

void Analytics::RewardedVideoStart(const std::string& placement, const Guid& opportunityId)
{
    Corvid::advertisementStart(placement, REWARDED_VIDEO)
        .addParameter(OPPORTUNITY_UUID, opportunityId.ToString())
        .record();
}

void Analytics::RewardedVideoComplete(const std::string& placement, const std::string& currency,
                                      std::int32_t delta, std::int32_t balance, bool adPass,
                                      const Guid& opportunityId)
{
    // The event is kept in a variable because the ad pass decides both its kind and the order of
    // its additions; it is recorded once, after either branch.
    Event event = VideoCompleteEvent(placement, adPass);
    // The two variants add the transaction and the opportunity in opposite orders.
    if (adPass)
        event.addTransaction("currency", currency, delta, balance)
            .addParameter(OPPORTUNITY_UUID, opportunityId.ToString());
    else
        event.addParameter(OPPORTUNITY_UUID, opportunityId.ToString())
            .addTransaction("currency", currency, delta, balance);
    event.record();
}

void Analytics::NonCurrencyRewardedVideoComplete(const std::string& placement,
                                                 const std::string& parameterName, std::int32_t value,
                                                 bool adPass, const Guid& opportunityId)
{
    // The reward goes in as a parameter named by the caller, not as a transaction, so no balance
    // is sent.
    VideoCompleteEvent(placement, adPass)
        .addParameter(parameterName, value)
        .addParameter(OPPORTUNITY_UUID, opportunityId.ToString())
        .record();
}

void Analytics::RewardedVideoFailed(const std::string& placement, const Guid& opportunityId)
{
    Corvid::advertisementFailed(placement, REWARDED_VIDEO, false)
        .addParameter(OPPORTUNITY_UUID, opportunityId.ToString())
        .record();
}

void Analytics::IAPPurchased(const std::string& name, std::int32_t price,
                             const std::vector<TransactionData>& items)
{
    // The event is named because AddItems takes it by reference; one transaction per item is added
    // in list order, and an empty list records the bare purchase.
    Event event = Corvid::purchaseIap(name, price);
    AddItems(event, items).record();
}

void Analytics::IAPPiggyBankPurchased(const std::string& name, std::int32_t price,
                                      const std::vector<TransactionData>& items,
                                      std::int64_t piggy_bank_balance)
{
    Event event = Corvid::purchaseIap(name, price);
    // Wrapped by Low32, so a balance up to 2147483647 arrives unchanged.
    event.addParameter("piggy_bank_balance", Low32(piggy_bank_balance));
    AddItems(event, items).record();
}

void Analytics::IAPDropCardPurchased(const std::string& name, std::int32_t price,
                                     const std::vector<TransactionData>& items, std::int64_t instantReward,
                                     std::int64_t intervalReward, std::int32_t dropCount, bool overlapping,
                                     bool consecutive)
{
    Event event = Corvid::purchaseIap(name, price);
    // The 64-bit rewards are narrowed, the count already fits, and the two flags travel as words:
    // true or false for the overlap, consecutive or interrupted for the collection rule.
    event.addParameter("repurchase_bonus", Low32(instantReward))
        .addParameter("daily_premium_grant", Low32(intervalReward))
        .addParameter("daily_premium_count", dropCount)
        .addParameter("previous_drop_card_active", BoolText(overlapping))
        .addParameter("premium_collection_requirement", consecutive ? "consecutive" : "interrupted");
    AddItems(event, items).record();
}

void Analytics::SendSnapshot(const std::vector<std::pair<std::string, std::int32_t>>& parameters)
{
    const std::shared_ptr<MapsTuning::Map>& map = MapsTuning::CurrentMap();
    Event event = Corvid::newEvent("Snapshot", "none", 1);
    // Without a current map the parameter is still sent, with an empty id, so each snapshot
    // carries it ahead of the caller's pairs.
    event.addParameter("Map", map != nullptr ? map->MapTuningID() : std::string());
    for (const auto& [key, value] : parameters)
        event.addParameter(key, value);
    event.record();
}

void Analytics::OnApplicationPause(bool paused)
{
    // One engine callback reports both directions, and the flag picks the matching library call.
    if (paused)
        Corvid::onPause();
    else
        Corvid::onResume();
}

void Analytics::OnApplicationQuit()
{
    Corvid::onApplicationQuit();
}
