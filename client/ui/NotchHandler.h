#pragma once

// NotchHandler: moves and shrinks one UI rectangle out of the unsafe strip of its notch definition's
// edge, when it becomes enabled, and puts it back when it becomes disabled (so an enable and a
// disable leave it as authored).
//
// v = Dimensions x m_Weight x the canvas's scale factor - m_Offset. Per axis, a fixed-size axis
// (anchors equal) shifts by v, a stretched one by v x pivot and shrinks by |v|; the anchored position
// decreases by the shift. A full-screen panel with a centred pivot under a top notch keeps its bottom
// edge and lowers its top edge by the strip; a fixed-size element anchored at the top moves down by
// it. Nothing happens without a canvas above, a definition, or a strip at that edge.

#include "Engine/Behaviour.h"
#include "Engine/Vector2.h"
#include "Engine/WeakRef.h"

namespace Engine::UI
{
class Canvas;
}
class NotchDefinition;

class NotchHandler final : public Engine::Behaviour
{
public:
    // Registers the component type "NotchHandler" and its fields for scene and prefab files.
    static void RegisterType();

    Engine::WeakRef<NotchDefinition> m_NotchDefinition;
    float m_Weight = 1.0f;
    Engine::Vector2 m_Offset;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::WeakRef<Engine::UI::Canvas> m_Canvas;
    // What the last enable changed, undone by the next disable.
    bool m_Applied = false;
    Engine::Vector2 m_AppliedShift;
    Engine::Vector2 m_AppliedShrink;
};
