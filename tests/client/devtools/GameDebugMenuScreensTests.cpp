// The developer menu's buttons that open the game's screens, pressed on the bundled main scene: the
// menu hides and the screen is pushed on its layer as its own openers push it.

#include "qsdkplugin/TestControl.h"
#include "support/DevMenuOpener.h"
#include "support/GameScreenWorld.h"

#include "devtools/DebugMenu.h"
#include "devtools/DebugMenuActivator.h"
#include "devtools/DevConsole.h"
#include "devtools/GameDebugMenuData.h"

#include "Engine/GameObject.h"
#include "world/SpriteLookup.h"
#include "ui/ScreenIDObject.h"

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
        m_Menu = DevMenuTest::DevMenuOpener::Open(m_Console);
        ASSERT_NE(m_Menu, nullptr);
    }
    void TearDown() override
    {
        DevMenuTest::DevMenuOpener::Close();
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

namespace
{
// The main scene as shipped: the menu's prefab sits in it switched off, with its activator.
class BundledDebugMenuTest : public ParkTest::GameScreenWorld
{
protected:
    void TearDown() override
    {
        DebugMenuActivator::SetKeepMenu(false);
        GameScreenWorld::TearDown();
    }
    static std::vector<DebugMenu*> Menus() { return Engine::FindObjectsOfType<DebugMenu>(true); }
};

TEST_F(BundledDebugMenuTest, TheMainSceneHoldsTheMenuOffAndOnlyADeveloperRunKeepsIt)
{
    ASSERT_EQ(Menus().size(), 1U) << "the main scene holds one menu";
    DebugMenu* menu = Menus().front();
    EXPECT_FALSE(menu->GetGameObject()->GetActiveSelf()) << "shipped off";
    EXPECT_NE(menu->GetGameObject()->GetComponent<DebugMenuActivator>(), nullptr);
    auto* data = dynamic_cast<GameDebugMenuData*>(menu->Data());
    ASSERT_NE(data, nullptr) << "the menu's data is the game's";
    EXPECT_NE(data->m_inboxScreenID.Get(), nullptr) << "its screens come with the prefab";
    EXPECT_NE(data->m_ManagerIcons.Get(), nullptr);

    // A run that is not a developer's: switched on, the activator removes it.
    DebugMenuActivator::SetKeepMenu(false);
    EXPECT_EQ(GameDebugMenuData::ActivateSceneMenu(), nullptr);
    RunFrames(1);
    EXPECT_TRUE(Menus().empty());
}

TEST_F(BundledDebugMenuTest, ADeveloperRunSwitchesTheScenesMenuOnAndTheConsoleDrivesIt)
{
    DebugMenuActivator::SetKeepMenu(true);
    DebugMenu* menu = GameDebugMenuData::ActivateSceneMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->GetGameObject()->GetActiveSelf());
    EXPECT_EQ(Menus().size(), 1U) << "the scene's own menu, not one made in code";
    std::string printed;
    DevConsole console{[&](const std::string& line) { printed += line + "\n"; }};
    console.Attach(menu);
    console.Execute("Currency");
    EXPECT_NE(printed.find("Add Premium"), std::string::npos) << printed;
}
} // namespace
