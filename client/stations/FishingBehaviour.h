#pragma once

// FishingBehaviour: a customer's visit of a fishing station, from the head of its line until its
// service time at a spot is over. With a free spot it is booked, leaves the line and walks there;
// otherwise it waits at the head of its line until the station picks its line. At the spot it holds
// a rod in its right hand and repeats the fishing cycle (cast, wait for a fish, bite, reel in a random
// catch, react with a happy or mad face) on plain frame time; the service timer, which follows the
// station's speed-up, ends the stay in whatever phase it is.

#include "stations/StationBehaviour.h"

#include "Engine/Vector3.h"
#include "Engine/WeakRef.h"

class Fishing;
class FishingRod;
class HumanModel;
class Waypoint;

namespace Engine
{
class GameObject;
}

class FishingBehaviour : public StationBehaviour
{
public:
    enum class EFishingState : int
    {
        Default = 0,
        MoveToFishingSpot = 1,
        WaitingForFishingSpot = 2,
        WaitingForFish = 3,
        Bite = 4,
        Reel = 5,
        React = 6,
        Cast = 7,
    };

    static constexpr float REACT_TIME = 1.5f;
    static constexpr float TIMER_OFFSET = 1.5f;

    void Init(Station* station, Customer* customer, Station::StationBehaviourType behaviourType) override;
    void TryGetFishingSpot();
    void OnStateComplete() override;
    // The fishing cycle, while a rod is held.
    void OnUpdate() override;

    EFishingState GetState() const { return m_state; }
    FishingRod* GetRod() const;
    Waypoint* GetSpot() const;
    float GetPhaseLength() const { return m_targetTime; }
    int GetReelYanks() const { return m_numOfReelYanks; }

    // Registers the component type "FishingBehaviour" for prefab files.
    static void RegisterType();

private:
    void EnterPhase(EFishingState phase, float length);
    void EndStay();

    Engine::WeakRef<Fishing> m_fishing;
    EFishingState m_state = EFishingState::Default;
    Engine::WeakRef<Waypoint> m_fishingWaypoint;
    Engine::WeakRef<Engine::GameObject> m_fishingRodObject;
    Engine::WeakRef<FishingRod> m_fishingRod;
    Engine::WeakRef<HumanModel> m_humanModel;
    Engine::Vector3 m_rightArmAngle;
    Engine::Vector3 m_leftArmAngle;
    float m_timer = 0.0f;
    float m_targetTime = 0.0f;
    float m_reelMinAngle = 0.0f;
    float m_reelMaxAngle = 0.0f;
    float m_castAngle = 0.0f;
    int m_numOfReelYanks = 0;
};
