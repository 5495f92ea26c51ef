/*
 * Counts holders and applies the on or off look to two object lists and an optional animator bool.
 * Each ToggleOn applies the look again, while ToggleOff does so only once no holder is left.
 */
#include "ui/ActiveToggler.h"

#include "Engine/Animation/Animator.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"

void ActiveToggler::Awake()
{
    // Takes the count from 0 to -1, which applies the off look and resets the count to 0.
    ToggleOff();
}

void ActiveToggler::ToggleOn()
{
    Show(true);
    ++m_OnCounter;
}

void ActiveToggler::ToggleOff()
{
    --m_OnCounter;
    if (m_OnCounter > 0)
        return;
    Show(false);
    // Unmatched calls end at 0, so the next ToggleOn still counts as the first.
    m_OnCounter = 0;
}

void ActiveToggler::Show(bool on)
{
    for (const auto& object : m_OnObjects)
        if (Engine::GameObject* go = object.Get())
            go->SetActive(on);
    for (const auto& object : m_OffObjects)
        if (Engine::GameObject* go = object.Get())
            go->SetActive(!on);
    if (Engine::Animator* animator = m_Animator.Get(); animator != nullptr && !m_AnimationTrigger.empty())
        animator->SetBool(m_AnimationTrigger, on);
}

void ActiveToggler::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<ActiveToggler>("ActiveToggler")
        .Field("m_OnObjects", &ActiveToggler::m_OnObjects)
        .Field("m_OffObjects", &ActiveToggler::m_OffObjects)
        .Field("m_Animator", &ActiveToggler::m_Animator)
        .Field("m_AnimationTrigger", &ActiveToggler::m_AnimationTrigger);
}
