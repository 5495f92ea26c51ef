#include "stations/Employee.h"

#include "simulation/PersonFieldTypes.h"

#include "Engine/Animation/Animator.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/Random.h"

void Employee::Awake()
{
    Person::Awake();
    std::vector<Engine::GameObject*> looks;
    for (const auto& look : m_Visuals)
        if (Engine::GameObject* live = look.Get())
            looks.push_back(live);
    for (Engine::GameObject* look : looks)
        look->SetActive(false);
    if (looks.empty())
        Engine::Debug::LogError(GetName() + " has no look to show (m_Visuals is empty)");
    else
        looks[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(looks.size())))]->SetActive(
            true);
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
