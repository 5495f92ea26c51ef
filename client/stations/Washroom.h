#pragma once

// Washroom: a station of stalls and sinks. A customer queues in the station's line; at the head it
// waits for a free stall, sits there for the station's action time, flushes, is booked, washes its
// hands at a sink for the sink time (tuning "gameplay" -> "washroom" -> "sinkTimer") and leaves by the
// washroom's exit. The visits are WashroomBehaviour's (handed over at the head of the line).
//
// Each washroom keeps its own stalls and sinks, rebuilt from its active lines on every level change,
// so that two washrooms on one map never share them.

#include "stations/Station.h"

#include "Engine/WeakRef.h"

#include <vector>

class Customer;
class Line;
class Waypoint;

class Washroom : public Station
{
public:
    // Seconds a customer washes its hands when tuning says nothing.
    static constexpr float DEFAULT_SINK_TIMER = 2.0f;

    // A free stall, uniformly at random, with the customer added to it; null (nothing added) when
    // every stall is taken.
    Line* FindStall(Customer* customer);
    // A free sink, uniformly at random, else any sink (customers then share it); the customer is added
    // to it. Null only for a washroom without sinks.
    Line* FindSinkPosition(Customer* customer);
    float GetSinkTimer() const { return m_SinkTimer; }
    Waypoint* GetWashroomExit() const;
    const std::vector<Line*>& GetStalls() const { return m_Stalls; }
    const std::vector<Line*>& GetSinks() const { return m_Sinks; }

    void UpdateLevels(const std::string& upgradedUpgrade) override;
    void StationCompletePresentation() override;

    // Registers the component type "Washroom" and its fields for scene and prefab files.
    static void RegisterType();

    // Template-set, optional.
    Engine::WeakRef<Waypoint> m_WashroomExit;

protected:
    void Awake() override;

private:
    std::vector<Line*> m_Stalls;
    std::vector<Line*> m_Sinks;
    float m_SinkTimer = DEFAULT_SINK_TIMER;
};
