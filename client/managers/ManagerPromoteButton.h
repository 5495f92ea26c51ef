#pragma once

// ManagerPromoteButton: the promote button's shine. While the button takes taps, the "Sheen" animation
// plays every x + y * [0, 1] seconds (m_SheenTimerRange), drawn again after each play.

#include "core/AnimationKey.h"

#include "Engine/Behaviour.h"
#include "Engine/Vector2.h"
#include "Engine/WeakRef.h"

class AnimatedButton;
class UIAnimator;

class ManagerPromoteButton final : public Engine::Behaviour
{
public:
    static inline const AnimationKey SHEEN{"Sheen"};

    float SheenTimer() const { return m_SheenTimer; }

    // Registers the component type "ManagerPromoteButton" and its fields.
    static void RegisterType();

    Engine::WeakRef<UIAnimator> m_SheenEffect;
    Engine::WeakRef<AnimatedButton> m_Button;
    Engine::Vector2 m_SheenTimerRange;

protected:
    void Awake() override;
    void Update() override;

private:
    void DrawTimer();

    float m_SheenTimer = 0.0f;
};
