// The developer popup as the game shows it: on the debug layer of the bundled screen canvas, its
// title and body from the call, closed by a tap, which runs the close action once.

#include "support/GameScreenWorld.h"

#include "devtools/DebugPopup.h"
#include "ui/ScreenIDObject.h"

#include "Engine/Resources.h"

#include <gtest/gtest.h>

namespace
{
class DebugPopupTest : public ParkTest::GameScreenWorld
{
};

TEST_F(DebugPopupTest, ShowsItsTextsOnTheDebugLayerAndRunsTheCloseActionOnceWhenTapped)
{
    int closed = 0;
    ASSERT_TRUE(DebugPopup::Show("Team", "PrivateCode: <redacted>", [&] { ++closed; }));
    ASSERT_TRUE(UntilShown("DebugPopup"));
    auto* popup = Engine::Resources::Load<ScreenIDObject>("ui/ids/DebugPopup")->GetScreen<DebugPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->TitleShown(), "Team");
    EXPECT_EQ(popup->BodyShown(), "PrivateCode: <redacted>");
    ASSERT_TRUE(Tap("DebugPopup/Buttons/OK"));
    RunFrames(60);
    EXPECT_FALSE(ScreenShown("DebugPopup"));
    EXPECT_EQ(closed, 1);

    // Shown again without a close action: closing runs nothing.
    ASSERT_TRUE(DebugPopup::Show("Again", "body"));
    ASSERT_TRUE(UntilShown("DebugPopup"));
    EXPECT_EQ(popup->TitleShown(), "Again");
    ASSERT_TRUE(Tap("DebugPopup/Buttons/OK"));
    RunFrames(60);
    EXPECT_EQ(closed, 1);
}
} // namespace
