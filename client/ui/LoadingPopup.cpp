/*
 * Keeps a loading screen up until an event, a named signal, a poll or a time-out ends the wait.
 * OnPush drops the previous wait and reads the new conditions; whichever is met first goes through
 * OnComplete, which removes the listeners, asks for the close and then runs the callbacks. A
 * refused close is remembered in m_ClosePending, and Update asks again each frame.
 */
#include "ui/LoadingPopup.h"

#include "ui/ScreenIDObject.h"
#include "ui/ScreenManager.h"
#include "ui/UIAnimator.h"
#include "ui/UIRegister.h"

#include "Engine/Transform.h"
#include "Engine/UI/ContentSizeFitter.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"

#include "ui/IScreenHandler.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Time.h"

#include <typeindex>

void LoadingPopup::OnPush(const ScreenInitInfo& screenInitInfo)
{
    // The popup can be pushed again, so listeners of the previous wait are removed before new ones
    // are added.
    EndSubscriptions();
    m_Timer = 0.0f;
    m_KeepWaitingDelegate.clear();
    m_Signal.clear();
    m_OnComplete.clear();
    m_ClosePending = false;
    m_Waiting = true;
    ScreenInitInfoReader::Walk(
        screenInitInfo,
        {WAIT_FOR_EVENT_KEY, WAIT_FOR_EVENT_NAME_KEY, WAIT_FOR_DELEGATE_KEY, WAIT_FOR_SIGNAL_KEY,
         TIME_OUT_KEY, ON_COMPLETE_KEY},
        [&](std::string_view key, const std::any& value)
        {
            if (key == WAIT_FOR_EVENT_KEY)
            {
                if (const auto* type = ScreenInitInfoReader::As<std::type_index>(value))
                {
                    EventManager::EventListenerHandle handle =
                        EventManager::AddListenerByType(*type, *this, EVENT_NAME);
                    if (handle.IsValid())
                    {
                        m_EventHandlers.push_back(handle);
                    }
                }
            }
            else if (key == WAIT_FOR_EVENT_NAME_KEY)
            {
                EventManager::EventListenerHandle handle = EventManager::AddListenerByName(
                    ScreenInitInfoReader::Text(value), *this, EVENT_NAME, true);
                if (handle.IsValid())
                {
                    m_EventHandlers.push_back(handle);
                }
            }
            else if (key == WAIT_FOR_DELEGATE_KEY)
            {
                if (const auto* poll = ScreenInitInfoReader::As<KeepWaitingDelegate>(value); poll && *poll)
                {
                    m_KeepWaitingDelegate.push_back(*poll);
                }
            }
            else if (key == WAIT_FOR_SIGNAL_KEY)
            {
                m_Signal = ScreenInitInfoReader::Text(value);
            }
            else if (key == TIME_OUT_KEY)
            {
                m_Timer = ScreenInitInfoReader::Require<float>(key, value);
            }
            else if (key == ON_COMPLETE_KEY)
            {
                if (const auto* done = ScreenInitInfoReader::As<std::function<void(bool)>>(value);
                    done && *done)
                {
                    m_OnComplete.push_back(*done);
                }
            }
        });
}

void LoadingPopup::SignalShown(const std::string& signal)
{
    // A signal is not queued: if the manager, the loading id or its screen is missing, it is
    // dropped.
    if (ScreenManager* screens = ScreenManager::Instance())
        if (ScreenIDObject* loadingID = screens->LoadingID())
            if (LoadingPopup* loading = loadingID->GetScreen<LoadingPopup>())
                loading->Signal(signal);
}

void LoadingPopup::Signal(const std::string& signal)
{
    // m_Signal is empty when no signal is awaited, so a blank signal must be refused or it would
    // match that and end the wait.
    if (signal.find_first_not_of(" \t\r\n") == std::string::npos || signal != m_Signal)
    {
        return;
    }
    OnComplete(false);
}

void LoadingPopup::OnEventCall(const EventManager::BaseEvent&, Engine::Object*)
{
    if (m_Waiting)
    {
        OnComplete(false);
    }
}

EventManager::INamedListener::Handler LoadingPopup::FindEventMethod(std::string_view methodName,
                                                                    std::type_index)
{
    // Answers only to the name that OnPush gives when subscribing; another name gets an empty
    // handler.
    if (methodName != EVENT_NAME)
    {
        return {};
    }
    // The handler holds a weak reference, so a call that arrives after the popup is destroyed does
    // nothing.
    const Engine::WeakRef<LoadingPopup> self = this;
    return [self](const EventManager::BaseEvent& record, Engine::Object* sender)
    {
        if (LoadingPopup* popup = self.Get())
        {
            popup->OnEventCall(record, sender);
        }
    };
}

void LoadingPopup::Update()
{
    if (m_ClosePending)
    {
        // The wait has ended but the layer refused the pop (a transition was running): ask again.
        RequestClose();
        return;
    }
    if (!m_Waiting)
    {
        return;
    }
    // Runs over a copy because OnComplete clears the member list. The first poll to answer true
    // ends the wait, and the m_Waiting test keeps the remaining ones from being asked.
    for (const KeepWaitingDelegate& poll : std::vector<KeepWaitingDelegate>(m_KeepWaitingDelegate))
    {
        if (m_Waiting && poll())
        {
            OnComplete(false);
        }
    }
    // A time-out of 0 or less means none. Unscaled time keeps it running while game time is slowed
    // or stopped.
    if (m_Waiting && m_Timer > 0.0f)
    {
        m_Timer -= Engine::Time::GetUnscaledDeltaTime();
        if (m_Timer <= 0.0f)
        {
            m_Timer = 0.0f;
            OnComplete(true);
        }
    }
}

// Single end of a wait: timeout is true when the time ran out, false for an event, signal or poll.
// m_Waiting goes off first, so a second condition met in the same frame returns early and
// callbacks run once.
void LoadingPopup::OnComplete(bool timeout)
{
    if (!m_Waiting)
    {
        return;
    }
    m_Waiting = false;
    EndSubscriptions();
    m_Signal.clear();
    m_KeepWaitingDelegate.clear();
    m_Timer = 0.0f;
    RequestClose();
    // Moved to a local list first, so a callback that pushes this popup again can refill
    // m_OnComplete without disturbing the loop. The callbacks do not wait for the close; they run
    // even if the layer refused it.
    std::vector<std::function<void(bool)>> callbacks = std::move(m_OnComplete);
    m_OnComplete.clear();
    for (const std::function<void(bool)>& callback : callbacks)
    {
        callback(timeout);
    }
}

void LoadingPopup::RequestClose()
{
    const IScreenHandler* handler = ScreenHandler();
    if (handler == nullptr || handler->ActiveScreen() != this)
    {
        m_ClosePending = false; // not shown on its layer: nothing to close
        return;
    }
    // Stays pending when CanClose says no, in which case TryClose is not called, or when TryClose
    // is refused.
    m_ClosePending = !(CanClose() && TryClose());
}

void LoadingPopup::EndSubscriptions()
{
    for (const EventManager::EventListenerHandle& handle : m_EventHandlers)
    {
        handle.Remove();
    }
    m_EventHandlers.clear();
}

void LoadingPopup::OnDestroy()
{
    // A popup destroyed in mid-wait has not passed through OnComplete, so its listeners are
    // removed here.
    EndSubscriptions();
    ScreenBase::OnDestroy();
}

void LoadingPopup::RegisterType()
{
    ScreenBase::RegisterScreenFields(
        Engine::ComponentRegistry::RegisterComponent<LoadingPopup>("LoadingPopup"))
        .Field("m_Speed", &LoadingPopup::m_Speed);
}
