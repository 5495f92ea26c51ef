/*
 * Plays a timed sequence for one station as a coroutine. OnPush reads the station and return
 * screen from the init info and starts Present, which focuses, waits, plays the effects, holds and
 * calls Close. OnPop stops a routine that is still running, so a screen popped early plays nothing
 * further.
 */
#include "hud/StationCompletePresentation.h"

#include "hud/StationBurst.h"
#include "hud/StationCompleteToaster.h"
#include "stations/Station.h"
#include "ui/ScreenIDObject.h"
#include "ui/ScreenManager.h"
#include "ui/UIAnimator.h"
#include "ui/UIRegister.h"
#include "ui/UIRegistry.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"

const AnimationKey StationCompletePresentation::COMPLETE{"Complete"};
const AnimationKey StationCompletePresentation::STATION{"Station"};

void StationCompletePresentation::Awake()
{
    // With the default times this is 0.4 + 0.12 = 0.52 seconds. A later change of m_FocusTime
    // alters the camera move but not this wait.
    m_StationFocusWait = m_FocusTime + m_CompleteDelayTime;
    m_StationHoldWait = m_HoldTime;
}

void StationCompletePresentation::OnPush(const ScreenInitInfo& screenInitInfo)
{
    // Cleared first, so a push that names no station or return screen does not reuse those of an
    // earlier push.
    m_Station = nullptr;
    m_ReturnScreenID = nullptr;
    if (!screenInitInfo.empty())
    {
        if (const auto* station = ScreenInitInfoReader::As<Engine::WeakRef<Station>>(screenInitInfo[0]))
            m_Station = *station;
        else if (const auto* raw = ScreenInitInfoReader::As<Station*>(screenInitInfo[0]))
            m_Station = *raw;
    }
    if (screenInitInfo.size() > 1)
        if (const auto* screen = ScreenInitInfoReader::As<ScreenIDObject*>(screenInitInfo[1]))
            m_ReturnScreenID = *screen;
    if (m_Station.Get() == nullptr)
        Engine::Debug::LogError("StationCompletePresentation: the init info names no station; it closes");
    // Started even without a station: Present then skips both station blocks, waits out the hold
    // and closes.
    m_Routine = StartCoroutine(Present());
}

Engine::Coroutine StationCompletePresentation::Present()
{
    if (Station* station = m_Station.Get())
    {
        station->Focus(m_FocusTime);
        co_await Engine::WaitForSeconds{m_StationFocusWait};
    }
    // Resolved again because the station may be destroyed during the wait; the hold and the close
    // still follow.
    if (Station* station = m_Station.Get())
    {
        StationBurst::PlayAtCentre(m_CompleteFxPrefabBurst.Get(), station);
        if (const Engine::GameObject* toaster = m_Toaster.Get())
        {
            ScreenManager* screens = ScreenManager::Instance();
            Engine::GameObject* copy =
                Engine::Instantiate(toaster, screens != nullptr ? screens->GetTransform() : nullptr);
            if (auto* toast = copy != nullptr ? copy->GetComponent<StationCompleteToaster>() : nullptr)
                toast->Play();
        }
        station->CheckIfFullyComplete();
        if (UIRegistry* registry = m_UiRegistry.Get())
            registry->PlayEvent(COMPLETE, {STATION});
    }
    co_await Engine::WaitForSeconds{m_StationHoldWait};
    // The handle is dropped before closing, so an OnPop caused by this close does not stop the
    // coroutine it is running in.
    m_Routine = {};
    Close();
}

void StationCompletePresentation::Close()
{
    if (ScreenIDObject* returnScreen = m_ReturnScreenID.Get())
        returnScreen->Show();
    // Forgotten once shown, so a second Close does not show the return screen again.
    m_ReturnScreenID = nullptr;
    ScreenBase::Close();
}

void StationCompletePresentation::OnPop()
{
    ScreenBase::OnPop();
    if (m_Routine.IsRunning())
        StopCoroutine(m_Routine);
    m_Routine = {};
}

void StationCompletePresentation::RegisterType()
{
    RegisterScreenFields(Engine::ComponentRegistry::RegisterComponent<StationCompletePresentation>(
                             "StationCompletePresentation"))
        .Field("m_CompleteFxPrefabBurst", &StationCompletePresentation::m_CompleteFxPrefabBurst)
        .Field("m_UiRegistry", &StationCompletePresentation::m_UiRegistry)
        .Field("m_Toaster", &StationCompletePresentation::m_Toaster)
        .Field("m_FocusTime", &StationCompletePresentation::m_FocusTime)
        .Field("m_CompleteDelayTime", &StationCompletePresentation::m_CompleteDelayTime)
        .Field("m_HoldTime", &StationCompletePresentation::m_HoldTime);
}
