// The tutorial popup's arrow and input filter as a player meets them: the tutorial started as the
// manager starts it, on the main scene's tutorial layer over a map, and taps checked through the hit
// test like a finger's.

#include "support/GameScreenWorld.h"

#include "tutorials/IntroSequence.h"
#include "tutorials/TutorialArrow.h"
#include "tutorials/TutorialBase.h"
#include "tutorials/TutorialHandler.h"
#include "tutorials/TutorialInputWindow.h"
#include "tutorials/TutorialManager.h"
#include "tutorials/TutorialPopup.h"
#include "tutorials/WelcomeTutorial.h"

#include "core/GameEvents/CameraEvents.h"
#include "ui/ScreenManager.h"
#include "ui/UIRegister.h"
#include "ui/UIRegistry.h"
#include "world/CameraFocus.h"
#include "world/CameraHandlerReference.h"

#include "Engine/GameObject.h"
#include "Engine/Resources.h"
#include "Engine/UI/RectTransform.h"

#include "Engine/Debug.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
class TutorialPointerTest : public ParkTest::GameScreenWorld
{
protected:
    Options GetOptions() const override
    {
        Options options = GameScreenWorld::GetOptions();
        options.m_Overlays.push_back(std::string(MARQUEE_SOURCE_DIR) + "/tests/client/hud/StationScreenMap");
        options.m_Overlays.push_back(std::string(MARQUEE_SOURCE_DIR) +
                                     "/tests/client/tutorials/PointingTutorials");
        options.m_Scene = "StationScreenMap";
        return options;
    }
    void TearDown() override
    {
        TutorialManager::Instance().SetTutorial("", true);
        GameScreenWorld::TearDown();
    }

    static TutorialPopup* Popup()
    {
        TutorialHandler* handler = TutorialManager::Handler();
        auto* tutorial = handler != nullptr ? dynamic_cast<TutorialBase*>(handler->ActiveScreen()) : nullptr;
        return tutorial != nullptr ? tutorial->GetTutorialPopup() : nullptr;
    }
    // The tutorial started as its conditions start it, and its popup shown.
    bool Start(const std::string& tutorialID)
    {
        if (!TutorialManager::Instance().TryStartTutorial(tutorialID, true))
            return false;
        return FramesUntil(
            []
            {
                const TutorialPopup* popup = Popup();
                return popup != nullptr && popup->IsPushed() && !popup->IsTransitioning() &&
                       popup->KeepWaiting();
            },
            120);
    }
    static bool WorldReachable(const char* object)
    {
        return Marquee::Player::TapDriver::CheckWorld(Find(object)).Pressable;
    }
    static bool UIReachable(const char* registryPath)
    {
        return Marquee::Player::TapDriver::CheckRegistered(registryPath).Pressable;
    }
};

// What a tap reaches while the popup shows, by what the step points at.
TEST_F(TutorialPointerTest, ThePopupLetsTapsThroughOnlyToWhatItPointsAt)
{
    struct Case
    {
        const char* Tutorial;
        bool Stand;
        bool Kiosk;
        bool Boost;
    };
    const Case cases[] = {
        {"Tutorial_PointAtStand", true, false, false},
        {"Tutorial_PointAtBoost", false, false, true},
        {"Tutorial_PointAtNothing", false, false, false},
    };
    ASSERT_TRUE(WorldReachable("TestStand")) << "without a tutorial the stand takes taps";
    ASSERT_TRUE(UIReachable("HUD/BoostButton"));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Tutorial);
        ASSERT_TRUE(Start(c.Tutorial)) << ViewText();
        EXPECT_EQ(WorldReachable("TestStand"), c.Stand);
        EXPECT_EQ(WorldReachable("TestKiosk"), c.Kiosk);
        EXPECT_EQ(UIReachable("HUD/BoostButton"), c.Boost);
        EXPECT_TRUE(Shown("Tutorial PopupNew/Panel/Button"));
        EXPECT_EQ(Popup()->Arrow()->Shown(), c.Stand || c.Boost);

        // Dismissed: the arrow hides, the filter forgets, and the tutorial ends.
        ASSERT_TRUE(Tap("Tutorial PopupNew/Panel/Button"));
        ASSERT_TRUE(FramesUntil([] { return !TutorialManager::Instance().IsInTutorial(); }, 120));
        EXPECT_TRUE(WorldReachable("TestStand"));
        EXPECT_TRUE(UIReachable("HUD/BoostButton"));
    }
}

// An element that registers only after the popup has shown gets the arrow and the input window
// then, not before.
TEST_F(TutorialPointerTest, AHighlightedElementThatRegistersLateIsPointedAtWhenItRegisters)
{
    ASSERT_TRUE(Start("Tutorial_PointAtLateButton"));
    RunFrames(10);
    EXPECT_FALSE(Popup()->Arrow()->Shown());
    EXPECT_EQ(Popup()->InputWindow()->Window(), nullptr);
    EXPECT_FALSE(UIReachable("HUD/BoostButton"));

    auto* element = Engine::UI::RectTransform::Create(
        "LateButton", Engine::UI::RectTransform::Of(Find("ScreenCanvas/HUD")->GetTransform()));
    element->GetGameObject()->SetActive(false);
    auto* entry = element->GetGameObject()->AddComponent<UIRegister>();
    entry->SetRegisterKeys({AnimationKey("HUD"), AnimationKey("LateButton")});
    entry->SetRegistry(Engine::Resources::Load<UIRegistry>("ui/UIRegistry"));
    element->GetGameObject()->SetActive(true);
    RunFrames(2);
    EXPECT_TRUE(Popup()->Arrow()->Shown());
    EXPECT_EQ(Popup()->InputWindow()->Window(), element);
    EXPECT_EQ(Popup()->Highlighted(), element->GetTransform());
}

// The speech panel as the player sees it at each step: its portrait, its place, its backing and a
// height that fits the text and the button, when it shows.
TEST_F(TutorialPointerTest, ThePanelFitsItsTextAndButtonAndShowsTheStepsPortrait)
{
    struct Case
    {
        const char* Step;
        const char* Portrait;
        float PanelY;
        bool Button;
    };
    // The panel's y is the step's "PanelOffset", else the root's "DefaultPanelOffset" (the bundled 420).
    const Case cases[] = {
        {"Short", "Host", 600.0f, true},
        {"Long", "Manager", 420.0f, true},
        {"Unbuttoned", "", 420.0f, false},
    };
    const auto height = [](const char* path)
    { return Engine::UI::RectTransform::Of(Find(path)->GetTransform())->GetRect().height; };
    ASSERT_TRUE(Start("Tutorial_LaidOut"));
    float shortText = 0.0f;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Step);
        ASSERT_TRUE(FramesUntil(
            [&c]
            {
                const TutorialPopup* popup = Popup();
                return popup != nullptr && popup->KeepWaiting() && !popup->IsTransitioning() &&
                       popup->Step()->Name() == c.Step;
            },
            240));
        EXPECT_EQ(Popup()->ShownPortrait(), c.Portrait);
        EXPECT_EQ(Shown("Tutorial PopupNew/Panel/Portraits/Host"), std::string(c.Portrait) == "Host");
        auto* panel = Engine::UI::RectTransform::Of(Find("Tutorial PopupNew/Panel")->GetTransform());
        EXPECT_EQ(panel->GetAnchoredPosition().y, c.PanelY);
        EXPECT_EQ(Shown("Tutorial PopupNew/Panel/Backing1"), c.Button);
        EXPECT_EQ(Shown("Tutorial PopupNew/Panel/Backing2"), !c.Button);
        EXPECT_EQ(Shown("Tutorial PopupNew/Panel/Button"), c.Button);
        const float text = height("Tutorial PopupNew/Panel/Text");
        EXPECT_GT(text, 0.0f);
        // The text stands 30 below the panel's top and keeps as much room below it.
        EXPECT_FLOAT_EQ(panel->GetRect().height,
                        (c.Button ? height("Tutorial PopupNew/Panel/Button") : 0.0f) + text + 60.0f);
        if (std::string(c.Step) == "Short")
        {
            shortText = text;
        }
        else
        {
            EXPECT_GT(text, shortText) << "a longer text makes a taller panel";
        }
        if (c.Button)
        {
            ASSERT_TRUE(Tap("Tutorial PopupNew/Panel/Button"));
        }
    }
    // Without its button the popup waits for the highlighted element; the back key does nothing.
    Popup()->OnAndroidBack();
    RunFrames(10);
    EXPECT_TRUE(Popup()->KeepWaiting());
}

// The welcome tutorial's custom steps on a map without the tutorial's cars or a ticket booth, and a
// custom step its class does not know: each is logged, and the tutorial goes on to its end.
TEST_F(TutorialPointerTest, TheWelcomeTutorialOnAMapWithoutItsBoothOrCarsStillEnds)
{
    std::vector<std::string> errors;
    const auto listener = Engine::Debug::AddLogListener(
        [&errors](const std::string& text, const std::string&, Engine::LogType type)
        {
            if (type == Engine::LogType::Error)
                errors.push_back(text);
        });
    ASSERT_TRUE(Start("Tutorial_WelcomeOnAStationMap"));
    ASSERT_NE(dynamic_cast<WelcomeTutorial*>(TutorialManager::Handler()->ActiveScreen()), nullptr);
    std::vector<std::string> shown;
    while (TutorialManager::Instance().IsInTutorial() && shown.size() < 6)
    {
        ASSERT_TRUE(FramesUntil(
            []
            {
                const TutorialPopup* popup = Popup();
                return !TutorialManager::Instance().IsInTutorial() ||
                       (popup != nullptr && popup->IsPushed() && !popup->IsTransitioning() &&
                        popup->KeepWaiting());
            },
            600));
        if (!TutorialManager::Instance().IsInTutorial())
            break;
        shown.push_back(Popup()->Step()->Name());
        ASSERT_TRUE(Tap("Tutorial PopupNew/Panel/Button"));
    }
    Engine::Debug::RemoveLogListener(listener);
    // The ticket step is skipped: nothing would sell its first ticket.
    EXPECT_EQ(shown, (std::vector<std::string>{"Car", "Unknown", "Last"}));
    const auto logged = [&errors](const std::string& part)
    {
        return std::count_if(errors.begin(), errors.end(),
                             [&part](const std::string& line)
                             { return line.find(part) != std::string::npos; });
    };
    EXPECT_EQ(logged("the map has no first tutorial car"), 1);
    EXPECT_EQ(logged("the map has no ticket booth; the step is skipped"), 1);
    EXPECT_EQ(logged("the custom step \"NoSuchStep\" is no step of this tutorial"), 1);
    EXPECT_TRUE(TutorialManager::IsTutorialMarkedComplete("Tutorial_WelcomeOnAStationMap"));
}

// The map's establishing camera move, started as the scene starts it: it waits for the view, never
// runs during a tutorial, and a scene without views moves nothing.
TEST_F(TutorialPointerTest, TheIntroSequenceWaitsForTheViewAndStaysOutOfTutorials)
{
    struct Case
    {
        const char* Name;
        float IntroPanTime;
        bool Tutorial;
        bool Pairs;
        // Focus moves seen while the popup is open, and after it closed.
        std::size_t WhileOpen;
        std::size_t AfterClose;
    };
    const Case cases[] = {
        {"a glide waits for the popup to close", 0.5f, false, true, 0, 2},
        {"a cut happens behind the popup", 0.0f, false, true, 1, 2},
        {"a tutorial runs", 0.5f, true, true, 0, 0},
        {"no pairs of views", 0.5f, false, false, 0, 0},
    };
    Bus().Record<GameEvents::FocusCameraEvent>();
    auto* camera = Engine::Resources::Load<CameraHandlerReference>("World/CameraHandlerReference");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        Bus().Clear();
        if (c.Tutorial)
            ASSERT_TRUE(Start("Tutorial_PointAtNothing"));
        else
            OpenScreen("OkPopup");
        ASSERT_TRUE(FramesUntil(
            [] { return ScreenManager::Instance()->ActiveScreen() != nullptr || Popup() != nullptr; }, 120));
        Engine::GameObject* holder = Engine::GameObject::Create("Intro");
        std::vector<IntroSequence::CameraFocusPair> pairs;
        if (c.Pairs)
        {
            auto* start = Engine::GameObject::Create("IntroStart")->AddComponent<CameraFocus>();
            start->m_Position = {10.0f, 0.0f, 0.0f};
            auto* end = Engine::GameObject::Create("IntroEnd")->AddComponent<CameraFocus>();
            end->m_Position = {-10.0f, 0.0f, 0.0f};
            pairs.push_back({start, end});
        }
        auto* intro = holder->AddComponent<IntroSequence>();
        intro->SetParts(pairs, camera, c.IntroPanTime, 0.5f, 0.5f);
        RunSeconds(3.0f);
        EXPECT_EQ(Bus().Count<GameEvents::FocusCameraEvent>(), c.WhileOpen);
        if (c.Tutorial)
        {
            ASSERT_TRUE(Tap("Tutorial PopupNew/Panel/Button"));
            ASSERT_TRUE(FramesUntil([] { return !TutorialManager::Instance().IsInTutorial(); }, 120));
        }
        else
        {
            ASSERT_TRUE(Tap("OkPopup/Buttons/OK"));
        }
        RunSeconds(4.0f);
        EXPECT_EQ(Bus().Count<GameEvents::FocusCameraEvent>(), c.AfterClose);
        EXPECT_EQ(intro->Finished(), c.AfterClose == 2);
        if (c.AfterClose == 2)
        {
            EXPECT_EQ(Bus().Records<GameEvents::FocusCameraEvent>()[0].m_Time, c.IntroPanTime);
            EXPECT_EQ(Bus().Records<GameEvents::FocusCameraEvent>()[1].m_Position.x, -10.0f);
        }
        Engine::Destroy(holder);
        RunFrames(2);
    }
}
} // namespace
