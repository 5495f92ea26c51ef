/*
 * Fills the shared tooltip bubble from localization entries, sizes its frame to the texts and
 * places it beside a focus rectangle. Initialize depends on the order of its steps: the texts are
 * set first, SetPanelBounds measures them, and PlacePanel needs the frame size that results. Sizes
 * are in canvas units, while the sideways clamp works in world units and is converted back at the
 * end. Close raises HideToolTip, which ToolTipManager answers by deactivating the panel.
 */
#include "ui/ToolTipPanel.h"

#include "core/EventManager.h"
#include "core/GameEvents/UIEvents.h"
#include "ui/LocalizationManager.h"
#include "ui/UIAnimator.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/Transform.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/ContentSizeFitter.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIEvent.h"

#include <algorithm>
#include <cmath>

namespace
{
using Engine::UI::ContentSizeFitter;
using Engine::UI::RectTransform;

void Fit(ContentSizeFitter* fitter)
{
    if (fitter != nullptr)
    {
        // Width goes before height, since the height of wrapped text depends on its width.
        fitter->SetLayoutHorizontal();
        fitter->SetLayoutVertical();
    }
}

// A missing rectangle measures 0, here and in HeightOf, so a hidden title drops out of both the
// width comparison and the height sum.
float WidthOf(const RectTransform* rect)
{
    return rect != nullptr ? rect->GetWidth() : 0.0f;
}

float HeightOf(const RectTransform* rect)
{
    return rect != nullptr ? rect->GetHeight() : 0.0f;
}

// The world scale along x of a transform, or 1 when it has none to divide by.
float WorldScaleX(const Engine::Transform* transform)
{
    const float scale = transform != nullptr ? transform->GetLossyScale().x : 1.0f;
    // Catches zero, infinity and NaN, which would spoil the divisions in PlacePanel.
    return scale != 0.0f && std::isfinite(scale) ? scale : 1.0f;
}
} // namespace

float ToolTipPanel::MaxTextWidth() const
{
    // n columns have n - 1 gaps: 5 x 76 + 4 x 24 = 476 is the widest frame, and 24 off each side
    // leaves 428.
    return m_BarWidth * static_cast<float>(m_PanelBarCount) +
           m_BarSpacing * static_cast<float>(m_PanelBarCount - 1) - 2.0f * m_InnerBuffer;
}

float ToolTipPanel::HalfBand() const
{
    // With the defaults, (2 x 26 + 8 x 76 + 7 x 24) / 2 = 414.
    return (2.0f * m_Border + m_BarWidth * static_cast<float>(m_BarCount) +
            m_BarSpacing * static_cast<float>(m_BarCount - 1)) /
           2.0f;
}

bool ToolTipPanel::TitleShown() const
{
    const RectTransform* title = m_TitleRT.Get();
    // Initialize sets this flag through m_TitleText, so m_TitleRT has to sit on the same object
    // for the measuring to follow it.
    return title != nullptr && title->GetGameObject()->GetActiveSelf();
}

void ToolTipPanel::Initialize(const std::string& toolTipID, RectTransform* focus)
{
    const std::string titleID = toolTipID + "_TOOLTIP_TITLE";
    const bool hasTitle = LocalizationManager::Contains(titleID);
    if (Engine::UI::Text* title = m_TitleText.Get())
    {
        // Switched both ways because the bubble is reused: an ID without a title entry must hide
        // the title of the one before.
        title->GetGameObject()->SetActive(hasTitle);
        if (hasTitle)
        {
            title->SetText(LocalizationManager::Get(titleID));
        }
    }
    if (Engine::UI::Text* description = m_DescText.Get())
    {
        description->SetText(LocalizationManager::Get(toolTipID + "_TOOLTIP"));
    }
    SetPanelBounds();
    PlacePanel(focus);
    if (UIAnimator* animator = m_Animator.Get())
    {
        animator->PlayAnim(m_InAnim);
    }
}

void ToolTipPanel::SetPanelBounds()
{
    ContentSizeFitter* titleFitter = m_TitleCSF.Get();
    ContentSizeFitter* descFitter = m_DescCSF.Get();
    for (ContentSizeFitter* fitter : {titleFitter, descFitter})
    {
        if (fitter != nullptr)
        {
            // An earlier long tooltip may have left a fitter Unconstrained at the maximum width;
            // without this reset a short text would keep that width.
            fitter->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
        }
    }
    Fit(titleFitter);
    Fit(descFitter);

    RectTransform* title = TitleShown() ? m_TitleRT.Get() : nullptr;
    RectTransform* description = m_DescRT.Get();
    const float maxWidth = MaxTextWidth();
    const auto wider = [&] { return WidthOf(title) > WidthOf(description) ? title : description; };
    const auto measure = [&](float& width, float& height)
    {
        width = WidthOf(wider());
        height = HeightOf(title) + HeightOf(description);
    };
    float width = 0.0f;
    float height = 0.0f;
    measure(width, height);
    if (width > maxWidth)
    {
        // Too wide: wrap each text that is wider at exactly the maximum.
        for (auto [rect, fitter] : {std::pair{title, titleFitter}, std::pair{description, descFitter}})
        {
            // Tested per text: with a title of 300 and a description of 600, the title keeps 300
            // and only the description is cut to 428.
            if (rect == nullptr || WidthOf(rect) <= maxWidth)
            {
                continue;
            }
            if (fitter != nullptr)
            {
                // Stops the fitter from putting the preferred width back over the one set next.
                fitter->SetHorizontalFit(ContentSizeFitter::FitMode::Unconstrained);
            }
            rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, maxWidth);
            if (fitter != nullptr)
            {
                // Only the height is refitted: the width is now fixed, and the narrower text may
                // need more lines.
                fitter->SetLayoutVertical();
            }
        }
        // Wrapping changed both numbers, so the first measurement no longer holds.
        measure(width, height);
    }
    if (RectTransform* frame = m_PanelContainer.Get())
    {
        frame->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, width + 2.0f * m_InnerBuffer);
        frame->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, height + 2.0f * m_InnerBuffer);
    }
}

void ToolTipPanel::PlacePanel(RectTransform* focus)
{
    RectTransform* frame = m_PanelContainer.Get();
    const Engine::UI::Canvas* canvas = Engine::UI::Canvas::FindCanvas(GetGameObject());
    const Engine::UI::Canvas* root = canvas != nullptr ? canvas->GetRootCanvas() : nullptr;
    if (frame == nullptr || focus == nullptr || root == nullptr)
    {
        return;
    }
    const Engine::Transform* rootTransform = root->GetTransform();
    const float s = WorldScaleX(rootTransform);
    const Engine::Vector3 origin = rootTransform->GetPosition();

    const float half = HalfBand();
    const float bandLeft = origin.x - half * s;
    const float bandRight = origin.x + half * s;

    const Engine::Vector3 focusPosition = focus->GetPosition();
    // Puts the frame on the focus first, so the anchored position read at the end is that of the
    // focus in the parent's units and the offsets can simply be added to it.
    frame->SetPosition(focusPosition);
    const float frameX = frame->GetPosition().x;
    // Takes the frame's position as its middle.
    const float halfFrame = s * frame->GetWidth() / 2.0f;
    const float frameLeft = frameX - halfFrame;
    const float frameRight = frameX + halfFrame;
    const float margin = s * m_Border + s * m_SideClampBuffer;

    // World units.
    float dx = 0.0f;
    if (frameLeft < bandLeft)
    {
        // At scale 1 with the origin at 0, a frame 476 wide on a focus at x = -300 has its left
        // edge at -538, past -414. With a margin of 50, dx = -414 - (-538 - 50) = 174, which moves
        // that edge to -364. A frame that stays inside the band is not moved, even when it is
        // nearer the edge than the margin.
        dx = bandLeft - (frameLeft - margin);
    }
    else if (frameRight > bandRight)
    {
        // Gives a negative dx. The left edge is tested first, so a frame past both edges is lined
        // up on the left.
        dx = bandRight - (frameRight + margin);
    }
    // Local units.
    float dy = focus->GetHeight() / 2.0f + frame->GetHeight() / 2.0f + m_PointerBuffer;
    // With the defaults the pointer may move 414 - 16 = 398 canvas units either way. std::clamp
    // needs a lower bound no greater than the upper, so HalfBand must not fall below
    // m_PointerBuffer.
    const float reach = s * (half - m_PointerBuffer);
    const float pointer = std::clamp(dx, -reach, reach);

    // World offsets into the units of the frame's parent (its anchored position) and of the frame
    // itself (the pointers' anchored positions).
    const Engine::Transform* parent = frame->GetTransform()->GetParent();
    // The two divisors differ when the frame has a scale of its own. At a parent scale of 0.5, a
    // dx of 87 world units becomes 174 local ones.
    const float dxLocal = dx / WorldScaleX(parent);
    const float pointerLocal = pointer / WorldScaleX(frame->GetTransform());

    RectTransform* top = m_TopPointer.Get();
    RectTransform* bottom = m_BottomPointer.Get();
    // A focus exactly level with the canvas origin gets the bubble above it.
    const bool below = focusPosition.y > origin.y;
    if (below)
    {
        dy = -dy;
    }
    if (RectTransform* shown = below ? top : bottom)
    {
        shown->GetGameObject()->SetActive(true);
        // Negated because the pointer moves with the frame: after a shift of 174 it must sit at
        // -174 to stay over the focus.
        shown->SetAnchoredPosition({-pointerLocal, below ? -4.0f : -17.0f});
    }
    if (RectTransform* hidden = below ? bottom : top)
    {
        // The previous placement may have used the other side and left this pointer on.
        hidden->GetGameObject()->SetActive(false);
    }
    frame->SetAnchoredPosition(frame->GetAnchoredPosition() + Engine::Vector2{dxLocal, dy});
}

void ToolTipPanel::Close()
{
    // Captures nothing, so it does not need the panel when the animation ends and runs it.
    const auto hide = [] { EventManager::Raise(GameEvents::HideToolTip()); };
    UIAnimator* animator = m_Animator.Get();
    // Exactly one path raises the event: the animation's callback if PlayAnim accepts the state,
    // otherwise the direct call below.
    if (animator == nullptr || !animator->PlayAnim(m_OutAnim, hide))
    {
        hide();
    }
}

void ToolTipPanel::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<ToolTipPanel>("ToolTipPanel")
        .Field("m_PanelContainer", &ToolTipPanel::m_PanelContainer)
        .Field("m_Animator", &ToolTipPanel::m_Animator)
        .Field("m_InAnim", &ToolTipPanel::m_InAnim)
        .Field("m_OutAnim", &ToolTipPanel::m_OutAnim)
        .Field("m_TitleText", &ToolTipPanel::m_TitleText)
        .Field("m_TitleRT", &ToolTipPanel::m_TitleRT)
        .Field("m_TitleCSF", &ToolTipPanel::m_TitleCSF)
        .Field("m_DescText", &ToolTipPanel::m_DescText)
        .Field("m_DescRT", &ToolTipPanel::m_DescRT)
        .Field("m_DescCSF", &ToolTipPanel::m_DescCSF)
        .Field("m_TopPointer", &ToolTipPanel::m_TopPointer)
        .Field("m_BottomPointer", &ToolTipPanel::m_BottomPointer)
        .Field("m_InnerBuffer", &ToolTipPanel::m_InnerBuffer)
        .Field("m_PointerBuffer", &ToolTipPanel::m_PointerBuffer)
        .Field("m_PanelBarCount", &ToolTipPanel::m_PanelBarCount)
        .Field("m_BarCount", &ToolTipPanel::m_BarCount)
        .Field("m_BarWidth", &ToolTipPanel::m_BarWidth)
        .Field("m_BarSpacing", &ToolTipPanel::m_BarSpacing)
        .Field("m_Border", &ToolTipPanel::m_Border)
        .Field("m_SideClampBuffer", &ToolTipPanel::m_SideClampBuffer);
    Engine::UI::EventMethodRegistry::Register<ToolTipPanel>("Close", &ToolTipPanel::Close);
}
