#pragma once

// Expandable: a panel that grows to reveal its content and shrinks back along curves. Its owner
// writes Open (from a toggle), calls SetOpen when it initialises and UpdateExpandable every frame,
// laying its list out again while that returns true.
//
//   expandable->SetOpen(false);                            // at once
//   expandable->Open(toggle->On());                        // starts the open or close curve
//   if (expandable->UpdateExpandable()) list->Reposition();
//
// Height = m_TopBuffer + (content height + m_ContentBuffer) x fraction; the curves give the fraction
// over normalized time 0 to 1, while their duration is the time of their last key. A write of the
// other state while a transition runs is kept and started when that transition ends, so a quick
// double tap leaves the panel in the state its toggle shows. A curve of length 0 (or none) applies
// its end at once. Steps use game time, or real time with m_UnscaledTime.

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

#include <optional>

namespace Engine::UI
{
class RectTransform;
}
class AnimationCurveObject;

class Expandable final : public Engine::Behaviour
{
public:
    bool Open() const { return m_Open; }
    void Open(bool open);
    // Sets the state and finishes the transition at once at its end height.
    void SetOpen(bool open);
    // One frame step; false when no transition runs (the step that ends one still answers true).
    bool UpdateExpandable();
    void SetHeight(float fraction);
    // Whether a transition runs.
    bool IsMoving() const { return m_OpenTimer > 0.0f; }

    // Registers the component type "Expandable" and its fields for scene and prefab files.
    static void RegisterType();

    bool m_Open = false;
    Engine::WeakRef<Engine::UI::RectTransform> m_Content;
    Engine::WeakRef<AnimationCurveObject> m_OpenCurve;
    Engine::WeakRef<AnimationCurveObject> m_CloseCurve;
    bool m_UnscaledTime = false;
    float m_TopBuffer = 0.0f;
    float m_ContentBuffer = 0.0f;

private:
    void Begin(bool open);
    float Fraction(float normalizedTime) const;

    Engine::WeakRef<AnimationCurveObject> m_CurrentCurve;
    bool m_HasCurrent = false;
    float m_OpenTime = 0.0f;
    float m_OpenTimer = 0.0f;
    std::optional<bool> m_Pending;
};
