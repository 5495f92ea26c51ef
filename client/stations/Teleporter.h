#pragma once

// Teleporter: the station through which special customers arrive on maps that have one, and through
// whose exit pads special customers leave. The pads in use are the first n of m_Pads, n being the
// instance's "TeleporterPads" upgrade level; pads are never locked again once unlocked.
//
// Arrivals: a pad warms up (m_WarmUpTime), the simulation spawns the customer on it, and the pad rests
// (m_CoolDownTime) before it is ready again. A new warm-up starts once the interval since the last
// arrival has passed: max(duration / max(capacity, 1) - warm-up, m_minSpawnTime), duration and
// capacity being the instance's SDK stats. When no pad is ready the oldest resting one is taken early;
// with no pad unlocked at all nothing starts. An exhausted special pool restarts the interval.
//
// m_CurrentSpawnCount counts the customers in the park that came through it (set after a load,
// lowered as they warp out); it is saved with "CommandSaveTeleporterState" whenever the app is paused,
// and the next map load spreads the saved count over the map's teleporters again.
//
//   TeleporterPad* pad = teleporter->GetRandomTeleporterPad();      // where a placed customer appears
//   teleporter->PlayDespawnEffects(exitPad);                         // a customer warps out

#include "stations/Station.h"
#include "stations/TeleporterPad.h"

#include "Engine/Coroutine.h"
#include "Engine/WeakRef.h"

#include <vector>

namespace GameEvents
{
struct ApplicationPaused;
}

class Teleporter : public Station
{
public:
    static constexpr const char* PAD_UPGRADE = "TeleporterPads";
    static constexpr const char* SAVE_TELEPORTER_STATE = "CommandSaveTeleporterState";

    // A uniformly random pad among the unlocked ones; null with none unlocked.
    TeleporterPad* GetRandomTeleporterPad() const;
    // A uniformly random exit pad; null without one.
    virtual TeleporterPad* GetRandomExitTeleporterPad();

    // The count of customers in the park that came through this teleporter (map load).
    void SetSpawnedCustomers(int customers) { m_CurrentSpawnCount = customers; }
    int GetSpawnedCustomers() const { return m_CurrentSpawnCount; }
    // A customer leaves through the pad: its warp-out effect; the count drops by 1, never below 0.
    void PlayDespawnEffects(TeleporterPad* pad);
    // Arrivals on or off. Off holds until it is switched on again, also when it comes while a pad
    // warms up: that pad's customer still arrives, and no warm-up follows it. On never starts a
    // second warm-up beside one under way.
    void SetCanSpawnCustomer(bool canSpawn);
    // A new arrival may start: arrivals are on and no pad is warming up.
    bool GetCanSpawnCustomer() const { return m_spawnCustomer; }
    float GetTeleporterSpawnRate() const { return m_ActionTime; }
    // Developer tools: lengthens (or with a negative amount shortens) the SDK duration.
    void ModifyTeleporterSpawnRate(float amount) { m_ActionTime += amount; }
    // Seconds between an arrival and the next warm-up (see the class comment).
    float GetSpawnInterval() const;
    // Sends the count to the SDK unless the game manager is missing or an offline-earnings ad or a
    // purchase is running.
    void SaveState();

    // The unlocked level of the pad upgrade for this instance (0 without the upgrade).
    int GetUnlockedPadCount() const;
    const std::vector<Engine::WeakRef<TeleporterPad>>& GetActivePads() const { return m_ActivePads; }
    const std::vector<Engine::WeakRef<TeleporterPad>>& GetInactivePads() const { return m_InactivePads; }
    const std::vector<float>& GetCoolDownTimes() const { return m_CoolDownTimes; }

    // Base levels, then the pads of the upgrade's level join the ready ones.
    void UpdateLevels(const std::string& upgradedUpgrade) override;
    void OnUpdate() override;

    // Registers the component type "Teleporter" and its fields for scene and prefab files.
    static void RegisterType();

    // Scene-set.
    std::vector<Engine::WeakRef<TeleporterPad>> m_Pads;
    std::vector<Engine::WeakRef<TeleporterPad>> m_ExitPads;
    float m_WarmUpTime = 5.0f;
    float m_CoolDownTime = 5.0f;
    float m_minSpawnTime = 0.65f;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnApplicationPaused(const GameEvents::ApplicationPaused& e);
    Engine::Coroutine Arrive(Engine::WeakRef<TeleporterPad> pad);
    void UpdateInactivePads(float deltaTime);

    std::vector<Engine::WeakRef<TeleporterPad>> m_ActivePads;
    std::vector<Engine::WeakRef<TeleporterPad>> m_InactivePads;
    std::vector<float> m_CoolDownTimes;
    float m_spawnTimer = 0.0f;
    bool m_spawnCustomer = true;
    // What SetCanSpawnCustomer last said, and an arrival routine is under way: m_spawnCustomer is
    // true exactly when arrivals are on and no pad warms up.
    bool m_ArrivalsOn = true;
    bool m_WarmingUp = false;
    int m_CurrentSpawnCount = 0;
    bool m_Created = false;
    EventManager::EventListenerHandle m_PausedHandle;
};
