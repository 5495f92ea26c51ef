// The two-tab manager list of the older layout, its filter and the manager preferences panel, on a test
// main scene of that layout (ManagerListMap): its main layer holds two test hosts, a screen that carries
// the bundled list (ui/prefabs/ManagerWidget) and assigns the manager it is handed to its station slot,
// and a screen that carries the bundled preferences panel. Both are opened by their ids as a host
// screen is opened; everything after that is taps through the hit test.
//
// The test map's stand likes "Movies" and "Food", its kiosk "Indoor". Managers in the map's order:
// eve (Movies, Food; Rare), ava (Movies; Common), gus (Food, Movies; Common, a second Duration power),
// dee (Outdoor; Mythic), bo (Food, Indoor; Rare), cy (All; Legendary).

#include "support/GameScreenWorld.h"

#include "collectibles/PercentChance.h"
#include "core/EventManager.h"
#include "core/GameEvents/CollectibleEvents.h"
#include "core/GameEvents/UIEvents.h"
#include "hud/StationDisplay.h"
#include "hud/StationLink.h"
#include "managers/ManagerBar.h"
#include "managers/ManagerBarInitializer.h"
#include "managers/ManagerFilter.h"
#include "managers/ManagerFilterPanel.h"
#include "managers/ManagerPreference.h"
#include "managers/ManagerPreferencePanel.h"
#include "managers/ManagerPreferences.h"
#include "managers/ManagerWidget.h"
#include "managers/PowerDisplay.h"
#include "managers/PreferenceDisplay.h"
#include "tuning/RarityLookup.h"
#include "tuning/maps/Manager.h"
#include "tuning/maps/Map.h"
#include "tuning/maps/Station.h"
#include "ui/AnimatedButton.h"
#include "ui/ColorObject.h"
#include "ui/Expandable.h"
#include "ui/HorizontalList.h"
#include "ui/IScreenPushBackInitializer.h"
#include "ui/LocalizationManager.h"
#include "ui/ManagerBarPooledList.h"
#include "ui/ManagerPreferenceList.h"
#include "ui/ScreenBase.h"
#include "ui/ScreenIDObject.h"
#include "ui/ScreenInitInfo.h"
#include "ui/StationLinkList.h"
#include "ui/UIAnimator.h"
#include "ui/UIRegister.h"
#include "world/SpriteLookup.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/Resources.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/ScrollRect.h"
#include "Engine/UI/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace
{
constexpr const char* WIDGET = "ManagerListHost/ManagerWidget/";
constexpr const char* PANEL = "PreferencePanelHost/PreferencePanel/";

// A host of the two-tab list: "StationID", "StationIndex" and "ShowAssigned" as init info; the manager
// it is handed goes to its slot when free (else the list is only refilled). It returns from the filter
// with the info it was pushed with.
class ManagerListHost final : public ScreenBase, public IScreenPushBackInitializer
{
public:
    ScreenIDObject* ScreenID() const override { return ScreenBase::ScreenID(); }
    ScreenInitInfo GetPushBackInitInfo() const override { return m_Info; }

    ManagerWidget* Widget() const { return m_Widget.Get(); }
    std::vector<std::string> m_Selected;

protected:
    void Awake() override
    {
        auto* prefab = Engine::Resources::Load<Engine::GameObject>("ui/prefabs/ManagerWidget");
        if (prefab == nullptr)
            return;
        Engine::GameObject* copy = Engine::Instantiate(prefab, GetTransform());
        copy->SetName("ManagerWidget");
        m_Widget = copy->GetComponent<ManagerWidget>();
        if (ManagerWidget* widget = m_Widget.Get())
            widget->m_PushBackInitializer = this;
    }

    void OnPush(const ScreenInitInfo& info) override
    {
        m_Info = info;
        std::string stationID;
        std::int32_t index = -1;
        bool showAssigned = false;
        ScreenInitInfoReader::Walk(info, {"StationID", "StationIndex", "ShowAssigned"},
                                   [&](std::string_view key, const std::any& value)
                                   {
                                       if (key == "StationID")
                                           stationID = ScreenInitInfoReader::Text(value);
                                       else if (key == "StationIndex")
                                           index = ScreenInitInfoReader::Require<std::int32_t>(key, value);
                                       else if (const bool* flag = ScreenInitInfoReader::As<bool>(value))
                                           showAssigned = *flag;
                                   });
        const MapsTuning::Station* station = MapsTuning::CurrentMap()->GetStation(stationID);
        ManagerWidget* widget = m_Widget.Get();
        if (widget == nullptr)
            return;
        const Engine::WeakRef<ManagerListHost> self(this);
        widget->Initialize(
            station, index,
            [self, stationID, index](MapsTuning::Manager* manager)
            {
                ManagerListHost* host = self.Get();
                if (host == nullptr)
                    return;
                host->m_Selected.push_back(manager->ManagerID());
                int standIndex = -1;
                if (!stationID.empty() && manager->GetStation(standIndex).empty())
                    manager->AssignManager(stationID, index, false);
                if (ManagerWidget* list = host->m_Widget.Get())
                    list->PopulateManagers();
            },
            showAssigned);
        widget->PopulateManagers(nullptr);
    }

    void OnPushIn() override
    {
        if (ManagerWidget* widget = m_Widget.Get())
            widget->EnableScroll();
    }

private:
    Engine::WeakRef<ManagerWidget> m_Widget;
    ScreenInitInfo m_Info;
};

// A host of the preferences panel: "ManagerID" and "ShowAllStations".
class PreferencePanelHost final : public ScreenBase
{
public:
    ManagerPreferencePanel* Panel() const { return m_Panel.Get(); }

protected:
    void Awake() override
    {
        auto* prefab = Engine::Resources::Load<Engine::GameObject>("ui/prefabs/ManagerPreferencePanel");
        if (prefab == nullptr)
            return;
        Engine::GameObject* copy = Engine::Instantiate(prefab, GetTransform());
        copy->SetName("ManagerPreferencePanel");
        m_Panel = copy->GetComponent<ManagerPreferencePanel>();
    }

    void OnPush(const ScreenInitInfo& info) override
    {
        std::string managerID;
        bool all = false;
        ScreenInitInfoReader::Walk(info, {"ManagerID", "ShowAllStations"},
                                   [&](std::string_view key, const std::any& value)
                                   {
                                       if (key == "ManagerID")
                                           managerID = ScreenInitInfoReader::Text(value);
                                       else if (const bool* flag = ScreenInitInfoReader::As<bool>(value))
                                           all = *flag;
                                   });
        if (ManagerPreferencePanel* panel = m_Panel.Get())
            panel->Initialize(managerID, false, all);
    }

private:
    Engine::WeakRef<ManagerPreferencePanel> m_Panel;
};

bool Active(const Engine::Component* component)
{
    return component != nullptr && component->GetGameObject()->GetActiveInHierarchy();
}
bool Active(const Engine::GameObject* object)
{
    return object != nullptr && object->GetActiveInHierarchy();
}

class ManagerListTest : public ParkTest::GameScreenWorld
{
protected:
    Options GetOptions() const override
    {
        Options options = GameScreenWorld::GetOptions();
        options.m_Overlays.push_back(std::string(MARQUEE_SOURCE_DIR) + "/tests/client/hud/StationScreenMap");
        options.m_Overlays.push_back(std::string(MARQUEE_SOURCE_DIR) +
                                     "/tests/client/managers/ManagerPowersMap");
        options.m_Overlays.push_back(std::string(MARQUEE_SOURCE_DIR) + "/tests/client/managers/ManagerListMap");
        options.m_Scene = "ManagerPowersMap";
        return options;
    }
    std::string MainScene() const override { return "MainMenuManagerList"; }

    void RegisterSceneTypes() override
    {
        GameScreenWorld::RegisterSceneTypes();
        ScreenBase::RegisterScreenFields(
            Engine::ComponentRegistry::RegisterComponent<ManagerListHost>("ManagerListHost"));
        ScreenBase::RegisterScreenFields(
            Engine::ComponentRegistry::RegisterComponent<PreferencePanelHost>("PreferencePanelHost"));
    }

    void SetUp() override
    {
        GameScreenWorld::SetUp();
        if (HasFatalFailure())
            return;
        m_LogListener = Engine::Debug::AddLogListener(
            [this](const std::string& text, const std::string&, Engine::LogType) { m_Log.push_back(text); });
        RunFrames(2);
        RunCommand("data = team['Map_StationTest']\ndata['Stations']['TestStand'] = [{}, {}]");
    }

    void TearDown() override
    {
        Engine::Debug::RemoveLogListener(m_LogListener);
        GameScreenWorld::TearDown();
    }

    // The player owns the manager at the level, standing where given ("" for nowhere).
    void Own(const std::string& manager, const std::string& station = "", int index = -1, int level = 1)
    {
        RunCommand("team['Map_StationTest']['managers']['data']['" + manager + "'] = {'station_info': ['" +
                   station + "', " + std::to_string(index) + "], 'level': " + std::to_string(level) +
                   ", 'dupes': 0}");
    }

    ManagerListHost* OpenList(const std::string& stationID = "", int index = -1, bool showAssigned = false)
    {
        MapsTuning::CurrentMap()->UpdateManagerList();
        OpenScreen("ManagerListHost", {std::string("StationID"), stationID, std::string("StationIndex"),
                                       std::int32_t(index), std::string("ShowAssigned"), showAssigned});
        if (!UntilShown("ManagerListHost"))
        {
            ADD_FAILURE() << ViewText();
            return nullptr;
        }
        RunFrames(2);
        return Host();
    }
    static ManagerListHost* Host()
    {
        return Engine::Resources::Load<ScreenIDObject>("ui/ids/ManagerListHost")->GetScreen<ManagerListHost>();
    }
    static ManagerFilter* Filter()
    {
        return Engine::Resources::Load<ScreenIDObject>("ui/ids/ManagerFilter")->GetScreen<ManagerFilter>();
    }

    // The managers of a tab's rows, in row order.
    static std::vector<std::string> Rows(const Engine::WeakRef<ManagerBarPooledList>& list)
    {
        std::vector<std::string> ids;
        for (int i = 0; i < list.Get()->InitializerCount(); ++i)
            ids.push_back(list.Get()->BarInitializer(i)->Manager()->ManagerID());
        return ids;
    }
    // The pooled row in view that shows the manager.
    static ManagerBar* RowOf(const Engine::WeakRef<ManagerBarPooledList>& list, const std::string& manager)
    {
        for (int i = 0; i < list.Get()->Count(); ++i)
            if (ManagerBar* bar = list.Get()->Item(i);
                Active(bar) && bar->Manager() != nullptr && bar->Manager()->ManagerID() == manager)
                return bar;
        return nullptr;
    }
    bool Logged(const std::string& part) const
    {
        return std::any_of(m_Log.begin(), m_Log.end(),
                           [&](const std::string& line) { return line.find(part) != std::string::npos; });
    }
    static std::string StationOf(const std::string& manager)
    {
        int index = -1;
        const std::string station = MapsTuning::CurrentMap()->GetManager(manager)->GetStation(index);
        return station + "/" + std::to_string(index);
    }

    // Filter button, then the toggles named (registry paths under the filter), then its close button:
    // the host is back with the filter applied.
    void FilterBy(const std::vector<std::string>& toggles)
    {
        ASSERT_TRUE(TapRegistered(std::string(WIDGET) + "Filter")) << ViewText();
        ASSERT_TRUE(UntilShown("ManagerFilter")) << ViewText();
        for (const std::string& toggle : toggles)
            ASSERT_TRUE(TapInScrollView("ManagerFilter/Scroll", "ManagerFilter/" + toggle)) << ViewText();
        ASSERT_TRUE(TapRegistered("ManagerFilter/Close"));
        ASSERT_TRUE(UntilShown("ManagerListHost")) << ViewText();
        RunFrames(2);
    }

    Engine::Debug::ListenerID m_LogListener{};
    std::vector<std::string> m_Log;
};

// In the stand's context the free managers who like it come first, most liked first, a later manager
// before an earlier one of equal likes; then the others in the map's order. The assigned tab lists who
// works, with the station in its select-from button, and both tabs report their view.
TEST_F(ManagerListTest, TheFreeTabPutsTheStandsLikersFirstAndTheTabsSwitchByTaps)
{
    for (const char* manager : {"mgr_eve", "mgr_ava", "mgr_gus", "mgr_dee"})
        Own(manager);
    Own("mgr_bo", "TestKiosk", 0);
    Bus().Record<GameEvents::UIInteractionEvent>();
    ManagerListHost* host = OpenList("TestStand", 0);
    ASSERT_NE(host, nullptr);
    ManagerWidget* widget = host->Widget();
    EXPECT_EQ(Rows(widget->m_UnassignedManagers), (std::vector<std::string>{"mgr_gus", "mgr_eve", "mgr_ava", "mgr_dee"}));
    EXPECT_EQ(Rows(widget->m_AssignedManagers), (std::vector<std::string>{"mgr_bo"}));
    EXPECT_TRUE(Shown(std::string(WIDGET) + "Unassigned"));
    EXPECT_FALSE(Shown(std::string(WIDGET) + "Assigned"));
    EXPECT_FALSE(Active(widget->m_UnassignedManagersNoneAvailable.Get()));
    EXPECT_FALSE(Active(widget->m_UnassignedManagersFilteredAway.Get()));
    // Each free row offers its select button, a working one its select-from button with its station.
    EXPECT_TRUE(Driver().CheckRegistered(std::string(WIDGET) + "Select/mgr_gus").Pressable) << ViewText();
    EXPECT_EQ(RowOf(widget->m_UnassignedManagers, "mgr_gus")->m_NameLabel.Get()->GetText(),
              MapsTuning::CurrentMap()->GetManager("mgr_gus")->Title());
    // gus's second Duration power has no icon of its own: logged, the row still shown.
    EXPECT_TRUE(Logged("Couldn't find power in lookup: speed_boost_2"));

    ASSERT_TRUE(TapRegistered(std::string(WIDGET) + "AssignedTab"));
    RunFrames(30);
    EXPECT_TRUE(Shown(std::string(WIDGET) + "Assigned")) << ViewText();
    ManagerBar* bo = RowOf(widget->m_AssignedManagers, "mgr_bo");
    ASSERT_NE(bo, nullptr);
    EXPECT_EQ(bo->m_SelectFromLabel.Get()->GetText(), MapsTuning::CurrentMap()->GetStation("TestKiosk")->Title());
    EXPECT_TRUE(Active(bo->m_StationLabel.Get()));
    EXPECT_FALSE(Active(bo->m_SelectButton.Get()));
    ASSERT_TRUE(TapRegistered(std::string(WIDGET) + "UnassignedTab"));

    std::vector<std::string> keys;
    for (const auto& record : Bus().Records<GameEvents::UIInteractionEvent>())
        keys.push_back(record.m_EventKey);
    EXPECT_EQ(keys, (std::vector<std::string>{"view-managers-unassigned", "view-managers-assigned",
                                              "view-managers-unassigned"}));
}

// A select tap hands the manager to the host, which puts it in the stand's slot: the SDK holds it there
// and the refilled list moves it to the assigned tab.
TEST_F(ManagerListTest, ASelectTapHandsTheManagerToTheHostWhoseAssignmentTheListShows)
{
    Own("mgr_gus");
    Own("mgr_ava");
    ManagerListHost* host = OpenList("TestStand", 1);
    ASSERT_NE(host, nullptr);
    ASSERT_TRUE(TapRegistered(std::string(WIDGET) + "Select/mgr_gus")) << ViewText();
    EXPECT_EQ(host->m_Selected, (std::vector<std::string>{"mgr_gus"}));
    EXPECT_EQ(StationOf("mgr_gus"), "TestStand/1");
    EXPECT_EQ(Call("GetStationManager", {"TestStand", 1}).GetString(), "mgr_gus");
    EXPECT_EQ(Rows(host->Widget()->m_UnassignedManagers), (std::vector<std::string>{"mgr_ava"}));
    EXPECT_EQ(Rows(host->Widget()->m_AssignedManagers), (std::vector<std::string>{"mgr_gus"}));
}

// A free manager's auto-assign button proposes the free instance it likes found last in the walk over
// the map's stations (the kiosk, then the stand) and their owned instances; a tap puts it there, and
// the other rows' proposals follow. A manager who likes no station is offered none.
TEST_F(ManagerListTest, AutoAssignProposesTheLastFreeLikedInstanceAndPutsTheManagerThere)
{
    RunCommand("team['Map_StationTest']['Stations']['TestKiosk'] = [{}]");
    Own("mgr_bo");
    Own("mgr_eve");
    Own("mgr_dee");
    ManagerListHost* host = OpenList();
    ASSERT_NE(host, nullptr);
    auto proposal = [host](const std::string& manager)
    {
        ManagerBar* bar = RowOf(host->Widget()->m_UnassignedManagers, manager);
        if (bar == nullptr)
            return std::string("no row");
        if (!Active(bar->m_AutoAssignButton.Get()))
            return std::string("none");
        EXPECT_EQ(bar->m_AutoAssignStationLabel.Get()->GetText(),
                  MapsTuning::CurrentMap()->GetStation(bar->RecommendStationID())->Title());
        return bar->RecommendStationID() + "/" + std::to_string(bar->RecommendStationIndex());
    };
    // bo likes the kiosk (Indoor) and the stand (Food); eve only the stand; dee neither.
    EXPECT_EQ(proposal("mgr_bo"), "TestStand/1");
    EXPECT_EQ(proposal("mgr_eve"), "TestStand/1");
    EXPECT_EQ(proposal("mgr_dee"), "none");

    ASSERT_TRUE(TapRegistered(std::string(WIDGET) + "AutoAssign/mgr_eve")) << ViewText();
    EXPECT_EQ(StationOf("mgr_eve"), "TestStand/1");
    EXPECT_EQ(host->m_Selected, (std::vector<std::string>{"mgr_eve"}));
    EXPECT_EQ(proposal("mgr_bo"), "TestStand/0");
    ASSERT_TRUE(TapRegistered(std::string(WIDGET) + "AutoAssign/mgr_bo")) << ViewText();
    EXPECT_EQ(StationOf("mgr_bo"), "TestStand/0");
    EXPECT_EQ(Rows(host->Widget()->m_UnassignedManagers), (std::vector<std::string>{"mgr_dee"}));
}

// The filter's three panels start all on, each count "n/n"; two powers of one target and stat share a
// toggle. Rarity, preference and power toggles hide managers of the list; the marker counts the hidden
// entries; a tab whose managers are all hidden says so; the filter keeps its states when reopened.
TEST_F(ManagerListTest, TheFilterHidesByRarityPreferenceAndPowerGroupAndTheMarkerCountsThem)
{
    for (const char* manager : {"mgr_eve", "mgr_ava", "mgr_gus", "mgr_dee", "mgr_bo"})
        Own(manager);
    ManagerListHost* host = OpenList();
    ASSERT_NE(host, nullptr);
    ManagerWidget* widget = host->Widget();
    EXPECT_TRUE(Active(widget->m_FilterButton.Get()));
    EXPECT_FALSE(Active(widget->m_FilterPip.Get()));

    ASSERT_TRUE(TapRegistered(std::string(WIDGET) + "Filter"));
    ASSERT_TRUE(UntilShown("ManagerFilter")) << ViewText();
    EXPECT_EQ(TextAt("ScreenCanvas/MainScreen/Screens/ManagerFilter/Scroll/List/Rarity/Header/Count"), "4/4");
    // Movies, Food, Outdoor, Indoor, All: each once.
    EXPECT_EQ(TextAt("ScreenCanvas/MainScreen/Screens/ManagerFilter/Scroll/List/Preference/Header/Count"), "5/5");
    // Duration (speed_boost with speed_boost_2), Value, Capacity.
    EXPECT_EQ(TextAt("ScreenCanvas/MainScreen/Screens/ManagerFilter/Scroll/List/Power/Header/Count"), "3/3");
    ASSERT_TRUE(TapRegistered("ManagerFilter/Rarity/Toggle/Rare"));
    EXPECT_EQ(TextAt("ScreenCanvas/MainScreen/Screens/ManagerFilter/Scroll/List/Rarity/Header/Count"), "3/4");
    ASSERT_TRUE(TapRegistered("ManagerFilter/Close"));
    ASSERT_TRUE(UntilShown("ManagerListHost")) << ViewText();
    RunFrames(2);
    EXPECT_EQ(Rows(widget->m_UnassignedManagers), (std::vector<std::string>{"mgr_ava", "mgr_gus", "mgr_dee"}));
    EXPECT_TRUE(Active(widget->m_FilterPip.Get()));
    EXPECT_EQ(widget->m_PipLabel.Get()->GetText(), "1");

    // The Duration group hides both its powers' managers (ava and dee, gus); Outdoor would hide dee.
    FilterBy({"Power/Toggle/speed_boost", "Preference/Toggle/Outdoor"});
    EXPECT_TRUE(Rows(widget->m_UnassignedManagers).empty());
    EXPECT_TRUE(Active(widget->m_UnassignedManagersFilteredAway.Get()));
    EXPECT_FALSE(Active(widget->m_UnassignedManagersNoneAvailable.Get()));
    EXPECT_EQ(widget->m_PipLabel.Get()->GetText(), "3");
    ASSERT_NE(Filter(), nullptr);
    EXPECT_EQ(Filter()->Rarities(), (std::vector<std::string>{"Rare"}));
    EXPECT_EQ(Filter()->Preferences(), (std::vector<std::string>{"Outdoor"}));
    ASSERT_EQ(Filter()->Powers().size(), 1u);
    EXPECT_EQ(Filter()->Powers()[0].m_Powers, (std::vector<std::string>{"speed_boost", "speed_boost_2"}));

    // Reopened, the filter shows the states left; switching back on empties the lists again.
    FilterBy({"Rarity/Toggle/Rare", "Power/Toggle/speed_boost"});
    EXPECT_EQ(Filter()->Rarities(), std::vector<std::string>{});
    EXPECT_EQ(Rows(widget->m_UnassignedManagers), (std::vector<std::string>{"mgr_eve", "mgr_ava", "mgr_gus", "mgr_bo"}));
    EXPECT_EQ(widget->m_PipLabel.Get()->GetText(), "1");
    FilterBy({"Preference/Toggle/Outdoor"});
    EXPECT_FALSE(Active(widget->m_FilterPip.Get()));
}

// The level list has no toggle, yet a level in it hides the managers of that level and is not counted
// by the marker; a hidden rarity the map does not have (a filter kept from another map) is logged and
// left out of the marker.
TEST_F(ManagerListTest, HiddenLevelsHideWithoutCountingAndAnUnknownRarityIsLoggedAndLeftOut)
{
    Own("mgr_eve", "", -1, 2);
    Own("mgr_ava");
    ManagerListHost* host = OpenList();
    ASSERT_NE(host, nullptr);
    FilterBy({});
    ASSERT_NE(Filter(), nullptr);
    Filter()->m_Levels.push_back(2);
    Filter()->m_Rarities.push_back("Epic");
    FilterBy({"Preference/Toggle/Food"});
    EXPECT_EQ(Rows(host->Widget()->m_UnassignedManagers), (std::vector<std::string>{"mgr_ava"}));
    EXPECT_EQ(host->Widget()->m_PipLabel.Get()->GetText(), "1");
    EXPECT_TRUE(Logged("\"Epic\"")) << "the unknown rarity is named";
}

// Boost all starts, with one command, the powers of the working managers who like their own station;
// one at a station it does not like is left out.
TEST_F(ManagerListTest, BoostAllStartsThePowersOfWorkingManagersAtLikedStations)
{
    Own("mgr_ava", "TestStand", 0);
    Own("mgr_dee", "TestKiosk", 0);
    Own("mgr_gus");
    ManagerListHost* host = OpenList("", -1, true);
    ASSERT_NE(host, nullptr);
    EXPECT_TRUE(Shown(std::string(WIDGET) + "Assigned"));
    EXPECT_TRUE(Active(host->Widget()->m_BoostAllButton.Get()));
    Script().Record({"CommandActivateAllManagerPowers"});
    ASSERT_TRUE(TapRegistered(std::string(WIDGET) + "BoostAll")) << ViewText();
    const auto calls = Script().Calls("CommandActivateAllManagerPowers");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_NE(calls[0].m_Args[0].find("mgr_ava"), std::string::npos);
    EXPECT_EQ(calls[0].m_Args[0].find("mgr_dee"), std::string::npos);
    EXPECT_TRUE(Call("IsStationPowerActive", {"TestStand", 0}).GetBool());
}

// A new manager's row shows its "new" button instead of the info button; either opens manager info of
// that manager, after which the row shows the info button.
TEST_F(ManagerListTest, ANewManagersRowOpensManagerInfoAndThenShowsItsInfoButton)
{
    Own("mgr_ava");
    Bus().Record<GameEvents::UIInteractionEvent>();
    ManagerListHost* host = OpenList();
    ASSERT_NE(host, nullptr);
    ASSERT_TRUE(MapsTuning::CurrentMap()->GetManager("mgr_ava")->New());
    EXPECT_FALSE(Shown(std::string(WIDGET) + "Unassigned/Content/Bar0/Info"));
    ASSERT_TRUE(TapRegistered(std::string(WIDGET) + "New/mgr_ava")) << ViewText();
    ASSERT_TRUE(UntilShown("ManagerInfo")) << ViewText();
    ManagerBar* bar = RowOf(host->Widget()->m_UnassignedManagers, "mgr_ava");
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(Active(bar->m_InfoButton.Get()));
    EXPECT_FALSE(Active(bar->m_NewButton.Get()));
    EXPECT_FALSE(MapsTuning::CurrentMap()->GetManager("mgr_ava")->New());
    EXPECT_EQ(Bus().Records<GameEvents::UIInteractionEvent>().back().m_EventKey, "click-info");
}

// On an event map a Mythic manager cannot be chosen: its row shows the restricted sign instead of a
// select button, while other rows keep theirs.
TEST_F(ManagerListTest, AnEventMapRestrictsMythicManagers)
{
    Own("mgr_dee");
    Own("mgr_ava");
    RunCommand("team['ActiveMapData'] = dict(team.get('ActiveMapData') or {}, IsEvent=True)");
    ManagerListHost* host = OpenList("TestStand", 0);
    ASSERT_NE(host, nullptr);
    ManagerBar* dee = RowOf(host->Widget()->m_UnassignedManagers, "mgr_dee");
    ManagerBar* ava = RowOf(host->Widget()->m_UnassignedManagers, "mgr_ava");
    ASSERT_NE(dee, nullptr);
    ASSERT_NE(ava, nullptr);
    EXPECT_TRUE(Active(dee->m_RestrictedButton.Get()));
    EXPECT_FALSE(Active(dee->m_SelectButton.Get()));
    EXPECT_FALSE(Active(ava->m_RestrictedButton.Get()));
    EXPECT_TRUE(Driver().CheckRegistered(std::string(WIDGET) + "Select/mgr_ava").Pressable);
}

// The panels' bodies move one at a time: closing two at once, the second starts when the first has
// finished; the lists' layout follows.
TEST_F(ManagerListTest, TheFilterPanelsCloseOneAfterTheOther)
{
    Own("mgr_ava");
    ASSERT_NE(OpenList(), nullptr);
    ASSERT_TRUE(TapRegistered(std::string(WIDGET) + "Filter"));
    ASSERT_TRUE(UntilShown("ManagerFilter")) << ViewText();
    ASSERT_TRUE(TapRegistered("ManagerFilter/Rarity/Open"));
    ASSERT_TRUE(TapRegistered("ManagerFilter/Preference/Open"));
    Expandable* rarity = Filter()->m_RarityPanel.Get()->m_Expandable.Get();
    Expandable* preference = Filter()->m_PreferencePanel.Get()->m_Expandable.Get();
    auto height = [](Expandable* body)
    { return body->GetGameObject()->GetComponent<Engine::UI::RectTransform>()->GetSizeDelta().y; };
    const float rarityOpen = height(rarity);
    const float preferenceOpen = height(preference);
    ASSERT_GT(rarityOpen, 120.0f);
    RunFrames(3);
    EXPECT_LT(height(rarity), rarityOpen);
    EXPECT_EQ(height(preference), preferenceOpen) << "waits for the rarity panel";
    ASSERT_TRUE(FramesUntil([&] { return height(rarity) == 120.0f; }, 120));
    EXPECT_TRUE(FramesUntil([&] { return height(preference) == 120.0f; }, 120));
    EXPECT_FALSE(rarity->Open());
    EXPECT_FALSE(preference->Open());
}

// After a hire in a station's context the list waits for the reward-opening screen to open the box, then
// hands the hired manager (the first "Manager_" reward) to the host; a reward naming no manager of the
// map is logged and only refills the list.
TEST_F(ManagerListTest, AHireInAStationsContextHandsTheHiredManagerToTheHostOnceTheBoxIsOpened)
{
    Own("mgr_eve");
    Own("mgr_bo");
    RunScript("@qsdk.function(\"GetGachaRewards\")\ndef _rewards():\n    return team_rewards()\n"
              "def team_rewards():\n    return list(qsdk.team().get('TestRewards', []))\n");
    RunCommand("team['TestRewards'] = ['Premium_10', 'Manager_mgr_bo', 'Manager_mgr_eve']");
    ManagerListHost* host = OpenList("TestStand", 0);
    ASSERT_NE(host, nullptr);
    host->Widget()->OnManagerHired();
    EXPECT_TRUE(host->m_Selected.empty()) << "nothing before the box is opened";
    EventManager::Raise(GameEvents::GachaBoxOpenedEvent());
    EXPECT_EQ(host->m_Selected, (std::vector<std::string>{"mgr_bo"}));
    EXPECT_EQ(StationOf("mgr_bo"), "TestStand/0");
    EventManager::Raise(GameEvents::GachaBoxOpenedEvent());
    EXPECT_EQ(host->m_Selected.size(), 1u) << "one opening per hire";

    // With the slot taken a hire only refills the list.
    host->Widget()->OnManagerHired();
    EventManager::Raise(GameEvents::GachaBoxOpenedEvent());
    EXPECT_EQ(host->m_Selected.size(), 1u) << "the slot is taken";

    RunCommand("team['TestRewards'] = ['Manager_mgr_nobody', 'Manager_mgr_eve']");
    host = OpenList("TestStand", 1);
    ASSERT_NE(host, nullptr);
    host->Widget()->OnManagerHired();
    EventManager::Raise(GameEvents::GachaBoxOpenedEvent());
    EXPECT_EQ(host->m_Selected.size(), 1u);
    EXPECT_TRUE(Logged("\"Manager_mgr_nobody\" names no manager")) << "the bad reward is named";
    EXPECT_EQ(StationOf("mgr_eve"), "/-1");
}

// The list's hire panel, tapped: one box is bought per tap (a double tap buys one), and once the box is
// opened the hired manager the script names goes to the station's empty slot and to the host.
TEST_F(ManagerListTest, AHireTappedOnTheListsHirePanelBuysOneBoxAndHandsTheHiredManagerToTheHost)
{
    Own("mgr_eve");
    Own("mgr_bo");
    RunCommand("team['Currencies']['Regular'] = 100000");
    // The box's draw is the script's; the test names the hired manager.
    RunScript("@qsdk.function(\"GetGachaRewards\")\ndef _rewards():\n    return ['Manager_mgr_bo']\n");
    Script().Record({"CommandPurchaseManagerBox"});
    ManagerListHost* host = OpenList("TestStand", 0);
    ASSERT_NE(host, nullptr);
    const std::string chance = std::string(WIDGET) + "Chance";
    ASSERT_TRUE(FramesUntil([&] { return Driver().CheckRegistered(chance).Pressable; })) << ViewText();
    EXPECT_NE(TextAt("ManagerWidget/Hire/Chance/Price"), "") << "the panel shows the box's price";
    ASSERT_TRUE(TapRegistered(chance));
    Driver().TapRegistered(chance);
    RunFrames(2);
    EXPECT_EQ(Script().Calls("CommandPurchaseManagerBox").size(), 1u) << "one box for a double tap";
    EXPECT_EQ(Script().Calls("CommandPurchaseManagerBox").front().m_Args,
              std::vector<std::string>{"\"ManagerBox_Cash\""});
    ASSERT_TRUE(FramesUntil([&] { return !host->m_Selected.empty(); })) << "the box is opened";
    EXPECT_EQ(host->m_Selected, (std::vector<std::string>{"mgr_bo"}));
    EXPECT_EQ(StationOf("mgr_bo"), "TestStand/0");
}

// With the list's "game" switches off, neither the filter button nor the boost-all button shows.
class ManagerListSwitchesOffTest : public ManagerListTest
{
protected:
    Options GetOptions() const override
    {
        Options options = ManagerListTest::GetOptions();
        options.m_Overlays.push_back(std::string(MARQUEE_SOURCE_DIR) +
                                     "/tests/client/managers/ManagerListSwitchesOff");
        return options;
    }
};

TEST_F(ManagerListSwitchesOffTest, TheGameSwitchesHideTheFilterAndBoostAllButtons)
{
    Own("mgr_ava", "TestStand", 0);
    ManagerListHost* host = OpenList("", -1, true);
    ASSERT_NE(host, nullptr);
    EXPECT_FALSE(Active(host->Widget()->m_FilterButton.Get()));
    EXPECT_FALSE(Active(host->Widget()->m_BoostAllButton.Get()));
    EXPECT_FALSE(Driver().CheckRegistered(std::string(WIDGET) + "Filter").Pressable);
}

class PreferencePanelTest : public ManagerListTest
{
protected:
    PreferencePanelHost* OpenPanel(const std::string& manager, bool all)
    {
        MapsTuning::CurrentMap()->UpdateManagerList();
        OpenScreen("PreferencePanelHost", {std::string("ManagerID"), manager, std::string("ShowAllStations"), all});
        if (!UntilShown("PreferencePanelHost"))
        {
            ADD_FAILURE() << ViewText();
            return nullptr;
        }
        auto* host =
            Engine::Resources::Load<ScreenIDObject>("ui/ids/PreferencePanelHost")->GetScreen<PreferencePanelHost>();
        return host;
    }

    struct Link
    {
        std::string m_Station;
        bool m_Assigned;
        bool m_Likes;
        bool m_Pressable;
        bool operator==(const Link&) const = default;
    };
    static std::vector<Link> Links(ManagerPreferencePanel& panel)
    {
        std::vector<Link> links;
        StationLinkList* list = panel.m_StationLinkList.Get();
        for (int i = 0; i < list->Count(); ++i)
        {
            StationLink* link = list->Item(i);
            if (!Active(link))
                continue;
            const std::string name = link->m_StationName.Get()->GetText();
            links.push_back({name, link->m_Assigned.Get()->GetActiveSelf(), link->m_Likes.Get()->GetActiveSelf(),
                             link->CanPress()});
        }
        return links;
    }
    static std::string Title(const std::string& station)
    {
        return MapsTuning::CurrentMap()->GetStation(station)->Title();
    }
};

struct PanelCase
{
    const char* m_Name;
    const char* m_Manager;
    const char* m_Station;
    int m_Index;
    bool m_All;
    std::vector<std::string> m_Links;
};

class PreferencePanelLinksTest : public PreferencePanelTest, public ::testing::WithParamInterface<PanelCase>
{
};

// The link row: the manager's own liked station first (assigned, liked, with its index), then the
// stations of the map it likes in the station order; in the all-stations mode also the tagged stations
// of other maps it would like (a station without tags never).
TEST_P(PreferencePanelLinksTest, TheRowLinksTheLikedStationsInTheStationOrder)
{
    const PanelCase& c = GetParam();
    Own(c.m_Manager, c.m_Station, c.m_Index);
    PreferencePanelHost* host = OpenPanel(c.m_Manager, c.m_All);
    ASSERT_NE(host, nullptr);
    std::vector<std::string> links;
    for (const Link& link : Links(*host->Panel()))
        links.push_back(link.m_Station);
    std::vector<std::string> expected;
    for (const std::string& id : c.m_Links)
        expected.push_back(MapsTuning::CurrentMap()->GetStation(id) != nullptr ? Title(id)
                                                                               : LocalizationManager::Get(id + "_TITLE"));
    EXPECT_EQ(links, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PreferencePanelLinksTest,
    ::testing::Values(PanelCase{"OwnLikedStationFirst", "mgr_bo", "TestStand", 1, false, {"TestStand", "TestKiosk"}},
                      PanelCase{"DislikedOwnStationIsNotLinked", "mgr_dee", "TestKiosk", 0, false, {}},
                      PanelCase{"WithoutStationTheOrderOnly", "mgr_bo", "", -1, false, {"TestKiosk", "TestStand"}},
                      PanelCase{"AllStationsAddsLikedStationsOfOtherMaps", "mgr_bo", "", -1, true,
                                {"TestKiosk", "TestStand", "Bar"}},
                      PanelCase{"EveryStationForAllWithTagsOnly", "mgr_cy", "TestStand", 0, true,
                                {"TestStand", "TestKiosk", "DriveIn", "Bar"}}),
    [](const ::testing::TestParamInfo<PanelCase>& c) { return std::string(c.param.m_Name); });

// The panel of a Rare manager at level 1 at a liked stand instance: "x" and base x 2.0 + preference x
// 3.0 (2.0 and 0.75 for Rare), "x" and the base benefit; its own station's link carries both flags and
// is the one that takes a press, the kiosk's has index -1; one badge per preference, each set up for its
// own preference (Food matches the stand, Indoor does not).
TEST_F(PreferencePanelTest, TheOwnStationHasBothFlagsAndTheBadgesShowEachPreference)
{
    Own("mgr_bo", "TestStand", 1);
    PreferencePanelHost* host = OpenPanel("mgr_bo", false);
    ASSERT_NE(host, nullptr);
    ManagerPreferencePanel& panel = *host->Panel();
    EXPECT_EQ(panel.m_LikesMultiplier.Get()->GetText(), "x6.25");
    EXPECT_EQ(panel.m_BaseMultiplier.Get()->GetText(), "x2");
    EXPECT_EQ(Links(panel), (std::vector<Link>{{Title("TestStand"), true, true, true},
                                                {Title("TestKiosk"), false, false, false}}));

    using State = ManagerPreference::State;
    auto badges = [&panel]
    {
        std::vector<std::pair<std::string, State>> shown;
        ManagerPreferenceList* list = panel.m_ManagerPreferences.Get()->Preferences();
        for (int i = 0; i < list->Count(); ++i)
            if (ManagerPreference* badge = list->Item(i); Active(badge))
                shown.emplace_back(badge->PreferenceID(), badge->Shown());
        return shown;
    };
    EXPECT_EQ(badges(), (std::vector<std::pair<std::string, State>>{{"Food", State::Satisfied},
                                                                    {"Indoor", State::Unsatisfied}}));
    // The next manager's row reuses the pool: one badge, its own preference, nothing left of bo's.
    Own("mgr_ava");
    panel.Initialize("mgr_ava", false, false);
    EXPECT_EQ(badges(), (std::vector<std::pair<std::string, State>>{{"Movies", State::Unassigned}}));
}

// The own station's link closes the panel's screen and opens that instance's station screen.
TEST_F(PreferencePanelTest, TheOwnStationsLinkOpensItsStationScreen)
{
    Own("mgr_bo", "TestStand", 1);
    ASSERT_NE(OpenPanel("mgr_bo", false), nullptr);
    ASSERT_TRUE(TapRegistered(std::string(PANEL) + "Link/TestStand")) << ViewText();
    ASSERT_TRUE(UntilShown("StationDisplay")) << ViewText();
    auto* station = Engine::Resources::Load<ScreenIDObject>("ui/ids/StationDisplay")->GetScreen<StationDisplay>();
    ASSERT_NE(station, nullptr);
    EXPECT_EQ(station->StationID(), "TestStand");
    EXPECT_EQ(station->StationIndex(), 1);
    EXPECT_TRUE(FramesUntil([] { return !ScreenShown("PreferencePanelHost"); }, 300));
}

// A short link row shrinks the scroll view to the row; a row longer than the view leaves the view its
// full width and shifts the row by half the overflow. The view takes drags a second after the row is
// shown, at once in the all-stations mode.
TEST_F(PreferencePanelTest, TheLinkRowFitsTheScrollViewToItsWidth)
{
    Own("mgr_bo", "TestStand", 1);
    Own("mgr_cy");
    PreferencePanelHost* host = OpenPanel("mgr_bo", false);
    ASSERT_NE(host, nullptr);
    ManagerPreferencePanel& panel = *host->Panel();
    auto* view = panel.m_StationScroll.Get()->GetGameObject()->GetComponent<Engine::UI::RectTransform>();
    auto* row = panel.m_StanionContent.Get()->GetGameObject()->GetComponent<Engine::UI::RectTransform>();
    const float full = panel.GetGameObject()->GetComponent<Engine::UI::RectTransform>()->GetWidth();
    // Two links of 300 with a gap of 10.
    EXPECT_FLOAT_EQ(view->GetWidth(), 610.0f);
    EXPECT_FLOAT_EQ(view->GetSizeDelta().x, 610.0f - full);
    EXPECT_FLOAT_EQ(row->GetAnchoredPosition().x, 0.0f);
    EXPECT_FALSE(panel.m_StationScroll.Get()->GetEnabled()) << "not yet a second";
    EXPECT_TRUE(FramesUntil([&] { return panel.m_StationScroll.Get()->GetEnabled(); }, 90));

    view->SetSizeDelta({0.0f, view->GetSizeDelta().y});
    panel.Initialize("mgr_cy", false, true);
    // Four links: 1230 in a view of 1000.
    EXPECT_EQ(panel.LinkCount(), 4);
    EXPECT_FLOAT_EQ(view->GetSizeDelta().x, 0.0f);
    EXPECT_FLOAT_EQ(row->GetAnchoredPosition().x, (full - 1230.0f) * 0.5f);
    EXPECT_TRUE(panel.m_StationScroll.Get()->GetEnabled());
}

// The older list's rows carry the badge row of their manager, set up against the row's station.
TEST_F(ManagerListTest, TheRowsCarryTheirManagersBadgeRow)
{
    Own("mgr_bo");
    Own("mgr_ava");
    ManagerListHost* host = OpenList("TestStand", 0);
    ASSERT_NE(host, nullptr);
    using State = ManagerPreference::State;
    for (const auto& [manager, expected] :
         std::vector<std::pair<std::string, std::vector<std::pair<std::string, State>>>>{
             {"mgr_bo", {{"Food", State::Satisfied}, {"Indoor", State::Unsatisfied}}},
             {"mgr_ava", {{"Movies", State::Satisfied}}}})
    {
        SCOPED_TRACE(manager);
        ManagerBar* bar = RowOf(host->Widget()->m_UnassignedManagers, manager);
        ASSERT_NE(bar, nullptr);
        std::vector<std::pair<std::string, State>> shown;
        ManagerPreferenceList* list = bar->m_ManagerPreferences.Get()->Preferences();
        for (int i = 0; i < list->Count(); ++i)
            if (ManagerPreference* badge = list->Item(i); Active(badge))
                shown.emplace_back(badge->PreferenceID(), badge->Shown());
        EXPECT_EQ(shown, expected);
    }
}
// The small cards of a power, a preference and a box's odds row, made as their lists make them and
// given the bundled lookups.
class ManagerCardsTest : public ManagerListTest
{
protected:
    template <class T> T* Card(const std::vector<std::string>& texts, const std::vector<std::string>& images)
    {
        Engine::GameObject* root = Engine::GameObject::Create("Card");
        root->GetTransform()->SetParent(Find("ScreenCanvas/DebugScreen")->GetTransform());
        root->AddComponent<Engine::UI::RectTransform>();
        for (const std::string& name : texts)
        {
            Engine::GameObject* child = Engine::GameObject::Create(name);
            child->GetTransform()->SetParent(root->GetTransform());
            child->AddComponent<Engine::UI::RectTransform>();
            m_Texts[name] = child->AddComponent<Engine::UI::Text>();
        }
        for (const std::string& name : images)
        {
            Engine::GameObject* child = Engine::GameObject::Create(name);
            child->GetTransform()->SetParent(root->GetTransform());
            child->AddComponent<Engine::UI::RectTransform>();
            m_Images[name] = child->AddComponent<Engine::UI::Image>();
        }
        return root->AddComponent<T>();
    }
    std::map<std::string, Engine::UI::Text*> m_Texts;
    std::map<std::string, Engine::UI::Image*> m_Images;
};

TEST_F(ManagerCardsTest, APowerCardShowsItsStrengthDescriptionAndTimeAtTheManagersLevel)
{
    Own("mgr_bo", "", -1, 2);
    auto* card = Card<PowerDisplay>({"Multiplier", "Description", "Duration"}, {"Icon"});
    card->m_PowerLookup = Engine::Resources::Load<SpriteLookup>("Managers/PowerIcons");
    card->m_Icon = m_Images["Icon"];
    card->m_MultiplierLabel = m_Texts["Multiplier"];
    card->m_DescriptionLabel = m_Texts["Description"];
    card->m_DurationLabel = m_Texts["Duration"];
    card->m_DurationTextID = "MANAGER_POWER_DURATION";
    card->Initialize(MapsTuning::CurrentMap()->GetManager("mgr_bo"), true);
    // value_boost at level 2: x1.75 for 75 s.
    EXPECT_EQ(m_Texts["Multiplier"]->GetText(), "1.75x");
    EXPECT_EQ(m_Texts["Description"]->GetText(), LocalizationManager::Get("STATIONVALUE_ID"));
    EXPECT_EQ(m_Texts["Duration"]->GetText(), "75 s");
    EXPECT_NE(m_Images["Icon"]->GetSprite(), nullptr);
    card->OverrideDurationLabel(12.5);
    EXPECT_EQ(m_Texts["Duration"]->GetText(), "12.5 s");

    // A power without an icon is logged and keeps the icon shown before.
    card->m_PowerLookup = Engine::Resources::Load<SpriteLookup>("Managers/PreferenceIcons");
    card->Initialize(MapsTuning::CurrentMap()->GetManager("mgr_bo"), false);
    EXPECT_TRUE(Logged("Couldn't finde power ID: value_boost"));
    EXPECT_NE(m_Images["Icon"]->GetSprite(), nullptr);
}

TEST_F(ManagerCardsTest, APreferenceCardShowsTheRaritysBonusAndItsMatch)
{
    auto* card = Card<PreferenceDisplay>({"Modifier"}, {"Icon"});
    card->m_PreferenceLookup = Engine::Resources::Load<SpriteLookup>("Managers/PreferenceIcons");
    card->m_Icon = m_Images["Icon"];
    card->m_Modifier = m_Texts["Modifier"];
    card->m_BonusID = "MANAGER_PREFERENCE_BONUS";
    card->m_PreferenceMatchingColor = Engine::Resources::Load<ColorObject>("Managers/Colors/StationSatisfied");
    card->m_PreferenceColor = Engine::Resources::Load<ColorObject>("Managers/Colors/StationUnsatisfied");
    card->Initialize("Food", "Common", true);
    // Common: base benefit 1.5 over preference benefit 0.5.
    EXPECT_EQ(m_Texts["Modifier"]->GetText(), "x3 on a match");
    EXPECT_EQ(m_Images["Icon"]->GetColor(), ColorObject::ToColor(card->m_PreferenceMatchingColor.Get()));
    card->Initialize("Food", "Common", false);
    EXPECT_EQ(m_Images["Icon"]->GetColor(), ColorObject::ToColor(card->m_PreferenceColor.Get()));
    card->Initialize("Food", "Epic", false);
    EXPECT_EQ(m_Texts["Modifier"]->GetText(), "");
    EXPECT_TRUE(Logged("\"Epic\""));
}

TEST_F(ManagerCardsTest, AnOddsRowShowsTheRarityAndItsChance)
{
    auto* row = Card<PercentChance>({"Type", "Chance"}, {"Image"});
    row->m_RarityLookup = Engine::Resources::Load<RarityLookup>("Managers/RarityLookup");
    row->m_ManagerTypeLabel = m_Texts["Type"];
    row->m_PercentChanceLabel = m_Texts["Chance"];
    row->m_RarityImage = m_Images["Image"];
    row->m_PercentTextID = "MANAGER_BOX_PERCENT";
    EXPECT_TRUE(row->Initialize("Rare", 25));
    EXPECT_EQ(m_Texts["Type"]->GetText(), LocalizationManager::Get("Rare_NAME"));
    EXPECT_EQ(m_Texts["Chance"]->GetText(), "25%");
    EXPECT_EQ(m_Images["Image"]->GetColor(),
              ColorObject::ToColor(Engine::Resources::Load<ColorObject>("Managers/Colors/Rare")));
    // A rarity without its asset is logged and the row is still drawn: its id and its chance, the
    // image's colour left as it was.
    EXPECT_FALSE(row->Initialize("Epic", 5));
    EXPECT_EQ(m_Texts["Type"]->GetText(), "Epic");
    EXPECT_EQ(m_Texts["Chance"]->GetText(), "5%");
    EXPECT_EQ(m_Images["Image"]->GetColor(),
              ColorObject::ToColor(Engine::Resources::Load<ColorObject>("Managers/Colors/Rare")));
    EXPECT_TRUE(Logged("no rarity \"Epic\""));
}
} // namespace
