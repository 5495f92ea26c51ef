#pragma once

// Arcade: a station whose customers play on game machines. A customer sent to it walks straight to a
// free machine (a free dance machine before any arcade machine), or queues in one of the ordinary
// lines and takes the first machine that frees up; it plays for the station's service time, is paid
// when it stops, then waits the fixed prize time at a prize counter and leaves (ArcadeBehaviour).
// Machines and prize counters are lines of one person, rebuilt from the active lines at every level
// refresh, so that a machine an upgrade switches on is used at once. An optional decorative
// mechanical bull plays its animation every 15 s.

#include "stations/Station.h"

#include "Engine/Coroutine.h"
#include "Engine/WeakRef.h"

#include <vector>

class Customer;
class Line;

namespace Engine
{
class GameObject;
namespace Audio
{
class AudioEventEmitter;
}
} // namespace Engine

class Arcade : public Station
{
public:
    static constexpr float MECHANICAL_BULL_FIRST_PLAY = 1.0f;
    static constexpr float MECHANICAL_BULL_INTERVAL = 15.0f;

    void UpdateLevels(const std::string& upgradedUpgrade) override;
    // A free machine with the customer appended to it; null when every machine is taken.
    Line* Findmachine(Customer* customer);
    // A prize counter with the customer appended (a free one when there is one, else any); null only
    // for an arcade without prize counters.
    Line* FindPrizeLinePosition(Customer* customer);
    float GetPrizeTimer() const { return m_PrizeTimer; }
    void PlayMechanicalBullAnim();
    // The cheer over the customers at prize counters, then at machines, then in the lines.
    void StationCompletePresentation() override;
    using Station::StationCompletePresentation;

    const std::vector<Engine::WeakRef<Line>>& GetPrizeLines() const { return m_PrizeLines; }
    const std::vector<Engine::WeakRef<Line>>& GetMachines() const { return m_Machines; }
    bool IsMechanicalBullRunning() const { return m_MechanicalBullRunning; }

    // Registers the component type "Arcade" and its fields for scene and prefab files.
    static void RegisterType();

    // Scene-set; the prize time is replaced by tuning "gameplay" -> "arcade" -> "prizeTimer".
    float m_PrizeTimer = 3.0f;
    Engine::WeakRef<Engine::Audio::AudioEventEmitter> m_AudioEmitter;
    Engine::WeakRef<Engine::GameObject> m_MechanicalBull;

protected:
    void Awake() override;

private:
    Engine::Coroutine MechanicalBullLoop();

    // The active lines of this arcade's object at the last level refresh.
    std::vector<Engine::WeakRef<Line>> m_PrizeLines;
    std::vector<Engine::WeakRef<Line>> m_Machines;
    bool m_MechanicalBullRunning = false;

    // Scratch lists shared by every arcade, valid only during one choice.
    static std::vector<Line*> s_AvailablePrizeLines;
    static std::vector<Line*> s_AvailableMachines;
};
