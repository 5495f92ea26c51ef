#pragma once

// EconomyServiceWorld: the park harness with the boost service and the assistants started as the boot
// flow starts them, the economy's commands recorded, the bus events of the boosts recorded in raise
// order, and helpers to change tuning "game" and read the log.

#include "../simulation/support/ParkTestWorld.h"

#include <nlohmann/json.hpp>

#include "Engine/Debug.h"

#include <string>
#include <vector>

namespace EconomyTest
{
class EconomyServiceWorld : public ParkTest::ParkTestWorld
{
protected:
    // The game's callbacks answer the script (its boost reports reach the boost service).
    Options GetOptions() const override;
    void SetUp() override;
    void TearDown() override;

    // Replaces keys of a tuning root (a null value removes the key) and has the SDK read tuning again.
    void PatchTuning(const std::string& root, const nlohmann::json& patch);
    void PatchGameTuning(const nlohmann::json& patch) { PatchTuning("game", patch); }
    // Python statements on `team`, then the boost service reads the boosts again.
    void SetTeam(const std::string& statements);
    // The recorded calls of a command, each as its arguments joined by ", ".
    std::vector<std::string> Sent(const std::string& command) const;
    // The names of the boost events raised since the last call ("CurrencyRateUpdated",
    // "ActiveBoostRefreshEvent", ...), in raise order, each with the server time it was raised at.
    std::vector<std::string> TakeEvents();
    // Log lines (warnings and errors included) holding the text.
    int CountLog(const std::string& text) const;
    // Frames until the SDK's boost report has been read (the lists refreshed).
    void SettleBoosts();

    std::vector<std::string> m_Events;
    std::vector<std::string> m_Log;

private:
    Engine::Debug::ListenerID m_LogListener{};
    std::vector<EventManager::EventListenerHandle> m_Handles;
};
} // namespace EconomyTest
