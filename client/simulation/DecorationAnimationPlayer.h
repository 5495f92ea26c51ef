#pragma once

// DecorationAnimationPlayer: a decoration figure or prop that plays its animation state from the start
// on its first frame and then again after a random wait in [minTime, maxTime] seconds. A player with
// the on/off toggle (the pigeon flock) does nothing while it is off; one without a state (the skater
// figures) does nothing at all. Which state each decoration plays and its wait range are prefab data:
//
//   { "type": "DecorationAnimationPlayer", "fields": { "m_stateName": "sewer_popup", "maxTime": 60 } }
//
// An engine behaviour of its own (not ticked by the Updater).

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

#include <cstdint>
#include <string>

namespace Engine
{
class Animator;
}

class DecorationAnimationPlayer : public Engine::Behaviour
{
public:
    // The toggle of a player that has one; nothing for one without.
    void SetToggle(bool on);
    bool IsToggleOn() const { return m_toggleOn; }
    float GetTimer() const { return timer; }

    static void RegisterType();

    std::string m_stateName;
    float minTime = 10.0f;
    float maxTime = 30.0f;
    bool m_hasToggle = false;
    bool m_toggleOn = true;
    Engine::WeakRef<Engine::Animator> m_animator;

protected:
    void Awake() override;
    void Update() override;

private:
    std::int32_t m_stateHash = 0;
    float timer = 0.0f;
};
