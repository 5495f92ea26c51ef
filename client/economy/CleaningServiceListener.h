#pragma once

// CleaningServiceListener: the HUD cleaning button and the state machine behind it.
//   Listening  - the button takes no taps; every 2 s (the first check on the first frame) it counts the
//                theaters dirty for at least "dirty_theater_time" s; with "dirty_theater_amount" of them
//                a refresh runs with the dirt found.
//   Available  - the button opens the popup; left only by a refresh (a claim, a decline, a map change).
//   Active     - the service runs: the button shows its countdown and takes no taps.
//   Cooldown   - after the service or a decline: the button takes no taps until it ends.
// A refresh asks the SDK: service time left -> Active (while acts are off, or the "CleaningService"
// lock is open; with acts on and the lock closed the state is kept); else cooldown left -> Cooldown;
// else Available when dirt was found, Listening otherwise. Every state set raises
// GameEvents::CleaningServiceActiveEvent, which the park's auto-clean follows. When a timer ends, the
// state is refreshed and the production rate read again.
//
// With "game"."cleaning_service_enabled" false the button's object is destroyed when it is made; made
// before the boot flow has completed the listener stays inert; a map without a "CleaningService" block
// never offers the service. A button that takes no taps lets them through to the park below it.

#include "core/EventManager.h"
#include "core/ServerTimer.h"

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

#include <optional>

namespace Engine
{
class GameObject;
}
namespace GameEvents
{
struct MapChangedEvent;
struct RefreshCleaningServiceStateEvent;
} // namespace GameEvents
namespace Engine::UI
{
class Graphic;
class Text;
} // namespace Engine::UI
class ButtonBase;
class DynamicListItem;
class ScreenIDObject;

class CleaningServiceListener final : public Engine::Behaviour
{
public:
    static constexpr const char* GET_CLEANING_SERVICE_TIME_REMAINING = "GetCleaningServiceTimeRemaining";
    static constexpr const char* GET_CLEANING_SERVICE_COOLDOWN_REMAINING = "GetCleaningServiceCooldownRemaining";
    static constexpr float TimeBetweenTheaterChecks = 2.0f;

    enum class States
    {
        Listening = 0,
        Available = 1,
        Active = 2,
        Cooldown = 3,
    };

    void Initialize();
    void RefreshState(bool hasDirtyTheater);
    void SetState(States state, double timeRemaining);
    static double GetTimeRemaining();
    static double GetCooldownTimeRemaining();
    // The developer menu's reset: Available at once.
    void DEBUG_SetAvailable() { SetState(States::Available, 0.0); }

    States GetState() const { return m_CurrentState; }
    const std::optional<ServerTimer>& GetTimer() const { return m_Timer; }
    // The per-frame step (frame time in seconds).
    void OnFrame(float deltaTime);

    static void RegisterType();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnMapChanged(const GameEvents::MapChangedEvent& e);
    void OnRefreshState(const GameEvents::RefreshCleaningServiceStateEvent& e);
    bool ButtonInteractive() const;
    void SetButtonInteractive(bool interactive);
    void DirtCheck();

    Engine::WeakRef<ButtonBase> m_Button;
    Engine::WeakRef<Engine::UI::Graphic> m_RaycastTarget;
    Engine::WeakRef<Engine::GameObject> m_TimerContainer;
    Engine::WeakRef<Engine::UI::Text> m_TimerText;
    Engine::WeakRef<ScreenIDObject> m_CleaningServiceDisplayID;
    Engine::WeakRef<DynamicListItem> m_DynamicListItem;
    States m_CurrentState = States::Listening;
    std::optional<ServerTimer> m_Timer;
    int m_DirtyTheaterAmountThreshold = 0;
    int m_DirtyTheaterTimeThreshold = 0;
    float m_TimeToNextTheaterCheck = 0.0f;
    bool m_Inert = true;
    bool m_MapHasService = false;
    EventManager::EventListenerHandle m_MapChangedHandle;
    EventManager::EventListenerHandle m_RefreshStateEventHandle;
};
