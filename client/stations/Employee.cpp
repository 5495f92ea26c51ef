/*
 * Sets up the look, animator and colours shared by station staff; field registration is a template
 * so that staff types can reuse it for their own class.
 */
#include "stations/Employee.h"

#include "simulation/PersonFieldTypes.h"

#include "Engine/Animation/Animator.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"

void Employee::Awake()
{
    Person::Awake();
    // A missing look is logged, not fatal: the steps below still run.
    if (ShowOneLook(m_Visuals) == nullptr)
        Engine::Debug::LogError(GetName() + " has no look to show (m_Visuals is empty)");
    m_EmployeeAnimator = GetComponentInChildren<Engine::Animator>();
    InitVisuals();
}

void Employee::UpdateWaypoints(Station*) {}

Engine::Animator* Employee::GetAnimator() const
{
    return m_EmployeeAnimator.Get();
}

void Employee::RegisterType()
{
    auto builder = Engine::ComponentRegistry::RegisterComponent<Employee>("Employee");
    RegisterFields<Employee>(builder);
}
