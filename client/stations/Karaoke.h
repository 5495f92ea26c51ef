#pragma once

// Karaoke: an attraction with microphones and a dance floor. A customer who heads for it takes a free
// microphone and sings, or dances on the floor while there is room (the station's active-customer
// capacity minus the microphones), or else queues in the station's line and, at its head, waits for a
// microphone or a place on the floor. Singing or dancing lasts the station's action time; the music
// plays while anyone sings. The visits are KaraokeBehaviour's (handed over as the customer heads for
// the station).
//
// The microphones and dance-floor areas are the active lines under the karaoke's parent object (the
// karaoke and its sibling objects) that belong to no other station.

#include "stations/Station.h"

#include "Engine/WeakRef.h"

#include <vector>

class Crowd;
class Customer;
class Line;

namespace Engine::Audio
{
class AudioEventEmitter;
}

class Karaoke : public Station
{
public:
    // A free microphone, uniformly at random, with the customer added; null (nothing added) when all
    // are taken.
    Line* FindMicrophone(Customer* customer);
    // The dance floor with the customer added; null when there is none, it is inactive, or it already
    // holds m_MaxDancers customers or more.
    Crowd* Dance(Customer* customer);
    // Starts the music unless it plays; a failure of the audio middleware is logged.
    void PlayAudio();
    // Stops the music once no microphone has anybody at it; a failure is logged.
    void StopAudio();
    const std::vector<Line*>& GetMicrophones() const { return m_Microphones; }
    Crowd* GetDanceFloor() const;
    int GetMaxDancers() const { return m_MaxDancers; }

    void UpdateLevels(const std::string& upgradedUpgrade) override;
    void StationCompletePresentation() override;

    // Registers the component type "Karaoke" and its fields for scene and prefab files.
    static void RegisterType();

    // Template-set.
    Engine::WeakRef<Engine::Audio::AudioEventEmitter> m_AudioEmitter;
    Engine::WeakRef<Crowd> m_DanceCrowdMaster;
    // Authored beside the master; nothing reads it.
    Engine::WeakRef<Crowd> m_DanceCrowdSettings;

private:
    std::vector<Line*> m_Microphones;
    int m_MaxDancers = 0;
};
