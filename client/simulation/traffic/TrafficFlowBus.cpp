/*
 * Runs one bus visit as a small state machine driven by events. Parking announces the service and
 * starts the wait; from there a claim unloads passengers before the bus leaves, while a timeout or
 * an unanswered popup raises the availability event with false. The bus hears that event itself,
 * and its handler does the actual leaving, so a decline raised elsewhere takes the same path.
 * m_AtStop marks the offer as open and keeps late popup callbacks from declining a visit that is
 * already settled.
 */
#include "simulation/traffic/TrafficFlowBus.h"

#include "boot/GameManager.h"
#include "core/GameEvents/SimulationEvents.h"
#include "core/GameEvents/UIEvents.h"
#include "core/Updater.h"
#include "qsdk/Param.h"
#include "qsdk/Plugin.h"
#include "simulation/SimManager.h"
#include "ui/ScreenBase.h"
#include "ui/ScreenIDObject.h"

#include "ui/ActiveToggler.h"

#include "Engine/Animation/Animator.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"

void TrafficFlowBus::Awake()
{
    // The popup listeners are filtered by the display's name and last until OnDestroy, unlike the
    // claim and availability listeners, which are renewed at each stop.
    if (ScreenIDObject* display = m_BusServiceDisplayID.Get())
    {
        m_OnBusServiceDisplayOpenedHandle =
            EventManager::AddListener(this, &TrafficFlowBus::OnBusServiceDisplayOpened, display->GetName());
        m_OnBusServiceDisplayClosedHandle =
            EventManager::AddListener(this, &TrafficFlowBus::OnBusServiceDisplayClosed, display->GetName());
    }
    const QSDK::JSONNode duration = GameManager::GetTuning("game").Get(WAIT_DURATION_KEY);
    // A missing or non-numeric duration becomes 0, and OnPark then starts no timer.
    m_ActiveDuration = duration.IsNumber() ? duration.GetLong() : 0;
}

void TrafficFlowBus::OnDestroy()
{
    UnregisterEvents();
    m_OnBusServiceDisplayOpenedHandle.Remove();
    m_OnBusServiceDisplayClosedHandle.Remove();
    TrafficFlowVehicle::OnDestroy();
}

// ---- at the stop -----------------------------------------------------------------------------------

void TrafficFlowBus::OnPark(bool isParkingSpace)
{
    (void)isParkingSpace;
    m_WasBusServiceClaimed = false;
    EventManager::Raise(GameEvents::BusServiceAvailableEvent(true));
    // Listening starts after the announcement, so the bus does not hear its own.
    UnregisterEvents();
    m_OnBusServiceClaimedHandle = EventManager::AddListener(this, &TrafficFlowBus::OnBusServiceClaimed);
    m_OnBusServiceAvailableHandle =
        EventManager::AddListener(this, &TrafficFlowBus::OnBusServiceAvailabilityChanged);
    m_AtStop = true;
    if (m_ActiveDuration > 0)
    {
        // Clears any wait left from before, so that two routines never watch the same timer.
        CancelWaitTimer();
        m_ActiveTimer.emplace(m_ActiveDuration);
        m_WaitForTimerRoutine = StartCoroutine(LeaveAfterTimer());
    }
}

bool TrafficFlowBus::IsBusServiceDisplayPushed() const
{
    const ScreenIDObject* display = m_BusServiceDisplayID.Get();
    const ScreenBase* screen = display != nullptr ? display->Reference() : nullptr;
    return screen != nullptr && screen->IsPushed();
}

Engine::Coroutine TrafficFlowBus::LeaveAfterTimer()
{
    while (m_ActiveTimer.has_value() && !m_ActiveTimer->Elapsed())
        co_await Engine::NextFrame{};
    // An empty timer means the wait was dropped, as LeaveBusStop does without stopping this
    // routine; only a timer still present here has elapsed.
    const bool ranOut = m_ActiveTimer.has_value();
    // Cleared before the event below is raised: its handler calls CancelWaitTimer, which would
    // otherwise stop this routine while it is still running.
    m_WaitForTimerRoutine = {};
    m_ActiveTimer.reset();
    // With the popup on screen the bus waits for its answer; the popup's decline schedules the next bus.
    if (!ranOut || IsBusServiceDisplayPushed())
        co_return;
    QSDK::Plugin::CallQSDKFunction(QSDK::Param(COMMAND_SCHEDULE_NEXT_BUS));
    EventManager::Raise(GameEvents::BusServiceAvailableEvent(false));
}

void TrafficFlowBus::CancelWaitTimer()
{
    if (m_WaitForTimerRoutine.IsRunning())
        StopCoroutine(m_WaitForTimerRoutine);
    m_WaitForTimerRoutine = {};
    m_ActiveTimer.reset();
}

void TrafficFlowBus::OnBusServiceDisplayOpened(const GameEvents::ScreenPush& e)
{
    (void)e;
    // The offer can't time out while the popup is open. Closing it doesn't restart the wait; it
    // leads to an answer or a decline.
    CancelWaitTimer();
}

void TrafficFlowBus::OnBusServiceDisplayClosed(const GameEvents::ScreenPop& e)
{
    (void)e;
    if (!m_AtStop || !IsActiveAndEnabled())
        return;
    // The popup's claim and decline close it and answer in the same call; wait a frame so that only
    // a close without an answer declines here.
    StartCoroutine(DeclineUnansweredDisplay());
}

Engine::Coroutine TrafficFlowBus::DeclineUnansweredDisplay()
{
    co_await Engine::NextFrame{};
    // A claim or decline has cleared m_AtStop by now, and a popup that is open again can still be
    // answered.
    if (!m_AtStop || IsBusServiceDisplayPushed())
        co_return;
    Engine::Debug::Log(GetName() + ": the bus service popup closed without an answer; the bus leaves");
    QSDK::Plugin::CallQSDKFunction(QSDK::Param(COMMAND_SCHEDULE_NEXT_BUS));
    EventManager::Raise(GameEvents::BusServiceAvailableEvent(false));
}

void TrafficFlowBus::OnBusServiceClaimed(const GameEvents::BusServiceClaimedEvent& e)
{
    m_WasBusServiceClaimed = true;
    // Closes the offer before the passengers get out, so the popup's closing isn't taken for a
    // decline.
    m_AtStop = false;
    CancelWaitTimer();
    UnregisterEvents();
    if (IsActiveAndEnabled())
        StartCoroutine(SpawnPeopleAndLeave(e.m_NumCustomers));
}

void TrafficFlowBus::OnBusServiceAvailabilityChanged(const GameEvents::BusServiceAvailableEvent& e)
{
    // Only an availability of false sends the bus away, and only while its object is active.
    if (!GetGameObject()->GetActiveInHierarchy() || e.m_Available)
        return;
    CancelWaitTimer();
    // After a claim SpawnPeopleAndLeave handles the departure, so the bus must not drive off here
    // with passengers still aboard.
    if (m_WasBusServiceClaimed)
        return;
    m_AtStop = false;
    UnregisterEvents();
    VIPLeaveParkingSpotAndExitMap();
}

Engine::Coroutine TrafficFlowBus::SpawnPeopleAndLeave(int numberOfCustomers)
{
    // Waits until the unloading routine has finished, so the bus stays put meanwhile; without a
    // SimManager it leaves at once.
    if (SimManager* sim = SimManager::Instance())
        co_await sim->SpawnCustomersFromVehicle(this, numberOfCustomers, false);
    m_ActiveTimer.reset();
    VIPLeaveParkingSpotAndExitMap();
}

void TrafficFlowBus::LeaveBusStop()
{
    m_ActiveTimer.reset();
    m_AtStop = false;
    VIPLeaveParkingSpotAndExitMap();
}

// Also runs when nothing is registered, as on the first OnPark, so it can be called at any stage
// of a visit.
void TrafficFlowBus::UnregisterEvents()
{
    m_OnBusServiceClaimedHandle.Remove();
    m_OnBusServiceAvailableHandle.Remove();
    m_OnBusServiceClaimedHandle = {};
    m_OnBusServiceAvailableHandle = {};
}

// ---- gone ------------------------------------------------------------------------------------------

void TrafficFlowBus::DespawnVehicle()
{
    m_AtStop = false;
    // The object is switched off rather than destroyed, since the same bus serves the next visit;
    // OnBusComplete comes last, once the bus is inactive and no longer updated.
    GetGameObject()->SetActive(false);
    Updater::Instance()->DeregisterForUpdate(this);
    if (SimManager* sim = SimManager::Instance())
        sim->OnBusComplete();
}

void TrafficFlowBus::RegisterType()
{
    auto builder = Engine::ComponentRegistry::RegisterComponent<TrafficFlowBus>("TrafficFlowBus");
    // The base class adds its fields to the same builder, so scene data can set both sets.
    TrafficFlowVehicle::RegisterFields<TrafficFlowBus>(builder);
    builder.Field("m_BusDoor", &TrafficFlowBus::m_BusDoor)
        .Field("m_BusServiceDisplayID", &TrafficFlowBus::m_BusServiceDisplayID);
}
