/*
 * Checks the unlock conditions: JSON sets of named conditions that a rule evaluates, and evaluates
 * again when a game event tells it that state has changed. Most cases are table rows that build a
 * rule, change the team document, preferences, map or clock, raise the matching event and compare
 * both the count of callbacks and the rule's answer. Rows of one table share one world, so what a
 * row changes is the starting state of the next and their order matters. The remaining tests cover
 * the active screen, alternative sets, descriptions, and who may clear or destroy a rule and when.
 */
#include "support/MapsTestWorld.h"

#include "tuning/Conditions.h"
#include "tuning/MapsTuning.h"
#include "tuning/UnlockConditions.h"

#include "core/GameEvents/BootEvents.h"
#include "core/GameEvents/CollectibleEvents.h"
#include "core/GameEvents/CurrencyEvents.h"
#include "core/GameEvents/GoalEvents.h"
#include "core/GameEvents/LiveEventEvents.h"
#include "core/GameEvents/OfferEvents.h"
#include "core/GameEvents/SimulationEvents.h"
#include "core/GameEvents/StationEvents.h"
#include "core/GameEvents/TutorialEvents.h"
#include "core/GameEvents/UIEvents.h"

#include "ui/IScreenHandler.h"
#include "ui/ScreenBase.h"
#include "ui/ScreenManager.h"
#include "ui/UIRegister.h"
#include "world/MapLoader.h"

#include "Engine/GameObject.h"
#include "Engine/LogCapture.h"
#include "Engine/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
using Rule = UnlockConditions<std::string>;

class ConditionsTest : public MapsTestWorld::MapsTest
{
protected:
    void SetUp() override
    {
        MapsTestWorld::MapsTest::SetUp();
        // Preferences are not part of the team document, so they are cleared separately; a value
        // left by another test would break the rows that count a preference never stored as 0.
        Engine::PlayerPrefs::DeleteAll();
        // Pins the creation time to a known value, from which the install windows and the user's
        // age in the time cases are worked out.
        RunCommand("team['Created'] = " + std::to_string(START_TIME));
        MapsTuning::SetCurrentMap();
    }

    static QSDK::JSONNode Json(const std::string& text)
    {
        QSDK::JSONNode node = QSDK::JSONNode::ParseJSON(text);
        // This is an EXPECT because the ASSERT macros return without a value and so do not compile
        // in a function that returns a node.
        EXPECT_NE(node, nullptr) << text;
        return node;
    }

    // A live rule over one condition set that counts its callbacks.
    std::unique_ptr<Rule> Watch(const std::string& mandatory, int& calls)
    {
        // The argument is the inner set alone: {"InMap": "Map_002"} becomes
        // {"MandatoryConditions": {"InMap": "Map_002"}}, with no secondary list.
        auto rule = std::make_unique<Rule>("Target", Json(R"({"MandatoryConditions": )" + mandatory + "}"));
        // Setting the callback does not call it, even if the rule is already met; it waits for the
        // next event. The counter is captured by reference and therefore has to outlive the rule.
        rule->OnMet(
            [&calls](const std::string& target)
            {
                EXPECT_EQ(target, "Target");
                ++calls;
            });
        return rule;
    }
};

// One row: a condition set, whether it holds at the start, a change of state, the game event that
// tells the conditions about it, and whether the set holds afterwards. A rule that becomes met calls
// back from inside that event.
struct KindCase
{
    const char* name;
    // Only the pointer is kept, so a text built at run time must stay alive until RunCases has
    // returned.
    const char* conditions;
    bool metBefore;
    std::function<void(MapsTestWorld::MapsTest&)> change;
    // May be null, as may the change. Without an event the count of callbacks is not checked, and
    // the row tests the rule's answer alone.
    std::function<void()> raise;
    bool metAfter;
};

class ConditionKinds : public ConditionsTest
{
protected:
    // Runs the rows in order on one world without resetting it between them. Each row gets a rule
    // and a counter of its own, with the counter declared first so that it outlives the rule that
    // writes to it.
    void RunCases(const std::vector<KindCase>& cases)
    {
        for (const KindCase& c : cases)
        {
            SCOPED_TRACE(c.name);
            int calls = 0;
            auto rule = Watch(c.conditions, calls);
            EXPECT_EQ(rule->Met(), c.metBefore);
            if (c.change)
                c.change(*this);
            if (c.raise)
            {
                // The change above does not call back by itself; the event does, and the callback
                // has run by the time this returns. A set in which two conditions listen to the
                // same event would call back twice and fail the count.
                c.raise();
                // Re-evaluated on its event: the callback ran exactly when the rule is met now.
                EXPECT_EQ(calls, c.metAfter ? 1 : 0);
            }
            // Asked again even when no event was raised: rows with a change and no event show that
            // Met reads the current state and not a result stored at the last event.
            EXPECT_EQ(rule->Met(), c.metAfter);
            rule->Clear();
        }
    }

public:
    // These helpers are public because the rows' lambdas call them through a ConditionKinds
    // reference, and a test class derived from it may not reach protected members that way.
    void Balance(double regular) { SetBalance(regular, 0); }
    void Command(const std::string& function, std::initializer_list<QSDK::Param> arguments)
    {
        Call(function, arguments);
    }
    void Python(const std::string& statements) { RunCommand(statements); }
    // A claim as the team records it ("Quests" or "Acts" of the current map), whatever the script's rules.
    void Claimed(const std::string& kind, const std::string& id)
    {
        // Claimed("Quests", "q_first") sets team["Quests"][current map]["completed"]["q_first"] to
        // 1, and setdefault creates the levels that do not exist yet. Kind and id are pasted
        // between quotes as they are, so they must not contain a quote themselves.
        RunCommand("team.setdefault('" + kind +
                   "', {}).setdefault(team['ActiveMapData']['Data'], {})"
                   ".setdefault('completed', {})['" +
                   id + "'] = 1");
    }
    void Clock(std::int64_t seconds) { MoveServerTime(seconds); }
};

template <class T> std::function<void()> RaiseOf()
{
    // The event is built when the returned function runs, not when the table is filled. T must be
    // default constructible; events that need arguments have lambdas of their own.
    return [] { EventManager::Raise(T()); };
}

std::function<void()> RaiseStationUpdate()
{
    // The event names the Bar even where a row upgrades the MovieTheater. UpgradesBought still has
    // to answer to it, so that condition may not filter by station.
    return []
    { EventManager::Raise(GameEvents::UpdateStationEvent("Bar", 0, "", nullptr, nullptr, false), "Bar"); };
}

TEST_F(ConditionKinds, EconomyAndStationKinds)
{
    using W = ConditionKinds;
    // The downcast holds because RunCases passes its own object, which is a ConditionKinds.
    auto self = [](MapsTestWorld::MapsTest& t) -> W& { return static_cast<W&>(t); };
    // The balance runs through the rows: 100 is below 500, 600 meets it, 10 loses it and is too
    // little for the bar, 300 is enough and then pays for it. StationPurchased wants the exact
    // number: 0 fails after the first purchase, and 1 holds until the second bar is bought.
    Balance(100);
    RunCases({
        {"MoneyCondition reached", R"({"MoneyCondition": 500})", false,
         [&](auto& t) { self(t).Balance(600); }, RaiseOf<GameEvents::CurrencyUpdated>(), true},
        {"MoneyCondition lost", R"({"MoneyCondition": 500})", true, [&](auto& t) { self(t).Balance(10); },
         RaiseOf<GameEvents::CurrencyUpdated>(), false},
        {"CanAfford the bar", R"({"CanAfford": ["maps", "Map_001", "Stations", "Bar", "Costs", 0]})", false,
         [&](auto& t) { self(t).Balance(300); }, RaiseOf<GameEvents::CurrencyUpdated>(), true},
        {"StationPurchased 0 while none", R"({"StationPurchased": [{"Bar": 0}]})", true,
         [&](auto& t) { self(t).Command("CommandPurchaseStation", {"Bar"}); }, RaiseStationUpdate(), false},
        {"StationPurchased 1 once bought", R"({"StationPurchased": [{"Bar": 1}, {"MovieTheater": 1}]})", true,
         [&](auto& t)
         {
             self(t).Balance(5000);
             self(t).Command("CommandPurchaseStation", {"Bar"});
         },
         RaiseStationUpdate(), false},
        {"UpgradesBought", R"({"UpgradesBought": 1})", false,
         [&](auto& t) {
             self(t).Command("CommandUpgradeStation", {"MovieTheater", 0, "Seats"});
         },
         RaiseStationUpdate(), true},
    });
}

TEST_F(ConditionKinds, ProgressAndPreferenceKinds)
{
    using W = ConditionKinds;
    auto self = [](MapsTestWorld::MapsTest& t) -> W& { return static_cast<W&>(t); };
    // Later rows build on earlier ones. The claim of q_first stays, so q_second brings the total
    // over all maps to 2. SeenIntro stays 1, so the next row starts out met and fails when Other
    // becomes 2, since each listed preference must match exactly. The completed tutorial is why
    // TutorialNotComplete is unmet from the start.
    RunCases({
        {"QuestsCompleted", R"({"QuestsCompleted": 1})", false,
         [&](auto& t) { self(t).Claimed("Quests", "q_first"); }, RaiseOf<GameEvents::QuestsRefreshedEvent>(),
         true},
        {"ActsCompleted 0 before any act", R"({"ActsCompleted": 0})", true, nullptr, nullptr, true},
        {"ActsCompleted", R"({"ActsCompleted": 1})", false,
         [&](auto& t) { self(t).Claimed("Acts", "act_1"); }, RaiseOf<GameEvents::ActsRefreshedEvent>(), true},
        {"AllMapsQuestsCompleted", R"({"AllMapsQuestsCompleted": 2})", false,
         [&](auto& t) { self(t).Claimed("Quests", "q_second"); }, RaiseOf<GameEvents::QuestsRefreshedEvent>(),
         true},
        {"PlayerPrefs never stored counts as 0", R"({"PlayerPrefs": [{"SeenIntro": 0}]})", true,
         [](auto&) { Engine::PlayerPrefs::SetInt("SeenIntro", 1); },
         RaiseOf<GameEvents::PlayerPrefsUpdated>(), false},
        {"PlayerPrefs stored", R"({"PlayerPrefs": [{"SeenIntro": 1}, {"Other": 0}]})", true,
         [](auto&) { Engine::PlayerPrefs::SetInt("Other", 2); }, RaiseOf<GameEvents::PlayerPrefsUpdated>(),
         false},
        {"TutorialComplete", R"({"TutorialComplete": "Tutorial_Bar"})", false,
         [&](auto& t) { self(t).Command("CommandSetTutorialComplete", {"Tutorial_Bar"}); },
         [] { EventManager::Raise(GameEvents::TutorialCompleted("Tutorial_Bar")); }, true},
        {"TutorialNotComplete", R"({"TutorialNotComplete": "Tutorial_Bar"})", false, nullptr, nullptr, false},
        {"IsInTutorial false outside tutorials", R"({"IsInTutorial": false})", true, nullptr, nullptr, true},
        {"IsInTutorial named", R"({"IsInTutorial": "Tutorial_Bar"})", false, nullptr, nullptr, false},
    });
}

TEST_F(ConditionKinds, TutorialsEnabledFollowsTheOfflineEarningsPresentation)
{
    // The cold boot alone does not enable tutorials: the row still starts unmet and turns met on
    // the event for offline earnings, without any change to the document.
    EventManager::Raise(GameEvents::ColdBootCompleteEvent());
    RunCases({
        {"TutorialsEnabled", R"({"TutorialsEnabled": 1})", false, nullptr,
         RaiseOf<GameEvents::PostOfflineEarnings>(), true},
    });
}

TEST_F(ConditionKinds, MapKinds)
{
    using W = ConditionKinds;
    auto self = [](MapsTestWorld::MapsTest& t) -> W& { return static_cast<W&>(t); };
    // Each row starts on the map where the one before it ended: to Map_002, back to Map_001, to
    // Map_002 and back again. The command raises no map event itself, so the rows that expect a
    // callback raise it.
    auto toMap2 = [&](auto& t) { self(t).Command("CommandSetCurrentMap", {"Map_002"}); };
    auto toMap1 = [&](auto& t) { self(t).Command("CommandSetCurrentMap", {"Map_001"}); };
    RunCases({
        // A map counts as unlocked once the player has left it, or while the player is on it.
        {"UnlockedMap not yet loaded", R"({"UnlockedMap": "Map_002"})", false, toMap2, nullptr, true},
        {"UnlockedAllMaps once every map was left", R"({"UnlockedAllMaps": 0})", true, toMap1, nullptr, true},
        {"InMap", R"({"InMap": "Map_002"})", false, toMap2, RaiseOf<GameEvents::MapChangedEvent>(), true},
        {"NotInMap", R"({"NotInMap": "Map_002"})", false, toMap1, RaiseOf<GameEvents::MapChangedEvent>(),
         true},
        {"UnlockedMap the current one", R"({"UnlockedMap": "Map_001"})", true, nullptr, nullptr, true},
        {"UsingNewUI", R"({"UsingNewUI": true, "TimeIntoSession": 0})", true, nullptr,
         RaiseOf<GameEvents::ColdBootCompleteEvent>(), true},
        {"UsingNewUI false", R"({"UsingNewUI": false})", false, nullptr, nullptr, false},
    });
}

TEST_F(ConditionKinds, TimeKinds)
{
    using W = ConditionKinds;
    auto self = [](MapsTestWorld::MapsTest& t) -> W& { return static_cast<W&>(t); };
    // The texts are named variables because the rows keep only pointers into them. Both ends of a
    // window are inclusive: a team created at START_TIME is inside a window that starts or ends
    // there and outside one that starts a second later. An end of -1 is open.
    const std::string created = std::to_string(START_TIME);
    const std::string after = std::to_string(START_TIME + 1);
    const std::string open = R"({"InstallWindow": [-1, -1]})";
    const std::string from = R"({"InstallWindow": [)" + created + R"(, -1]})";
    const std::string later = R"({"InstallWindow": [)" + after + R"(, -1]})";
    const std::string until = R"({"InstallWindow": [-1, )" + created + "]}";
    // Clock moves add up over the rows. For UserAge, 30000 days are 2,592,000,000 seconds, more
    // than 32 signed bits hold; wrapped, that would be a negative age that any user has passed,
    // and the row demands that it stays unmet. The claim made in the row for day 1 starts the
    // timer that the row for day 2 waits out.
    RunCases({
        {"InstallWindow open", open.c_str(), true, nullptr, nullptr, true},
        {"InstallWindow from the creation", from.c_str(), true, nullptr, nullptr, true},
        {"InstallWindow after the creation", later.c_str(), false, nullptr, nullptr, false},
        {"InstallWindow until the creation", until.c_str(), true, nullptr, nullptr, true},
        {"UserAge one day", R"({"UserAge": 1})", false, [&](auto& t) { self(t).Clock(86400); }, nullptr,
         true},
        {"UserAge beyond the range of seconds", R"({"UserAge": 30000})", false,
         [&](auto& t) { self(t).Clock(86400); }, nullptr, false},
        {"TimeIntoSession far away", R"({"TimeIntoSession": 100000})", false, nullptr, nullptr, false},
        {"CanClaimDailyReward day 1", R"({"CanClaimDailyReward": 1})", true,
         [&](auto& t) { self(t).Command("CommandClaimDailyReward", {}); },
         RaiseOf<GameEvents::DailyRewardsTimerRefreshed>(), false},
        // The claim's timer runs a day and has run out once its end is past.
        {"CanClaimDailyReward day 2 next day", R"({"CanClaimDailyReward": 2})", false,
         [&](auto& t) { self(t).Clock(86401); }, RaiseOf<GameEvents::DailyRewardsTimerRefreshed>(), true},
    });
    // A document without "Created" meets any window.
    RunCommand("del team['Created']");
    int calls = 0;
    // The same window was unmet in the table above, so it is the missing creation time that makes
    // it met here.
    EXPECT_TRUE(Watch(later, calls)->Met());
}

TEST_F(ConditionKinds, DayZeroAndOneBothMeanTheFirstDailyReward)
{
    int calls = 0;
    EXPECT_TRUE(Watch(R"({"CanClaimDailyReward": 0})", calls)->Met());
    EXPECT_TRUE(Watch(R"({"CanClaimDailyReward": 1})", calls)->Met());
    EXPECT_FALSE(Watch(R"({"CanClaimDailyReward": 2})", calls)->Met());
    // Held in 32 bits, 2147483648 is the lowest day there is: the first reward, not a day one below it.
    EXPECT_TRUE(Watch(R"({"CanClaimDailyReward": 2147483648})", calls)->Met());
}

// The false form is not enough for each kind. Kinds that ask about the lock itself, such as
// PostersUnlocked or ActsEnabled, are met by false, but EventStarted and
// AlreadyClaimedFirstFranchise are unmet for true and false alike. Zero differs too:
// FranchisedCount 0 is met, EventsCompleted 0 is not.
TEST_F(ConditionKinds, FeaturesThatAreStillLockedMeetOnlyTheirFalseForms)
{
    // Live events, acts, collectibles and franchises are all locked on a new team of this content.
    RunCases({
        {"EventStarted true", R"({"EventStarted": true})", false, nullptr,
         RaiseOf<GameEvents::EventTimerUp>(), false},
        {"EventStarted false", R"({"EventStarted": false})", false, nullptr, nullptr, false},
        {"MidWeekEventStarted", R"({"MidWeekEventStarted": false})", false, nullptr, nullptr, false},
        {"EventsCompleted", R"({"EventsCompleted": 0})", false, nullptr, nullptr, false},
        {"PostersUnlocked false", R"({"PostersUnlocked": false})", true, nullptr,
         RaiseOf<GameEvents::PosterUnlockStateChanged>(), true},
        {"CollectiblesUnlocked true", R"({"CollectiblesUnlocked": true})", false, nullptr,
         RaiseOf<GameEvents::CollectiblesStateChanged>(), false},
        {"ActsEnabled false", R"({"ActsEnabled": false})", true, nullptr,
         RaiseOf<GameEvents::ActsRefreshedEvent>(), true},
        {"AllMapsActsCompleted", R"({"AllMapsActsCompleted": 1})", false, nullptr,
         RaiseOf<GameEvents::ActsRefreshedEvent>(), false},
        {"CanClaimAct", R"({"CanClaimAct": 1})", false, nullptr, RaiseOf<GameEvents::QuestsRefreshedEvent>(),
         false},
        {"AnyMapFranchised false", R"({"AnyMapFranchised": false})", true, nullptr, nullptr, true},
        {"AnyMapFranchised true", R"({"AnyMapFranchised": true})", false, nullptr, nullptr, false},
        {"FranchisedCount 0", R"({"FranchisedCount": 0})", true, nullptr, nullptr, true},
        {"AlreadyClaimedFirstFranchise true", R"({"AlreadyClaimedFirstFranchise": true})", false, nullptr,
         RaiseOf<GameEvents::FranchiseRewardClaimedEvent>(), false},
        {"AlreadyClaimedFirstFranchise false", R"({"AlreadyClaimedFirstFranchise": false})", false, nullptr,
         nullptr, false},
    });
}

TEST_F(ConditionKinds, TuningValueComparesTheNodeOnTheLeft)
{
    struct Case
    {
        const char* value;
        bool met;
    };
    // Without "Compare" the values must be equal. Strings are compared for equality whatever
    // "Compare" says: "Map_001" is not less than itself, yet the first row is met. An operator
    // that is not known does not fail the condition by itself, as the row with "~" shows. NaN
    // equals nothing, so its row is unmet. The text for a bool is read without regard to case.
    const Case cases[] = {
        {R"({"Path": ["game", "starting_map"], "Type": "string", "Value": "Map_001", "Compare": "<"})", true},
        {R"({"Path": ["game", "starting_map"], "Type": "string", "Value": "Map_002"})", false},
        {R"({"Path": ["managers", "Rarity", "Rare", 0], "Type": "long", "Compare": ">=", "Value": "7"})",
         true},
        {R"({"Path": ["managers", "Rarity", "Rare", 0], "Type": "long", "Compare": "<", "Value": "7"})",
         false},
        {R"({"Path": ["managers", "Rarity", "Rare", 0], "Type": "long", "Compare": "~", "Value": "7"})",
         true},
        {R"({"Path": ["managers", "Rarity", "Rare", 1], "Type": "double", "Compare": ">", "Value": "1.5"})",
         true},
        {R"({"Path": ["managers", "Rarity", "Rare", 1], "Type": "double", "Value": "nan"})", false},
        {R"({"Path": ["teamdoc", "Map_001", "FirstLoad"], "Type": "bool", "Value": "TRUE"})", true},
        {R"({"Path": ["teamdoc", "Map_001", "FirstLoad"], "Type": "bool", "Value": "false"})", false},
    };
    for (const Case& c : cases)
    {
        int calls = 0;
        EXPECT_EQ(Watch(std::string(R"({"TuningValue": )") + c.value + "}", calls)->Met(), c.met) << c.value;
    }

    // The capture has to exist before the rule, since the error is logged while the rule is being
    // built. A value type that is not supported leaves the condition in the set as unmet, unlike
    // an unknown condition key, which is dropped.
    Engine::LogCapture log;
    int calls = 0;
    auto rule = Watch(R"({"TuningValue": {"Path": ["game", "maps"], "Type": "array", "Value": "x"}})", calls);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "Type not supported: array"));
    EXPECT_FALSE(rule->Met());
}

// A layer of screens that shows one screen and refuses every push and pop.
class TestLayer : public Engine::Behaviour, public IScreenHandler
{
public:
    // The test sets the screen directly, so the active screen can change without going through a
    // push and its transitions.
    ScreenBase* ActiveScreen() const override { return m_Screen; }
    ::TouchBlocker* TouchBlocker() const override { return nullptr; }
    bool IsHandlerFor(const ScreenIDObject*) const override { return false; }
    void InstantiateScreen(ScreenIDObject*) override {}
    bool PushOver(IScreenPushBackInitializer*, ScreenIDObject*, ScreenInitInfo) override { return false; }
    bool Push(ScreenIDObject*, bool, ScreenInitInfo) override { return false; }
    bool Push(ScreenIDObject*, ScreenInitInfo) override { return false; }
    bool Pop(ScreenBase*) override { return false; }
    // Not owned; the screen lives on a game object of its own.
    ScreenBase* m_Screen = nullptr;
};

class TestScreen : public ScreenBase
{
protected:
    void OnPush(const ScreenInitInfo&) override {}
};

TEST_F(ConditionsTest, ScreenKindsReadTheScreenManagersActiveScreen)
{
    int noScreens = 0;
    int onStore = 0;
    int onStoreRoot = 0;
    // The rules are built before any screen manager exists, so they cannot keep a pointer to it
    // from construction; each check has to look it up and count a missing manager as unmet.
    auto none = Watch(R"({"NoScreens": 1})", noScreens);
    auto store = Watch(R"({"OnScreen": ["StoreScreen", "Main"]})", onStore);
    auto storeRoot = Watch(R"({"OnScreen": ["StoreScreen"]})", onStoreRoot);
    EXPECT_FALSE(none->Met()) << "no screen manager, no map loader";
    EXPECT_FALSE(store->Met());

    Engine::GameObject* ui = Engine::GameObject::Create("ScreenManager");
    ScreenManager* screens = ui->AddComponent<ScreenManager>();
    ASSERT_EQ(ScreenManager::Instance(), screens);
    EXPECT_FALSE(none->Met()) << "no map loader yet";
    Engine::GameObject::Create("MapLoader")->AddComponent<MapLoader>();
    // NoScreens needs both the manager and the map loader. Creating the loader raises nothing the
    // count depends on; the event makes the rule look again.
    EventManager::Raise(GameEvents::ScreenPop());
    EXPECT_EQ(noScreens, 1);

    TestLayer* popups = ui->AddComponent<TestLayer>();
    ScreenBase* screen = Engine::GameObject::Create("Store")->AddComponent<TestScreen>();
    UIRegister* entry = screen->GetGameObject()->AddComponent<UIRegister>();
    entry->SetRegisterKeys({"StoreScreen", "Main"});
    screen->SetUIRegister(entry);
    // The layer must show the screen and be known to the manager before the event below is raised,
    // because the rules check and call back inside that Raise.
    popups->m_Screen = screen;
    screens->SetLayer(ScreenManager::Layer::Popups, popups);
    EventManager::Raise(GameEvents::ScreenPush());
    EXPECT_FALSE(none->Met());
    EXPECT_EQ(onStore, 1);
    // OnScreen compares the whole path: ["StoreScreen"] does not match a screen registered as
    // StoreScreen/Main, although it is the beginning of that path.
    EXPECT_EQ(onStoreRoot, 0) << "a path of another length";
    EXPECT_EQ(UIRegister::PathToString(entry->GetPath()), "StoreScreen/Main");

    // The manager and the layer are both components of this object and go together. The store
    // rule, met a moment ago, must then be unmet and not read the destroyed manager.
    Engine::DestroyImmediate(ui);
    EXPECT_EQ(ScreenManager::Instance(), nullptr);
    EXPECT_FALSE(store->Met());
}

TEST_F(ConditionsTest, AnEmptyUnlockObjectCallsBackBeforeCheckConditionsReturns)
{
    std::unique_ptr<Rule> rule;
    int calls = 0;
    // For a rule that is met at once no rule object is handed out: the callback has run, the
    // result is true and the pointer stays null. An owner must therefore be ready for its callback
    // during this call, and must not use the pointer without a check.
    const bool unlocked = Rule::CheckConditions(
        "Hud", Json("{}"),
        [&](const std::string& id)
        {
            EXPECT_EQ(id, "Hud");
            ++calls;
        },
        rule);
    EXPECT_TRUE(unlocked);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(rule, nullptr);
}

TEST_F(ConditionsTest, SecondarySetsAreAlternativesAndAnEmptyListIsNeverMet)
{
    struct Case
    {
        const char* name;
        const char* unlock;
        bool met;
    };
    // A rule is met when its mandatory set holds and, if a secondary list is present, at least one
    // of its sets holds. An empty list offers no set that could hold, so it blocks the rule, while
    // leaving the list out does not. A missing mandatory member counts as met, and a good
    // alternative cannot make up for an unmet mandatory set.
    const Case cases[] = {
        {"no secondary list", R"({"MandatoryConditions": {}})", true},
        {"empty secondary list", R"({"MandatoryConditions": {}, "SecondaryConditions": []})", false},
        {"one alternative met",
         R"({"MandatoryConditions": {}, "SecondaryConditions": [{"MoneyCondition": 999999999}, {"InMap": "Map_001"}]})",
         true},
        {"no alternative met",
         R"({"MandatoryConditions": {}, "SecondaryConditions": [{"MoneyCondition": 999999999}, {"InMap": "Map_002"}]})",
         false},
        {"mandatory unmet", R"({"MandatoryConditions": {"InMap": "Map_002"}, "SecondaryConditions": [{}]})",
         false},
        {"missing mandatory member", R"({"SecondaryConditions": [{"InMap": "Map_001"}]})", true},
    };
    for (const Case& c : cases)
    {
        Rule rule("Target", Json(c.unlock));
        EXPECT_EQ(rule.Met(), c.met) << c.name;
        rule.Clear();
    }
}

TEST_F(ConditionsTest, AnUnknownKeyIsLoggedAndLeftOut)
{
    Engine::LogCapture log;
    int calls = 0;
    auto rule = Watch(R"({"NoSuchKind": 3, "InMap": "Map_001"})", calls);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "Condition key not implemented: NoSuchKind"));
    // One error for the one unknown key; the other condition is still built and alone decides the
    // result and the description.
    EXPECT_EQ(log.CountErrors(), 1U);
    EXPECT_TRUE(rule->Met());
    EXPECT_EQ(rule->ToString(), "InMap: Map_001 True");
}

TEST_F(ConditionsTest, WithoutACallbackTheRuleStaysLiveAndSubscribed)
{
    SetBalance(0, 0);
    std::unique_ptr<Rule> rule;
    EXPECT_FALSE(Rule::CheckConditions("Offer", Json(R"({"MandatoryConditions": {"MoneyCondition": 10}})"),
                                       nullptr, rule));
    ASSERT_NE(rule, nullptr);
    int calls = 0;
    // The callback is added only now and still hears the event, so the unmet rule was handed over
    // live even though CheckConditions got no callback.
    rule->OnMet([&](const std::string&) { ++calls; });
    SetBalance(20, 0);
    EventManager::Raise(GameEvents::CurrencyUpdated(20));
    EXPECT_EQ(calls, 1);
}

TEST_F(ConditionsTest, AMetRuleCallsBackAgainUntilItsOwnerClearsIt)
{
    SetBalance(100, 0);
    int calls = 0;
    std::unique_ptr<Rule> rule;
    EXPECT_FALSE(Rule::CheckConditions(
        "Offer", Json(R"({"MandatoryConditions": {"MoneyCondition": 500}})"),
        [&](const std::string&) { ++calls; }, rule));
    SetBalance(600, 0);
    EventManager::Raise(GameEvents::CurrencyUpdated(600));
    // The second event changes nothing in the state and still calls back, since a met rule keeps
    // no note of having fired. An owner that wants to act once has to clear the rule itself.
    EventManager::Raise(GameEvents::CurrencyUpdated(600));
    EXPECT_EQ(calls, 2);
    rule->Clear();
    EventManager::Raise(GameEvents::CurrencyUpdated(600));
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(rule->ToString(), "");
}

TEST_F(ConditionsTest, AnOwnerMayClearAndDestroyTheRuleInsideItsCallback)
{
    // Two children hear the same event; the owner acts on the first re-check and drops the rule, so
    // the second child's re-check must not reach it.
    SetBalance(600, 0);
    std::unique_ptr<Rule> rule;
    int calls = 0;
    EXPECT_FALSE(Rule::CheckConditions(
        "Offer",
        Json(
            R"({"MandatoryConditions": {"MoneyCondition": 500, "CanAfford": ["maps", "Map_001", "Stations", "Bar", "Costs", 0], "InMap": "Map_002"}})"),
        [&](const std::string&)
        {
            // The count goes up first and nothing is touched after the reset, because the rule
            // that holds this callback no longer exists from there on.
            ++calls;
            rule->Clear();
            rule.reset();
        },
        rule));
    // With 600 the two money conditions already hold and only the map is missing. The command
    // supplies it without an event, so the currency event is the first moment at which the rule
    // can be found met.
    Call("CommandSetCurrentMap", {"Map_002"});
    EventManager::Raise(GameEvents::CurrencyUpdated(600));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(rule, nullptr);
    EventManager::Raise(GameEvents::CurrencyUpdated(600));
    EXPECT_EQ(calls, 1);
}

TEST_F(ConditionsTest, ARuleDroppedWithoutClearHearsNothingMore)
{
    SetBalance(600, 0);
    int calls = 0;
    {
        // The block ends the rule's life without Clear. With 600 against 500 it is met, so if its
        // destructor left the subscription in place the event below would raise the count.
        auto rule = Watch(R"({"MoneyCondition": 500})", calls);
    }
    EventManager::Raise(GameEvents::CurrencyUpdated(600));
    EXPECT_EQ(calls, 0);
}

TEST_F(ConditionsTest, DescriptionsNameEachConditionWithItsDetailsAndResult)
{
    SetBalance(100, 0);
    Conditions set(nullptr,
                   Json(R"({"MoneyCondition": 500, "StationPurchased": [{"Bar": 1}], "UpgradesBought": 2,
        "PlayerPrefs": [{"Seen": 3}], "CanClaimAct": 2, "InstallWindow": [-1, 5], "EventStarted": true, "ActsEnabled": false})"));
    // One line for each condition in the order of the JSON, ending in its result and with no line
    // break after the last. Counts are written as wanted/actual, so "Bar has 1/0" means one wanted
    // and none owned. EventStarted prints the wanted value and then the result, whereas the single
    // True after ActsEnabled is the result: the feature is locked and false was asked for.
    EXPECT_EQ(set.ToString(), "MoneyCondition: 500 False\n"
                              "StationPurchased: Bar has 1/0 False\n"
                              "UpgradesBought: 2/0 False\n"
                              "PlayerPrefs: Seen has 3/0 False\n"
                              "CanClaimAct: Act 2 False\n"
                              "InstallWindow: -1 to 5 False\n"
                              "EventStarted: True False\n"
                              "ActsEnabled: True");
    EXPECT_FALSE(set.Met());
    set.Clear();
    EXPECT_TRUE(set.Children().empty());

    Conditions values(nullptr,
                      Json(R"({"TuningValue": {"Path": ["managers", "Rarity", "Rare", 2], "Type": "double",
        "Compare": "<", "Value": "1"}})"));
    // The description shows the value read from the node, 0.75, and not the limit of 1 it was
    // compared with.
    EXPECT_EQ(values.ToString(), "TuningValue: 0.75 True");
    values.Clear();
}
} // namespace
