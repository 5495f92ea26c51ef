/*
 * Runs a queue of unlocked stations through a coroutine that focuses the camera, waits, presents
 * the station and holds before taking the next. OnPush reads the queue and starts the coroutine,
 * which closes the screen when the queue runs out. OnPop stops it and settles whatever is left, so
 * an early close still updates the remaining stations. The queue and m_Current are shared by both
 * paths: a station is in one of them until its presentation begins.
 */
#include "hud/StationUnlockPresentation.h"

#include "core/EventManager.h"
#include "core/GameEvents/CurrencyEvents.h"
#include "hud/StationBurst.h"
#include "stations/Station.h"
#include "ui/ScreenIDObject.h"
#include "ui/UIAnimator.h"
#include "ui/UIRegister.h"
#include "ui/UIRegistry.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/UI/UIEvent.h"

#include <memory>

const AnimationKey StationUnlockPresentation::UNLOCK{"Unlock"};
const AnimationKey StationUnlockPresentation::STATION{"Station"};
const AnimationKey StationUnlockPresentation::GENERIC{"Generic"};

void StationUnlockPresentation::Awake()
{
    // The focus wait covers the camera move plus the delay after it: with the default times 0.4 +
    // 0.12 = 0.52 seconds pass before the burst.
    m_StationFocusWait = m_FocusTime + m_UnlockDelayTime;
    m_StationHoldWait = m_HoldTime;
}

void StationUnlockPresentation::OnPush(const ScreenInitInfo& screenInitInfo)
{
    m_QueuedStations.clear();
    m_Current = nullptr;
    // Empty init info is accepted silently: the queue stays empty and Present goes straight to
    // Close. Info of another type is logged and ends the same way.
    if (!screenInitInfo.empty())
    {
        const std::any& first = screenInitInfo.front();
        if (const auto* queue = ScreenInitInfoReader::As<StationFocusQueue>(first))
            m_QueuedStations = *queue;
        else if (const auto* shared = ScreenInitInfoReader::As<std::shared_ptr<StationFocusQueue>>(first);
                 shared != nullptr && *shared != nullptr)
            m_QueuedStations = **shared;
        else
            Engine::Debug::LogError("StationUnlockPresentation: the init info holds no station queue; "
                                    "nothing is presented");
    }
    if (Engine::GameObject* receiver = m_InputReceiver.Get())
        receiver->SetActive(m_Skippable);
    // The handle is kept so that OnPop can stop the routine before it finishes.
    m_Routine = StartCoroutine(Present());
}

Engine::Coroutine StationUnlockPresentation::Present()
{
    // Stations ahead of the last get their look at once, without a camera visit or burst: from a
    // queue of three, two are updated here and the third is presented below.
    if (m_JustShowLastUnlockedStation)
        while (m_QueuedStations.size() > 1)
        {
            if (Station* station = m_QueuedStations.front().Get())
                station->UpdateLockedState(nullptr);
            m_QueuedStations.pop_front();
        }
    while (true)
    {
        Station* station = nullptr;
        // The queue holds weak references, so stations destroyed since they were queued are
        // skipped without spending any wait on them.
        while (station == nullptr && !m_QueuedStations.empty())
        {
            station = m_QueuedStations.front().Get();
            m_QueuedStations.pop_front();
        }
        if (station == nullptr)
            break;
        m_Current = station;
        station->Focus(m_FocusTime);
        co_await Engine::WaitForSeconds{m_StationFocusWait};
        // The station may be destroyed during the wait, so it is read again through the weak
        // reference; the raw pointer from before the wait must not be used here.
        if (Station* still = m_Current.Get())
            DoStationUnlockPresentation(still);
        // Cleared before the hold, so that a close during the hold does not present this station a
        // second time.
        m_Current = nullptr;
        co_await Engine::WaitForSeconds{m_StationHoldWait};
    }
    // The handle is dropped before Close, so OnPop does not try to stop the routine that is still
    // executing this call.
    m_Routine = {};
    Close();
}

void StationUnlockPresentation::DoStationUnlockPresentation(Station* station)
{
    if (station == nullptr)
        return;
    StationBurst::PlayAtCentre(m_UnlockFxPrefab.Get(), station);
    if (UIRegistry* registry = m_UiRegistry.Get())
    {
        registry->PlayEvent(UNLOCK, {STATION, AnimationKey(station->StationID())});
        registry->PlayEvent(UNLOCK, {STATION, GENERIC});
    }
    station->UpdateLockedState(nullptr);
}

void StationUnlockPresentation::UI_Close()
{
    if (m_Skippable)
        Close();
}

// After a run to the end the queue and m_Current are empty and nothing more happens here. Closed
// while A has its focus wait and B and C are queued, A, B and C take their look in that order, and
// C is focused and presented.
void StationUnlockPresentation::OnPop()
{
    ScreenBase::OnPop();
    // Stopped first, so the routine cannot resume and take stations from the queue that is emptied
    // below.
    if (m_Routine.IsRunning())
        StopCoroutine(m_Routine);
    m_Routine = {};
    // A station taken from the queue during its focus wait still gets its look (and, when it is the
    // last, its presentation).
    if (Station* current = m_Current.Get())
        m_QueuedStations.push_front(current);
    m_Current = nullptr;
    Station* last = nullptr;
    while (!m_QueuedStations.empty())
    {
        Station* station = m_QueuedStations.front().Get();
        m_QueuedStations.pop_front();
        if (station == nullptr)
            continue;
        station->UpdateLockedState(nullptr);
        last = station;
    }
    if (last != nullptr)
    {
        // A focus time of 0 is passed because no routine is left to wait for a camera move.
        last->Focus(0.0f);
        DoStationUnlockPresentation(last);
    }
}

void StationUnlockPresentation::OnPopOut()
{
    ScreenBase::OnPopOut();
    EventManager::Raise(GameEvents::CurrencyCustomersEnableUpdates());
    EventManager::Raise(GameEvents::CurrencyEnableUpdates());
}

void StationUnlockPresentation::RegisterType()
{
    RegisterScreenFields(
        Engine::ComponentRegistry::RegisterComponent<StationUnlockPresentation>("StationUnlockPresentation"))
        .Field("m_UiRegistry", &StationUnlockPresentation::m_UiRegistry)
        .Field("m_UnlockFxPrefab", &StationUnlockPresentation::m_UnlockFxPrefab)
        .Field("m_InputReceiver", &StationUnlockPresentation::m_InputReceiver)
        .Field("m_FocusTime", &StationUnlockPresentation::m_FocusTime)
        .Field("m_UnlockDelayTime", &StationUnlockPresentation::m_UnlockDelayTime)
        .Field("m_HoldTime", &StationUnlockPresentation::m_HoldTime)
        .Field("m_Skippable", &StationUnlockPresentation::m_Skippable)
        .Field("m_JustShowLastUnlockedStation", &StationUnlockPresentation::m_JustShowLastUnlockedStation);
    Engine::UI::EventMethodRegistry::Register<StationUnlockPresentation>(
        "UI_Close", &StationUnlockPresentation::UI_Close);
}
