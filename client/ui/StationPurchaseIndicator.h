#pragma once

// StationPurchaseIndicator: the plus sign over the next instance of a station that can be bought. The
// station makes it (Station::TryCreate3DPurchaseIndicator) and points it at itself. The marker shows
// while that instance is the next one to buy, its price is premium or affordable, tuning
// "game"."3DStationPurchaseIndicatorsEnabled" allows markers of that currency and, on a map with acts,
// the script does not lock it behind acts ("IsStationLockedWithActsForPurchase"); it is checked again
// on every balance change, act refresh and finished construction (not while a map loads). A tap opens
// the build office scrolled to the station ("StationsID"). Once its instance is bought it hides for
// good and hears nothing more.
//
//   indicator->m_Station = this;
//   indicator->CreateBoxCollider(boxSize);     // the tap area, on the marker

#include "core/AnimationKey.h"
#include "core/EventManager.h"
#include "world/IWorldSelector.h"

#include "Engine/Behaviour.h"
#include "Engine/Vector3.h"
#include "Engine/WeakRef.h"

#include <vector>

namespace Engine
{
class GameObject;
}
namespace Engine::World
{
class BoxCollider;
}
namespace GameEvents
{
struct UpdateStationEvent;
}
class ScreenIDObject;
class Station;

class StationPurchaseIndicator : public Engine::Behaviour, public IWorldSelector
{
public:
    static const AnimationKey STATION;
    static const AnimationKey SELECT;
    static constexpr const char* IS_LOCKED_WITH_ACTS = "IsStationLockedWithActsForPurchase";

    void SetStation(Station* station);
    // A box collider of that size on the marker (made when there is none), kept as the tap area.
    void CreateBoxCollider(Engine::Vector3 size);
    // Shows or hides the marker by the rules above; from start-up it runs while a map loads too.
    void UpdateIndicatorState(bool fromOnStart);

    bool CanSelect() const override;
    int Priority() const override { return 1; }
    void OnWorldSelect() override;

    // Registers the component type "StationPurchaseIndicator" and its fields for prefab files.
    static void RegisterType();

    // The station the indicator belongs to; when not set, the nearest station among its parents.
    Engine::WeakRef<Station> m_Station;
    Engine::WeakRef<ScreenIDObject> m_ManagersOfficeID;
    // The visible marker; its active state is whether a tap can select the indicator.
    Engine::WeakRef<Engine::GameObject> m_Disabler;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Station* FindStation();
    Engine::GameObject* Marker() const;
    void SetShown(bool shown);
    void RemoveHandles();
    void OnUpdateStation(const GameEvents::UpdateStationEvent& e);

    std::vector<EventManager::EventListenerHandle> m_Handles;
    Engine::WeakRef<Engine::World::BoxCollider> m_BoxCollider;
};
