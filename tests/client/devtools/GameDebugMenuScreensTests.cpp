// The developer menu's buttons that open the game's screens, pressed on the bundled main scene: the
// menu hides and the screen is pushed on its layer as its own openers push it.

#include "qsdkplugin/TestControl.h"
#include "support/GameScreenWorld.h"

#include "devtools/DebugMenu.h"
#include "devtools/DebugMenuActivator.h"
#include "devtools/DevConsole.h"
#include "devtools/GameDebugMenuData.h"

#include "Engine/GameObject.h"

#include <gtest/gtest.h>

namespace
{
class GameDebugMenuScreensTest : public ParkTest::GameScreenWorld
{
protected:
    void SetUp() override
    {
        GameScreenWorld::SetUp();
        if (HasFatalFailure())
            return;
        QSDKTest_SetDebugCommandsEnabled(1);
        DebugMenuActivator::SetKeepMenu(true);
        m_Menu = GameDebugMenuData::CreateMenuObject();
        ASSERT_NE(m_Menu, nullptr);
        m_Console.Attach(m_Menu);
    }
    void TearDown() override
    {
        DebugMenuActivator::SetKeepMenu(false);
        GameScreenWorld::TearDown();
    }

    DebugMenu* m_Menu = nullptr;
    DevConsole m_Console{[](const std::string&) {}};
};

TEST_F(GameDebugMenuScreensTest, MiscButtonsHideTheMenuAndOpenTheirScreens)
{
    struct Case
    {
        const char* Press;
        const char* Screen;
    };
    const Case cases[] = {
        {"Misc / Inbox", "Inbox"},
        {"Misc / Rate Us", "RateUsPrompt"},
        {"Misc / Login Screen", "SignUpPrompt"},
    };
    for (const Case& c : cases)
    {
        m_Menu->GetGameObject()->SetActive(true);
        m_Console.Execute(c.Press);
        EXPECT_FALSE(m_Menu->GetGameObject()->GetActiveSelf()) << c.Press;
        EXPECT_TRUE(UntilShown(c.Screen)) << c.Press;
    }
}
} // namespace
