// The developer menu framework on a content of the test's own: tabs and their headers, buttons drawn
// from their data (labels through their delegates, colours), a press redrawing its tab, the text pane
// staying in front, and the activator removing the menu unless a developer run keeps it.

#include "devtools/DebugMenu.h"
#include "devtools/DebugMenuActivator.h"
#include "devtools/DebugMenuButtonData.h"
#include "devtools/DebugMenuData.h"

#include "Engine/WeakRef.h"
#include "Engine/GameObject.h"
#include "Engine/Runtime.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// Menu content whose labels and headers are computed from Count, so a test can tell from the text
// shown whether something was drawn again or is stale.
class CounterMenuData final : public DebugMenuData
{
public:
    void BuildDebugMenu() override
    {
        ++Builds;
        // The menu is built anew each time it is switched on; without the clear, a second build
        // would leave four tabs instead of two.
        MenuLists.clear();
        // The reference is used only until the next emplace_back, which may move the lists when
        // the container grows.
        DebugMenuList& counter = MenuLists.emplace_back("Counter", [this] { return "count " + std::to_string(Count); });
        // The fixed label is empty and the delegate supplies the text, such as "Add (0)"; "Red"
        // below does the reverse, with an empty delegate and its fixed label shown.
        counter.AddButton(std::make_shared<DebugMenuButtonData>(
            "", [this] { ++Count; }, [this] { return "Add (" + std::to_string(Count) + ")"; }));
        counter.AddButton(std::make_shared<DebugMenuButtonData>("Red", [] {}, DebugMenuButtonData::LabelDelegate{},
                                                                Engine::Color(1, 0, 0, 1), Engine::Color(0, 0, 1, 1)));
        counter.AddButton(std::make_shared<DebugMenuButtonData>("Report", [this] { Menu->DisplayText("report", 60); }));
        MenuLists.emplace_back("Empty", [this] { return "empty at " + std::to_string(Count); });
    }
    int Count = 0;
    int Builds = 0;
    // Set by the fixture before the menu is switched on; the "Report" action reads it when
    // pressed.
    DebugMenu* Menu = nullptr;
};

class DebugMenuTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Runtime = std::make_unique<Engine::Runtime>(Engine::RuntimeOptions{});
        m_Runtime->Start();
        Engine::GameObject* go = Engine::GameObject::Create("DebugMenu");
        // Kept inactive while the components are added and linked, so that the single build
        // happens at the switch-on below, when both are in place.
        go->SetActive(false);
        m_Data = go->AddComponent<CounterMenuData>();
        m_Menu = go->AddComponent<DebugMenu>();
        m_Data->Menu = m_Menu;
        go->SetActive(true);
    }
    void TearDown() override
    {
        // The flag is static and outlives the runtime, and the activator test leaves it true;
        // without this it would carry over into later tests.
        DebugMenuActivator::SetKeepMenu(false);
        m_Runtime.reset();
    }
    std::vector<std::string> Labels() const
    {
        std::vector<std::string> labels;
        for (const DebugMenuButton& button : m_Menu->ButtonsShown())
            labels.push_back(button.m_Text.Text);
        return labels;
    }
    // Returns a copy. The index is not checked and must lie between 0 and the number of tabs less
    // one; a negative one would turn into a huge position in the cast.
    DebugMenuButton TabButton(int index) const { return m_Menu->TabButtons()[static_cast<std::size_t>(index)]; }

    std::unique_ptr<Engine::Runtime> m_Runtime;
    CounterMenuData* m_Data = nullptr;
    DebugMenu* m_Menu = nullptr;
};

TEST_F(DebugMenuTest, SwitchingThePanelOnBuildsTheTabsAndDrawsTheFirst)
{
    // The fixture's SetUp has already switched the menu on, so this test only looks at the result.
    EXPECT_EQ(m_Data->Builds, 1);
    ASSERT_EQ(m_Menu->TabButtons().size(), 2u);
    EXPECT_EQ(TabButton(0).m_Text.Text, "Counter");
    EXPECT_EQ(TabButton(1).MenuListIndex, 1);
    // A tab button is tied to its list by index and carries no button data of its own.
    EXPECT_EQ(TabButton(1).ButtonData, nullptr);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Add (0)", "Red", "Report"}));
    EXPECT_EQ(m_Menu->Title(), "count 0");
}

TEST_F(DebugMenuTest, APressRunsItsActionAndRedrawsItsTabWithTheNewLabelsAndHeader)
{
    // Taken by value, since the press redraws the list this button comes from.
    DebugMenuButton add = m_Menu->ButtonsShown()[0];
    add.OnClick();
    EXPECT_EQ(m_Data->Count, 1);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Add (1)", "Red", "Report"}));
    // Fetched from the redrawn list, which shows that the new button still carries the action: the
    // count goes from 1 to 2.
    m_Menu->ButtonsShown()[0].OnClick();
    EXPECT_EQ(Labels()[0], "Add (2)");
    EXPECT_EQ(m_Menu->Title(), "count 2");
}

TEST_F(DebugMenuTest, ATabWithoutButtonsShowsNoneAndItsTitleFollowsItsHeader)
{
    TabButton(1).OnClick();
    EXPECT_EQ(m_Menu->m_CurrentTabIndex, 1);
    EXPECT_TRUE(m_Menu->ButtonsShown().empty());
    EXPECT_EQ(m_Menu->Title(), "empty at 0");
    // Changed without a press, so the new title below can only come from the frame that follows.
    m_Data->Count = 7;
    m_Runtime->Tick(1.0f / 60.0f);
    EXPECT_EQ(m_Menu->Title(), "empty at 7");
}

TEST_F(DebugMenuTest, ColoursDefaultAndAGivenBackgroundIsDrawnAtHalfAlpha)
{
    const DebugMenuButton& plain = m_Menu->ButtonsShown()[0];
    EXPECT_EQ(plain.m_BackGroundImage, DebugMenuButtonData::DefaultColor);
    EXPECT_EQ(plain.m_Text.Color, DebugMenuButtonData::DefaultLabelColor);
    const DebugMenuButton& red = m_Menu->ButtonsShown()[1];
    // The background was given as (1, 0, 0, 1): its colour is kept and its alpha of 1 becomes 0.5.
    EXPECT_EQ(red.m_BackGroundImage, Engine::Color(1, 0, 0, 0.5f));
    EXPECT_EQ(red.m_Text.Color, Engine::Color(0, 0, 1, 1)); // a label colour is taken whole
}

TEST_F(DebugMenuTest, TheTextPaneStaysInFrontOfTabPressesUntilThePanelIsSwitchedOnAgain)
{
    DebugMenuButton report = m_Menu->ButtonsShown()[2];
    report.OnClick();
    ASSERT_TRUE(m_Menu->TextShown());
    EXPECT_EQ(m_Menu->TextData(), "report");
    EXPECT_EQ(m_Menu->TextFontSize(), 60);
    TabButton(1).OnClick();
    TabButton(0).OnClick();
    EXPECT_TRUE(m_Menu->TextShown());
    EXPECT_FALSE(m_Menu->ButtonListShown());
    EXPECT_EQ(Labels().size(), 3u); // the hidden list is still drawn

    // Switching off and on closes the pane, builds the content a second time and selects the first
    // tab.
    m_Menu->GetGameObject()->SetActive(false);
    m_Menu->GetGameObject()->SetActive(true);
    EXPECT_FALSE(m_Menu->TextShown());
    EXPECT_EQ(m_Data->Builds, 2);
    EXPECT_EQ(m_Menu->m_CurrentTabIndex, 0);
}

TEST_F(DebugMenuTest, TheActivatorRemovesTheMenuUnlessADeveloperRunKeepsIt)
{
    for (const bool keep : {false, true})
    {
        // Set before the activator is added, so that the choice is in place whenever the activator
        // reads it.
        DebugMenuActivator::SetKeepMenu(keep);
        Engine::GameObject* go = Engine::GameObject::Create("Menu");
        go->AddComponent<DebugMenuActivator>();
        // A removed menu's object is freed: only a weak reference may ask after it.
        const Engine::WeakRef<Engine::GameObject> menu(go);
        m_Runtime->Tick(1.0f / 60.0f);
        // The reference must be empty exactly when the menu was not to be kept, so one line checks
        // both runs.
        EXPECT_EQ(menu.Get() == nullptr, !keep) << "keep " << keep;
    }
}
} // namespace
