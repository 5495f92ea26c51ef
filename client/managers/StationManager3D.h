#pragma once

// StationManager3D: the manager figure at a station. It follows the power of its manager at its
// station instance through GameEvents::ManagersDataChanged (no script call per frame) and shows one
// effect: running, ready (hopping 2 or 3 times per cycle, when the manager likes the station),
// unsatisfied (ready at a station it does not like, on figures that have that effect) or cooling down.
// Animator parameters: "BoostActive", "ManagerReady" (bools) and "Hops" (integer); the hop clip calls
// OnAnimEnd at its end.

#include "core/EventManager.h"
#include "core/Updateable.h"

#include "Engine/WeakRef.h"

#include <cstdint>
#include <string>

namespace Engine
{
class Animator;
class GameObject;
} // namespace Engine
namespace GameEvents
{
struct ManagersDataChanged;
}

class StationManager3D final : public Updateable
{
public:
    static constexpr const char* IS_STATION_POWER_ACTIVE = "IsStationPowerActive";
    static constexpr const char* IS_MANAGER_POWER_COOLDOWN_ACTIVE = "IsManagerPowerCooldownActive";

    void Init(const std::string& id, std::int32_t index, const std::string& managerID);
    // Animation event of the hop clip.
    void OnAnimEnd();

    bool PowerActive() const { return m_isStationPowerActive; }
    bool PowerOnCooldown() const { return m_isStationPowerOnCooldown; }
    bool LikesStation() const { return m_LikesStation; }
    int HopTimes() const { return m_HopTimes; }

    // Registers the component type "StationManager3D", its fields and the animation event.
    static void RegisterType();

    Engine::WeakRef<Engine::GameObject> m_BoostEffect;
    Engine::WeakRef<Engine::GameObject> m_ReadyEffect;
    Engine::WeakRef<Engine::GameObject> m_CooldownEffect;
    Engine::WeakRef<Engine::GameObject> m_UnsatisfiedEffect;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnUpdate() override;

private:
    void OnManagersDataChanged(const GameEvents::ManagersDataChanged& e);
    static int DrawHops();

    std::string m_StationID;
    std::int32_t m_StationIndex = 0;
    std::string m_ManagerID;
    bool m_isStationPowerActive = false;
    bool m_isStationPowerOnCooldown = false;
    Engine::WeakRef<Engine::Animator> m_Animator;
    int m_HopTimes = 0;
    bool m_LikesStation = true;
    bool m_Registered = false;
    bool m_AnimatorBound = false;
    EventManager::EventListenerHandle m_DataHandle;
};
