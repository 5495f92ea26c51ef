// AnalyticsManager's reports of the player's progress: the first-time tutorial, stations bought and
// upgraded, managers assigned, hired, promoted and boosted, maps opened and switched, and quests and
// acts made available, chosen and claimed.

#include "platform/AnalyticsManager.h"

#include "boot/GameManager.h"
#include "core/GameEvents/StationEvents.h"
#include "platform/AnalyticsEventShape.h"
#include "platform/AnalyticsReadings.h"
#include "platform/vtganalytics/Corvid.h"
#include "tuning/MapsTuning.h"
#include "tuning/maps/Manager.h"
#include "tuning/maps/ManagerLevel.h"
#include "tuning/maps/Map.h"

#include "Services/Attribution.h"
#include "Services/HostedAnalytics.h"

#include "Engine/Analytics.h"

#include <string_view>
#include <vector>

namespace
{
using namespace AnalyticsRows;

// The manager id of argument `index`, "_" and the current map's tuning id.
Shape::Text ManagerInstance(int index)
{
    // The parts are joined in order, so a manager id "m1" on a map whose tuning id is "t1" reads
    // "m1_t1".
    return {A(index), Lit("_"), MapTuningID()};
}
// The station id of argument `index` followed by its index (argument index + 1).
Shape::Text Area(int index)
{
    // No separator is put between the two: station "bar" with index 2 reads "bar2". The index must
    // be the argument right after the id, so a row using this fixes the order of both in its Send
    // call.
    return {A(index), A(index + 1)};
}

// The sinks pick their arguments by position from the list given to Send, so they depend on the
// same order as the row that names them.
Shape::SinkCall StartSink = [](Analytics& sink, Shape::Args a) { sink.FTUEStart(a[0].Text()); };
// Takes arguments 2 and 3, the step name and the label. The step index and tutorial name at 0 and
// 1 do not go to the sink.
Shape::SinkCall StepSink = [](Analytics& sink, Shape::Args a) { sink.FTUEStep(a[2].Text(), a[3].Text()); };
Shape::SinkCall CompleteSink = [](Analytics& sink, Shape::Args a) { sink.FTUEComplete(a[0].Text()); };

// The table that turns a method's arguments into its reports. A(n) and the other numbered helpers
// mean the n-th value in the braces of the matching Send call. The compiler cannot check that
// link, so when an argument is added, dropped or moved, renumber the row, and its sink if it has
// one, in the same change.
const std::vector<Shape>& Rows()
{
    // Built once, on the first call, and kept until the program ends, so references handed out by
    // Row stay valid.
    static const std::vector<Shape> s_Rows = {
        {.Method = "FTUEStart",
         .Sink = StartSink,
         .Hosted = Hosted("ftue_start", {HText("label", A(0))}),
         .Log = {Lit("!!!! Analytic Event- FTUEStart "), A(0)}},
        // (step index, tutorial name, step name, label)
        {.Method = "FTUEStep",
         .Sink = StepSink,
         .Hosted = Hosted("ftue_step", {HInt("stepIndex", A(0)), HText("tutorialName", A(1)),
                                        HText("step", A(2)), HText("label", A(3))}),
         .Log = {Lit("!!!! Analytic Event- FTUEStep "), A(2), Lit(" "), A(3)}},
        {.Method = "FTUEComplete",
         .Sink = CompleteSink,
         .Hosted = Hosted("ftue_complete", {HText("label", A(0))}),
         .Log = {Lit("!!!! Analytic Event- FTUEComplete "), A(0)}},
        // (upgrade id, map data key, station id, station index, used conversion, level, maximum, cost, piggy)
        {.Method = "UpgradeBuildingArea",
         .Native = {Event("UpgradeBuildingArea", A(0),
                          {Param("map", A(1)), Param("area", Area(2)), Param("out_of_cash", BoolText(4)),
                           Progression(A(0), A(5), A(6), Const(1)), CostSpend(7), PiggyProgression(8)})}},
        // (station id, station index, map data key, unlocked, total, cost)
        {.Method = "UnlockBuildingArea",
         .Native = {Event(
             "UnlockBuildingArea", Area(0),
             {Param("map", A(2)), Progression("stations_unlocked", A(3), A(4), Const(1)), CostSpend(5)})}},
        // (station id, station index, manager id, preference, preference matches, auto assigned, likes)
        {.Method = "OnManagerAssigned",
         .Native = {Event("AssignManager", ManagerInstance(2),
                          {Param("map", MapTuningID()), Param("area", Area(0)), Param("preference", A(3)),
                           Param("likes_assignment", BoolText(6))})},
         .Hosted = Hosted("manager_assigned",
                          {HText("manager_id", A(2)), HText("station_id", A(0)), HInt("station_index", A(1)),
                           HInt("preference_match", A(4)), HText("active_screen", ScreenName()),
                           HText("auto_assigned", A(5))})},
        // (station id, station index, manager id)
        {.Method = "OnManagerUnAssigned",
         .Native = {Event("UnassignManager", ManagerInstance(2), {Param("area", Area(0))})},
         .Hosted = Hosted("manager_unassigned",
                          {HText("manager_id", A(2)), HText("station_id", A(0)), HInt("station_index", A(1)),
                           HText("active_screen", ScreenName())})},
        // (manager id, premium, cost, piggy, level target, current, maximum)
        {.Method = "OnManagerHired",
         .Native = {Event("HireManager", ManagerInstance(0),
                          {Param("is_premium", BoolText(1)), Progression(A(4), A(5), A(6), Const(1)),
                           CostSpend(2), PiggyProgression(3)})},
         .Hosted =
             Hosted("manager_hired", {HPiggy(3), HText("manager_id", A(0)), HText("premium", BoolText(1)),
                                      HDouble("cost", CostSum(2)), HText("screen_name", ScreenName())})},
        // (premium, box id, cost)
        {.Method = "OnBoostPurchased",
         .Native = {Event("PurchaseManagerBoost", A(1), {Param("is_premium", BoolText(0)), CostSpend(2)})},
         .Hosted =
             Hosted("manager_hired", {HText("boost_gacha_id", A(1)), HText("premium", BoolText(0)),
                                      HDouble("cost", CostSum(2)), HText("screen_name", ScreenName())})},
        // (manager id, level, maximum level)
        {.Method = "OnPromoteManager",
         .Native = {Event("PromoteManager", ManagerInstance(0),
                          {Progression(ManagerInstance(0), A(1), A(2), Const(1))})},
         .Hosted = Hosted("manager_promoted", {HText("manager_id", A(0)), HInt("level", A(1))})},
        // (station id, station index, manager id, boost type)
        {.Method = "OnManagerBoost",
         .Native = {Event("ActivateManagerBoost", ManagerInstance(2),
                          {Param("map", MapTuningID()), Param("area", Area(0)), Param("boost_type", A(3)),
                           Param("screen_name", ScreenName())})}},
        // (map, position, count)
        {.Method = "MapUnlocked",
         .Native = {Event("Milestone", A(0), {Progression("maps_unlocked", A(1), A(2), Const(1))})},
         .Hosted = Hosted("map_unlocked", {HText("map", A(0))})},
        {.Method = "OnSwitchMap",
         .Native = {Event("SwitchMap", A(1), {Param("current_map", A(0))})},
         .Hosted = Hosted("switch_map", {HText("map_from", A(0)), HText("map_to", A(1))}),
         .Log = {Lit("!!!! Analytic Event-Switch Map from "), A(0), Lit(" to "), A(1)}},
        {.Method = "OnSwitchToEventMap",
         .Native = {Event("SwitchMap", A(1),
                          {Param("current_map", A(0)), Param("event_id", A(1)),
                           Param("event_type", EventTypeOf(1))})},
         .Hosted = Hosted("switch_map", {HText("map_from", A(0)), HText("event_id", A(1)),
                                         HText("event_type", EventTypeOf(1))}),
         .Log = {Lit("!!!! Analytic Event-Switch Map from "), A(0), Lit(" to "), A(1)}},
        // (quest id, act id, optional)
        {.Method = "QuestAvailable",
         .Native = {Event("QuestAvailable", A(0),
                          {Param("act", A(1)), Param("map", MapsTuningID()),
                           Param("optional_quest", "true").If(IsTrue(2))})}},
        // (quest id, act id): an optional active quest
        {.Method = "OptionalQuestAvailable",
         .Native = {Event("QuestAvailable", A(0),
                          {Param("map", MapsTuningID()), Param("optional_quest", "true"),
                           Param("act", A(1)).If(NotEmpty(1))})}},
        // (quest id, optional)
        {.Method = "OnGoToQuest",
         .Native = {Event(
             "QuestGoToSelected", A(0),
             {Param("mapName", ScriptMapTuningKey()), Param("optional_quest", "true").If(IsTrue(1))})}},
        // (act id, optional)
        {.Method = "ActAvailable",
         .Native = {Event("ActAvailable", A(0),
                          {Param("map", MapDataID()), Param("optional_act", "true").If(IsTrue(1))})},
         .Hosted = Hosted("act_available", {HText("act_id", A(0)), HText("map", MapDataID()),
                                            HText("optional_act", BoolText(1))})},
        // (act id, completed count, open count, completed goals text, open goals text)
        {.Method = "OnActScreenVisible",
         .Native = {Event("ActsScreen", A(0),
                          {Int("num_visible_goals_completed", A(1)),
                           Int("num_visible_goals_incomplete", A(2)),
                           Param("visible_goals_completed", A(3)).If(NotEmpty(3)),
                           Param("visible_goals_incomplete", A(4)).If(NotEmpty(4))})},
         .Hosted = Hosted("acts_screen", {HInt("num_visible_goals_completed", A(1)),
                                          HInt("num_visible_goals_incomplete", A(2)),
                                          HText("visible_goals_completed", A(3)).If(NotEmpty(3)),
                                          HText("visible_goals_incomplete", A(4)).If(NotEmpty(4))})},
    };
    return s_Rows;
}

// Looks a row up by its Method text. The string passed here has to match that text exactly, so
// renaming a row means changing its caller too.
const Shape& Row(std::string_view method)
{
    return Shape::Find(Rows(), method);
}

// Tests for null first, so IsValid is only asked of a node that is there. Callers use this before
// they read children of a node that may be absent.
bool IsNode(const QSDK::JSONNode& node)
{
    return node != nullptr && node.IsValid();
}

// One reward of a quest or act: a currency and its amount, or a catalog item id.
struct Reward
{
    // Empty for an item reward. Code that reads the list tells the two kinds apart by this field
    // alone.
    std::string Currency;
    // Kept at 64 bits as read. The native events pass it through Low32, while the hosted
    // parameters take it whole.
    std::int64_t Amount = 0;
    // Filled only for item rewards, and empty for currencies.
    std::string ItemID;
};

// Expects an array of entries with a "type" string and a "value" object whose key is the name.
// {"type": "currencies", "value": {"gold": 50}} becomes {"gold", 50, ""}, and {"type": "item",
// "value": {"hat": 1}} becomes {"", 0, "hat"}. The order of the entries is kept.
std::vector<Reward> ReadRewards(const QSDK::JSONNode& rewards)
{
    std::vector<Reward> read;
    if (!IsNode(rewards) || !rewards.IsArray())
        return read;
    for (std::int64_t i = 0; i < rewards.GetChildCount(); ++i)
    {
        const QSDK::JSONNode entry = rewards.Get(i);
        const QSDK::JSONNode value = entry.Get("value");
        // A missing or non-string type reads as empty text, which matches neither branch below, so
        // the entry is dropped without stopping the loop.
        const std::string type = entry.Get("type").IsString() ? entry.Get("type").GetString() : "";
        if (!value.IsObject())
            continue;
        // Only the first key is used, so an entry gives at most one reward. The empty check has to
        // come before front(), which is undefined on an empty vector.
        const std::vector<std::string> keys = value.GetKeys();
        if (keys.empty())
            continue;
        if (type == "currencies")
        {
            // An amount that is not a number becomes 0, but the reward is still kept and reported
            // under its currency.
            const QSDK::JSONNode amount = value.Get(keys.front());
            read.push_back({keys.front(), amount.IsNumber() ? amount.GetLong() : 0, ""});
        }
        else if (type == "item")
            read.push_back({"", 0, keys.front()});
    }
    return read;
}

// One catalog item can stand for several products, so it is expanded by BuildProductList and each
// resulting line becomes its own transaction on the event.
void AddCatalogLines(VTGAnalytics::Event& event, const std::string& itemId)
{
    std::vector<AnalyticsManager::TransactionData> lines;
    AnalyticsManager::BuildProductList(lines, itemId);
    for (const AnalyticsManager::TransactionData& line : lines)
        event.addTransaction(line.Type, line.Name, line.Delta, line.Balance);
}

// Adds nothing when there is no piggy bank reading, so callers can pass the optional on without
// testing it.
void AddPiggy(VTGAnalytics::Event& event, const std::optional<AnalyticsManager::PiggyBank>& piggy)
{
    if (piggy)
        event.addProgression("piggy_bank_premium", piggy->Current, piggy->Maximum, piggy->Increment);
}

// The hosted counterpart of the overload above. Hosted parameters are plain name and value pairs,
// so the single progression is spread over three of them.
void AddPiggy(std::vector<Services::HostedAnalytics::Parameter>& parameters,
              const std::optional<AnalyticsManager::PiggyBank>& piggy)
{
    if (!piggy)
        return;
    // The braces fix the value's type as a 64-bit integer and make the compiler reject a
    // conversion that could lose digits.
    parameters.push_back({"piggy_increment", std::int64_t{piggy->Increment}});
    parameters.push_back({"piggy_current", std::int64_t{piggy->Current}});
    parameters.push_back({"piggy_max", std::int64_t{piggy->Maximum}});
}

// Puts the act in front of each goal: act "a1" with goals "x" and "y" gives "a1_x, a1_y". No goals
// gives empty text, which the OnActScreenVisible row tests for with NotEmpty.
std::string JoinGoals(const std::string& act, const std::vector<std::string>& goals)
{
    std::string text;
    // Testing the text for emptiness is enough to find the first goal, because each pass adds at
    // least the "_". Even a goal with an empty name is followed by a separator.
    for (const std::string& goal : goals)
        text += (text.empty() ? "" : ", ") + act + "_" + goal;
    return text;
}

// The current map's record of the manager, or null.
const MapsTuning::Manager* CurrentManager(const std::string& managerId)
{
    // The raw pointer returned does not keep the map alive. Use it at once and do not store it,
    // since the current map can change.
    const std::shared_ptr<MapsTuning::Map>& map = MapsTuning::CurrentMap();
    return map != nullptr ? map->GetManager(managerId) : nullptr;
}
} // namespace

// ---- tutorial -------------------------------------------------------------------------------------

void AnalyticsManager::FTUEStart(const std::string& label)
{
    // The row covers the sink, the hosted event and the log line. The engine and Firebase calls
    // are made here by hand, and the Firebase one is skipped while there is no GameManager.
    Row("FTUEStart").Send({label});
    Engine::Analytics::TutorialStart();
    if (GameManager* manager = GameManager::Instance())
        manager->FirebaseEventTutorialBegin();
}

// The name and label of the step reach the sink, while the engine is told the step index and
// tutorial name. The hosted event carries all four.
void AnalyticsManager::FTUEStep(int stepIndex, const std::string& tutorialName, const std::string& stepName,
                                const std::string& label)
{
    Row("FTUEStep").Send({stepIndex, tutorialName, stepName, label});
    Engine::Analytics::TutorialStep(stepIndex, tutorialName);
}

// Mirrors FTUEStart and also reports to attribution, which does not depend on a GameManager being
// present.
void AnalyticsManager::FTUEComplete(const std::string& label)
{
    Row("FTUEComplete").Send({label});
    Engine::Analytics::TutorialComplete();
    if (GameManager* manager = GameManager::Instance())
        manager->FirebaseEventTutorialComplete();
    Services::Attribution::Event("FTUEComplete");
}

// ---- stations -------------------------------------------------------------------------------------

void AnalyticsManager::OnUpdateStation(const GameEvents::UpdateStationEvent& e, Engine::Object*)
{
    // The two keys are not interchangeable: the data key finds the map in the team document and is
    // the one reported, while the tuning key finds it in the "maps" tuning.
    const std::string dataKey = AnalyticsReadings::ScriptMapDataKey();
    const std::string tuningKey = AnalyticsReadings::ScriptMapTuningKey();
    // The event may carry no cost. This empty one then takes its place, and it must live until the
    // end of the method because the reference below can be bound to it.
    const Cost none{QSDK::JSONNode()};
    const Cost& cost = e.m_Cost != nullptr ? *e.m_Cost : none;
    // An event without an upgrade name means the station itself was unlocked, so it is reported as
    // an unlock and the upgrade part is not reached.
    if (e.m_Upgrade.empty())
    {
        // Both counts stay 0 when there is no current map, and the unlock is still reported.
        std::int64_t unlocked = 0;
        std::int64_t total = 0;
        if (const std::shared_ptr<MapsTuning::Map>& map = MapsTuning::CurrentMap())
            map->StationsProgress(unlocked, total);
        Row("UnlockBuildingArea").Send({e.m_StationId, e.m_StationIndex, dataKey, unlocked, total, cost});
        return;
    }
    // Stays 0 when there is no GameManager or no number is stored for this upgrade. Otherwise it
    // is the stored number plus one, so a stored 4 is reported as level 5 and a stored 0 as level
    // 1.
    std::int32_t level = 0;
    if (const GameManager* game = GameManager::Instance())
    {
        // The path is map data key, "Stations", station id, station index. The upgrade's own
        // number is then read from that entry by the upgrade's name.
        const QSDK::JSONNode entry = game->GetTeamDoc().Get(
            {dataKey, "Stations", e.m_StationId, static_cast<std::int32_t>(e.m_StationIndex)});
        const QSDK::JSONNode stored = entry.Get(e.m_Upgrade);
        if (stored.IsNumber())
            level = AnalyticsReadings::Low32(stored.GetLong()) + 1;
    }
    // Remains 0 if the tuning is absent or the value found is not a number. The report is sent
    // either way.
    std::int32_t maximum = 0;
    const QSDK::JSONNode maps = GameManager::GetTuning("maps");
    if (IsNode(maps))
    {
        // The last two steps are array indexes: the second element of the first entry under the
        // upgrade. For [[1, 25], [2, 50]] that is 25.
        const QSDK::JSONNode top = maps.Get({tuningKey, "Stations", e.m_StationId, "Upgrades", e.m_Upgrade,
                                             std::int32_t{0}, std::int32_t{1}});
        if (top.IsNumber())
            maximum = AnalyticsReadings::Saturate32(top.GetDouble());
    }
    // The order here is what the row's numbers count: cost is 7 and the piggy bank 8.
    Row("UpgradeBuildingArea")
        .Send({e.m_Upgrade, dataKey, e.m_StationId, e.m_StationIndex, e.m_usedConversion, level, maximum,
               cost, ReadPiggyBankData(e.m_PiggyData)});
}

// ---- managers -------------------------------------------------------------------------------------

void AnalyticsManager::OnManagerAssigned(const std::string& stationID, int stationIndex,
                                         const std::string& managerID, const std::string& pref,
                                         int prefsMatched, bool auto_assigned)
{
    // The match count is sent twice in different forms. With 2 matches the hosted event gets 2 and
    // the native one gets likes_assignment as true; with 0 matches they get 0 and false.
    Row("OnManagerAssigned")
        .Send({stationID, stationIndex, managerID, pref, prefsMatched, auto_assigned, prefsMatched > 0});
}

void AnalyticsManager::OnManagerUnAssigned(const std::string& stationID, int stationIndex,
                                           const std::string& managerID)
{
    Row("OnManagerUnAssigned").Send({stationID, stationIndex, managerID});
}

// Sends one report for each manager id in the reward array. Anything other than an array sends
// nothing.
void AnalyticsManager::OnManagerHired(bool premium, const QSDK::JSONNode& rewardData, const Cost& cost,
                                      const QSDK::JSONNode& piggy_data)
{
    if (!IsNode(rewardData) || !rewardData.IsArray())
        return;
    // The piggy bank and the map's tuning id are read once, before the loop, so all reports of one
    // purchase agree on them.
    const std::optional<PiggyBank> piggy = ReadPiggyBankData(piggy_data);
    const std::string tuningId = AnalyticsReadings::CurrentMapTuningID();
    for (std::int64_t i = 0; i < rewardData.GetChildCount(); ++i)
    {
        const std::string managerId = rewardData.Get(i).GetString();
        std::int32_t level = 0;
        std::int32_t current = 0;
        std::int32_t required = 0;
        // A manager the current map does not know is still reported, with level, current and
        // required all 0 and a target ending in "_level_0".
        if (const MapsTuning::Manager* manager = CurrentManager(managerId))
        {
            const MapsTuning::Manager::ManagerStats stats = manager->GetManagerStats();
            const std::vector<MapsTuning::ManagerLevel>& levels = manager->GetMap().ManagerLevels();
            level = stats.Level;
            // Levels count from 1 and the vector from 0, so level 3 uses levels[2]. Testing level
            // >= 1 first keeps the index in range and stops a negative level from turning into a
            // huge unsigned number in the cast. Outside the table the threshold is 0.
            const std::int64_t reached = level >= 1 && static_cast<std::size_t>(level) <= levels.size()
                                             ? levels[level - 1].TotalDupesRequired
                                             : 0;
            // Progress is counted from the start of the present level, not from zero. With 14
            // duplicates and a threshold of 10 for this level, current is 4.
            current = AnalyticsReadings::Low32(stats.DupeCount - reached);
            required = stats.LevelProgress.totalDupesRequired;
        }
        // The progression is named by manager, map and level together, for example
        // "m1_t1_level_2", so every level has a progression of its own.
        const std::string target = managerId + "_" + tuningId + "_level_" + std::to_string(level);
        Row("OnManagerHired").Send({managerId, premium, cost, piggy, target, current, required});
    }
}

void AnalyticsManager::OnBoostPurchased(bool premium, const std::string& box_id,
                                        const QSDK::JSONNode& rewardData, const Cost& cost)
{
    // Only the number of entries matters here. Their contents are not read, and each one sends the
    // same report. An absent node counts as 0 and sends none.
    const std::int64_t entries = IsNode(rewardData) ? rewardData.GetChildCount() : 0;
    for (std::int64_t i = 0; i < entries; ++i)
        Row("OnBoostPurchased").Send({premium, box_id, cost});
}

// The level is the one the manager's stats hold at the moment of the call, so whether the old or
// the new level is reported depends on calling this before or after the promotion is applied.
void AnalyticsManager::OnPromoteManager(const std::string& managerID)
{
    // Both remain 0 when the current map has no such manager, and the report still goes out.
    std::int32_t level = 0;
    std::int32_t maximum = 0;
    if (const MapsTuning::Manager* manager = CurrentManager(managerID))
    {
        const MapsTuning::Manager::ManagerStats stats = manager->GetManagerStats();
        level = stats.Level;
        maximum = stats.MaxLevel;
    }
    Row("OnPromoteManager").Send({managerID, level, maximum});
}

void AnalyticsManager::OnManagerBoost(const std::string& stationID, int stationIndex,
                                      const std::string& managerID, const std::string& boost_type)
{
    Row("OnManagerBoost").Send({stationID, stationIndex, managerID, boost_type});
}

// ---- maps -----------------------------------------------------------------------------------------

void AnalyticsManager::MapUnlocked(const std::string& map)
{
    // Position counts from 1, and 0 means the map is not in the list. For the list "a", "b", "c",
    // unlocking "b" sends position 2 of 3.
    std::int32_t position = 0;
    std::int32_t count = 0;
    const QSDK::JSONNode game = GameManager::GetTuning("game");
    // An absent "game" node is replaced by an empty one, so the check below covers both a missing
    // document and a missing list.
    const QSDK::JSONNode maps = IsNode(game) ? game.Get("maps") : QSDK::JSONNode();
    if (IsNode(maps) && maps.IsArray())
    {
        count = AnalyticsReadings::Low32(maps.GetChildCount());
        // The loop does not stop at a match, so if a name is listed twice the later position is
        // the one sent. Entries that are not strings are passed over but still take up a position.
        for (std::int32_t i = 0; i < count; ++i)
            if (maps.Get(std::int64_t{i}).IsString() && maps.Get(std::int64_t{i}).GetString() == map)
                position = i + 1;
    }
    Row("MapUnlocked").Send({map, position, count});
}

void AnalyticsManager::OnSwitchMap(const std::string& mapFrom, const std::string& mapTo)
{
    Row("OnSwitchMap").Send({mapFrom, mapTo});
}

void AnalyticsManager::OnSwitchToEventMap(const std::string& mapFrom, const std::string& eventMapID)
{
    // The event map's id does double duty: the row uses it as the event id and also derives the
    // event type from it.
    Row("OnSwitchToEventMap").Send({mapFrom, eventMapID});
}

// ---- quests and acts ------------------------------------------------------------------------------

void AnalyticsManager::OnQuestStarted(const std::string& quest_id, const std::string& act_id)
{
    // A given quest id reports that quest alone, optional or not. An empty id means no particular
    // quest, and the active quests are then searched for optional ones.
    if (!quest_id.empty())
    {
        // A quest whose optional flag cannot be read is treated as not optional. The same default
        // is used wherever this file asks for the flag.
        Row("QuestAvailable")
            .Send({quest_id, act_id, AnalyticsReadings::QuestOptional(quest_id).value_or(false)});
        return;
    }
    const QSDK::JSONNode quests = AnalyticsReadings::CallForNode("GetActiveQuests");
    if (!IsNode(quests) || !quests.IsArray())
        return;
    for (std::int64_t i = 0; i < quests.GetChildCount(); ++i)
    {
        const std::string id = quests.Get(i).GetString();
        // Quests that are not optional are left out on this path. The act id may be empty, which
        // the row tests for before it adds the act.
        if (AnalyticsReadings::QuestOptional(id).value_or(false))
            Row("OptionalQuestAvailable").Send({id, act_id});
    }
}

void AnalyticsManager::OnGoToQuest(const std::string& quest_id)
{
    Row("OnGoToQuest").Send({quest_id, AnalyticsReadings::QuestOptional(quest_id).value_or(false)});
}

// Builds its events by hand instead of using a row, because the number of transactions and
// parameters depends on the rewards. The rewards, piggy bank and tally are read once up front and
// shared by the native and hosted reports, so both show the same figures.
void AnalyticsManager::OnQuestClaim(const std::string& questId, const QSDK::JSONNode& rewards,
                                    const QSDK::JSONNode& piggy_data, bool isOptional,
                                    const std::string& act_id)
{
    const std::vector<Reward> read = ReadRewards(rewards);
    const std::optional<PiggyBank> piggy = ReadPiggyBankData(piggy_data);
    const std::string key = AnalyticsReadings::ScriptMapTuningKey();
    const auto [done, total] = AnalyticsReadings::QuestTally();

    VTGAnalytics::Event event = VTGAnalytics::Corvid::newEvent("QuestCompleted", questId, 1);
    event.addParameter("map", MapsTuning::CurrentMapTuningID());
    if (isOptional)
        event.addParameter("optional_quest", "true");
    if (!act_id.empty())
        event.addParameter("act", act_id);
    // Item rewards have no currency and add no transaction here; OnActClaim does expand them.
    for (const Reward& reward : read)
        if (!reward.Currency.empty())
            event.addTransaction("currency", reward.Currency, AnalyticsReadings::Low32(reward.Amount),
                                 AnalyticsReadings::Balance32(reward.Currency));
    // The map's key is part of the name, so each map has its own count of completed quests.
    event.addProgression("quests_completed_" + key, done, total, 1);
    AddPiggy(event, piggy);
    // Has to come after the last addition, since the event is finished here.
    event.record();

    // The native event is already recorded, so returning here leaves out only the hosted one.
    if (!HostedReady())
        return;
    std::vector<Services::HostedAnalytics::Parameter> parameters = {{"quest_id", questId}};
    if (!act_id.empty())
        parameters.push_back({"act", act_id});
    // The currency's own name becomes the parameter name, so a reward of 50 "gold" is sent as gold
    // = 50.
    for (const Reward& reward : read)
        if (!reward.Currency.empty())
            parameters.push_back({reward.Currency, reward.Amount});
    AddPiggy(parameters, piggy);
    // The hosted event has no progression type, so the finished count and the total go out as two
    // numbers with matching names.
    parameters.push_back({"quests_completed_" + key + "_progress", std::int64_t{done}});
    parameters.push_back({"quests_completed_" + key + "_maxProgress", std::int64_t{total}});
    Services::HostedAnalytics::LogEvent("quest_claimed", parameters);
}

// Reports acts that have become active and hands the fetched node back. The node is returned even
// when it is absent or not an array, so the caller has to check it before reading.
QSDK::JSONNode AnalyticsManager::OnActStarted(int numActs)
{
    const QSDK::JSONNode acts = AnalyticsReadings::CallForNode("GetActiveActs");
    if (!IsNode(acts) || !acts.IsArray())
        return acts;
    const std::int64_t count = acts.GetChildCount();
    // Captures by reference, which holds because it is only called before this method returns.
    const auto report = [&](std::int64_t i)
    {
        const std::string id = acts.Get(i).GetString();
        Row("ActAvailable").Send({id, AnalyticsReadings::ActOptional(id).value_or(false)});
    };
    // Any number other than 1 reports all active acts. With exactly 1, only the third act is
    // reported, and only if three are active: with two or four active, nothing is sent.
    if (numActs != 1)
        for (std::int64_t i = 0; i < count; ++i)
            report(i);
    else if (count == 3)
        report(2);
    return acts;
}

// Follows the same steps as OnQuestClaim: read everything once, record the native event, then send
// the hosted one if that service is ready.
void AnalyticsManager::OnActClaim(const std::string& actId, const QSDK::JSONNode& rewards,
                                  const QSDK::JSONNode& piggy_data, bool isOptional)
{
    const std::vector<Reward> read = ReadRewards(rewards);
    const std::optional<PiggyBank> piggy = ReadPiggyBankData(piggy_data);
    const std::string key = AnalyticsReadings::ScriptMapTuningKey();
    // Read once and used as the "map" value of both reports. The progression names use the tuning
    // key instead, so keep the two apart.
    const std::string dataKey = MapsTuning::CurrentMapDataID();
    const auto [done, total] = AnalyticsReadings::ActTally();

    VTGAnalytics::Event event = VTGAnalytics::Corvid::newEvent("ActCompleted", actId, 1);
    event.addParameter("map", dataKey);
    if (isOptional)
        event.addParameter("optional_act", "true");
    for (const Reward& reward : read)
    {
        // A currency becomes one transaction with its amount and balance. Anything else is taken
        // as a catalog item and may add several.
        if (!reward.Currency.empty())
            event.addTransaction("currency", reward.Currency, AnalyticsReadings::Low32(reward.Amount),
                                 AnalyticsReadings::Balance32(reward.Currency));
        else
            AddCatalogLines(event, reward.ItemID);
    }
    event.addProgression("acts_completed_" + key, done, total, 1);
    AddPiggy(event, piggy);
    event.record();

    if (!HostedReady())
        return;
    std::vector<Services::HostedAnalytics::Parameter> parameters = {{"act_id", actId}};
    // Only currencies are listed in the hosted event. Items appear in the native event alone.
    for (const Reward& reward : read)
        if (!reward.Currency.empty())
            parameters.push_back({reward.Currency, reward.Amount});
    AddPiggy(parameters, piggy);
    parameters.push_back({"acts_completed_" + key + "_progress", std::int64_t{done}});
    parameters.push_back({"acts_completed_" + key + "_maxProgress", std::int64_t{total}});
    parameters.push_back({"map", dataKey});
    Services::HostedAnalytics::LogEvent("act_claimed", parameters);
}

void AnalyticsManager::OnActScreenVisible(const std::string& active_act,
                                          const std::vector<std::string>& completedGoals,
                                          const std::vector<std::string>& incompleteGoals)
{
    // The sizes are converted to a signed 64-bit type, the integer form used for counts elsewhere
    // in these reports. An empty goal list gives a count of 0 and empty text, so the counts are
    // passed on even when there is no text to show.
    Row("OnActScreenVisible")
        .Send({active_act, static_cast<std::int64_t>(completedGoals.size()),
               static_cast<std::int64_t>(incompleteGoals.size()), JoinGoals(active_act, completedGoals),
               JoinGoals(active_act, incompleteGoals)});
}
