#pragma once

// ManagersOfficeWorld: the build office building of a map. A tap on it opens the build office; the
// camera can focus on it. It keeps the stations that could be bought next with cash (not fully owned,
// not priced in premium, no instance being built, not locked behind acts by the script's
// "IsStationLockedWithActsForPurchase"), lights its indicator while one of them is affordable and
// raises GameEvents::StationBuildAvailabilityUpdated each time it checks (the HUD's build pip follows
// it). The set is recomputed on act refreshes, purchases and finished constructions (not while a map
// loads), the indicator on every cash change as well. A station that becomes act-locked leaves the
// set, so nothing announces a station that cannot be bought.

#include "core/AnimationKey.h"
#include "core/EventManager.h"
#include "world/ICameraFocus.h"
#include "world/IWorldSelector.h"

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

#include <string>
#include <vector>

namespace Engine
{
class GameObject;
}
class CameraFocus;
class ScreenIDObject;
class UIRegister;

class ManagersOfficeWorld final : public Engine::Behaviour, public IWorldSelector, public ICameraFocus
{
public:
    static const AnimationKey SELECT;

    void UpdatePurchasableStations(bool fromOnStart);
    void UpdateIndicatorState();
    // The ids of the stations that could be bought next, in the order they entered the set.
    const std::vector<std::string>& PurchasableStations() const { return m_PurchasableStations; }

    bool CanSelect() const override { return true; }
    int Priority() const override { return 1; }
    void OnWorldSelect() override;
    Engine::Vector3 Position() const override;
    float ZoomLevel() const override;
    void Focus(float time) override;

    // Registers the component type "ManagersOfficeWorld" and its fields.
    static void RegisterType();

    Engine::WeakRef<ScreenIDObject> m_SelecteScreen;
    Engine::WeakRef<CameraFocus> m_CameraFocus;
    Engine::WeakRef<UIRegister> m_UIRegister;
    Engine::WeakRef<Engine::GameObject> m_Indicator;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Remove(const std::string& stationID);
    bool Contains(const std::string& stationID) const;

    std::vector<EventManager::EventListenerHandle> m_Handles;
    // Ids, not records: a map reload frees the records.
    std::vector<std::string> m_PurchasableStations;
};
