#pragma once

// TicketBooth: the theaters' ticket booth, element 0 of a theater map's stations (every customer's
// first stop). Serving a customer sells one ticket for a random theater with free tickets and books
// the sale with "CommandStationTransaction"; the sign shows the free tickets of every unlocked theater
// and GameEvents::UpdateTicketCount announces them. On maps whose theaters are upstairs the booth owns
// the escalators: entry, bottom and top waypoints, handed out in turn, and the escalator speed that
// follows the instance's "Escalators" upgrade (tuning "gameplay" -> "EscalatorSpeeds").
//
//   int index = -1;
//   Waypoint* entry = booth->GetNextEscalatorData(index);   // the next entry and its escalator

#include "stations/Station.h"

#include "core/GameEvents/StationEvents.h"

#include "Engine/WeakRef.h"

#include <vector>

class Waypoint;

namespace Engine
{
class Animator;
namespace World
{
class Material;
class TextMesh;
} // namespace World
} // namespace Engine

class TicketBooth : public Station
{
public:
    // Where a customer steps on an escalator, its bottom and top points and its walking speed.
    struct EscalatorWaypointData
    {
        Engine::WeakRef<Waypoint> escalatorBaseWaypoint;
        Engine::WeakRef<Waypoint> lowerEscalatorWaypoint;
        Engine::WeakRef<Waypoint> upperEscalatorWaypoint;
        float escalatorSpeed = 0.0f;
    };

    // Sells a ticket for a random theater with free tickets and answers the payout: 0 (nothing sold, no
    // booking) when every theater is full; 1 without a booking for a customer placed after a load.
    double OnActionTimerComplete(Customer* customer, bool isBusCustomer) override;
    // Base levels, then the sign's count and the escalator speed.
    void UpdateLevels(const std::string& upgradedUpgrade) override;

    // Recounts the free tickets of the unlocked theaters (negative for an oversold one), shows and
    // announces the sum; nothing without a sign label or a simulation manager.
    void UpdateTicketText();
    // Speed from the instance's "Escalators" level; the material's "_ScrollSpeed" is the speed - 0.5.
    void UpdateEscalatorSpeed();
    // "Pulse" while no ticket is free, "Idle" otherwise.
    void PlayWarningAnim(bool play);

    // The entry waypoint of the next escalator in turn and its escalator index; null (index -1) when
    // the booth has no escalators (or lists an entry without an index).
    virtual Waypoint* GetNextEscalatorData(int& index);
    const std::vector<Engine::WeakRef<Waypoint>>& GetLowerEscalatorWaypoints() const
    {
        return m_LowerEscalatorWaypoints;
    }
    const std::vector<Engine::WeakRef<Waypoint>>& GetUpperEscalatorWaypoints() const
    {
        return m_UpperEscalatorWaypoints;
    }
    float EscalatorSpeed() const { return m_EscalatorSpeed; }
    int GetCurrentUpEscalatorIndex() const { return m_CurrentUpEscalatorIndex; }

    // Registers the component type "TicketBooth" and its fields for scene and prefab files.
    static void RegisterType();

    // Scene-set.
    Engine::WeakRef<Engine::World::TextMesh> m_TicketText;
    Engine::WeakRef<Engine::Animator> m_TicketTextAnim;
    std::vector<Engine::WeakRef<Waypoint>> m_LowerEscalatorWaypoints;
    std::vector<Engine::WeakRef<Waypoint>> m_UpperEscalatorWaypoints;
    std::vector<Engine::WeakRef<Waypoint>> m_EscalatorBaseWaypoints;
    std::vector<int> m_UpEscalatorIndexes;
    Engine::WeakRef<Engine::World::Material> m_escalatorMaterial;

protected:
    int m_CurrentUpEscalatorIndex = 0;
    float m_EscalatorSpeed = 0.0f;
    GameEvents::UpdateTicketCount m_TicketCountEvent{0};
};
