#pragma once

// ExceptionListener: the scene component that feeds errors written to the engine log by other code
// into GameDebug's counters, configures the telemetry from tuning at every boot completion and
// flushes the counters on a timer.
//
// At each ColdBootCompleteEvent or WarmBootCompleteEvent it reads tuning "game" -> "Debug":
// "StatsDEnabled" and "ErrorStrataWarningEnabled" (bools, written to the stored preferences),
// "AssertNotificationActive" and "CatchUnregisteredErrors" (bools), "DebugLogClearTimer" (seconds
// between flushes; 0 or absent gives 10). An absent key reads false or 0.
//
// While enabled it hears every engine log line; once "CatchUnregisteredErrors" is on, Error, Assert
// and Exception lines are counted: a line ending in "!E" under the part after its last blank, any
// other line under its stack trace. While counters exist, the timer runs on unscaled time after the
// ordinary updates and flushes them each period (the overshoot carries into the next).

#include "core/EventManager.h"

#include "Engine/Behaviour.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/WeakRef.h"

#include <string>
#include <vector>

class ExceptionListener final : public Engine::Behaviour
{
public:
    static constexpr double DEFAULT_CLEAR_TIME = 10.0;

    // Registers the component type "ExceptionListener" for scene files.
    static void RegisterType();

    // Never shown.
    Engine::WeakRef<Engine::GameObject> m_ExceptionDisplayPrefab;

    bool GetAssertNotificationActive() const { return m_AssertNotificationActiveFlag; }
    bool GetCatchUnregisteredErrors() const { return m_CatchUnregisteredErrorsFlag; }
    double GetClearTime() const { return m_ClearTime; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    void OnBootComplete();
    void OnLogLine(const std::string& text, const std::string& stackTrace, Engine::LogType type);
    void StopListeningToLog();

    bool m_AssertNotificationActiveFlag = false;
    bool m_CatchUnregisteredErrorsFlag = false;
    double m_ClearTime = DEFAULT_CLEAR_TIME;
    double m_ClearTimer = 0.0;

    std::vector<EventManager::EventListenerHandle> m_BootListeners;
    Engine::Debug::ListenerID m_LogListener = 0;
};
