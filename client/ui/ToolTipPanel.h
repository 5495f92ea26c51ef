#pragma once

// ToolTipPanel: the shared tooltip bubble: a localized title (optional) and description, sized to a
// column grid of the screen, placed above or below its focus rectangle with a pointer towards it and
// kept inside the screen band's side margins.
//
//   panel->Initialize("MYTHIC_MANAGER_INFO", infoButtonRect);   // fill, size, place, play m_InAnim
//   panel->Close();                                             // m_OutAnim, then GameEvents::HideToolTip
//
// Sizing (canvas units): texts keep their preferred width up to W = m_BarWidth x m_PanelBarCount +
// m_BarSpacing x (m_PanelBarCount - 1) - 2 m_InnerBuffer (428 with the defaults); a wider text wraps
// at exactly W. The frame is the wider text's width and the texts' summed height (a hidden title does
// not count), plus m_InnerBuffer on every side.
// Placement: the band is 2 m_Border + m_BarCount columns wide (828 with the defaults), centred on the
// root canvas. The frame starts on the focus; a frame past a band edge is pushed back until it lies
// m_Border + m_SideClampBuffer inside it, and the pointer moves the other way by the same amount (at
// most the band's half width less m_PointerBuffer), so it still points at the focus. A focus above
// the canvas centre gets the bubble below it with the top pointer, otherwise above it with the bottom
// pointer, m_PointerBuffer away. Every offset is taken into the frame's own units whatever the canvas
// scale (the bubble is placed the same on screens of any density).

#include "core/AnimationKey.h"

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

#include <string>

namespace Engine::UI
{
class ContentSizeFitter;
class RectTransform;
class Text;
} // namespace Engine::UI
class UIAnimator;

class ToolTipPanel final : public Engine::Behaviour
{
public:
    void Initialize(const std::string& toolTipID, Engine::UI::RectTransform* focus);
    void SetPanelBounds();
    void PlacePanel(Engine::UI::RectTransform* focus);
    // Plays m_OutAnim, then raises GameEvents::HideToolTip (at once without that state).
    void Close();

    // The widest a text may be before it wraps.
    float MaxTextWidth() const;
    // Half the band's width, in canvas units.
    float HalfBand() const;

    // Registers the component type "ToolTipPanel" and its fields, and Close as an event method.
    static void RegisterType();

    Engine::WeakRef<Engine::UI::RectTransform> m_PanelContainer;
    Engine::WeakRef<UIAnimator> m_Animator;
    AnimationKey m_InAnim;
    AnimationKey m_OutAnim;
    Engine::WeakRef<Engine::UI::Text> m_TitleText;
    Engine::WeakRef<Engine::UI::RectTransform> m_TitleRT;
    Engine::WeakRef<Engine::UI::ContentSizeFitter> m_TitleCSF;
    Engine::WeakRef<Engine::UI::Text> m_DescText;
    Engine::WeakRef<Engine::UI::RectTransform> m_DescRT;
    Engine::WeakRef<Engine::UI::ContentSizeFitter> m_DescCSF;
    Engine::WeakRef<Engine::UI::RectTransform> m_TopPointer;
    Engine::WeakRef<Engine::UI::RectTransform> m_BottomPointer;
    float m_InnerBuffer = 24.0f;
    float m_PointerBuffer = 16.0f;
    int m_PanelBarCount = 5;
    int m_BarCount = 8;
    float m_BarWidth = 76.0f;
    float m_BarSpacing = 24.0f;
    float m_Border = 26.0f;
    float m_SideClampBuffer = 24.0f;

private:
    bool TitleShown() const;
};
