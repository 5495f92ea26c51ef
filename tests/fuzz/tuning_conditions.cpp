// Tuning texts through the maps tuning model (MapsTuning: maps, stations, upgrades, managers, levels,
// powers, rarities) and the condition language (UnlockConditions, Conditions and every kind).
//
// The tuning arrives as the game gets it: the stand-in SDK is started once, on a new team, with a tuning
// folder of this target's own (the package's roots and a root "conditions" holding an unlock object).
// An input is a root name, a line break and the root's text: the text is written as that root's file and
// read by the script function "RetrieveTuning", as the boot flow reads tuning; then the map record of
// the current map is built and walked and the unlock rule of "conditions" (and the same object as a bare
// condition set) is built, evaluated, re-checked on its events and cleared. The root's file is put back
// afterwards, so that every input starts from the package's tuning.
//
// What must hold:
// - a text the SDK refuses (not JSON, nested past its depth limit, or holding a NUL byte) is reported
//   naming its file (and the limit), and the root keeps what it held;
// - a root that was read serialises and parses back to the same value;
// - the map record's figures are within the model's limits (instances, levels, duplicates), its ratios
//   are numbers;
// - a cleared rule never calls back again; nothing is left behind (node handles, subscriptions).
#include "support/ClientFuzzSession.h"

#include "core/EventManager.h"
#include "core/GameDocuments.h"
#include "core/GameEvents/BootEvents.h"
#include "core/GameEvents/CurrencyEvents.h"
#include "core/GameEvents/GoalEvents.h"
#include "core/GameEvents/StationEvents.h"
#include "core/GameEvents/TutorialEvents.h"
#include "qsdk/JSONNode.h"
#include "qsdk/Plugin.h"
#include "tuning/Conditions.h"
#include "tuning/MapsTuning.h"
#include "tuning/UnlockConditions.h"
#include "tuning/maps/Manager.h"
#include "tuning/maps/ManagerLevel.h"
#include "tuning/maps/ManagerPower.h"
#include "tuning/maps/ManagerRarity.h"
#include "tuning/maps/Map.h"
#include "tuning/maps/Station.h"
#include "tuning/maps/Upgrade.h"

#include "qsdkplugin/TestControl.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace
{
// The roots an input may replace.
const char* const kRoots[] = {"maps", "stations", "managers", "game", "station_visuals", "conditions"};

// The root of this target's own: an unlock object with a condition of every kind.
const char* const kConditions = R"({
  "MandatoryConditions": {"TutorialsEnabled": 1, "TutorialComplete": "Tutorial_Bar",
    "TutorialNotComplete": "Tutorial_Bar", "IsInTutorial": false, "NoScreens": 1, "OnScreen": ["StoreScreen", "Main"],
    "MoneyCondition": 500, "CanAfford": ["maps", "Map_001", "Stations", "Bar", "Costs", 0],
    "CanClaimDailyReward": 1, "UpgradesBought": 1, "StationPurchased": [{"Bar": 1}, {"MovieTheater": 0}],
    "PlayerPrefs": [{"SeenIntro": 0}], "QuestsCompleted": 1, "ActsCompleted": 0, "AllMapsQuestsCompleted": 2,
    "AllMapsActsCompleted": 1,
    "TuningValue": {"Path": ["managers", "Rarity", "Rare", 0], "Type": "long", "Compare": ">=", "Value": "7"},
    "EventStarted": true, "MidWeekEventStarted": false, "EventsCompleted": 0, "InMap": "Map_001",
    "NotInMap": "Map_002", "UnlockedMap": "Map_002", "UnlockedAllMaps": 0, "InstallWindow": [-1, -1],
    "UserAge": 1, "TimeIntoSession": 0, "AnyMapFranchised": false, "FranchisedCount": 0,
    "PostersUnlocked": false, "CollectiblesUnlocked": true, "ActsEnabled": false, "CanClaimAct": 1,
    "UsingNewUI": true, "AlreadyClaimedFirstFranchise": false},
  "SecondaryConditions": [{"MoneyCondition": 999999999}, {"InMap": "Map_001"},
    {"TuningValue": {"Path": ["teamdoc", "Map_001", "FirstLoad"], "Type": "bool", "Value": "TRUE"}}]})";

struct State
{
    MarqueeFuzz::ClientFuzzSession* Session = nullptr;
    std::map<std::string, std::string> BaselineJson; // root name -> its serialised value
    // The last input the SDK refused (its file was put back, but the SDK has not read it since).
    std::string LastRefusedRoot;
    std::string LastRefusedText;
};

State* s_State = nullptr;

[[noreturn]] void Fail(const char* what, const std::string& detail)
{
    s_State->Session->Fail(what, detail);
}

std::string Serialised(const std::string& root)
{
    return GameDocuments::GetTuning(root).WriteJson(false);
}

// How deep arrays and objects nest in a text (strings skipped), as the SDK's limit counts it.
int Nesting(std::string_view text)
{
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        const char c = text[i];
        if (inString)
        {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        }
        else if (c == '"')
            inString = true;
        else if (c == '[' || c == '{')
            deepest = std::max(deepest, ++depth);
        else if (c == ']' || c == '}')
            --depth;
    }
    return deepest;
}

int RetrieveTuning()
{
    return static_cast<int>(QSDK::Plugin::CallQSDKFunction("RetrieveTuning").GetLong());
}

void CheckRatio(float ratio, const char* what)
{
    if (std::isnan(ratio) || std::isinf(ratio) || ratio < 0.0F)
        Fail("a progress ratio is not a number of 0 or more", what);
}

// Walks the current map record as the screens, stations and conditions read it.
void ReadMaps()
{
    MapsTuning::Clean();
    MapsTuning::CurrentMap(nullptr);
    MapsTuning::SetCurrentMap();
    const std::shared_ptr<MapsTuning::Map> map = MapsTuning::CurrentMap();
    if (map == nullptr)
        Fail("no current map record", "");
    (void)MapsTuning::StartingMap();
    for (const std::string& id : MapsTuning::GetStationIDs(map->MapTuningID()))
        (void)MapsTuning::StationOwned(id);
    (void)MapsTuning::AllStationOwned();
    (void)MapsTuning::UpgradesBought();
    (void)map->StationOrder();
    (void)map->GetStationStatsOrder("Bar");

    std::int64_t unlocked = 0;
    std::int64_t total = 0;
    CheckRatio(map->StationsProgress(unlocked, total), "stations");
    CheckRatio(map->UpgradesProgress(unlocked, total), "upgrades");

    for (const auto& [stationID, station] : map->Stations())
    {
        if (station->Max() < 1 || station->Max() > MapsTuning::Station::MAX_INSTANCES || station->Min() < 0 ||
            station->Min() > MapsTuning::Station::MAX_INSTANCES)
            Fail("a station's instance range is outside the model's limits", stationID);
        (void)station->GetCount();
        (void)station->GetCost();
        (void)station->GetStationStats(0, true);
        (void)station->GetManager(0);
        (void)station->UpgradeOrder();
        (void)station->GetIndexedTitle(0);
        (void)station->ShortTitle();
        (void)station->Description();
        CheckRatio(station->UpgradeProgress(0, unlocked, total), stationID.c_str());
        for (const auto& [upgradeID, upgrade] : station->Upgrades())
        {
            if (upgrade->MaxLevel() < 1 || upgrade->MaxLevel() > MapsTuning::Upgrade::MAX_LEVEL ||
                upgrade->MinLevel() < 0 || upgrade->MinLevel() > MapsTuning::Upgrade::MAX_LEVEL)
                Fail("an upgrade's level range is outside the model's limits", upgradeID);
            const std::int64_t level = upgrade->GetCurrentLevel(0);
            if (level < 0 || level > MapsTuning::Upgrade::MAX_LEVEL)
                Fail("an instance's level is outside the model's limits", upgradeID);
            (void)upgrade->GetCost(0);
            (void)upgrade->GetConversionCost(0);
            for (int asked : {-1, 0, 1, 1000000})
            {
                (void)upgrade->GetCost(0, asked);
                (void)upgrade->GetConversionCost(0, asked);
            }
            (void)upgrade->GetUpgradeStats(0);
            (void)upgrade->Title();
            (void)upgrade->Description();
        }
    }

    std::int64_t dupes = 0;
    for (const MapsTuning::ManagerLevel& row : map->ManagerLevels())
    {
        dupes += row.DupesRequired;
        if (row.DupesRequired < 0 || row.DupesRequired > MapsTuning::ManagerLevel::MAX_DUPES_REQUIRED ||
            row.TotalDupesRequired != dupes)
            Fail("a manager level is outside the model's limits", std::to_string(row.DupesRequired));
    }
    for (const auto& [powerID, power] : map->ManagerPowers())
    {
        (void)power->GetPowerStats(0);
        (void)power->Title();
    }
    for (const auto& [rarityID, rarity] : map->ManagerRarities())
    {
        (void)rarity->Title();
        (void)rarity->AudioParameter();
    }
    const std::vector<MapsTuning::Manager*>& managers = map->ManagerList();
    for (const MapsTuning::Manager* manager : managers)
    {
        int index = -1;
        (void)manager->GetStation(index);
        const MapsTuning::Manager::ManagerStats stats = manager->GetManagerStats();
        (void)stats.LevelProgress.Ratio();
        (void)manager->FirstName();
        (void)manager->NameNewLine();
        (void)manager->AudioParameter();
        (void)manager->GetNextManagerDurationStats(0);
        (void)manager->GetNextManagerDurationStats(1000000);
        (void)manager->GetMaxManagerDurationStats();
        for (const auto& [stationID, station] : map->Stations())
            (void)manager->LikesStation(*station);
        for (const MapsTuning::Manager* other : managers)
            (void)manager->CompareTo(*other);
    }
    map->UpdateManagerList();
}

template <class T> void Raise()
{
    EventManager::Raise(T());
}

void RaiseConditionEvents()
{
    Raise<GameEvents::CurrencyUpdated>();
    Raise<GameEvents::UpdateStationEvent>();
    Raise<GameEvents::QuestsRefreshedEvent>();
    Raise<GameEvents::ActsRefreshedEvent>();
    Raise<GameEvents::PlayerPrefsUpdated>();
    Raise<GameEvents::MapChangedEvent>();
    Raise<GameEvents::TutorialCompleted>();
}

// Builds the unlock rule of "conditions" as an owner does (once through CheckConditions, once kept
// live with its callback), and the same object as a bare condition set.
void ReadConditions()
{
    using Rule = UnlockConditions<std::string>;
    const QSDK::JSONNode root = GameDocuments::GetTuning("conditions");
    int calls = 0;
    std::unique_ptr<Rule> checked;
    const bool metNow = Rule::CheckConditions(
        "Fuzz", root, [&calls](const std::string&) { ++calls; }, checked);
    if (metNow != (checked == nullptr) || calls != (metNow ? 1 : 0))
        Fail("a rule met at once did not call back once and go, or one unmet called back", "");
    if (checked != nullptr)
        checked->Clear();

    // Nothing changes the game's state here: the rule answers as it did, and calls back on its
    // events only when it is met.
    calls = 0;
    Rule live("Fuzz", root);
    live.OnMet(
        [&calls](const std::string& target)
        {
            if (target != "Fuzz")
                Fail("a rule called back with another target", target);
            ++calls;
        });
    (void)live.ToString();
    if (live.Met() != metNow)
        Fail("a rule built twice from the same tuning answers differently", "");
    RaiseConditionEvents();
    if (!metNow && calls != 0)
        Fail("an unmet rule called back", "");
    live.Clear();
    const int before = calls;
    RaiseConditionEvents();
    if (calls != before)
        Fail("a cleared rule called back", "");

    Conditions set(nullptr, root);
    (void)set.Met();
    (void)set.ToString();
    set.Clear();
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    s_State = new State();
    MarqueeFuzz::ClientFuzzSession::Options options;
    options.Target = "tuning_conditions";
    options.Roots.assign(std::begin(kRoots), std::end(kRoots));
    options.PrepareTuning = [](const MarqueeFuzz::ClientFuzzSession& session)
    { session.WriteRoot("conditions", kConditions); };
    options.CurrentMap = "Map_001";
    s_State->Session = new MarqueeFuzz::ClientFuzzSession(options);
    for (const char* root : kRoots)
        s_State->BaselineJson[root] = Serialised(root);
    s_State->Session->Ready();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::string root;
    std::string_view text;
    if (!s_State->Session->SplitInput(input, root, text))
        return 0;

    // The same refused text again: the SDK sees its folder unchanged and reads nothing anew.
    if (root == s_State->LastRefusedRoot && text == s_State->LastRefusedText)
        return 0;

    QSDKTest_ClearRecords();
    s_State->Session->WriteRoot(root, text);
    RetrieveTuning();
    const std::string errors = QSDKTest_GetRecords("errors");
    const bool refused = errors.find(root + ".json does not parse") != std::string::npos;
    if (Nesting(text) > 256 && !(refused && errors.find("limit of 256") != std::string::npos))
        Fail("a text nested past the limit was not refused naming the limit", root);
    // JSON has no NUL byte outside its texts, and one inside a text is written as an escape.
    if (text.find('\0') != std::string_view::npos && !refused)
        Fail("a text holding a NUL byte was read", root);

    if (refused)
    {
        // Every input starts from the package's roots, so the root still holds the package's value.
        if (Serialised(root) != s_State->BaselineJson[root])
            Fail("a refused root did not keep what it held", root);
        s_State->Session->RestoreRoot(root);
        s_State->LastRefusedRoot = root;
        s_State->LastRefusedText = text;
    }
    else
    {
        // Read: it serialises, and the SDK reads what it wrote back as the same value.
        const std::string written = Serialised(root);
        s_State->Session->WriteRoot(root, written);
        RetrieveTuning();
        if (Serialised(root) != written)
            Fail("a root that was read does not read back as itself", written);
        ReadMaps();
        ReadConditions();
        MapsTuning::Clean();
        MapsTuning::CurrentMap(nullptr);
        s_State->Session->RestoreRoot(root);
        RetrieveTuning();
        if (Serialised(root) != s_State->BaselineJson[root])
            Fail("the package's root did not come back", root);
        s_State->LastRefusedRoot.clear();
    }
    // The handles of this input go back to the SDK, as the plugin's tick gives them back; the frame
    // itself is not run, so no clock moves and no timer of the SDK fires between inputs.
    s_State->Session->CheckNodesReleased();
    return 0;
}
