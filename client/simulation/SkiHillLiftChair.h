#pragma once

// SkiHillLiftChair: one chair of a ski hill's lift. Its animator loops the state "Loop" around the
// lift; the hill reads the loop's progress and shows the riders (new random looks each time they
// appear) or hides them.

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

#include <cstdint>
#include <vector>

namespace Engine
{
class Animator;
}

class Person;

class SkiHillLiftChair : public Engine::Behaviour
{
public:
    // "Loop" on layer 0 from this normalised time.
    void PlayAnim(float offset);
    // The normalised time of layer 0's current state, modulo 1 (0 without an animator).
    float GetAnimProgrss() const;
    // Shows or hides every rider; nothing when they already have that visibility.
    void EnableSkiers(bool enabled);
    bool AreSkiersEnabled() const { return m_enabled; }

    static void RegisterType();

    std::vector<Engine::WeakRef<Person>> m_skiers;
    Engine::WeakRef<Engine::Animator> m_animator;

protected:
    // Finds the animator when it is not set and takes the riders' visibility as it stands.
    void Awake() override;

private:
    static const std::int32_t LOOP_HASH;

    bool m_enabled = false;
};
