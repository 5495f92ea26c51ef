#pragma once

// LoadingPopup: the blocking "please wait" screen. Code that starts a request whose answer it must wait
// for shows it (ScreenManager::ShowLoadingPopup) with init info saying what ends the wait:
//   "WaitForSignal" (text)        Signal(text) ends it;
//   "WaitForEvent" (std::type_index of a GameEvents record) or "WaitForEventName" (the record's name
//                                 without "GameEvents.")   the record raised on any channel ends it;
//   "WaitForDelegate" (std::function<bool()>)  polled every frame; true ends it;
//   "TimeOut" (float seconds of real time)      ends it as timed out;
//   "OnComplete" (std::function<void(bool)>)    run once at the end with the timed-out flag.
// When the wait ends the popup closes itself (asking again each frame while its layer refuses the pop)
// and runs its completion callbacks once. The code that receives the answer ends the wait:
//
//   screens->ShowLoadingPopup({std::string("WaitForSignal"), std::string("CONN_CHECK"),
//                              std::string("TimeOut"), 10.0f, std::string("OnComplete"), onDone});
//   LoadingPopup::SignalShown("CONN_CHECK");   // the screen manager's loading popup, when there is one
//
// Each push starts a fresh wait: the subscriptions of an earlier wait are ended, so a stale event
// cannot end a later wait. Without any key that can end it the popup stays until code closes it.

#include "core/EventManager.h"
#include "ui/ScreenBase.h"

#include <functional>
#include <string>
#include <vector>

class LoadingPopup : public ScreenBase, public EventManager::INamedListener
{
public:
    using KeepWaitingDelegate = std::function<bool()>;

    static constexpr const char* WAIT_FOR_EVENT_KEY = "WaitForEvent";
    static constexpr const char* WAIT_FOR_EVENT_NAME_KEY = "WaitForEventName";
    static constexpr const char* WAIT_FOR_DELEGATE_KEY = "WaitForDelegate";
    static constexpr const char* WAIT_FOR_SIGNAL_KEY = "WaitForSignal";
    static constexpr const char* TIME_OUT_KEY = "TimeOut";
    static constexpr const char* ON_COMPLETE_KEY = "OnComplete";
    static constexpr const char* EVENT_NAME = "OnEventCall";

    // Ends the wait (not timed out) when the signal is not blank and equals the awaited one.
    void Signal(const std::string& signal);
    // Signal on the screen manager's loading popup; nothing without a screen manager or popup.
    static void SignalShown(const std::string& signal);
    // The listener of the event waits; ends the wait (not timed out).
    void OnEventCall(const EventManager::BaseEvent& record, Engine::Object* sender);

    // Whether a wait is under way.
    bool IsWaiting() const { return m_Waiting; }
    const std::string& AwaitedSignal() const { return m_Signal; }
    float TimeLeft() const { return m_Timer; }

    Handler FindEventMethod(std::string_view methodName, std::type_index recordType) override;

    // Registers the component type "LoadingPopup" and its fields.
    static void RegisterType();

protected:
    void OnPush(const ScreenInitInfo& screenInitInfo) override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnComplete(bool timeout);
    void RequestClose();
    void EndSubscriptions();

    float m_Speed = 0.0f;
    std::vector<EventManager::EventListenerHandle> m_EventHandlers;
    float m_Timer = 0.0f;
    std::vector<KeepWaitingDelegate> m_KeepWaitingDelegate;
    std::string m_Signal;
    std::vector<std::function<void(bool)>> m_OnComplete;
    bool m_Waiting = false;
    bool m_ClosePending = false;
};
