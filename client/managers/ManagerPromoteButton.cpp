/*
 * Counts a timer down each frame while the button is interactive, and on expiry draws a new delay
 * and plays the sheen.
 */
#include "managers/ManagerPromoteButton.h"

#include "ui/AnimatedButton.h"
#include "ui/UIAnimator.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Random.h"
#include "Engine/Time.h"

void ManagerPromoteButton::Awake()
{
    DrawTimer();
}

void ManagerPromoteButton::DrawTimer()
{
    // With a range of (3, 2) and a random value of 0.5 the delay is 3 + 2 * 0.5 = 4 seconds.
    m_SheenTimer = m_SheenTimerRange.x + m_SheenTimerRange.y * Engine::Random::Value();
}

void ManagerPromoteButton::Update()
{
    UIAnimator* sheen = m_SheenEffect.Get();
    AnimatedButton* button = m_Button.Get();
    // The timer stands still while the button is not interactive.
    if (sheen == nullptr || button == nullptr || !button->Interactive())
        return;
    m_SheenTimer -= Engine::Time::GetDeltaTime();
    if (m_SheenTimer > 0.0f)
        return;
    DrawTimer();
    sheen->PlayAnim(SHEEN);
}

void ManagerPromoteButton::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<ManagerPromoteButton>("ManagerPromoteButton")
        .Field("m_SheenEffect", &ManagerPromoteButton::m_SheenEffect)
        .Field("m_Button", &ManagerPromoteButton::m_Button)
        .Field("m_SheenTimerRange", &ManagerPromoteButton::m_SheenTimerRange);
}
