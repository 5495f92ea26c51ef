#pragma once

// StationConstructedToaster: the toast shown when a station's construction ends. The construction
// manager instantiates it under the screen manager and plays it; it destroys its own object once
// its pop has run (m_PopTime seconds of game time).

#include "Engine/Behaviour.h"
#include "Engine/Coroutine.h"

class StationConstructedToaster : public Engine::Behaviour
{
public:
    void Play();
    bool IsPlaying() const { return m_Playing; }

    // Registers the component type "StationConstructedToaster" and its fields for prefab files.
    static void RegisterType();

    float m_PopTime = 2.0f;

private:
    Engine::Coroutine PopAndDestroy();

    bool m_Playing = false;
};
