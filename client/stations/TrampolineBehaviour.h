#pragma once

// TrampolineBehaviour: a customer's visit of a trampoline. Here: the bounce sound that the model's
// animation asks for; the visit arrives with the trampoline.

#include "stations/StationBehaviour.h"

class TrampolineBehaviour : public StationBehaviour
{
public:
    void PlayBounceSound() { ++m_BounceSounds; }
    int GetBounceSoundCount() const { return m_BounceSounds; }

    // Registers the component type "TrampolineBehaviour" for prefab files.
    static void RegisterType();

private:
    int m_BounceSounds = 0;
};
