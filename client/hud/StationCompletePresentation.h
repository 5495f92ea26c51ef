#pragma once

// StationCompletePresentation: a station instance has every upgrade at its maximum. The camera focuses
// the station, a completion burst plays at the centre of its colliders, a StationCompleteToaster pops
// under the screen manager, the station plays its own completion (Station::CheckIfFullyComplete) and
// the UI event "Complete" sounds at "Station"; after the hold the screen closes and, when the init
// info named one, shows the return screen. Init info, positional:
//
//   presentation->Show({Engine::WeakRef<Station>(station), returnScreenID});   // return screen optional
//
// Waits are in game time and made at creation from the times then set.

#include "ui/ScreenBase.h"

#include "Engine/Coroutine.h"
#include "Engine/WeakRef.h"

namespace Engine
{
class GameObject;
}
class ScreenIDObject;
class Station;
class UIRegistry;

class StationCompletePresentation final : public ScreenBase
{
public:
    static const AnimationKey COMPLETE;
    static const AnimationKey STATION;

    void Close() override;

    // Registers the component type "StationCompletePresentation" and its fields.
    static void RegisterType();

    Engine::WeakRef<Engine::GameObject> m_CompleteFxPrefabBurst;
    Engine::WeakRef<UIRegistry> m_UiRegistry;
    // The template of the StationCompleteToaster.
    Engine::WeakRef<Engine::GameObject> m_Toaster;
    float m_FocusTime = 0.4f;
    float m_CompleteDelayTime = 0.12f;
    float m_HoldTime = 1.0f;

protected:
    void Awake() override;
    void OnPush(const ScreenInitInfo& screenInitInfo) override;
    void OnPop() override;

private:
    Engine::Coroutine Present();

    Engine::WeakRef<Station> m_Station;
    Engine::WeakRef<ScreenIDObject> m_ReturnScreenID;
    Engine::RoutineHandle m_Routine{};
    float m_StationFocusWait = 0.0f;
    float m_StationHoldWait = 0.0f;
};
