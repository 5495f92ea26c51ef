// The map screens as the player reaches them, on the game-screen fixture's station map: map selection
// from the global menu with one panel per listed map, the panels' looks from the script's map data,
// the franchise and challenge parts from test tunings, and the map-complete presentation reached by
// the claim that unlocks the next map, through its ribbon cut to the next map's button. The test
// tuning lists Map_StationTest (the current map, two goals that unlock the next map), Map_002,
// "Event_Summer", "Map_Night_Custom", Map_Last and "Summer_Event_Map".

#include "support/GameScreenWorld.h"

#include "core/EventManager.h"
#include "core/GameEvents/BootEvents.h"
#include "core/GameEvents/CurrencyEvents.h"
#include "core/GameEvents/GoalEvents.h"
#include "core/GameEvents/UIEvents.h"
#include "goals/GameStatsManager.h"
#include "goals/QuestManager.h"
#include "hud/GlobalUpgradesCategory.h"
#include "hud/MapCompletePresentation.h"
#include "hud/TheaterPanel.h"
#include "hud/TheaterSelectButton.h"
#include "offers/FranchiseManager.h"
#include "tutorials/TutorialArrow.h"
#include "tutorials/TutorialInputWindow.h"
#include "ui/AnimatedButton.h"
#include "ui/AnimatedButtonIconPip.h"
#include "ui/RibbonAnimator.h"
#include "ui/ScreenIDObject.h"
#include "ui/TheaterSelect.h"
#include "world/MapCelebration.h"
#include "world/MapCelebrationReference.h"

#include "Engine/Animation/ParticleSystem.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/Resources.h"
#include "Engine/Transform.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/ScrollRect.h"
#include "Engine/UI/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace
{
std::string Folder(const char* name)
{
    return std::string(MARQUEE_SOURCE_DIR) + "/tests/client/hud/" + name;
}

std::string TextOf(const Engine::WeakRef<Engine::UI::Text>& label)
{
    const Engine::UI::Text* text = label.Get();
    return text != nullptr ? text->GetText() : "<none>";
}

bool ActiveIn(const Engine::WeakRef<Engine::GameObject>& object)
{
    const Engine::GameObject* target = object.Get();
    return target != nullptr && target->GetActiveInHierarchy();
}

// The overlay folders this process wrote, removed when its test ends.
std::vector<std::filesystem::path>& WrittenOverlays()
{
    static std::vector<std::filesystem::path> folders;
    return folders;
}

// A folder of tuning files laid over the others, written for the test. The folder is the process's
// own: the suite runs the cases of a fixture in parallel processes, and a shared folder would be
// rewritten by one while another reads it.
std::string TuningOverlay(const std::string& name,
                          const std::vector<std::pair<std::string, std::string>>& files)
{
    const std::filesystem::path folder =
        std::filesystem::path(::testing::TempDir()) / (name + "-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "tuning");
    for (const auto& [file, json] : files)
        std::ofstream(folder / "tuning" / file) << json;
    WrittenOverlays().push_back(folder);
    return folder.string();
}

class MapScreensTest : public ParkTest::GameScreenWorld
{
protected:
    Options GetOptions() const override
    {
        Options options = GameScreenWorld::GetOptions();
        options.m_Overlays.push_back(Folder("TheaterSelectMap"));
        for (const std::string& extra : ExtraOverlays())
            options.m_Overlays.push_back(extra);
        return options;
    }
    virtual std::vector<std::string> ExtraOverlays() const { return {}; }

    void SetUp() override
    {
        GameScreenWorld::SetUp();
        if (HasFatalFailure())
            return;
        // The boot flow's goal and franchise start-up, on this tuning.
        QuestManager::Initialize();
        FranchiseManager::Instance().Initialize();
        Bus().Record<GameEvents::UIInteractionEvent>();
        Bus().Record<GameEvents::FranchiseUpdated>();
        m_LogListener = Engine::Debug::AddLogListener(
            [this](const std::string& text, const std::string&, Engine::LogType) { m_Log.push_back(text); });
    }
    void TearDown() override
    {
        Engine::Debug::RemoveLogListener(m_LogListener);
        GameScreenWorld::TearDown();
        std::error_code ignored;
        for (const std::filesystem::path& folder : WrittenOverlays())
            std::filesystem::remove_all(folder, ignored);
        WrittenOverlays().clear();
    }
    bool Logged(const std::string& part) const
    {
        return std::any_of(m_Log.begin(), m_Log.end(),
                           [&](const std::string& line) { return line.find(part) != std::string::npos; });
    }

    // Map selection as the player opens it: the hamburger, the global menu, its theatres button.
    void OpenFromMenu()
    {
        ASSERT_TRUE(TapRegistered("HUD/Hamburger"));
        RunFrames(20);
        ASSERT_TRUE(TapRegistered("HUD/Menu/Reel"));
        ASSERT_TRUE(UntilShown("GlobalMenu")) << ViewText();
        ASSERT_TRUE(TapRegistered("GlobalMenu/Theatres"));
        ASSERT_TRUE(UntilShown("TheaterSelect")) << ViewText();
    }
    static TheaterSelect* Screen()
    {
        auto* id = Engine::Resources::Load<ScreenIDObject>("ui/ids/TheaterSelect");
        return id != nullptr ? id->GetScreen<TheaterSelect>() : nullptr;
    }
    static TheaterPanel* Panel(const std::string& mapID)
    {
        TheaterSelect* screen = Screen();
        if (screen == nullptr)
            return nullptr;
        const auto found = screen->Panels().find(mapID);
        return found != screen->Panels().end() ? found->second.Get() : nullptr;
    }
    // The panels of a section in their order, the coming-soon panel as "".
    static std::vector<std::string> SectionOrder(const std::string& section)
    {
        std::vector<std::string> ids;
        Engine::GameObject* list = Find("TheaterSelect/Scroll/Content/" + section);
        for (int i = 0; list != nullptr && i < list->GetTransform()->GetChildCount(); ++i)
            if (const TheaterPanel* panel =
                    list->GetTransform()->GetChild(i)->GetGameObject()->GetComponent<TheaterPanel>())
                ids.push_back(panel->MapID());
        return ids;
    }
    void ClaimHere(const std::vector<std::string>& quests)
    {
        std::string claims;
        for (const std::string& quest : quests)
            claims += "'" + quest + "': 1, ";
        RunCommand("team.setdefault('Quests', {})['Map_StationTest'] = {'completed': {" + claims + "}}");
    }

    std::vector<std::string> m_Log;
    Engine::Debug::ListenerID m_LogListener = 0;
};

TEST_F(MapScreensTest, TheGlobalMenuOpensMapSelectionWithAPanelPerRegularMapAndComingSoonLast)
{
    OpenFromMenu();
    const auto& interactions = Bus().Records<GameEvents::UIInteractionEvent>();
    ASSERT_FALSE(interactions.empty());
    EXPECT_EQ(interactions.back().m_EventKey, "view-theatres");
    // Ids with "Event_" or ending with "_Custom" get no panel; the map list keeps them.
    EXPECT_EQ(SectionOrder("Regular"),
              (std::vector<std::string>{"Map_StationTest", "Map_002", "Map_Last", ""}));
    EXPECT_EQ(TheaterSelect::MapsList().size(), 6u);
    EXPECT_EQ(Panel("Event_Summer"), nullptr);
    EXPECT_EQ(Panel("Map_Night_Custom"), nullptr);
    EXPECT_FALSE(Shown("TheaterSelect/Scroll/Content/FranchisedHeader")) << "the franchise feature is off";
    EXPECT_EQ(TextAt("TheaterSelect/Header"), "Complete 2 goals in a theater to unlock the next one.");
    // The upgrade category its scene data names.
    const auto* category = Find("TheaterSelect")->GetComponent<GlobalUpgradesCategory>();
    ASSERT_NE(category, nullptr);
    EXPECT_EQ(category->GetCategory(), "Theaters");

    // The coming-soon panel has no main button.
    Engine::GameObject* regular = Find("TheaterSelect/Scroll/Content/Regular");
    ASSERT_NE(regular, nullptr);
    const TheaterPanel* soon = regular->GetTransform()
                                   ->GetChild(regular->GetTransform()->GetChildCount() - 1)
                                   ->GetGameObject()
                                   ->GetComponent<TheaterPanel>();
    ASSERT_NE(soon, nullptr);
    EXPECT_EQ(TextOf(soon->m_NameLabel), "Coming Soon");
    EXPECT_FALSE(soon->Button()->GetGameObject()->GetActiveSelf());

    ASSERT_TRUE(TapRegistered("TheaterSelect/Close"));
    EXPECT_TRUE(FramesUntil([] { return !ScreenShown("TheaterSelect"); }));
}

TEST_F(MapScreensTest, APanelShowsTheLookOfItsMapDataFirstMatchWinning)
{
    struct Case
    {
        const char* Name;
        const char* Claims;   // quests claimed on the current map, as a Python dict body
        const char* Override; // a replacement "GetMapData", or empty
        const char* Map;
        const char* Button;
        const char* Progress;
        bool Check;
        bool Lock;
    };
    const Case cases[] = {
        {"here", "", "", "Map_StationTest", "Here", "0/2", false, false},
        {"here, all claimed", "'QT_Stand': 1, 'QT_Kiosk': 1", "", "Map_StationTest", "Here", "2/2", true,
         false},
        {"locked", "", "", "Map_002", "Locked", "0/3", false, true},
        {"open once unlocked", "'QT_Stand': 1, 'QT_Kiosk': 1", "", "Map_002", "Enter", "0/3", false, false},
        {"no goals: locked even when current", "",
         "{'IsCurrent': True, 'Unlocked': True, 'Quests': {'Total': -1, 'Completed': 0}, "
         "'UnlockRequirements': [0, 0], 'PreviousMap': ''}",
         "Map_StationTest", "Locked", "0/-1", false, false},
        {"acts in place of quests", "",
         "{'IsCurrent': False, 'Unlocked': True, 'Acts': {'Total': 4, 'Completed': 4}, "
         "'UnlockRequirements': [0, 0], 'PreviousMap': ''}",
         "Map_Last", "Enter", "4/4", true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        RunCommand(std::string("team.setdefault('Quests', {})['Map_StationTest'] = {'completed': {") +
                   c.Claims + "}}");
        if (*c.Override != '\0')
            RunScript(std::string("import qsdk\n@qsdk.function\ndef GetMapData(map_id):\n    return ") +
                      c.Override + "\n");
        OpenFromMenu();
        const TheaterPanel* panel = Panel(c.Map);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(TextOf(panel->m_ButtonLabel), c.Button);
        EXPECT_EQ(TextOf(panel->m_QuestProgressLabel), c.Progress);
        EXPECT_EQ(ActiveIn(panel->m_CheckBoxCheck), c.Check);
        EXPECT_EQ(ActiveIn(panel->m_LockIcon), c.Lock);
        ASSERT_TRUE(TapRegistered("TheaterSelect/Close"));
        ASSERT_TRUE(FramesUntil([] { return !ScreenShown("TheaterSelect"); }));
        RunFrames(30);
    }
}

// Map selection asks for every map's data in one question; each answer must be the map's own.
TEST_F(MapScreensTest, EveryMapsDataAskedAtOnceIsEachMapsOwnAnswer)
{
    const char* states[] = {
        "team.setdefault('Quests', {})['Map_StationTest'] = {'completed': {}}",
        "team.setdefault('Quests', {})['Map_StationTest'] = {'completed': {'QT_Stand': 1}}",
        "team.setdefault('Quests', {})['Map_StationTest'] = {'completed': {'QT_Stand': 1, 'QT_Kiosk': 1}}",
        "team['Map_002'] = team.get('Map_002') or {}",
    };
    const std::string maps = "Map_StationTest,Map_002,Map_Last,Map_Nowhere,Map_StationTest";
    for (const char* state : states)
    {
        SCOPED_TRACE(state);
        RunCommand(state);
        const QSDK::JSONNode all = Call("GetMapDataEach", {maps}).GetJSONNode();
        ASSERT_NE(all, nullptr);
        ASSERT_TRUE(all.IsArray());
        ASSERT_EQ(all.GetChildCount(), 5);
        std::int64_t i = 0;
        for (const char* id : {"Map_StationTest", "Map_002", "Map_Last", "Map_Nowhere", "Map_StationTest"})
        {
            const QSDK::JSONNode alone = Call("GetMapData", {std::string(id)}).GetJSONNode();
            const QSDK::JSONNode each = all.Get(i++);
            const std::string expected =
                alone != nullptr && alone.IsValid() && !alone.IsNull() ? alone.WriteJson(false) : "null";
            EXPECT_EQ(each.IsNull() ? std::string("null") : each.WriteJson(false), expected) << id;
        }
    }

    // A push asks once for all its maps.
    Script().Record({"GetMapDataEach"});
    OpenFromMenu();
    EXPECT_EQ(Script().Calls("GetMapDataEach").size(), 1u);
    ASSERT_TRUE(TapRegistered("TheaterSelect/Close"));
    EXPECT_TRUE(FramesUntil([] { return !ScreenShown("TheaterSelect"); }));
}

TEST_F(MapScreensTest, TheCurrentMapsButtonOnlyClosesAndALockedMapsButtonDoesNothing)
{
    OpenFromMenu();
    ASSERT_TRUE(TapRegistered("TheaterSelect/Enter/Map_002"));
    RunFrames(10);
    EXPECT_TRUE(ScreenShown("TheaterSelect")) << "a locked map is not chosen";
    EXPECT_EQ(Screen()->NextMapID(), "");
    ASSERT_TRUE(TapRegistered("TheaterSelect/Enter/Map_StationTest"));
    EXPECT_TRUE(FramesUntil([] { return !ScreenShown("TheaterSelect"); }));
    EXPECT_FALSE(Logged("the switch to")) << "the current map is not switched to";
}

TEST_F(MapScreensTest, AMapWithoutAnswerOrThumbnailIsListedLockedAndTheScreenStaysUsable)
{
    RunScript(
        "import qsdk\n@qsdk.function\ndef GetMapData(map_id):\n    return None if map_id == 'Map_Last' else "
        "{'IsCurrent': map_id == 'Map_StationTest', 'Unlocked': True, 'Quests': {'Total': 1, 'Completed': "
        "0}, "
        "'UnlockRequirements': [0, 0], 'PreviousMap': ''}\n");
    OpenFromMenu();
    EXPECT_TRUE(Logged("\"GetMapData\" has no answer for Map_Last"));
    EXPECT_TRUE(Logged("no thumbnail for Map_StationTest"));
    const TheaterPanel* last = Panel("Map_Last");
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(TextOf(last->m_ButtonLabel), "Locked");
    ASSERT_TRUE(TapRegistered("TheaterSelect/Enter/Map_Last"));
    EXPECT_EQ(Screen()->NextMapID(), "");
    ASSERT_TRUE(TapRegistered("TheaterSelect/Close"));
    EXPECT_TRUE(FramesUntil([] { return !ScreenShown("TheaterSelect"); }));
}

TEST_F(MapScreensTest, EachPushShowsTheMapsAsTheyAreThenNotAsTheLastPushLeftThem)
{
    OpenFromMenu();
    const TheaterPanel* locked = Panel("Map_002");
    ASSERT_NE(locked, nullptr);
    EXPECT_EQ(TextOf(locked->m_ButtonLabel), "Locked");
    EXPECT_TRUE(ActiveIn(locked->m_LockIcon));
    ASSERT_TRUE(TapRegistered("TheaterSelect/Enter/Map_002"));
    EXPECT_EQ(Screen()->NextMapID(), "") << "a locked map is not chosen";
    ASSERT_TRUE(TapRegistered("TheaterSelect/Close"));
    ASSERT_TRUE(FramesUntil([] { return !ScreenShown("TheaterSelect"); }));
    RunFrames(30);

    // Unlocked and the current map's goals done between the two pushes: the second shows it so, and
    // the list is as long as the first (nothing left over, nothing doubled).
    ClaimHere({"QT_Stand", "QT_Kiosk"});
    OpenFromMenu();
    EXPECT_EQ(SectionOrder("Regular"),
              (std::vector<std::string>{"Map_StationTest", "Map_002", "Map_Last", ""}));
    const TheaterPanel* here = Panel("Map_StationTest");
    ASSERT_NE(here, nullptr);
    EXPECT_EQ(TextOf(here->m_QuestProgressLabel), "2/2");
    EXPECT_TRUE(ActiveIn(here->m_CheckBoxCheck));
    const TheaterPanel* open = Panel("Map_002");
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(TextOf(open->m_ButtonLabel), "Enter");
    EXPECT_FALSE(ActiveIn(open->m_LockIcon));
    ASSERT_TRUE(TapRegistered("TheaterSelect/Enter/Map_002"));
    EXPECT_EQ(Screen()->NextMapID(), "Map_002");
}

TEST_F(MapScreensTest, PresentModeHandsOverTheMapsPanelAndKeepsTheScrollOff)
{
    TheaterPanel* handed = nullptr;
    bool called = false;
    OpenScreen("TheaterSelect",
               {std::string("Present"), std::string("Map_002"),
                TheaterSelect::PresentCallback([&](TheaterPanel* panel) { handed = panel, called = true; })},
               true);
    ASSERT_TRUE(UntilShown("TheaterSelect"));
    ASSERT_TRUE(called);
    EXPECT_EQ(handed, Panel("Map_002"));
    auto* scroll = Find("TheaterSelect/Scroll")->GetComponent<Engine::UI::ScrollRect>();
    EXPECT_FALSE(scroll->GetEnabled()) << "the presentation keeps the list still";
    EXPECT_FLOAT_EQ(scroll->GetContent()->GetAnchoredPosition().y, 0.0f);

    // A map without a panel: the callback gets none.
    ASSERT_TRUE(TapRegistered("TheaterSelect/Close"));
    ASSERT_TRUE(FramesUntil([] { return !ScreenShown("TheaterSelect"); }));
    RunFrames(30);
    called = false;
    handed = Panel("Map_002");
    OpenScreen("TheaterSelect",
               {std::string("Present"), std::string("Event_Summer"),
                TheaterSelect::PresentCallback([&](TheaterPanel* panel) { handed = panel, called = true; })},
               true);
    ASSERT_TRUE(UntilShown("TheaterSelect"));
    EXPECT_TRUE(called);
    EXPECT_EQ(handed, nullptr);
}

// Ten maps: the content is longer than the view.
class LongMapListTest : public MapScreensTest
{
protected:
    std::vector<std::string> ExtraOverlays() const override
    {
        std::string maps = "\"Map_StationTest\"";
        for (int i = 1; i < 10; ++i)
            maps += ", \"Map_Long" + std::to_string(i) + "\"";
        return {TuningOverlay("theater-select-long",
                              {{"game.json", "{\"maps\": [" + maps + "], \"FranchiseActive\": true}"}})};
    }
};

TEST_F(LongMapListTest, ScrollingToAPanelShowsItInTheViewAndNeverPastTheEnds)
{
    const auto present = [this](const std::string& mapID)
    {
        OpenScreen("TheaterSelect",
                   {std::string("Present"), mapID, TheaterSelect::PresentCallback([](TheaterPanel*) {})},
                   true);
        ASSERT_TRUE(UntilShown("TheaterSelect"));
    };
    present("Map_Long5");
    auto* scroll = Find("TheaterSelect/Scroll")->GetComponent<Engine::UI::ScrollRect>();
    Engine::UI::RectTransform* content = scroll->GetContent();
    const Engine::UI::RectTransform* view = Engine::UI::RectTransform::Of(scroll->GetGameObject());
    const float V = view->GetHeight();
    const float C = content->GetHeight();
    ASSERT_GT(C, V);
    const float y = content->GetAnchoredPosition().y;
    EXPECT_GT(y, 0.0f);
    EXPECT_LE(y, C - V);
    // The panel's centre is in the middle of the view.
    const Engine::UI::RectTransform* panel =
        Engine::UI::RectTransform::Of(Panel("Map_Long5")->GetGameObject());
    const float panelCentre = panel->GetPosition().y + panel->GetRect().Center().y;
    const float viewCentre = view->GetPosition().y + view->GetRect().Center().y;
    EXPECT_NEAR(panelCentre, viewCentre, 1.0f);

    // The last panel, with the franchises' header below it: still in the middle.
    Screen()->Present("Map_Long9", false);
    const Engine::UI::RectTransform* last =
        Engine::UI::RectTransform::Of(Panel("Map_Long9")->GetGameObject());
    EXPECT_NEAR(last->GetPosition().y + last->GetRect().Center().y, viewCentre, 1.0f);
    // The first: clamped to the top.
    Screen()->Present("Map_StationTest", true);
    EXPECT_FLOAT_EQ(content->GetAnchoredPosition().y, 0.0f);
    // The franchises' header, last in the content: clamped to its end.
    Screen()->ScrollToFranchised();
    EXPECT_FLOAT_EQ(content->GetAnchoredPosition().y, C - V);
}

// Two maps and the franchise feature on without a franchised map: the content is shorter than the
// view, the franchised header its last part.
class ShortMapListTest : public MapScreensTest
{
protected:
    std::vector<std::string> ExtraOverlays() const override
    {
        return {TuningOverlay(
            "theater-select-short",
            {{"game.json", R"({"maps": ["Map_StationTest", "Map_002"], "FranchiseActive": true})"}})};
    }
};

TEST_F(ShortMapListTest, GoingToTheFranchisesOnShortContentLeavesItAtTheTop)
{
    OpenScreen("TheaterSelect", {std::string("GoToFranchise")}, true);
    ASSERT_TRUE(UntilShown("TheaterSelect"));
    EXPECT_TRUE(Shown("TheaterSelect/Scroll/Content/FranchisedHeader"));
    EXPECT_EQ(TextAt("TheaterSelect/Scroll/Content/FranchisedHeader/Desc"),
              "Franchise a completed theater to earn rewards from it.");
    auto* scroll = Find("TheaterSelect/Scroll")->GetComponent<Engine::UI::ScrollRect>();
    ASSERT_LT(scroll->GetContent()->GetHeight(),
              Engine::UI::RectTransform::Of(scroll->GetGameObject())->GetHeight());
    // The header, low in the content, would centre it past the top: short content stays at 0.
    EXPECT_FLOAT_EQ(scroll->GetContent()->GetAnchoredPosition().y, 0.0f);
    EXPECT_TRUE(scroll->GetEnabled());
}

// Map selection reads whether a map is franchised from the map's data while the game's franchise
// manager is the script's own; a manager or rule put in its place is asked, as the panels always did.
TEST_F(ShortMapListTest, TheFranchisedSectionFollowsTheFranchiseManagerTheGameHolds)
{
    struct Case
    {
        const char* Name;
        const char* Script; // run before the franchise start-up, or empty
        bool InData;        // Map_002's data tells whether it is franchised
        std::vector<std::string> Franchised;
    };
    const Case cases[] = {
        {"the script's own manager", "", true, {}},
        {"another manager in its place",
         "import qsdk\nfrom features import franchise\n"
         "class _StandIn(franchise.FranchiseManager):\n"
         "    def get_map_franchised(self, map_id):\n        return map_id == 'Map_002'\n"
         "_stand_in = _StandIn()\n@qsdk.function\ndef get_franchise_manager():\n    return _stand_in\n",
         false, {"Map_002"}},
        {"the manager's rule replaced",
         "from features import franchise\n"
         "franchise.FranchiseManager.get_map_franchised = lambda self, map_id: map_id == 'Map_002'\n",
         false, {"Map_002"}},
        {"the module's rule replaced",
         "from features import franchise\nfranchise.franchised = lambda team, map_id: map_id == 'Map_002'\n",
         false, {"Map_002"}},
    };
    // Each case starts from the script's own manager and rules.
    RunScript("from features import franchise\n"
              "franchise._kept = (franchise.franchised, franchise.FranchiseManager.get_map_franchised)\n");
    const char* restore = "from qsdk import runtime\nfrom features import franchise\n"
                          "franchise.franchised, franchise.FranchiseManager.get_map_franchised = franchise._kept\n"
                          "runtime.FUNCTIONS['get_franchise_manager'] = franchise.get_franchise_manager\n";
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        RunScript(restore);
        if (*c.Script != '\0')
            RunScript(c.Script);
        FranchiseManager::Instance().Initialize();
        const QSDK::JSONNode data = Call("GetMapData", {std::string("Map_002")}).GetJSONNode();
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data.HasKey("Franchised"), c.InData);
        OpenFromMenu();
        EXPECT_EQ(SectionOrder("Franchised"), c.Franchised);
        ASSERT_TRUE(TapRegistered("TheaterSelect/Close"));
        ASSERT_TRUE(FramesUntil([] { return !ScreenShown("TheaterSelect"); }));
        RunFrames(30);
    }
}

// The franchise feature on, Map_002 franchised, and a challenge tuning for it.
class FranchisedMapTest : public MapScreensTest
{
protected:
    std::vector<std::string> ExtraOverlays() const override
    {
        return {TuningOverlay("theater-select-franchise",
                              {{"game.json", R"({"FranchiseActive": true})"},
                               {"challenges.json",
                                R"({"RequireMapComplete": false, "ActiveList": {"Map_002": ["CH_Night"]},
                                    "Challenges": {"CH_Night": {"time_limit": 3600, "conditions":
                                    [{"count": 1}, {"count": 2}, {"count": 3}]}}})"}})};
    }
    void SetUp() override
    {
        MapScreensTest::SetUp();
        if (HasFatalFailure())
            return;
        // Complete: every main goal of the map claimed.
        RunCommand("from features import map_select\n"
                   "kind, main, _needs = map_select._shape('Map_002')\n"
                   "team.setdefault(kind, {}).setdefault('Map_002', {}).setdefault('completed', {})"
                   ".update({goal: 1 for goal in (main or [])})\n");
        RunCommand("team['Challenges'] = {'Stars': {'CH_Night': 2}}");
    }
    void SetChallenge(const std::string& answer)
    {
        RunScript("import qsdk\n@qsdk.function\ndef HasChallengeDataForMap(map_id, *_text):\n    return " +
                  answer + "\n");
    }
};

TEST_F(FranchisedMapTest, AFranchisedMapsRewardIsCollectedAndItsButtonWaitsForTheCooldown)
{
    OpenFromMenu();
    EXPECT_EQ(SectionOrder("Franchised"), (std::vector<std::string>{"Map_002"}));
    EXPECT_EQ(SectionOrder("Regular"), (std::vector<std::string>{"Map_StationTest", "Map_Last", ""}));
    EXPECT_TRUE(Shown("TheaterSelect/Scroll/Content/FranchisedHeader"));
    EXPECT_EQ(TextAt("TheaterSelect/Scroll/Content/FranchisedHeader/Desc"),
              "Your franchised theaters earn rewards while you play elsewhere.");
    TheaterPanel* panel = Panel("Map_002");
    ASSERT_NE(panel, nullptr);
    // No challenge run: the franchise look with its reward line (5 for each of the map's three goals
    // claimed and 5 for each of the two stars held); the stars of the map's challenges.
    EXPECT_EQ(TextOf(panel->m_FranchiseLabel), "Every 8h: <sprite name=\"Franchise\">25");
    EXPECT_EQ(TextOf(panel->m_ChallengeStarsProgressText), "2/3");
    EXPECT_TRUE(ActiveIn(panel->m_ChallengeTrophy));
    EXPECT_EQ(TextOf(panel->m_CollectButtonLabel), "Collect");

    const double before = Call("get_currency_by_type", {"Franchise"}).GetDouble();
    ASSERT_TRUE(TapRegistered("TheaterSelect/Collect/Map_002"));
    RunFrames(2);
    EXPECT_DOUBLE_EQ(Call("get_currency_by_type", {"Franchise"}).GetDouble(), before + 25.0);
    EXPECT_FALSE(panel->m_CollectButton.Get()->Interactive());
    EXPECT_NE(TextOf(panel->m_CollectButtonLabel), "Collect") << "the cooldown's time is shown";

    // When the cooldown has run out the label says so at once, the button takes taps a second later.
    MoveServerTime(8 * 3600 + 1);
    RunFrames(2);
    EXPECT_EQ(TextOf(panel->m_CollectButtonLabel), "Collect");
    EXPECT_FALSE(panel->m_CollectButton.Get()->Interactive());
    RunSeconds(1.2f);
    EXPECT_TRUE(panel->m_CollectButton.Get()->Interactive());
}

TEST_F(FranchisedMapTest, TheHudsTheatresButtonOpensMapSelectionAndItsPipGoesOutWithTheCollectedReward)
{
    const auto buttons = Engine::FindObjectsOfType<TheaterSelectButton>(true);
    ASSERT_EQ(buttons.size(), 1u) << "the HUD carries one";
    const auto* pip = buttons[0]->m_Pip.Get();
    ASSERT_NE(pip, nullptr);
    EXPECT_EQ(pip->GetGameObject(), buttons[0]->GetGameObject());
    ASSERT_TRUE(TapRegistered("HUD/Hamburger"));
    RunFrames(20);
    EXPECT_TRUE(pip->IsVisible()) << "the open menu shows its buttons";
    ASSERT_TRUE(TapRegistered("HUD/Menu/Theatres"));
    ASSERT_TRUE(UntilShown("TheaterSelect")) << ViewText();
    EXPECT_NE(Panel("Map_002"), nullptr);

    // Collected: the pip goes out.
    ASSERT_TRUE(TapRegistered("TheaterSelect/Collect/Map_002"));
    RunFrames(2);
    EXPECT_FALSE(pip->IsPipEnabled());
    ASSERT_TRUE(TapRegistered("TheaterSelect/Close"));
    EXPECT_TRUE(FramesUntil([] { return !ScreenShown("TheaterSelect"); }));
}

TEST_F(FranchisedMapTest, AFranchiseRewardThatIsNoObjectIsLoggedAndShowsNoAmount)
{
    RunScript(
        "from features import franchise\nfranchise.FranchiseManager.get_reward_final = lambda self, map_id: 5\n");
    OpenFromMenu();
    EXPECT_TRUE(Logged("the franchise reward of Map_002 is not an object"));
    const TheaterPanel* panel = Panel("Map_002");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(TextOf(panel->m_FranchiseLabel), "Every 8h: ");
    ASSERT_TRUE(TapRegistered("TheaterSelect/Close"));
    EXPECT_TRUE(FramesUntil([] { return !ScreenShown("TheaterSelect"); }));
}

TEST_F(FranchisedMapTest, TheChallengePartFollowsTheChallengeData)
{
    struct Case
    {
        const char* Name;
        const char* Answer;
        const char* Status;
        const char* Button;
        bool FranchiseLabel;
        bool Claimable;
    };
    const Case cases[] = {
        {"running",
         "{'active': True, 'challenge_id': 'CH_Night', 'data': {'challenge_id': 'CH_Night', "
         "'time_remaining': 3600, 'tiers_completed': 0}}",
         "Challenge running", "Locked", false, false},
        {"ended with a tier",
         "{'active': False, 'challenge_id': 'CH_Night', 'data': {'challenge_id': 'CH_Night', "
         "'time_remaining': 0, 'tiers_completed': 0}}",
         "Challenge over", "Claim", false, true},
        {"ended without a tier",
         "{'active': False, 'challenge_id': 'CH_Night', 'data': {'challenge_id': 'CH_Night', "
         "'time_remaining': 0, 'tiers_completed': -1}}",
         "Challenge over", "Finish", false, false},
        {"none", "{'active': False, 'challenge_id': '', 'data': None}", "", "Locked", true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        SetChallenge(c.Answer);
        OpenFromMenu();
        const TheaterPanel* panel = Panel("Map_002");
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(TextOf(panel->m_ChallengeActiveStatus), c.Status);
        EXPECT_EQ(TextOf(panel->m_ButtonLabel), c.Button);
        EXPECT_EQ(panel->m_FranchiseLabel.Get()->GetGameObject()->GetActiveSelf(), c.FranchiseLabel);
        EXPECT_EQ(panel->ChallengeClaimable(), c.Claimable);
        ASSERT_TRUE(TapRegistered("TheaterSelect/Close"));
        ASSERT_TRUE(FramesUntil([] { return !ScreenShown("TheaterSelect"); }));
        RunFrames(30);
    }
}

TEST_F(FranchisedMapTest, TheChallengeButtonOfAnEndedChallengeAsksForItsConfirmation)
{
    SetChallenge("{'active': False, 'challenge_id': 'CH_Night', 'data': {'challenge_id': 'CH_Night', "
                 "'time_remaining': 0, 'tiers_completed': 1}}");
    OpenFromMenu();
    // The extra buttons come with the info toggle (the thumbnail).
    ASSERT_TRUE(TapRegistered("TheaterSelect/Thumbnail/Map_002"));
    RunFrames(2);
    ASSERT_TRUE(TapRegistered("TheaterSelect/Challenge/Map_002"));
    RunFrames(2);
    // The claim confirm of the ended run opens over map selection.
    ASSERT_TRUE(UntilShown("ChallengeActionConfirm")) << ViewText();
    EXPECT_EQ(TextAt("ChallengeActionConfirm/Single/Button/Label"), "Claim");
}

TEST_F(FranchisedMapTest, TheChallengeButtonWithoutARunOpensThatMapsChallengeList)
{
    OpenFromMenu();
    ASSERT_TRUE(TapRegistered("TheaterSelect/Thumbnail/Map_002"));
    RunFrames(2);
    ASSERT_TRUE(TapRegistered("TheaterSelect/Challenge/Map_002"));
    RunFrames(2);
    // The goals screen opens on the challenges of the panel's map (not the map played), over map selection.
    ASSERT_TRUE(UntilShown("GoalsDisplay")) << ViewText();
    ASSERT_TRUE(FramesUntil(
        [] { return Marquee::Player::TapDriver::CheckRegistered("GoalsDisplay/Challenges/Primary/CH_Night").Pressable; }))
        << ViewText();
    ASSERT_TRUE(TapRegistered("GoalsDisplay/Challenges/Primary/CH_Night"));
    RunFrames(2);
    ASSERT_TRUE(UntilShown("ChallengeActionConfirm")) << ViewText();
}

// ---- the map-complete presentation -------------------------------------------------------------------

class MapCompleteTest : public MapScreensTest
{
protected:
    void SetUp() override
    {
        MapScreensTest::SetUp();
        if (HasFatalFailure())
            return;
        // The stations' counts for the quests: both quests of the map are done from the start.
        GameStatsManager::Initialize();
        QuestManager::Initialize();
        Bus().Record<GameEvents::MapUnlockedEvent>();
    }
    static MapCompletePresentation* Presentation()
    {
        auto* id = Engine::Resources::Load<ScreenIDObject>("ui/ids/MapCompletePresentation");
        return id != nullptr ? id->GetScreen<MapCompletePresentation>() : nullptr;
    }
    // The goals screen's claim of each quest, as the player claims them: the quest toaster that
    // announces a claimable quest is closed first, and the goals screen opened (again) by its button.
    void ClaimThroughTheGoalsScreen(const std::vector<std::string>& quests)
    {
        for (const std::string& quest : quests)
        {
            const std::string claim = "GoalsDisplay/Quest/Claim/" + quest;
            ASSERT_TRUE(FramesUntil(
                [&]
                {
                    if (Driver().CheckRegistered(claim).Pressable)
                        return true;
                    if (Driver().CheckRegistered("QuestCompleteToaster/Close").Pressable)
                        Driver().TapRegistered("QuestCompleteToaster/Close");
                    else if (Driver().CheckRegistered("HUD/GoalsButton").Pressable)
                        Driver().TapRegistered("HUD/GoalsButton");
                    return false;
                }))
                << quest << ": " << Driver().CheckRegistered(claim).Reason;
            ASSERT_TRUE(TapRegistered(claim));
            RunFrames(30);
        }
    }
    int SelectionPushes()
    {
        int count = 0;
        for (const auto& e : Bus().Records<GameEvents::UIInteractionEvent>())
            count += e.m_EventKey == "view-theatres" ? 1 : 0;
        return count;
    }
};

TEST_F(MapCompleteTest, TheClaimThatUnlocksTheNextMapLeadsThroughTheRibbonCutToTheNextMapsButton)
{
    ClaimThroughTheGoalsScreen({"QT_Stand", "QT_Kiosk"});
    ASSERT_EQ(Bus().Count<GameEvents::MapUnlockedEvent>(), 1u);
    ASSERT_TRUE(UntilShown("MapCompletePresentation")) << ViewText();
    MapCompletePresentation* presentation = Presentation();
    ASSERT_NE(presentation, nullptr);
    EXPECT_TRUE(presentation->MapUnlockedMode());
    EXPECT_EQ(TextAt("MapCompletePresentation/Splash/Headline"), "You've completed this theater!");

    // Continue, twice: the selection screen opens once, on the next map.
    ASSERT_TRUE(TapRegistered("MapCompletePresentation/Continue"));
    presentation->OnContinue();
    TheaterPanel* next = nullptr;
    ASSERT_TRUE(FramesUntil(
        [&] { return (next = Panel("Map_002")) != nullptr && presentation->Ribbon() != nullptr; }))
        << ViewText();
    // Until the ribbon is cut the next map's button takes no tap, and nothing else does either.
    EXPECT_FALSE(next->Button()->Interactive());
    EXPECT_FALSE(Driver().CheckRegistered("TheaterSelect/Close").Pressable);
    ASSERT_TRUE(UntilShown("TheaterSelect"));
    ASSERT_TRUE(FramesUntil([&] { return presentation->Ribbon() == nullptr; })) << "the ribbon is cut";
    EXPECT_EQ(SelectionPushes(), 1);
    EXPECT_TRUE(next->Button()->Interactive());
    // The input window lets only the button through, and the arrow points at it.
    auto* window = Find("MapCompletePresentation/InputWindow")->GetComponent<TutorialInputWindow>();
    EXPECT_EQ(window->Window(), Engine::UI::RectTransform::Of(next->Button()->GetGameObject()));
    EXPECT_TRUE(Find("MapCompletePresentation/Arrow")->GetComponent<TutorialArrow>()->Shown());
    EXPECT_FALSE(Driver().CheckRegistered("TheaterSelect/Close").Pressable)
        << "the close button waits while the presentation is up";

    // The unlocked map's button chooses it; the screen closes and the switch is asked for.
    EXPECT_EQ(TextOf(next->m_ButtonLabel), "Enter");
    ASSERT_TRUE(TapRegistered("TheaterSelect/Enter/Map_002"));
    ASSERT_TRUE(FramesUntil([] { return !ScreenShown("TheaterSelect"); }));
    RunFrames(30);
    EXPECT_TRUE(Logged("the switch to Map_002")) << "no map loader in this world: the switch is named";
    EXPECT_TRUE(ScreenShown("MapCompletePresentation")) << "it waits for the loading screen";
    EventManager::Raise(GameEvents::LoadScreenUp());
    EXPECT_TRUE(FramesUntil([] { return !ScreenShown("MapCompletePresentation"); }));
}

TEST_F(MapCompleteTest, TheClaimOnTheQuestToasterThatUnlocksTheNextMapShowsThePresentationOnce)
{
    Bus().Record<GameEvents::ScreenPush>();
    // Each quest as the toaster offers it, the goals screen never opened.
    for (int claimed = 0; claimed < 2; ++claimed)
    {
        std::string claim;
        ASSERT_TRUE(FramesUntil(
            [&]
            {
                for (const char* quest : {"QT_Stand", "QT_Kiosk"})
                    if (Driver().CheckRegistered(std::string("QuestCompleteToaster/Quest/Claim/") + quest)
                            .Pressable)
                        return !(claim = std::string("QuestCompleteToaster/Quest/Claim/") + quest).empty();
                return false;
            }))
            << ViewText();
        ASSERT_TRUE(TapRegistered(claim));
        RunFrames(30);
    }
    ASSERT_EQ(Bus().Count<GameEvents::MapUnlockedEvent>(), 1u);
    ASSERT_TRUE(UntilShown("MapCompletePresentation")) << ViewText();
    EXPECT_TRUE(Presentation()->MapUnlockedMode());
    EXPECT_FALSE(ScreenShown("GoalsDisplay"));
    RunFrames(60);
    int pushes = 0;
    for (const auto& e : Bus().Records<GameEvents::ScreenPush>())
        pushes += e.m_ScreenID.Get() != nullptr && e.m_ScreenID.Get()->GetName() == "MapCompletePresentation";
    EXPECT_EQ(pushes, 1);
}

TEST_F(MapCompleteTest, TheNormalModePlaysTheCelebrationThenTheSplashAndReleasesTheCameraWithoutANextMap)
{
    // The map's celebration, as a map scene places it.
    Engine::GameObject* object = Engine::GameObject::Create("MapCelebration");
    object->SetActive(false);
    auto* burst = object->AddComponent<Engine::ParticleSystem>();
    auto* celebration = object->AddComponent<MapCelebration>();
    celebration->m_MapCelebrationReference =
        Engine::Resources::Load<MapCelebrationReference>("ui/MapCelebrationReference");
    celebration->m_Bham = burst;
    object->SetActive(true);
    ASSERT_EQ(celebration->m_MapCelebrationReference.Get()->Reference(), celebration);

    // The current map made the last regular one: the map list ends with an id that gets no panel.
    RunCommand("team['ActiveMapData']['Tuning'] = 'Map_Last'");
    ScreenBase* screen = OpenScreen("MapCompletePresentation", {false});
    ASSERT_NE(screen, nullptr);
    RunFrames(2);
    EXPECT_TRUE(burst->IsPlaying()) << "the burst plays once the camera is there";
    EXPECT_FALSE(Presentation()->MapUnlockedMode());
    // The splash comes after the delay.
    RunSeconds(1.5f);
    ASSERT_TRUE(Driver().CheckRegistered("MapCompletePresentation/Continue").Pressable) << ViewText();
    ASSERT_TRUE(TapRegistered("MapCompletePresentation/Continue"));
    EXPECT_TRUE(FramesUntil([] { return !ScreenShown("MapCompletePresentation"); }));
    EXPECT_FALSE(burst->IsPlaying()) << "the celebration is stopped";
    EXPECT_EQ(SelectionPushes(), 0);

    object->SetActive(false);
    EXPECT_EQ(celebration->m_MapCelebrationReference.Get()->Reference(), nullptr);
}

TEST_F(MapCompleteTest, WithEarlyCompletionTheNormalModeOnlyClosesAndALaterPresentationLeadsOnAgain)
{
    const auto early = [this](bool on)
    {
        RunScript(
            std::string("import qsdk\n@qsdk.function\ndef GetEarlyMapCompletionActive():\n    return ") +
            (on ? "True" : "False") + "\n");
        QuestManager::Initialize();
    };
    early(true);
    ASSERT_NE(OpenScreen("MapCompletePresentation", {false}), nullptr);
    RunSeconds(1.5f);
    EXPECT_EQ(TextAt("MapCompletePresentation/Splash/Description"),
              "Every goal here is done. Your next theater is waiting.");
    ASSERT_TRUE(TapRegistered("MapCompletePresentation/Continue"));
    EXPECT_TRUE(FramesUntil([] { return !ScreenShown("MapCompletePresentation"); }));
    EXPECT_EQ(SelectionPushes(), 0);
    RunFrames(30);

    // Early completion off for the next map: continue leads to map selection again.
    early(false);
    ASSERT_NE(OpenScreen("MapCompletePresentation", {false}), nullptr);
    RunSeconds(1.5f);
    EXPECT_FALSE(Presentation()->ExitOnContinue());
    ASSERT_TRUE(TapRegistered("MapCompletePresentation/Continue"));
    EXPECT_TRUE(UntilShown("TheaterSelect")) << ViewText();
    EXPECT_EQ(SelectionPushes(), 1);
}

TEST_F(MapCompleteTest, ANextIdThatGetsNoPanelEndsThePresentationLikeTheLastMap)
{
    // The next entry starts with "Event_", or has it inside: map selection would list neither.
    for (const char* current : {"Map_002", "Map_Last"})
    {
        SCOPED_TRACE(current);
        RunCommand(std::string("team['ActiveMapData']['Tuning'] = '") + current + "'");
        ASSERT_NE(OpenScreen("MapCompletePresentation", {true}), nullptr);
        ASSERT_TRUE(FramesUntil(
            [this] { return Driver().CheckRegistered("MapCompletePresentation/Continue").Pressable; }));
        ASSERT_TRUE(TapRegistered("MapCompletePresentation/Continue"));
        EXPECT_TRUE(FramesUntil([] { return !ScreenShown("MapCompletePresentation"); }));
        RunFrames(30);
    }
    EXPECT_EQ(SelectionPushes(), 0);
}

TEST_F(MapCompleteTest, APresentationWithoutItsModeIsLoggedAndShownAsComplete)
{
    ASSERT_NE(OpenScreen("MapCompletePresentation", {std::string("yes")}), nullptr);
    RunSeconds(1.5f);
    EXPECT_TRUE(Logged("its init info holds no mode"));
    EXPECT_FALSE(Presentation()->MapUnlockedMode());
    ASSERT_TRUE(TapRegistered("MapCompletePresentation/Continue"));
    EXPECT_TRUE(UntilShown("TheaterSelect"));
}
} // namespace
