// The tutorial popup's arrow and input filter as a player meets them: the tutorial started as the
// manager starts it, on the main scene's tutorial layer over a map, and taps checked through the hit
// test like a finger's.

#include "support/GameScreenWorld.h"

#include "tutorials/TutorialArrow.h"
#include "tutorials/TutorialBase.h"
#include "tutorials/TutorialHandler.h"
#include "tutorials/TutorialInputWindow.h"
#include "tutorials/TutorialManager.h"
#include "tutorials/TutorialPopup.h"

#include <gtest/gtest.h>

#include <string>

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
} // namespace
