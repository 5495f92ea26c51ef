// Tooltips: an info button raises the tooltip event, the scene's manager shows the bubble and the
// blocker behind it; the bubble is sized to the column grid (a long text wraps at the grid's width)
// and placed above or below its focus with the pointer towards it, pushed back inside the screen
// band whatever the canvas scale; closing plays the out animation before everything hides.

#include "WidgetTest.h"

#include "core/EventManager.h"
#include "core/GameEvents/UIEvents.h"
#include "ui/AnimatedButton.h"
#include "ui/ToolTipButton.h"
#include "ui/ToolTipManager.h"
#include "ui/ToolTipPanel.h"
#include "ui/UIRegister.h"
#include "ui/UIRegistry.h"

#include "Engine/GameObject.h"
#include "Engine/Screen.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/ContentSizeFitter.h"
#include "Engine/UI/PointerInput.h"
#include "Engine/UI/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace WidgetTests
{
namespace
{
using Engine::Vector2;
using Engine::UI::ContentSizeFitter;
using Engine::UI::RectTransform;
using Engine::UI::Text;

const std::string kLongText =
    "Managers of this rarity double the earnings of every station they run and never tire of it";

class ToolTipTest : public WidgetTest
{
protected:
    // The bubble (inactive, as the scene holds it), its blocker and the manager, on a root canvas of
    // that scale over a screen wide enough for the band at that scale.
    void MakeToolTips(float scale)
    {
        m_Scale = scale;
        Engine::Screen::SetResolution(static_cast<int>(1080 * (scale > 1.0f ? 2.0f : 1.0f)), 1920);
        SetCanvasScale(scale);
        Engine::UI::Canvas::ForceUpdateCanvases();

        m_Blocker = Rect("Blocker", Root(), {100, 100})->GetGameObject();
        m_Blocker->SetActive(false);
        RectTransform* panelRect = Rect("ToolTipPanel", Root(), {0, 0});
        m_Panel = panelRect->GetGameObject()->AddComponent<ToolTipPanel>();
        m_Frame = Rect("Frame", panelRect, {10, 10});
        m_Title = MakeLine("Title");
        m_Desc = MakeLine("Desc");
        m_Top = Rect("TopPointer", m_Frame, {20, 10});
        m_Bottom = Rect("BottomPointer", m_Frame, {20, 10});
        m_Panel->m_PanelContainer = m_Frame;
        m_Panel->m_TitleText = m_Title;
        m_Panel->m_TitleRT = m_Title->GetRectTransform();
        m_Panel->m_TitleCSF = m_Title->GetGameObject()->GetComponent<ContentSizeFitter>();
        m_Panel->m_DescText = m_Desc;
        m_Panel->m_DescRT = m_Desc->GetRectTransform();
        m_Panel->m_DescCSF = m_Desc->GetGameObject()->GetComponent<ContentSizeFitter>();
        m_Panel->m_TopPointer = m_Top;
        m_Panel->m_BottomPointer = m_Bottom;
        m_Panel->m_Animator = Animator(panelRect->GetGameObject(), {"In", "Out"}, 0.2f);
        m_Panel->m_InAnim = AnimationKey("In");
        m_Panel->m_OutAnim = AnimationKey("Out");
        panelRect->GetGameObject()->SetActive(false);

        auto* manager = Engine::GameObject::Create("ToolTips")->AddComponent<ToolTipManager>();
        manager->m_ToolTipPanel = m_Panel;
        manager->m_ToolTipTouchBlocker = m_Blocker;
        Frames(1);
    }

    Text* MakeLine(const std::string& name)
    {
        RectTransform* rect = Rect(name, m_Frame, {0, 0});
        auto* text = rect->GetGameObject()->AddComponent<Text>();
        text->SetFontSize(30);
        auto* fitter = rect->GetGameObject()->AddComponent<ContentSizeFitter>();
        fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
        return text;
    }

    // A focus rectangle 80 x 80 at that place in canvas units from the canvas centre.
    RectTransform* Focus(Vector2 position)
    {
        RectTransform* focus = Rect("Info", Root(), {80, 80}, position);
        Engine::UI::Canvas::ForceUpdateCanvases();
        return focus;
    }

    // Shows the bubble for the focus with this description, as the manager does.
    void Show(RectTransform* focus, const std::string& description)
    {
        m_Panel->GetGameObject()->SetActive(true);
        m_Title->GetGameObject()->SetActive(false);
        m_Desc->SetText(description);
        m_Panel->SetPanelBounds();
        m_Panel->PlacePanel(focus);
    }

    float CanvasHalfWidth() const { return Root()->GetWidth() / 2.0f; }

    float m_Scale = 1.0f;
    Engine::GameObject* m_Blocker = nullptr;
    ToolTipPanel* m_Panel = nullptr;
    RectTransform* m_Frame = nullptr;
    Text* m_Title = nullptr;
    Text* m_Desc = nullptr;
    RectTransform* m_Top = nullptr;
    RectTransform* m_Bottom = nullptr;
};

TEST_F(ToolTipTest, AnInfoButtonOpensTheBubbleAndClosingPlaysItsOutAnimationFirst)
{
    MakeToolTips(1.0f);
    RectTransform* focus = Focus({0, 300});
    Tappable(focus);
    auto* info = focus->GetGameObject()->AddComponent<ToolTipButton>();
    info->m_RectTransform = focus;
    auto* button = focus->GetGameObject()->AddComponent<AnimatedButton>();
    button->AddListener([info] { info->OnClick(); }); // the scene's binding
    info->Initialize("reward_7", "NO_SUCH_TIP");
    Frames(1);

    Engine::UI::PointerInput::Tap(ScreenPoint(focus));
    Frames(1);
    EXPECT_TRUE(m_Panel->GetGameObject()->GetActiveSelf());
    EXPECT_TRUE(m_Blocker->GetActiveSelf());
    EXPECT_FALSE(m_Title->GetGameObject()->GetActiveSelf()) << "no title entry: the description alone";
    EXPECT_EQ(m_Desc->GetText(), "NO_SUCH_TIP_TOOLTIP") << "a missing entry reads as its id";
    EXPECT_EQ(State(m_Panel->m_Animator.Get()), "In");

    m_Panel->Close();
    EXPECT_TRUE(m_Panel->GetGameObject()->GetActiveSelf()) << "the out animation plays first";
    Seconds(0.3f);
    EXPECT_FALSE(m_Panel->GetGameObject()->GetActiveSelf());
    EXPECT_FALSE(m_Blocker->GetActiveSelf());

    // Raised directly, the hide event hides at once.
    EventManager::Raise(GameEvents::ShowToolTip("NO_SUCH_TIP", focus->GetTransform()));
    ASSERT_TRUE(m_Panel->GetGameObject()->GetActiveSelf());
    EventManager::Raise(GameEvents::HideToolTip());
    EXPECT_FALSE(m_Panel->GetGameObject()->GetActiveSelf());
    EXPECT_FALSE(m_Blocker->GetActiveSelf());
}

TEST_F(ToolTipTest, AShortTextKeepsItsWidthAndALongOneWrapsAtTheGridWidth)
{
    MakeToolTips(1.0f);
    RectTransform* focus = Focus({0, 0});
    ASSERT_FLOAT_EQ(m_Panel->MaxTextWidth(), 428.0f);

    Show(focus, "Locked");
    const float shortWidth = m_Desc->GetPreferredWidth();
    ASSERT_LT(shortWidth, 428.0f);
    EXPECT_FLOAT_EQ(m_Desc->GetRectTransform()->GetWidth(), shortWidth);
    EXPECT_FLOAT_EQ(m_Frame->GetWidth(), shortWidth + 48.0f);
    EXPECT_FLOAT_EQ(m_Frame->GetHeight(), m_Desc->GetRectTransform()->GetHeight() + 48.0f)
        << "a hidden title takes no height";

    Show(focus, kLongText);
    const float oneLine = m_Desc->GetPreferredValues(0).y;
    EXPECT_FLOAT_EQ(m_Desc->GetRectTransform()->GetWidth(), 428.0f);
    EXPECT_FLOAT_EQ(m_Frame->GetWidth(), 476.0f);
    EXPECT_GT(m_Desc->GetRectTransform()->GetHeight(), oneLine) << "wrapped onto more lines";

    // A shown title counts: the frame is the wider line and both heights.
    m_Title->GetGameObject()->SetActive(true);
    m_Title->SetText("Mythic");
    m_Desc->SetText("Locked");
    m_Panel->SetPanelBounds();
    const float widest = std::max(m_Title->GetPreferredWidth(), m_Desc->GetPreferredWidth());
    EXPECT_FLOAT_EQ(m_Frame->GetWidth(), widest + 48.0f);
    EXPECT_FLOAT_EQ(m_Frame->GetHeight(), m_Title->GetRectTransform()->GetHeight() +
                                              m_Desc->GetRectTransform()->GetHeight() + 48.0f);
}

class ToolTipPlacementTest : public ToolTipTest, public ::testing::WithParamInterface<float>
{
};

TEST_P(ToolTipPlacementTest, ABubbleNearTheEdgeIsPushedBackInsideTheBandAndItsPointerStillPointsAtTheFocus)
{
    const float scale = GetParam();
    MakeToolTips(scale);
    // A focus near the left edge of the canvas, in its upper half: the bubble opens below it.
    const float focusX = -CanvasHalfWidth() + 60.0f;
    RectTransform* focus = Focus({focusX, 300});
    Show(focus, kLongText);
    ASSERT_FLOAT_EQ(m_Frame->GetWidth(), 476.0f);

    // The frame's left edge lies 50 units (border and side buffer) inside the band's left edge,
    // which is 414 units left of the canvas centre: 364.
    const Vector2 at = m_Frame->GetAnchoredPosition();
    EXPECT_NEAR(at.x - 238.0f, -364.0f, 0.01f) << "canvas units at scale " << scale;
    const float dx = at.x - focusX;
    const float dy = 40.0f + m_Frame->GetHeight() / 2.0f + 16.0f;
    EXPECT_NEAR(at.y, 300.0f - dy, 0.01f);
    EXPECT_TRUE(m_Top->GetGameObject()->GetActiveSelf());
    EXPECT_FALSE(m_Bottom->GetGameObject()->GetActiveSelf());
    EXPECT_NEAR(m_Top->GetAnchoredPosition().x, -dx, 0.01f) << "the pointer moves back by the shift";
    EXPECT_FLOAT_EQ(m_Top->GetAnchoredPosition().y, -4.0f);

    // On screen the whole bubble is inside the screen.
    Engine::UI::Canvas::ForceUpdateCanvases();
    const float left = m_Frame->GetPosition().x - scale * 238.0f;
    const float right = m_Frame->GetPosition().x + scale * 238.0f;
    EXPECT_GE(left, 0.0f);
    EXPECT_LE(right, static_cast<float>(Engine::Screen::GetWidth()));
    EXPECT_NEAR(left, static_cast<float>(Engine::Screen::GetWidth()) / 2.0f - scale * 364.0f, 0.05f)
        << "pixels at scale " << scale;
}

TEST_P(ToolTipPlacementTest, AFocusAtTheRightEdgeOrTheVerticalCentreOpensAboveWithTheBottomPointer)
{
    const float scale = GetParam();
    MakeToolTips(scale);
    const float focusX = CanvasHalfWidth() - 60.0f;
    RectTransform* focus = Focus({focusX, 0});
    Show(focus, kLongText);

    const Vector2 at = m_Frame->GetAnchoredPosition();
    EXPECT_NEAR(at.x + 238.0f, 364.0f, 0.01f);
    EXPECT_NEAR(at.y, 40.0f + m_Frame->GetHeight() / 2.0f + 16.0f, 0.01f) << "exactly at the centre: above";
    EXPECT_TRUE(m_Bottom->GetGameObject()->GetActiveSelf());
    EXPECT_FALSE(m_Top->GetGameObject()->GetActiveSelf());
    const float dx = at.x - focusX;
    EXPECT_NEAR(m_Bottom->GetAnchoredPosition().x, -dx, 0.01f);
    EXPECT_FLOAT_EQ(m_Bottom->GetAnchoredPosition().y, -17.0f);

    // A focus in the middle of the band is not moved.
    RectTransform* middle = Focus({30, -200});
    Show(middle, "Locked");
    EXPECT_NEAR(m_Frame->GetAnchoredPosition().x, 30.0f, 0.01f);
    EXPECT_NEAR(m_Bottom->GetAnchoredPosition().x, 0.0f, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(CanvasScales, ToolTipPlacementTest, ::testing::Values(1.0f, 2.5f),
                         [](const ::testing::TestParamInfo<float>& scale)
                         { return scale.param == 1.0f ? std::string("Scale1") : std::string("Scale2_5"); });

TEST_F(ToolTipTest, AnInfoButtonsRegistryPathEndsWithItsLatestIdHoweverOftenItIsInitialised)
{
    MakeToolTips(1.0f);
    RectTransform* rect = Rect("Info", Root(), {80, 80});
    rect->GetGameObject()->SetActive(false); // set up as scene data, then woken
    auto* entry = rect->GetGameObject()->AddComponent<UIRegister>();
    entry->SetRegistry(Registry());
    entry->SetRegisterKeys({AnimationKey("Reward")});
    auto* button = rect->GetGameObject()->AddComponent<AnimatedButton>();
    UIAnimator* animator = Animator(rect->GetGameObject(), {"Enable", "Disable"});
    animator->SetUIRegister(entry);
    button->SetAnimator(animator);
    auto* info = rect->GetGameObject()->AddComponent<ToolTipButton>();
    info->m_Button = button;
    button->SetInteractive(false, true);
    rect->GetGameObject()->SetActive(true);
    Frames(1);

    for (int i = 1; i <= 5; ++i)
    {
        info->Initialize("tier_" + std::to_string(i), "REWARD_TIP");
    }
    const UIRegister::Path expected{AnimationKey("Reward"), AnimationKey("Reward"), AnimationKey("tier_5")};
    EXPECT_EQ(UIRegister::PathToString(entry->GetPath()), UIRegister::PathToString(expected));
    EXPECT_EQ(Registry()->GetRectTransform(expected), rect) << "registered under its latest path";
    EXPECT_TRUE(button->Interactive());
    EXPECT_TRUE(rect->GetGameObject()->GetActiveSelf());

    // Without a button only the id is stored.
    auto* bare = Rect("Bare", Root(), {80, 80})->GetGameObject()->AddComponent<ToolTipButton>();
    bare->Initialize("x", "BARE_TIP");
    EXPECT_EQ(bare->m_ToolTipID, "BARE_TIP");
    EXPECT_TRUE(bare->GetGameObject()->GetActiveSelf());
}
} // namespace
} // namespace WidgetTests
