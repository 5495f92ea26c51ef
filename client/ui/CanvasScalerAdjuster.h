#pragma once

// CanvasScalerAdjuster: chooses how the canvas scaler on its object weighs screen width against
// height from the aspect ratio, when it becomes enabled: match = max(2 - H / W, 0) (a 9:19.5 phone
// 0, width decides; 9:16 about 0.22; 3:4 about 0.67; square 1; landscape above 1, which the scaler
// clamps). Disabled, the match goes back to 0. Either way every canvas is brought up to date at once.

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

namespace Engine::UI
{
class CanvasScaler;
}

class CanvasScalerAdjuster final : public Engine::Behaviour
{
public:
    // Registers the component type "CanvasScalerAdjuster" for scene and prefab files.
    static void RegisterType();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::WeakRef<Engine::UI::CanvasScaler> m_CanvasScaler;
};
