#pragma once

// TechTowerEmployee: the projectionist of a drive-in's tech tower (the station among its parents). It
// idles on the tower's spots (its lines, taken with no customer), moving to another free spot now and
// then; when its drive-in waits for the tech, it prepares the film for the tower's service time
// (Station::GetActionTime, sped up by the tower's manager) with a ring over its head, then starts the
// film (DriveIn::SetMovieReady).
//
// It re-times a preparation under way when a station's service time changes
// (GameEvents::StationActionDurationChanged); that listener is removed when the employee is destroyed.

#include "simulation/Person.h"

#include "core/EventManager.h"

#include "Engine/WeakRef.h"

#include <vector>

class DriveIn;
class HumanModel;
class Line;
class Station;

namespace GameEvents
{
struct StationActionDurationChanged;
}

namespace Engine
{
class GameObject;
}

class TechTowerEmployee : public Person
{
public:
    enum class TechTowerState : int
    {
        WaitForTheater = 0,
        PrepMovie = 1,
    };

    void OnUpdate() override;
    // Arrival at a spot: faces it, poses its arms, draws the time until the next move.
    void MatchRotation();

    TechTowerState GetState() const { return m_State; }
    Station* GetTechTower() const;
    Line* GetSpot() const;
    // Seconds of preparation done, and the preparation's length (the tower's service time when it
    // began or last changed).
    float GetTimer() const { return m_Timer; }
    float GetPrepTime() const { return m_PrepTime; }
    const EventManager::EventListenerHandle& GetDurationListener() const { return m_DurationListener; }

    // Registers the component type "TechTowerEmployee" and its fields for scene and prefab files.
    static void RegisterType();

    // Scene-set.
    std::vector<Engine::WeakRef<Engine::GameObject>> m_Visuals;
    Engine::WeakRef<DriveIn> m_DriveIn;
    Engine::WeakRef<HumanModel> m_HumanModel;
    float m_MinMoveTime = 3.0f;
    float m_MaxMoveTime = 8.0f;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void OnStationActionDurationChanged(const GameEvents::StationActionDurationChanged& e);
    void WalkToSpot(Line* spot);

    Engine::WeakRef<Station> m_TechTower;
    Engine::WeakRef<Line> m_Line;
    TechTowerState m_State = TechTowerState::WaitForTheater;
    bool m_Initialized = false;
    float m_MoveTimer = 3.0f;
    float m_Timer = 0.0f;
    float m_PrepTime = 0.0f;
    EventManager::EventListenerHandle m_DurationListener;
};
