#pragma once

// Trampoline: a trampoline room with several trampolines, each with its own upgrade level in the
// player document. A customer at the head of a line first reserves a free trampoline (waiting at the
// head until one frees), then is served at the counter for the first part of the service time, jumps
// for the rest with the animation of its trampoline's level, gets off, is booked and leaves
// (TrampolineBehaviour). The trampolines and their levels are re-read at every level refresh.

#include "stations/Station.h"

#include "Engine/WeakRef.h"

#include <string>
#include <vector>

class TrampolineWaypoint;

class Trampoline : public Station
{
public:
    void UpdateLevels(const std::string& upgradedUpgrade) override;
    // Lists the active trampolines and reads each one's level from the current map's first instance
    // of this station: key "Trampoline<N>" for waypoint index N, 0 when absent or not a number.
    void UpdateTrampolinesWaypoints();
    // Uniformly among the listed trampolines that are active and not reserved; null when none.
    TrampolineWaypoint* GetAvailableTrampoline();
    // Seconds at the counter and seconds of jumping: the station's stored service time split by the
    // ratio.
    float GetCounterTimer() const;
    float GetJumpTimer() const;
    const std::vector<Engine::WeakRef<TrampolineWaypoint>>& GetTrampolines() const
    {
        return m_trampolineWaypoints;
    }

    // Registers the component type "Trampoline" and its fields for scene and prefab files.
    static void RegisterType();

    // Jumping share of the service time; replaced by tuning "gameplay" -> "trampolineRoom" ->
    // "timerSplitRatio".
    float m_actionTimerSplitRatio = 0.5f;

protected:
    void Awake() override;

private:
    std::vector<Engine::WeakRef<TrampolineWaypoint>> m_trampolineWaypoints;
    // Scratch list shared by every trampoline room, valid only during one choice.
    static std::vector<TrampolineWaypoint*> s_availableTrampolines;
};
