#include "ui/UIBounce.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Time.h"
#include "Engine/Transform.h"

#include <algorithm>

namespace
{
const Engine::Vector3 kOne{1.0F, 1.0F, 1.0F};
}

Engine::Transform* UIBounce::Target() const
{
    return m_Transform.Get();
}

void UIBounce::OnEnable()
{
    m_IntervalCount = 0.0F;
    m_StepTime = 0.0F;
    m_BounceState = BounceState::Pause;
    if (Target() == nullptr)
        m_Transform = GetTransform();
    if (Engine::Transform* target = Target())
        target->SetLocalScale(kOne);
}

void UIBounce::OnDisable()
{
    if (Engine::Transform* target = Target())
        target->SetLocalScale(kOne);
}

void UIBounce::Update()
{
    m_StepTime += std::min(Engine::Time::GetDeltaTime(), MAX_STEP_TIME);
    while (m_StepTime >= PHYSICS_STEP)
    {
        m_StepTime -= PHYSICS_STEP;
        Step(PHYSICS_STEP);
    }
}

void UIBounce::Step(float dt)
{
    if (m_IntervalCount < m_BounceIntervalSecs)
    {
        m_IntervalCount += dt;
        return;
    }
    Engine::Transform* target = Target();
    switch (m_BounceState)
    {
    case BounceState::Pause:
        m_BounceState = BounceState::ScaleDown;
        break;
    case BounceState::ScaleDown:
        if (target == nullptr)
            break;
        target->SetLocalScale(
            Engine::Vector3::Lerp(target->GetLocalScale(), m_TargetScale, dt * m_LerpSpeed));
        if ((target->GetLocalScale() - m_TargetScale).SqrMagnitude() < ARRIVED)
            m_BounceState = BounceState::ScaleUp;
        break;
    case BounceState::ScaleUp:
        if (target == nullptr)
            break;
        target->SetLocalScale(Engine::Vector3::Lerp(target->GetLocalScale(), kOne, dt * m_LerpSpeed));
        if ((target->GetLocalScale() - kOne).SqrMagnitude() < ARRIVED)
        {
            m_BounceState = BounceState::Pause;
            m_IntervalCount = 0.0F;
        }
        break;
    }
}

void UIBounce::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<UIBounce>("UIBounce")
        .Field("m_TargetScale", &UIBounce::m_TargetScale)
        .Field("m_LerpSpeed", &UIBounce::m_LerpSpeed)
        .Field("m_BounceIntervalSecs", &UIBounce::m_BounceIntervalSecs)
        .Field("m_Transform", &UIBounce::m_Transform);
}
