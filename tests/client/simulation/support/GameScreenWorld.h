#pragma once

// ParkTest::GameScreenWorld: the fixture every game screen is tested on. The park test world (SDK,
// team, map, script and bus recorders; ParkTestWorld.h) with the main scene loaded over it, as the game
// has it: the screen canvas with its nine layers and the HUD, all from the bundled files. A screen is
// opened the way its openers open it, by its screen id from the bundled lookups with their init
// info, and then used only by taps through the tap driver (Marquee::Player::TapDriver): a tap that
// would not press its target (missing, hidden, covered, not interactable) fails the test.
//
//   class MarketingBoostTest : public ParkTest::GameScreenWorld {};
//   TEST_F(MarketingBoostTest, ClaimsByVideo)
//   {
//       ASSERT_TRUE(Tap("HUD/BoostButton"));
//       ASSERT_TRUE(UntilShown("MarketingBoost"));
//       EXPECT_EQ(TextAt("MarketingBoost/Claim/Label"), "WATCH");
//       OpenScreen("Store", {Store::EStoreSection::Premium}, true);   // as a general screen
//   }
//
// CMake: LIBS game_screen_support.

#include "support/ParkTestWorld.h"

#include "TapDriver.h"
#include "ui/ScreenInitInfo.h"

#include <string>

class ScreenBase;

namespace ParkTest
{
class GameScreenWorld : public ParkTestWorld
{
protected:
    // The park world's options with the game's own answers to the script's host calls (a boost's change
    // report, for one); a test that overrides them starts from these.
    Options GetOptions() const override;
    void SetUp() override;
    // The UI, world view and store types: a map scene's stations name screens and UI registers.
    void RegisterSceneTypes() override;
    // The main scene loaded over the park (a test scene of another layout names its own).
    virtual std::string MainScene() const { return "MainMenuRedux"; }

    // The screen of the id "ui/ids/<idName>" pushed on its layer as its openers push it: Show, or
    // ShowNew(general) when `general`. Null, failing the test, when the id is not bundled.
    ScreenBase* OpenScreen(const std::string& idName, const ScreenInitInfo& info = {}, bool general = false);
    // The screen of that id is the active screen of its layer, pushed and no longer moving.
    static bool ScreenShown(const std::string& idName);
    // Frames until it is (at most maxFrames).
    bool UntilShown(const std::string& idName, int maxFrames = 600);

    Marquee::Player::TapDriver Driver();
    // Taps the world object where the map camera shows its collider (TapDriver::TapWorld); a tap
    // that would not reach the world fails the test.
    bool TapWorld(const Engine::GameObject* object);
    // Through the tap driver; a tap that would not press its target fails the test.
    bool Tap(const std::string& path);
    bool TapRegistered(const std::string& registryPath);
    // As a player scrolls a row into sight: drags the scroll view at the view-tree path `listPath` until
    // the centre of the element registered at `registryPath` lies inside it, then taps the element as
    // TapRegistered does.
    bool TapInScrollView(const std::string& listPath, const std::string& registryPath);
    static std::string TextAt(const std::string& path) { return Marquee::Player::TapDriver::TextAt(path); }
    static bool Shown(const std::string& path) { return Marquee::Player::TapDriver::Shown(path); }
    static std::string ClickTarget(const std::string& path)
    {
        return Marquee::Player::TapDriver::ClickTarget(path);
    }
    static std::string ViewText() { return Marquee::Player::TapDriver::View().ToString(); }
    bool FramesUntil(const std::function<bool()>& condition, int maxFrames = 600);
    // The reward-opening screen shown: frames until its box has opened, then a tap a card (on the
    // manager card's close, a boost card's collect or anywhere, as the card shown offers) until it
    // closes. False, failing the test, when a step never comes.
    bool TapThroughRewards(int maxCards = 20);
};
} // namespace ParkTest
