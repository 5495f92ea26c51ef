#pragma once

// Employee: a person working at a station (bartender, buffet, concession, deluxe-theater and
// drive-thru staff). At creation it shows one of its looks, chosen uniformly at random, and gets its
// random colours; after every level change the station calls UpdateWaypoints so that the staff pick
// the work spots of the parts now visible.

#include "simulation/Person.h"

#include "Engine/WeakRef.h"

#include <vector>

class Station;

namespace Engine
{
class Animator;
class GameObject;
} // namespace Engine

class Employee : public Person
{
public:
    // Nothing in the base; staff types pick their spots here.
    virtual void UpdateWaypoints(Station* station);
    // The first animator in the employee's children.
    Engine::Animator* GetAnimator() const;

    // Registers the component type "Employee" and its fields for scene and prefab files.
    static void RegisterType();
    template <class T, class Builder> static void RegisterFields(Builder& builder)
    {
        Person::RegisterFields<T>(builder);
        builder.Field("m_Visuals", &T::m_Visuals);
    }

    // The alternative looks; at least one is required.
    std::vector<Engine::WeakRef<Engine::GameObject>> m_Visuals;

protected:
    // The creation hook; staff types that override it call it first.
    void Awake() override;

private:
    Engine::WeakRef<Engine::Animator> m_EmployeeAnimator;
};
