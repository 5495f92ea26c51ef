#pragma once

// ScrollItemClamp: a two-page pager for a horizontal scroll view whose content is two views wide.
// Once the finger is lifted between the pages it snaps to the nearer one (the first page at exactly
// halfway) and shows the matching tab marker; at or beyond either end it does nothing and the markers
// keep their last state.
//
// When it starts the content's width becomes twice the scroll view's own width. Each frame, with C
// the content width and x its position: nothing while pressed or when x >= 0 or x <= -C/2; otherwise
// the velocity is zeroed and the content moves at m_SnapSpeed (game time) toward -C/2 when x < -C/4,
// else toward 0; then m_Tab1 shows when x > -C/4 and m_Tab2 when x < -C/4.

#include "ui/ButtonBase.h"

#include "Engine/Vector2.h"
#include "Engine/WeakRef.h"

namespace Engine::UI
{
class ScrollRect;
}

class ScrollItemClamp final : public ButtonBase
{
public:
    Engine::Vector2 DestinationPosition() const { return m_DestinationPosition; }

    // Registers the component type "ScrollItemClamp" and its fields for scene and prefab files.
    static void RegisterType();

    Engine::WeakRef<Engine::UI::ScrollRect> m_ScrollRect;
    float m_SnapSpeed = 0.0f;
    Engine::WeakRef<Engine::GameObject> m_Tab1;
    Engine::WeakRef<Engine::GameObject> m_Tab2;

protected:
    void Start() override;
    void Update() override;

private:
    Engine::Vector2 m_DestinationPosition;
};
