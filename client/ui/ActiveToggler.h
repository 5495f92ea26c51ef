#pragma once

// ActiveToggler: a counted switch over two groups of objects (a line's spot marker, a vehicle's
// lights). Every ToggleOn holds the "on" state; the objects switch back only when the last holder
// lets go. Starts off, with the count at 0.
//
//   toggler->ToggleOn();   // "on" objects shown, "off" objects hidden, count 1
//   toggler->ToggleOn();   // count 2
//   toggler->ToggleOff();  // count 1: still on
//   toggler->ToggleOff();  // count 0: "off" objects shown again

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

#include <string>
#include <vector>

namespace Engine
{
class Animator;
class GameObject;
} // namespace Engine

class ActiveToggler : public Engine::Behaviour
{
public:
    void ToggleOn();
    void ToggleOff();
    bool IsOn() const { return m_OnCounter > 0; }
    int GetOnCount() const { return m_OnCounter; }

    // Registers the component type "ActiveToggler" and its fields for scene and prefab files.
    static void RegisterType();

    std::vector<Engine::WeakRef<Engine::GameObject>> m_OnObjects;
    std::vector<Engine::WeakRef<Engine::GameObject>> m_OffObjects;
    // Optional: its bool parameter m_AnimationTrigger follows the state.
    Engine::WeakRef<Engine::Animator> m_Animator;
    std::string m_AnimationTrigger;

protected:
    void Awake() override;

private:
    void Show(bool on);

    int m_OnCounter = 0;
};
