#pragma once

// TutorialArrow: the pointing arrow of the tutorial popup. It is placed on a UI element (its centre
// plus an offset) or at a screen point (a station's), shown, and its animator fires the direction's
// trigger ("Up", "NorthEast", ...).
//
//   arrow->SetHighlight(RectTransform::Of(button), {0, 80}, AnimationKey("Up"));
//   arrow->Hide();

#include "core/AnimationKey.h"

#include "Engine/Behaviour.h"
#include "Engine/Vector2.h"
#include "Engine/WeakRef.h"

namespace Engine
{
class Animator;
class GameObject;
} // namespace Engine
namespace Engine::UI
{
class RectTransform;
}

class TutorialArrow : public Engine::Behaviour
{
public:
    static const AnimationKey NORTH_EAST;

    void Show(bool show);
    void Hide() { Show(false); }
    bool Shown() const;
    // At the screen point, in the arrow parent's local coordinates.
    void SetHighlight(Engine::Vector2 screenPosition, AnimationKey arrow);
    // On the rectangle's centre, moved by the offset.
    void SetHighlight(const Engine::UI::RectTransform* rectTransform, Engine::Vector2 arrowOffset,
                      AnimationKey arrow);
    // The direction last set.
    AnimationKey Direction() const { return m_Direction; }

    void SetParts(Engine::Animator* animator, Engine::GameObject* arrow);
    static void RegisterType();

private:
    void SetDirection(AnimationKey arrow);
    Engine::UI::RectTransform* ArrowRect() const;

    Engine::WeakRef<Engine::Animator> m_Animator;
    Engine::WeakRef<Engine::GameObject> m_Arrow;
    AnimationKey m_Direction = AnimationKey::Empty;
};
