// The HUD's side-button column, the hamburger menu and the global menu on the game-screen fixture:
// the column made by the main scene's slot, screens opened as the player opens them (the HUD's
// buttons, the menu's buttons), everything pressed through the hit test.

#include "support/GameScreenWorld.h"

#include "core/EventManager.h"
#include "core/GameEvents/BootEvents.h"
#include "core/GameEvents/StationEvents.h"
#include "core/GameEvents/UIEvents.h"
#include "hud/MenuButtons.h"
#include "ui/ISideButtonMapChanged.h"
#include "ui/ISideButtonRepositioned.h"
#include "ui/SideButtons.h"

#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/Transform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{
using GameEvents::UIInteractionEvent;

class HudMenusTest : public ParkTest::GameScreenWorld
{
protected:
    // The station screen's test map, whose camera rig lets a finger tap its stations.
    Options GetOptions() const override
    {
        Options options = GameScreenWorld::GetOptions();
        options.m_Overlays.push_back(std::string(MARQUEE_SOURCE_DIR) + "/tests/client/hud/StationScreenMap");
        options.m_Scene = "StationScreenMap";
        return options;
    }

    void SetUp() override
    {
        GameScreenWorld::SetUp();
        if (HasFatalFailure())
            return;
        Bus().Record<UIInteractionEvent>();
        Bus().Record<GameEvents::ReturnMenuButtonsStateEvent>();
        m_LogListener = Engine::Debug::AddLogListener(
            [this](const std::string& text, const std::string&, Engine::LogType) { m_Log.push_back(text); });
    }
    void TearDown() override
    {
        GameScreenWorld::TearDown();
        Engine::Debug::RemoveLogListener(m_LogListener);
    }

    // The column is on screen, not slid away.
    static bool ColumnShown() { return Shown("HUD/SideButtons/SideButtons/Build"); }
    // The hamburger's panel is open: its reel button is on screen.
    static bool MenuOpen() { return Shown("HUD/SideButtons/SideButtons/Menu/Panel/Reel"); }
    static MenuButtons* Menu()
    {
        Engine::GameObject* hamburger = Find("HUD/SideButtons/SideButtons/Menu/Hamburger");
        return hamburger != nullptr ? hamburger->GetComponent<MenuButtons>() : nullptr;
    }
    std::vector<std::string> Interactions()
    {
        std::vector<std::string> keys;
        for (const UIInteractionEvent& e : Bus().Records<UIInteractionEvent>())
            keys.push_back(e.m_EventKey);
        return keys;
    }
    bool Logged(const std::string& part) const
    {
        return std::any_of(m_Log.begin(), m_Log.end(),
                           [&](const std::string& line) { return line.find(part) != std::string::npos; });
    }
    // The hamburger opened, then the global menu from it.
    void OpenGlobalMenu()
    {
        if (!MenuOpen())
        {
            ASSERT_TRUE(TapRegistered("HUD/Hamburger"));
        }
        RunFrames(20);
        ASSERT_TRUE(TapRegistered("HUD/Menu/Reel"));
        ASSERT_TRUE(UntilShown("GlobalMenu")) << ViewText();
    }
    // Until the screen has popped out and its layer takes touches again.
    bool UntilHidden(const std::string& idName)
    {
        const bool hidden = FramesUntil([&] { return !ScreenShown(idName); }, 240);
        RunFrames(60);
        return hidden;
    }

    std::vector<std::string> m_Log;
    Engine::Debug::ListenerID m_LogListener = 0;
};

TEST_F(HudMenusTest, TheColumnStaysAwayWhileAnyOfTheStackedScreensThatHideItIsShown)
{
    ASSERT_TRUE(ColumnShown()) << ViewText();
    // A screen without HideButtons (the station screen, opened from the world) leaves the column.
    ASSERT_TRUE(TapWorld(Find("TestStand")));
    ASSERT_TRUE(UntilShown("StationDisplay"));
    RunFrames(20);
    EXPECT_TRUE(ColumnShown());
    ASSERT_TRUE(TapRegistered("StationDisplay/Close"));
    ASSERT_TRUE(UntilHidden("StationDisplay"));

    // The global menu hides it; the options screen it opens hides it too, and the menu closes: the
    // column stays away until the options screen has gone as well.
    OpenGlobalMenu();
    RunFrames(20);
    EXPECT_FALSE(ColumnShown());
    ASSERT_TRUE(TapRegistered("GlobalMenu/Options"));
    ASSERT_TRUE(UntilShown("Options")) << ViewText();
    ASSERT_TRUE(UntilHidden("GlobalMenu"));
    RunFrames(20);
    EXPECT_FALSE(ColumnShown());
    ASSERT_TRUE(TapRegistered("Options/Close"));
    ASSERT_TRUE(UntilHidden("Options"));
    RunFrames(20);
    EXPECT_TRUE(ColumnShown()) << ViewText();
}

TEST_F(HudMenusTest, TheGlobalMenuReportsItsButtonAndShowsItsScreen)
{
    struct Case
    {
        const char* Button;
        const char* Interaction;
        const char* Screen; // the bundled id that shows, or what the log names for a screen to come
        bool Bundled;
    };
    const Case cases[] = {
        {"Options", "view-options", "Options", true},
        {"Theatres", "click-hud-reel-theatres", "TheaterSelect", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Button);
        Bus().Clear();
        m_Log.clear();
        OpenGlobalMenu();
        // The collectibles entry stays greyed and dead until the feature unlocks (not on this map).
        EXPECT_FALSE(Marquee::Player::TapDriver::CheckRegistered("GlobalMenu/Collectibles").Pressable);
        // So does the events entry until live events unlock (after the first act); its press is tested
        // with the events list.
        EXPECT_FALSE(Marquee::Player::TapDriver::CheckRegistered("GlobalMenu/Events").Pressable);
        ASSERT_TRUE(TapRegistered(std::string("GlobalMenu/") + c.Button));
        EXPECT_TRUE(UntilHidden("GlobalMenu"));
        if (c.Bundled)
        {
            EXPECT_TRUE(UntilShown(c.Screen));
            ASSERT_TRUE(TapRegistered(std::string(c.Screen) + "/Close"));
            EXPECT_TRUE(UntilHidden(c.Screen));
        }
        else
            EXPECT_TRUE(Logged(std::string("No screen handler found for screen ID: ") + c.Screen))
                << ::testing::PrintToString(m_Log);
        std::vector<std::string> keys = Interactions();
        // Map selection reports its own view after the button.
        if (!keys.empty() && keys.back() == "view-theatres")
            keys.pop_back();
        // The hamburger's press, the menu's push, then the button.
        ASSERT_GE(keys.size(), 2u);
        EXPECT_EQ(keys[keys.size() - 2], "click-hud-reel");
        EXPECT_EQ(keys.back(), c.Interaction);
        RunFrames(30);
    }
}

TEST_F(HudMenusTest, TheBuildPipFollowsTheBuildAvailabilityAndThePressIsReported)
{
    ASSERT_FALSE(Shown("HUD/SideButtons/SideButtons/Build/Pip"));
    EventManager::Raise(GameEvents::StationBuildAvailabilityUpdated(true));
    EXPECT_TRUE(Shown("HUD/SideButtons/SideButtons/Build/Pip"));
    EventManager::Raise(GameEvents::StationBuildAvailabilityUpdated(true));
    EXPECT_TRUE(Shown("HUD/SideButtons/SideButtons/Build/Pip"));
    EventManager::Raise(GameEvents::StationBuildAvailabilityUpdated(false));
    EXPECT_FALSE(Shown("HUD/SideButtons/SideButtons/Build/Pip"));
    // The press is reported, then the build office it opens reports its view.
    ASSERT_TRUE(TapRegistered("HUD/Build"));
    EXPECT_EQ(Interactions(), (std::vector<std::string>{"click-hud-build", "view-office-build"}));
}

// A child of the column that hears the map change and the relayout, inactive or not.
class ColumnProbe final : public Engine::Behaviour,
                          public ISideButtonMapChanged,
                          public ISideButtonRepositioned
{
public:
    void OnMapChanged() override { Calls->push_back(GetGameObject()->GetName() + " map"); }
    void OnReposition() override { Calls->push_back(GetGameObject()->GetName() + " layout"); }
    std::vector<std::string>* Calls = nullptr;
};

TEST_F(HudMenusTest, AMapChangeTellsEveryChildThenRelaysThem)
{
    Engine::GameObject* column = Find("HUD/SideButtons/SideButtons");
    ASSERT_NE(column, nullptr);
    std::vector<std::string> calls;
    for (const char* name : {"First", "Hidden"})
    {
        Engine::GameObject* child = Engine::GameObject::Create(name);
        child->GetTransform()->SetParent(column->GetTransform());
        child->AddComponent<ColumnProbe>()->Calls = &calls;
    }
    Find("HUD/SideButtons/SideButtons/Hidden")->SetActive(false);
    EventManager::Raise(GameEvents::MapChangedEvent());
    EXPECT_EQ(calls, (std::vector<std::string>{"First map", "Hidden map", "First layout", "Hidden layout"}));
}

// ---- the hamburger's four tuning states ----

struct HamburgerCase
{
    const char* Name;
    bool Show;
    bool DefaultOpen;
};

class HamburgerTest : public HudMenusTest, public ::testing::WithParamInterface<HamburgerCase>
{
protected:
    Options GetOptions() const override
    {
        Options options = HudMenusTest::GetOptions();
        const std::filesystem::path folder =
            std::filesystem::path(::testing::TempDir()) / (std::string("hamburger-") + GetParam().Name);
        std::filesystem::create_directories(folder / "tuning");
        std::ofstream(folder / "tuning" / "game.json")
            << "{\"ShowHamburgerMenu\": " << (GetParam().Show ? "true" : "false")
            << ", \"HamburgerMenuDefaultOpen\": " << (GetParam().DefaultOpen ? "true" : "false") << "}";
        options.m_Overlays.push_back(folder.string());
        return options;
    }
};

TEST_P(HamburgerTest, TheMenuStartsAndCollapsesAsTuned)
{
    const HamburgerCase& c = GetParam();
    MenuButtons* menu = Menu();
    ASSERT_NE(menu, nullptr);
    const bool startsOpen = !c.Show || c.DefaultOpen;
    EXPECT_EQ(Shown("HUD/SideButtons/SideButtons/Menu/Hamburger"), c.Show);
    EXPECT_EQ(MenuOpen(), startsOpen) << ViewText();
    EventManager::Raise(GameEvents::CheckMenuButtonsStateEvent());
    ASSERT_EQ(Bus().Records<GameEvents::ReturnMenuButtonsStateEvent>().size(), 1u);
    EXPECT_EQ(Bus().Records<GameEvents::ReturnMenuButtonsStateEvent>().back().m_IsOpen, startsOpen);

    if (c.Show && !c.DefaultOpen)
    {
        ASSERT_TRUE(TapRegistered("HUD/Hamburger"));
        RunFrames(20);
        EXPECT_TRUE(MenuOpen());
        EXPECT_EQ(Interactions(), std::vector<std::string>{"click-hud-reel-items"});
    }
    // Any screen push collapses an open menu, unless it is default-open or has no hamburger.
    ASSERT_TRUE(TapWorld(Find("TestStand")));
    ASSERT_TRUE(UntilShown("StationDisplay"));
    RunFrames(20);
    EXPECT_EQ(MenuOpen(), startsOpen) << ViewText();
    EXPECT_EQ(menu->IsOpen(), startsOpen);
    ASSERT_TRUE(TapRegistered("StationDisplay/Close"));
    ASSERT_TRUE(UntilHidden("StationDisplay"));

    if (c.Show && c.DefaultOpen)
    {
        // Default-open: the hamburger still closes it by hand.
        ASSERT_TRUE(TapRegistered("HUD/Hamburger"));
        RunFrames(20);
        EXPECT_FALSE(menu->IsOpen());
    }
    if (!c.Show)
    {
        // The panel stands at the hamburger's height.
        const Engine::Transform* panel = Find("HUD/SideButtons/SideButtons/Menu/Panel")->GetTransform();
        const Engine::Transform* hamburger =
            Find("HUD/SideButtons/SideButtons/Menu/Hamburger")->GetTransform();
        EXPECT_FLOAT_EQ(panel->GetPosition().y, hamburger->GetPosition().y);
    }
}

INSTANTIATE_TEST_SUITE_P(Tuning, HamburgerTest,
                         ::testing::Values(HamburgerCase{"shown_closed", true, false},
                                           HamburgerCase{"shown_open", true, true},
                                           HamburgerCase{"hidden_closed", false, false},
                                           HamburgerCase{"hidden_open", false, true}),
                         [](const ::testing::TestParamInfo<HamburgerCase>& param)
                         { return std::string(param.param.Name); });
} // namespace
