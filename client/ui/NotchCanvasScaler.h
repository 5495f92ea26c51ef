#pragma once

// NotchCanvasScaler: enlarges a canvas scaler's reference resolution by the unsafe strip of its notch
// definition's edge, so the canvas keeps its whole authored area inside the safe part of the screen.
// When enabled: a = screen width / m_CanvasSize.x while the scaler matches width (match below 0.5),
// else screen height / m_CanvasSize.y; the reference resolution grows by Dimensions x a (a device
// without a strip adds nothing). Disabling takes the addition back, so re-enabling never adds the
// strip twice. A canvas size of 0 on the axis used is reported and changes nothing.

#include "Engine/Behaviour.h"
#include "Engine/Vector2.h"
#include "Engine/WeakRef.h"

namespace Engine::UI
{
class CanvasScaler;
}
class NotchDefinition;

class NotchCanvasScaler final : public Engine::Behaviour
{
public:
    // Registers the component type "NotchCanvasScaler" and its fields for scene and prefab files.
    static void RegisterType();

    Engine::WeakRef<NotchDefinition> m_NotchDefinition;
    Engine::WeakRef<Engine::UI::CanvasScaler> m_CanvasScaler;
    // The canvas size in canvas units (scene data).
    Engine::Vector2 m_CanvasSize;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Undo();

    bool m_Applied = false;
    Engine::Vector2 m_Added;
};
