#pragma once

// SpecialTicketDisplay: where special customers buy their tickets for the special theaters. It is no
// station: it has its own lines, in which special customers queue; at the head of a line a customer is
// sold a ticket for a random unlocked special theater with room, or is turned away with the display's
// rejection effect. Its counter shows the free tickets of every unlocked special theater and pulses
// when none is left; it is refreshed on every station purchase or upgrade and by
// SimManager::UpdateSpecialDisplays.
//
// A sale is booked with "CommandStationTransaction" under the fixed station id "Alien_Teleporter",
// index 0; the served counters of the answer are stored in the current map and the balance of the
// answer is announced (GameEvents::CurrencyUpdated). A customer placed after a load gets its ticket
// unbooked.
//
//   Line* line = display->AddPersonToLine(customer, [customer] { customer->OnReachedHeadOfLine(); });
//   bool sold = display->OnActionTimerComplete(customer);   // at the head of its line

#include "core/EventManager.h"
#include "core/Updateable.h"
#include "world/IWorldSelector.h"

#include "Engine/WeakRef.h"

#include <functional>
#include <vector>

class Customer;
class Line;
class Waypoint;

namespace GameEvents
{
struct UpdateStationEvent;
}

namespace Engine
{
class Animator;
class ParticleSystem;
namespace World
{
class TextMesh;
}
} // namespace Engine

class SpecialTicketDisplay : public Updateable, public IWorldSelector
{
public:
    static constexpr const char* STATION_ID = "Alien_Teleporter";
    static constexpr const char* TURNED_AWAY_ID = "SpecialTicketDisplay";
    static constexpr const char* REJECTION_STATE = "Alien_TicketBooth_Rejection";

    // Shows the free tickets again; nothing without a counter text or a simulation manager.
    virtual void UpdateTicketText();
    // "Pulse" with play, "Idle" without; nothing without the counter's animator.
    void PlayWarningAnim(bool play);

    // One of the lines with the smallest load (in line plus walking to it), uniformly at random; null
    // without lines.
    Line* GetShortestLine();
    Line* GetRandomLine();
    // Appends the customer to the shortest line and answers that line; null without lines.
    Line* AddPersonToLine(Customer* customer, std::function<void()> onArrive);
    Waypoint* GetWaypoint() const;
    const std::vector<Engine::WeakRef<Line>>& GetLines() const { return m_Lines; }

    // Sells the customer a ticket (see the class comment); false when no special theater has room.
    bool OnActionTimerComplete(Customer* customer);
    void PlayRejectionEffects();

    bool CanSelect() const override { return true; }
    // Under a station (priority 1) hit by the same tap.
    int Priority() const override { return 2; }
    void OnWorldSelect() override {}

    // Registers the component type "SpecialTicketDisplay" and its fields for scene and prefab files.
    static void RegisterType();

    // Scene-set.
    Engine::WeakRef<Engine::World::TextMesh> m_TicketText;
    Engine::WeakRef<Engine::Animator> m_TicketTextAnim;
    std::vector<Engine::WeakRef<Line>> m_Lines;
    Engine::WeakRef<Engine::Animator> m_TicketBoothAnimator;
    Engine::WeakRef<Engine::ParticleSystem> m_rejectionParticles;
    Engine::WeakRef<Waypoint> m_WayPoint;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnUpdateStation(const GameEvents::UpdateStationEvent& e);

    std::vector<Line*> m_ShortestLines;
    std::vector<EventManager::EventListenerHandle> m_Handles;
};
