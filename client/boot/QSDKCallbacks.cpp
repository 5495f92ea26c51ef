/*
 * Turns calls made by the SDK's script into game actions. GetHostClass ties each script-side name
 * to a static function here, and each function reads its arguments as text, integer or JSON only
 * where it needs them. From there a call goes straight to a manager, is raised as an event for
 * whoever listens, or ends in a log line or metric. Where a function both logs and hands over, the
 * log line comes first, so it is present even if the hand-over throws. GameManager is looked up
 * again on every call, and without an instance the call is only logged.
 */
#include "boot/QSDKCallbacks.h"

#include "boot/GameManager.h"
#include "core/GameEvents/BootEvents.h"
#include "core/GameEvents/CollectibleEvents.h"
#include "core/GameEvents/LiveEventEvents.h"
#include "core/GameEvents/SimulationEvents.h"
#include "economy/BoostManager.h"
#include "events/EventsManager.h"
#include "offers/FranchiseManager.h"
#include "offers/PiggyBankManager.h"
#include "qsdk/HostClassRegistry.h"
#include "qsdk/Plugin.h"
#include "store/Catalog.h"
#include "store/CatalogItem.h"

#include "Engine/Debug.h"

namespace
{
void LogCall(std::string_view handler)
{
    Engine::Debug::Log(handler);
}

// An argument as log text: a text as it is, anything else in its short rendering.
std::string Text(const QSDK::Param& argument)
{
    // A string argument skips ToString, so the log shows the text itself and not a rendering of
    // it.
    return argument.GetParamType() == QSDK::ParamType::String ? argument.GetString() : argument.ToString();
}

// Writes only the one argument it is given, so a handler with several arguments logs just the one
// it passes on.
void LogCall(std::string_view handler, std::string_view argumentName, const QSDK::Param& argument)
{
    // The views are turned into std::string first so that + can join them.
    Engine::Debug::Log(std::string(handler) + " " + std::string(argumentName) + "=" + Text(argument));
}
} // namespace

// Builds the name table on the first call and returns the same object afterwards. The script finds
// a handler by the quoted text, not by the C++ name, so renaming a function here must leave its
// string alone, and a new handler stays unreachable until it is added to this chain.
const QSDK::HostClass& QSDKCallbacks::GetHostClass()
{
    // A function-local static is initialised once, even with concurrent first callers, so the
    // class is not defined twice.
    static const QSDK::HostClass& s_Class =
        QSDK::HostClassRegistry::Define<QSDKCallbacks>("QSDKCallbacks")
            .AddFunction("HandleStrataTimeError", &QSDKCallbacks::HandleStrataTimeError)
            .AddFunction("HandleVerifyFailed", &QSDKCallbacks::HandleVerifyFailed)
            .AddFunction("HandleStrataError", &QSDKCallbacks::HandleStrataError)
            .AddFunction("HandleBulkCommandException", &QSDKCallbacks::HandleBulkCommandException)
            .AddFunction("HandlePrivacyAccepted", &QSDKCallbacks::HandlePrivacyAccepted)
            .AddFunction("OnPostBulkCommandIntervalComplete",
                         &QSDKCallbacks::OnPostBulkCommandIntervalComplete)
            .AddFunction("OnForceBulkCommandPostComplete", &QSDKCallbacks::OnForceBulkCommandPostComplete)
            .AddFunction("HandleBoostAction", &QSDKCallbacks::HandleBoostAction)
            .AddFunction("HandleBoostActivated", &QSDKCallbacks::HandleBoostActivated)
            .AddFunction("HandleBoostActivatedFirstTime", &QSDKCallbacks::HandleBoostActivatedFirstTime)
            .AddFunction("HandleLeaderboardData", &QSDKCallbacks::HandleLeaderboardData)
            .AddFunction("HandleJoinEvent", &QSDKCallbacks::HandleJoinEvent)
            .AddFunction("HandleCleaningServiceOptimisticActivation",
                         &QSDKCallbacks::HandleCleaningServiceOptimisticActivation)
            .AddFunction("HandlePiggyBankUnlocked", &QSDKCallbacks::HandlePiggyBankUnlocked)
            .AddFunction("HandlePiggyBankValueChanged", &QSDKCallbacks::HandlePiggyBankValueChanged)
            .AddFunction("HandleGachaRewards", &QSDKCallbacks::HandleGachaRewards)
            .AddFunction("HandleCollectibleStatIncremented", &QSDKCallbacks::HandleCollectibleStatIncremented)
            .AddFunction("HandleStatsUpdated", &QSDKCallbacks::HandleStatsUpdated)
            .AddFunction("HandleFranchiseRewardCooldownStart",
                         &QSDKCallbacks::HandleFranchiseRewardCooldownStart)
            .AddFunction("HostDebugLog", &QSDKCallbacks::HostDebugLog)
            .AddFunction("OnHTTPResponseLog", &QSDKCallbacks::OnHTTPResponseLog);
    return s_Class;
}

// ---- errors and server state ---------------------------------------------------------------------

void QSDKCallbacks::HandleStrataTimeError(QSDK::Param error)
{
    // This error goes to the log only; unlike the three handlers below it, no error is shown
    // through GameManager.
    Engine::Debug::LogError("error=" + error.GetString());
}

// Uses the delayed form of the error display and passes the message as received, while the next
// two handlers call ShowServerError with a composed text.
void QSDKCallbacks::HandleVerifyFailed(QSDK::Param error, QSDK::Param message)
{
    Engine::Debug::LogError("error=" + error.GetString() + "\nmessage=" + message.GetString());
    if (GameManager* manager = GameManager::Instance())
        manager->ShowDelayedServerError(error.GetString(), message.GetString());
}

void QSDKCallbacks::HandleStrataError(QSDK::Param responseCode, QSDK::Param error, QSDK::Param trackerName,
                                      QSDK::Param message, QSDK::Param backTrace)
{
    // One text serves both the log and the error display. The order differs from the parameter
    // order: code 500, error E, tracker T, message M and trace B give the lines error=E, bt=B,
    // code=500, tracker=T, message=M.
    const std::string text = "error=" + error.GetString() + "\nbt=" + backTrace.GetString() +
                             "\ncode=" + std::to_string(responseCode.GetLong()) +
                             "\ntracker=" + trackerName.GetString() + "\nmessage=" + message.GetString();
    Engine::Debug::LogError(text);
    if (GameManager* manager = GameManager::Instance())
        manager->ShowServerError(error.GetString(), text);
}

void QSDKCallbacks::HandleBulkCommandException(QSDK::Param commandName, QSDK::Param error)
{
    // Same pattern as HandleStrataError, but the command name is the only detail available besides
    // the error.
    const std::string text = "error=" + error.GetString() + "\ncommandName=" + commandName.GetString();
    Engine::Debug::LogError(text);
    if (GameManager* manager = GameManager::Instance())
        manager->ShowServerError(error.GetString(), text);
}

void QSDKCallbacks::HandlePrivacyAccepted()
{
    LogCall("HandlePrivacyAccepted");
    // Without a GameManager the acceptance is logged and nothing is kept for later, so the boot
    // flow is not told of it.
    if (GameManager* manager = GameManager::Instance())
        manager->BootFlow_PrivacyPolicyAccepted();
}

// ---- bulk command queue --------------------------------------------------------------------------

void QSDKCallbacks::OnPostBulkCommandIntervalComplete(QSDK::Param successParam)
{
    Engine::Debug::Log("OnPostBulkCommandIntervalComplete " + Text(successParam));
    // Runs whatever successParam says; the value is only logged, so a failed post leads to the
    // same check as a successful one.
    EventsManager::CheckForReinitialize();
}

// Both values are logged and nothing else follows from them.
void QSDKCallbacks::OnForceBulkCommandPostComplete(QSDK::Param successParam, QSDK::Param errorParam)
{
    Engine::Debug::Log("OnForceBulkCommandPostComplete( " + Text(successParam) + ",  " + Text(errorParam) +
                       " )");
}

// ---- player-state notifications ------------------------------------------------------------------

void QSDKCallbacks::HandleBoostAction(QSDK::Param boost_id)
{
    LogCall("HandleBoostAction", "boost_id", boost_id);
    // Boost actions and activations arrive as separate calls and go to separate BoostManager
    // functions; the id is the only thing passed on.
    BoostManager::OnBoostAction(boost_id.GetString());
}

void QSDKCallbacks::HandleBoostActivated(QSDK::Param boost_id)
{
    LogCall("HandleBoostActivated", "boost_id", boost_id);
    BoostManager::OnBoostActivated(boost_id.GetString());
}

// Only logs: BoostManager is not called from here, so game logic for a first activation cannot
// rely on this handler.
void QSDKCallbacks::HandleBoostActivatedFirstTime(QSDK::Param boost_id)
{
    LogCall("HandleBoostActivatedFirstTime", "boost_id", boost_id);
}

void QSDKCallbacks::HandleLeaderboardData(QSDK::Param lb_data)
{
    // The argument is forwarded unconverted, so listeners to LeaderboardRefreshed decide how to
    // read it. No log line is written for this call.
    EventManager::Raise(GameEvents::LeaderboardRefreshed(lb_data));
}

void QSDKCallbacks::HandleJoinEvent(QSDK::Param event_id, QSDK::Param event_data)
{
    LogCall("HandleJoinEvent", "event_id", event_id);
    // The event data is handed over as a JSON node and left out of the log line, which shows the
    // id alone.
    EventsManager::EventJoined(event_id.GetString(), event_data.GetJSONNode());
}

void QSDKCallbacks::HandleCleaningServiceOptimisticActivation()
{
    LogCall("HandleCleaningServiceOptimisticActivation");
    EventManager::Raise(GameEvents::RefreshCleaningServiceStateEvent());
}

void QSDKCallbacks::HandlePiggyBankUnlocked(QSDK::Param bank_id)
{
    LogCall("HandlePiggyBankUnlocked", "bank_id", bank_id);
    PiggyBankManager::Instance().OnBankUnlocked(bank_id.GetString());
}

void QSDKCallbacks::HandlePiggyBankValueChanged(QSDK::Param bank_id, QSDK::Param increment)
{
    LogCall("HandlePiggyBankValueChanged", "bank_id", bank_id);
    // The amount is read as an integer and passed along with the bank id; the log line above does
    // not contain it.
    PiggyBankManager::Instance().OnBankValueChanged(bank_id.GetString(), increment.GetLong());
}

void QSDKCallbacks::HandleGachaRewards(QSDK::Param item_id)
{
    LogCall("HandleGachaRewards", "item_id", item_id);
    std::vector<std::string> rewards = Catalog::GetItem(item_id.GetString())->Items();
    // The rewards are a local copy, so moving them into the event leaves the catalog's item
    // untouched.
    EventManager::Raise(GameEvents::GachaPresentationEvent(std::move(rewards), false, false, "", ""));
}

void QSDKCallbacks::HandleCollectibleStatIncremented(QSDK::Param collectible_id)
{
    LogCall("HandleCollectibleStatIncremented", "collectible_id", collectible_id);
    EventManager::Raise(GameEvents::CollectibleStatIncremented(collectible_id.GetString()));
}

void QSDKCallbacks::HandleStatsUpdated()
{
    LogCall("HandleStatsUpdated");
    EventManager::Raise(GameEvents::StatsUpdatedEvent());
}

void QSDKCallbacks::HandleFranchiseRewardCooldownStart()
{
    LogCall("HandleFranchiseRewardCooldownStart");
    // The call carries no arguments, so FranchiseManager has to find out for itself when the
    // reward is available again.
    FranchiseManager::Instance().ScheduleRewardAvailabilityCheck();
}

// ---- logs and metrics ----------------------------------------------------------------------------

void QSDKCallbacks::HostDebugLog(QSDK::Param str)
{
    // The tag sets script output apart from the client's own lines: "ready" is logged as "[Script]
    // ready".
    Engine::Debug::Log(SCRIPT_LOG_TAG + str.GetString());
}

// Converts one HTTP result into a counter and up to five histogram samples. The fourth argument is
// accepted but ignored; it has to stay in the signature because the function is registered with
// four parameters.
void QSDKCallbacks::OnHTTPResponseLog(QSDK::Param _request_success, QSDK::Param _response_code,
                                      QSDK::Param _stats, QSDK::Param)
{
    const std::int64_t success = _request_success.GetLong();
    const std::int64_t code = _response_code.GetLong();
    QSDK::JSONNode stats = _stats.GetJSONNode();
    // Only exactly 1 counts as a success; 0 or any other number adds to http_failure.
    QSDK::Plugin::StatsIncrement(success == 1 ? "http_success" : "http_failure", 1.0f);
    QSDK::Plugin::StatsHistogram("http_response_code", static_cast<float>(code), 1.0f);
    // Sends one sample for a key, falling back to 0 when the stats are null, the key is missing or
    // its value is not a number. It captures stats by reference, so it must not outlive this
    // function.
    const auto histogram = [&](const char* metric, const char* key)
    {
        const QSDK::JSONNode value = stats != nullptr ? stats.Get(key) : QSDK::JSONNode();
        QSDK::Plugin::StatsHistogram(
            metric, value != nullptr && value.IsNumber() ? static_cast<float>(value.GetLong()) : 0.0f, 1.0f);
    };
    // These two are sampled for every response, zeros included. With elapsed_time_ms 120 and
    // vt_queue_size 3 as the only keys, the samples are 120 elapsed, 0 retries and queue size 3,
    // with no sample for queued time.
    histogram("http_elapsed_time_ms", "elapsed_time_ms");
    histogram("http_num_retries", "vt_num_retries");
    // The queue metrics are sent only when their key is present, so responses without queue data
    // do not pull those histograms towards 0.
    if (stats != nullptr && stats.HasKey("vt_queue_size"))
        histogram("http_queue_size", "vt_queue_size");
    if (stats != nullptr && stats.HasKey("vt_queued_time_ms"))
        histogram("http_queued_time_ms", "vt_queued_time_ms");
}
