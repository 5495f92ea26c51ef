#pragma once

// StationUnlockPresentation: after stations were unlocked or built, the camera visits each queued
// station in turn; at each an unlock burst plays at the centre of the station's colliders, the UI event
// "Unlock" sounds at "Station/<station id>" and at "Station/Generic", and the station takes its
// unlocked (or under-construction) look. Its init info is one positional element, the queue:
//
//   presentation->Show({StationFocusQueue{station1, station2}});
//
// (a std::shared_ptr<StationFocusQueue> is read the same way). With m_Skippable a tap on the input
// receiver closes it; whatever is still queued then (and the station being presented, if it was taken
// from the queue during its focus wait) gets its look at once, and the last one is focused at once and
// presented. Once popped out it releases the currency and customer displays. Waits are in game time.

#include "ui/ScreenBase.h"

#include "Engine/Coroutine.h"
#include "Engine/WeakRef.h"

#include <deque>

namespace Engine
{
class GameObject;
}
class Station;
class UIRegistry;

using StationFocusQueue = std::deque<Engine::WeakRef<Station>>;

class StationUnlockPresentation final : public ScreenBase
{
public:
    static const AnimationKey UNLOCK;
    static const AnimationKey STATION;
    static const AnimationKey GENERIC;

    // The tap handler of the input receiver.
    void UI_Close();

    // Registers the component type "StationUnlockPresentation", its fields and UI_Close.
    static void RegisterType();

    Engine::WeakRef<UIRegistry> m_UiRegistry;
    Engine::WeakRef<Engine::GameObject> m_UnlockFxPrefab;
    Engine::WeakRef<Engine::GameObject> m_InputReceiver;
    // Seconds of game time.
    float m_FocusTime = 0.4f;
    float m_UnlockDelayTime = 0.12f;
    float m_HoldTime = 1.0f;
    bool m_Skippable = false;
    bool m_JustShowLastUnlockedStation = false;

protected:
    void Awake() override;
    void OnPush(const ScreenInitInfo& screenInitInfo) override;
    void OnPop() override;
    void OnPopOut() override;

private:
    Engine::Coroutine Present();
    void DoStationUnlockPresentation(Station* station);

    StationFocusQueue m_QueuedStations;
    // The station taken from the queue and not yet presented (during its focus wait).
    Engine::WeakRef<Station> m_Current;
    Engine::RoutineHandle m_Routine{};
    // Made at creation from the times then set.
    float m_StationFocusWait = 0.0f;
    float m_StationHoldWait = 0.0f;
};
