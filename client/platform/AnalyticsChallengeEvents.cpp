// AnalyticsManager's reports of the challenge mode (attempt, goal, success or failure,
// cancellation), the player's answers to the notification, rating and like-the-game prompts, the
// stats and inbox screens, the connection-error screen, the cross promotion of other titles, the
// game-state snapshot and the install country at start.

#include "platform/AnalyticsManager.h"

#include "platform/AnalyticsEventShape.h"
#include "platform/AnalyticsReadings.h"
#include "platform/vtganalytics/Corvid.h"

#include "Services/HostedAnalytics.h"

#include "Engine/Debug.h"

#include <string_view>
#include <vector>

namespace
{
using namespace AnalyticsRows;

// Rows for the reports whose parameters are fixed in number. ChallengeCompletedEvent,
// OnGameStatsView and SendSnapshot have none, because their parameter count depends on the data
// and they assemble their events themselves. Being in an unnamed namespace, this table and Row do
// not clash with helpers of the same name in other source files.
const std::vector<Shape>& Rows()
{
    // A(n) counts from 0 through the method's Send list. Shape::Text{A(n)} in the name position
    // makes an argument the parameter's name: condition type "wins" with total 40 is sent as wins
    // = 40. The goal row carries two progressions, one for the challenge's own stars with the
    // gain, and one for the stars overall with a constant gain of 0. OnViewInbox lists argument 1,
    // the unread count, before argument 0.
    static const std::vector<Shape> s_Rows = {
        // (challenge id, map id, difficulty, stars so far)
        {.Method = "ChallengeAttemptEvent",
         .Native = {Event("ChallengeAttempt", A(0),
                          {Param("map", A(1)), Param("difficulty", A(2)), Int("current_stars", A(3))})},
         .Hosted = Hosted("ChallengeAttempt", {HText("challenge_id", A(0)), HText("map", A(1)),
                                               HText("difficulty", A(2)), HInt("current_stars", A(3))})},
        // (challenge id, map, first reach, current stars, maximum stars, stars gained, stars so far,
        //  stars in all, condition type, condition total, completion time, time remaining)
        {.Method = "ChallengeGoalCompleteEvent",
         .Native = {Event("ChallengeGoalCompleted", A(0),
                          {Param("map", A(1)), Param("first_reach", BoolText(2)),
                           Progression(A(0), A(3), A(4), A(5)), Progression(A(0), A(6), A(7), Const(0)),
                           Int(Shape::Text{A(8)}, A(9)), Int("completion_time_seconds", A(10)),
                           Int("challenge_time_remaining_seconds", A(11))})},
         .Hosted = Hosted("ChallengeGoalCompleted",
                          {HText("challenge_id", A(0)), HText("map", A(1)), HText("first_reach", BoolText(2)),
                           HInt("current stars", A(3)), HInt("max stars", A(4)), HInt("delta stars", A(5)),
                           HInt(Shape::Text{A(8)}, A(9)), HInt("completion_time_seconds", A(10)),
                           HInt("challenge_time_remaining_seconds", A(11))})},
        // (challenge id, map, condition type, condition total, completion time)
        {.Method = "ChallengeCancelledEvent",
         .Native = {Event("ChallengeCancelled", A(0),
                          {Param("map", A(1)), Int(Shape::Text{A(2)}, A(3)), Int("completion_time", A(4))})},
         .Hosted =
             Hosted("ChallengeCancelled", {HText("challenge_id", A(0)), HText("map", A(1)),
                                           HInt(Shape::Text{A(2)}, A(3)), HInt("completion_time", A(4))})},
        {.Method = "EnableNotifications",
         .Native = {Event("EnableNotifications", Choice(0, "On", "AskLater"))},
         .Hosted = Hosted("EnableNotifications", {HText("result", Choice(0, "On", "AskLater"))})},
        {.Method = "UserLikeGame",
         .Native = {Event("UserLikeGame", Choice(0, "Yes", "No"))},
         .Hosted = Hosted("UserLikeGame", {HText("result", Choice(0, "Yes", "No"))})},
        // (tapped, play time, session count)
        {.Method = "OnRatingsPrompt",
         .Native = {Event("RateApp", Choice(0, "Rate", "Later"),
                          {Int("play_time", A(1)), Int("session_count", A(2))})},
         .Hosted = Hosted("rate_app", {HText("tapped", Choice(0, "rate", "later"))})},
        // (read, unread)
        {.Method = "OnViewInbox",
         .Native = {Event("ViewInbox", "None",
                          {Int("num_unread_messages", A(1)), Int("num_read_messages", A(0))})}},
        {.Method = "OnServerErrorShown",
         .Native = {View("StrataConnectionError", {Param("error_message", A(0))})},
         .Hosted = Hosted("strata_connection_error")},
        // (event name, configuration)
        {.Method = "CrossPromotionEvent",
         .Native = {Event(A(0), A(1))},
         .Hosted = Hosted(A(0), {HText("configuration", A(1))})},
        {.Method = "RecordUserInstallCountry", .Native = {Event("UserInstallCountry", A(0))}},
    };
    return s_Rows;
}

// Looks a row up by the method's name as text, so the string in each Row call has to match the
// row's Method exactly.
const Shape& Row(std::string_view method)
{
    return Shape::Find(Rows(), method);
}

// Common test behind the readers below. The null comparison comes first, so IsValid is asked only
// of a node that is not null.
bool IsNode(const QSDK::JSONNode& node)
{
    return node != nullptr && node.IsValid();
}

// Reads a text member and falls back to empty text when the parent is missing, the key is missing
// or the value is not a string. A number stored under the key is not converted.
std::string TextAt(const QSDK::JSONNode& node, std::string_view key)
{
    const QSDK::JSONNode value = IsNode(node) ? node.Get(key) : QSDK::JSONNode();
    return IsNode(value) && value.IsString() ? value.GetString() : std::string();
}

// A count read as 64 bits and narrowed to the 32 bits the library takes.
std::int32_t CountOf(const QSDK::JSONNode& node)
{
    // Anything that is not a number counts as 0, including digits stored as text: "5" reads as 0,
    // not 5.
    return IsNode(node) && node.IsNumber() ? AnalyticsReadings::Low32(node.GetLong()) : 0;
}

std::int32_t CountAt(const QSDK::JSONNode& node, std::string_view key)
{
    return IsNode(node) ? CountOf(node.Get(key)) : 0;
}

// The array form, used for stars_progress. A literal 0 as the second argument selects this
// overload, because an integer conversion is preferred to building a string_view.
std::int32_t CountAt(const QSDK::JSONNode& node, std::int64_t index)
{
    return IsNode(node) && node.IsArray() ? CountOf(node.Get(index)) : 0;
}

// The challenge's condition: its "condition_type" names the parameter, "total" is the value.
struct Condition
{
    // Sent as a parameter's name, not as its value. It is empty when the data has no
    // condition_type.
    std::string Type;
    std::int32_t Total = 0;
    // An array read by position: 0 is the stars or goals reached, 1 the maximum, 2 the stars
    // gained. It may be a null node, in which case the CountAt reads give 0.
    QSDK::JSONNode StarsProgress;
};

// Expects the "progress" node itself; callers find it in different places. A null node yields an
// empty type, a total of 0 and a null StarsProgress, so callers need no check of their own.
Condition ReadCondition(const QSDK::JSONNode& progress)
{
    Condition condition;
    condition.Type = TextAt(progress, "condition_type");
    condition.Total = CountAt(progress, "total");
    condition.StarsProgress = IsNode(progress) ? progress.Get("stars_progress") : QSDK::JSONNode();
    return condition;
}

// Shared path of the six cross-promotion reports. It looks up the configuration text for the type
// id and passes it on with the event name, so the type id itself is not sent as such.
void CallCrossPromotion(const char* eventName, const std::string& typeId)
{
    AnalyticsManager::CrossPromotionEvent(
        eventName,
        AnalyticsReadings::CallForText(AnalyticsManager::GET_CROSS_PROMOTION_CONFIGURATION, {typeId}));
}
} // namespace

// ---- challenges -----------------------------------------------------------------------------------

void AnalyticsManager::ChallengeAttemptEvent(const std::string& challenge_id, const std::string& map_id)
{
    // The caller supplies only the two ids, so the difficulty and the stars so far are fetched
    // here. If either is missing, the event carries empty text or 0 in its place.
    const QSDK::JSONNode start =
        AnalyticsReadings::CallForNode("GetStartDataForAnalytics", {challenge_id, map_id});
    Row("ChallengeAttemptEvent")
        .Send({challenge_id, map_id, TextAt(start, "difficulty"), CountAt(start, "stars_so_far")});
}

// The first argument is unnamed because it is not used: the challenge and map ids come from
// analytics_data inside ret_data.
void AnalyticsManager::ChallengeGoalCompleteEvent(const std::string&, const QSDK::JSONNode& ret_data)
{
    const QSDK::JSONNode data = IsNode(ret_data) ? ret_data.Get("analytics_data") : QSDK::JSONNode();
    // In this report "progress" lies beside "analytics_data" in ret_data. The completed and
    // cancelled reports read it from inside their analytics data instead.
    const Condition condition = ReadCondition(IsNode(ret_data) ? ret_data.Get("progress") : QSDK::JSONNode());
    const QSDK::JSONNode stars = IsNode(data) ? data.Get("total_stars_progress") : QSDK::JSONNode();
    // The type is tested before the value is read, so a first_reach that is not a boolean counts
    // as false.
    const bool firstReach =
        IsNode(data) && data.Get("first_reach").IsBool() && data.Get("first_reach").GetBool();
    // With stars_progress [2, 3, 1] and an overall count of 14 out of 60, the row's progressions
    // become 2 of 3 with a gain of 1, and 14 of 60 with a gain of 0.
    Row("ChallengeGoalCompleteEvent")
        .Send({TextAt(data, "challenge_id"), TextAt(data, "map_id"), firstReach,
               CountAt(condition.StarsProgress, 0), CountAt(condition.StarsProgress, 1),
               CountAt(condition.StarsProgress, 2), CountAt(stars, "stars_so_far"),
               CountAt(stars, "max_stars"), condition.Type, condition.Total, CountAt(data, "completion_time"),
               CountAt(data, "time_remaining")});
}

// Reports the end of a challenge, successful or not, to the native library and the hosted service.
// Both parameter lists are filled side by side, because the reward texts are expanded only once
// and each resulting line feeds both.
void AnalyticsManager::ChallengeCompletedEvent(const QSDK::JSONNode& analytics_data,
                                               const QSDK::JSONNode& rewards)
{
    const QSDK::JSONNode& data = analytics_data;
    const std::string challengeId = TextAt(data, "challenge_id");
    const std::string map = TextAt(data, "map_id");
    const std::int32_t completionTime = CountAt(data, "completion_time");
    const std::int32_t timeRemaining = CountAt(data, "time_remaining");
    const Condition condition = ReadCondition(IsNode(data) ? data.Get("progress") : QSDK::JSONNode());
    // The first entry of stars_progress is reported as the number of goals completed, and the
    // third is the gain used in the progression below.
    const std::int32_t goalsCompleted = CountAt(condition.StarsProgress, 0);
    const std::int32_t starsGained = CountAt(condition.StarsProgress, 2);
    const std::int32_t newCompleted = CountAt(data, "new_completed_count");
    const QSDK::JSONNode stars = IsNode(data) ? data.Get("total_stars_progress") : QSDK::JSONNode();

    const bool rewarded = IsNode(rewards) && rewards.IsArray();
    // Success needs both a rewards array, which may be empty, and a nonzero new_completed_count.
    // Rewards [] with a count of 1 is "ChallengeSucceeded"; a null rewards node with a count of 2
    // is "ChallengeFailed".
    const bool succeeded = rewarded && newCompleted != 0;
    const char* name = succeeded ? "ChallengeSucceeded" : "ChallengeFailed";

    VTGAnalytics::Event event = VTGAnalytics::Corvid::newEvent(name, challengeId, 1);
    event.addParameter("map", map);
    event.addParameter("goals_completed", goalsCompleted);
    // Pairs the overall star count with the stars gained in this run, for example 14 of 60 with a
    // gain of 1.
    event.addProgression(challengeId, CountAt(stars, "stars_so_far"), CountAt(stars, "max_stars"),
                         starsGained);
    // The parameter is named by the condition's type, so its name varies from challenge to
    // challenge.
    event.addParameter(condition.Type, condition.Total);
    event.addParameter("completion_time", completionTime);
    std::vector<Services::HostedAnalytics::Parameter> hosted;
    // The new-goal count and the remaining time are added only on success, to both lists.
    if (succeeded)
    {
        event.addParameter("new_goals_completed", newCompleted);
        event.addParameter("challenge_time_remaining_seconds", timeRemaining);
        hosted.push_back({"new_goals_completed", std::int64_t{newCompleted}});
        hosted.push_back({"challenge_time_remaining_seconds", std::int64_t{timeRemaining}});
    }
    // Depends on the rewards array alone, not on success: an array that comes with a
    // new_completed_count of 0 still has its lines added to the "ChallengeFailed" event.
    if (rewarded)
    {
        for (std::int64_t i = 0; i < rewards.GetChildCount(); ++i)
        {
            const QSDK::JSONNode reward = rewards.Get(i);
            // Entries that are not text are passed over and the rest of the array is still
            // processed.
            if (!reward.IsString())
                continue;
            // Each reward's lines are built afresh: two rewards of one currency stay two lines.
            std::vector<TransactionData> lines;
            BuildProductList(lines, reward.GetString());
            // One reward text can expand to several lines. The native event takes type, name,
            // delta and balance, while the hosted event takes only the name with its delta, so a
            // line for 50 Premium becomes Premium = 50 there.
            for (const TransactionData& line : lines)
            {
                event.addTransaction(line.Type, line.Name, line.Delta, line.Balance);
                hosted.push_back({line.Name, std::int64_t{line.Delta}});
            }
        }
    }
    // Recorded before the readiness test, so the native event goes out even when the hosted
    // service is not ready and the method returns early.
    event.record();
    if (!HostedReady())
        return;
    // The hosted service has no separate label here, so the challenge id that labels the native
    // event is added as an ordinary parameter. The overall star progression is not passed on.
    hosted.push_back({"challenge_id", challengeId});
    hosted.push_back({"map", map});
    hosted.push_back({condition.Type, std::int64_t{condition.Total}});
    hosted.push_back({"goals_completed", std::int64_t{goalsCompleted}});
    hosted.push_back({"completion_time", std::int64_t{completionTime}});
    Services::HostedAnalytics::LogEvent(name, hosted);
}

// challenge_map_id serves only as the key for fetching data when the caller supplies none. The ids
// that are reported come from the data in both cases.
void AnalyticsManager::ChallengeCancelledEvent(const std::string& challenge_map_id,
                                               const QSDK::JSONNode& analytics_data)
{
    const QSDK::JSONNode data =
        IsNode(analytics_data)
            ? analytics_data
            : AnalyticsReadings::CallForNode("GetCancelDataForAnalytics", {challenge_map_id});
    const Condition condition = ReadCondition(IsNode(data) ? data.Get("progress") : QSDK::JSONNode());
    Row("ChallengeCancelledEvent")
        .Send({TextAt(data, "challenge_id"), TextAt(data, "map_id"), condition.Type, condition.Total,
               CountAt(data, "completion_time")});
}

// ---- prompts, views and errors --------------------------------------------------------------------

void AnalyticsManager::EnableNotifications(bool on)
{
    // True is reported as "On" and false as "AskLater", in both the native and the hosted event.
    Row("EnableNotifications").Send({on});
}

void AnalyticsManager::UserLikeGame(bool yes)
{
    Row("UserLikeGame").Send({yes});
}

void AnalyticsManager::OnRatingsPrompt(bool rateButtonTapped)
{
    // The session count and play time are read at the moment of the answer and go only into the
    // native event. The hosted "rate_app" event carries just the button choice.
    const std::int64_t sessions = AnalyticsReadings::CallForInteger("GetSessionCount");
    Row("OnRatingsPrompt").Send({rateButtonTapped, AnalyticsReadings::PlayTimeSeconds(), sessions});
}

// Every entry of stats becomes a parameter under its own name, which is why the event is built
// here and not from a row.
void AnalyticsManager::OnGameStatsView(const std::string& map_id, const NamedCounts& stats)
{
    VTGAnalytics::Event event = VTGAnalytics::Corvid::newEvent("ViewGameStats", "None", 1);
    event.addParameter("map", map_id);
    for (const auto& [stat, value] : stats)
        event.addParameter(stat, value);
    event.record();
    // The native event is already recorded at this point, so leaving early skips only the hosted
    // copy.
    if (!HostedReady())
        return;
    std::vector<Services::HostedAnalytics::Parameter> parameters;
    // One slot more than the stats, for the map that goes in first.
    parameters.reserve(stats.size() + 1);
    parameters.push_back({"map", map_id});
    for (const auto& [stat, value] : stats)
        parameters.push_back({stat, std::int64_t{value}});
    Services::HostedAnalytics::LogEvent("view_game_stats", parameters);
}

void AnalyticsManager::OnViewInbox(int read, int unread)
{
    // Read comes before unread here, and the row relies on that order to name the two counts.
    Row("OnViewInbox").Send({read, unread});
}

void AnalyticsManager::OnServerErrorShown(const std::string& errorMessage)
{
    // Sent to the native library as a view, not as an event. The message goes there only; the
    // hosted event carries its name without parameters.
    Row("OnServerErrorShown").Send({errorMessage});
}

// ---- cross promotion ------------------------------------------------------------------------------

void AnalyticsManager::CrossPromotionInterstitialShown(const std::string& type_id)
{
    // This method and the five after it differ only in the event name constant they pass; the
    // configuration lookup is common to them.
    CallCrossPromotion(CrossPromotionInterstitialShownName, type_id);
}

void AnalyticsManager::CrossPromotionInterstitialConverted(const std::string& type_id)
{
    CallCrossPromotion(CrossPromotionInterstitialConvertedName, type_id);
}

void AnalyticsManager::CrossPromotionSideButtonShown(const std::string& type_id)
{
    CallCrossPromotion(CrossPromotionSideButtonShownName, type_id);
}

void AnalyticsManager::CrossPromotionSideButtonConverted(const std::string& type_id)
{
    CallCrossPromotion(CrossPromotionSideButtonConvertedName, type_id);
}

void AnalyticsManager::CrossPromotionTheatreScreenShown(const std::string& type_id)
{
    CallCrossPromotion(CrossPromotionTheatreScreenShownName, type_id);
}

void AnalyticsManager::CrossPromotionTheatreScreenConverted(const std::string& type_id)
{
    CallCrossPromotion(CrossPromotionTheatreScreenConvertedName, type_id);
}

// eventID becomes the name of both the native and the hosted event. The configuration is the
// native event's label and the hosted event's "configuration" parameter.
void AnalyticsManager::CrossPromotionEvent(const std::string& eventID, const std::string& configuration)
{
    Row("CrossPromotionEvent").Send({eventID, configuration});
}

// ---- start-up and snapshot reports ----------------------------------------------------------------

void AnalyticsManager::SendSnapshot(const NamedCounts& parameters)
{
    // The sink and the hosted service are served independently: an empty sink reference does not
    // stop the hosted event, nor does an unready hosted service stop the sink.
    if (Analytics* sink = Sink())
        sink->SendSnapshot(parameters);
    if (HostedReady())
    {
        std::vector<Services::HostedAnalytics::Parameter> hosted;
        hosted.reserve(parameters.size() + 1);
        // The map is added here for the hosted event only, since the sink puts its own "Map"
        // parameter in front of the entries.
        hosted.push_back({"map", AnalyticsReadings::CurrentMapTuningID()});
        for (const auto& [name, value] : parameters)
            hosted.push_back({name, std::int64_t{value}});
        Services::HostedAnalytics::LogEvent("snapshot", hosted);
    }
    // Written on every call, whether or not either destination was available.
    Engine::Debug::Log(std::string(LOG_PREFIX) + "CurrencySnapshot");
}

void AnalyticsManager::RecordUserInstallCountry()
{
    // The country is looked up at the time of the call and becomes the event's label. The row
    // names no hosted event, so this report goes to the native library only.
    Row("RecordUserInstallCountry").Send({AnalyticsReadings::CallForText("GetUserInstallCountry")});
}
