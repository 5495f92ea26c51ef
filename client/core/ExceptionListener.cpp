/*
 * Two inputs work together here: boot events set the flags and the flush period, and the log hook
 * passes lines to GameDebug according to those flags. The boot subscriptions last from Awake to
 * OnDestroy, so settings are refreshed even while the component is disabled, whereas the log hook
 * follows OnEnable and OnDisable. Both kinds of callback capture this, so both must be removed
 * before the component goes away.
 */
#include "core/ExceptionListener.h"

#include "core/GameDebug.h"
#include "core/GameEvents/BootEvents.h"

#include "qsdk/JSONNode.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Time.h"

namespace
{
bool EndsWith(std::string_view text, std::string_view suffix)
{
    // The size test must come first: for a text shorter than the suffix the subtraction would wrap
    // around and substr would throw.
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}
} // namespace

void ExceptionListener::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<ExceptionListener>("ExceptionListener")
        .Field("m_ExceptionDisplayPrefab", &ExceptionListener::m_ExceptionDisplayPrefab);
}

void ExceptionListener::Awake()
{
    // Heard for the component's whole life; removed when it is destroyed.
    m_BootListeners.push_back(EventManager::AddListener<GameEvents::ColdBootCompleteEvent>(
        [this](const GameEvents::ColdBootCompleteEvent&) { OnBootComplete(); }));
    m_BootListeners.push_back(EventManager::AddListener<GameEvents::WarmBootCompleteEvent>(
        [this](const GameEvents::WarmBootCompleteEvent&) { OnBootComplete(); }));
}

void ExceptionListener::OnEnable()
{
    // Overwriting an id still held would leave that hook registered with no way to remove it.
    StopListeningToLog();
    m_LogListener =
        Engine::Debug::AddLogListener([this](const std::string& text, const std::string& stackTrace,
                                             Engine::LogType type) { OnLogLine(text, stackTrace, type); });
}

void ExceptionListener::OnDisable()
{
    StopListeningToLog();
}

void ExceptionListener::OnDestroy()
{
    StopListeningToLog();
    for (const EventManager::EventListenerHandle& handle : m_BootListeners)
    {
        handle.Remove();
    }
    m_BootListeners.clear();
}

void ExceptionListener::StopListeningToLog()
{
    // Zero stands for no hook, so OnDestroy may repeat the call after OnDisable.
    if (m_LogListener != 0)
    {
        Engine::Debug::RemoveLogListener(m_LogListener);
        m_LogListener = 0;
    }
}

void ExceptionListener::OnBootComplete()
{
    // These start at the values for absent keys, so every setting below is assigned even when
    // reading throws.
    bool statsEnabled = false;
    bool warningsEnabled = false;
    bool assertNotification = false;
    bool catchUnregistered = false;
    double clearTime = 0.0;
    try
    {
        const QSDK::JSONNode debug = QSDK::JSONNode::GetJSONTuningRoot("game").Get("Debug");
        const auto flag = [&debug](std::string_view key)
        { return debug.HasKey(key) && debug.Get(key).GetBool(); };
        statsEnabled = flag("StatsDEnabled");
        warningsEnabled = flag("ErrorStrataWarningEnabled");
        assertNotification = flag("AssertNotificationActive");
        catchUnregistered = flag("CatchUnregisteredErrors");
        if (debug.HasKey("DebugLogClearTimer"))
        {
            clearTime = debug.Get("DebugLogClearTimer").GetDouble();
        }
    }
    catch (const std::exception& failure)
    {
        // Missing or unreadable tuning reads as every key absent.
        GameDebug::LogWarning(std::string("Telemetry settings unreadable, using defaults: ") +
                              failure.what());
    }
    GameDebug::StatsDEnabled(statsEnabled);
    GameDebug::ErrorStrataWarningEnabled(warningsEnabled);
    m_AssertNotificationActiveFlag = assertNotification;
    m_CatchUnregisteredErrorsFlag = catchUnregistered;
    // A period of zero or less would make LateUpdate flush on every frame that has counters.
    m_ClearTime = clearTime > 0.0 ? clearTime : DEFAULT_CLEAR_TIME;
    m_ClearTimer = m_ClearTime;
}

void ExceptionListener::OnLogLine(const std::string& text, const std::string& stackTrace,
                                  Engine::LogType type)
{
    const bool counted = type == Engine::LogType::Error || type == Engine::LogType::Assert ||
                         type == Engine::LogType::Exception;
    if (!counted || !m_CatchUnregisteredErrorsFlag)
    {
        return;
    }
    if (EndsWith(text, GameDebug::ERROR_POSTFIX))
    {
        // "Load failed NET!E" is counted under "NET!E"; a text with no blank is its own key.
        const std::size_t blank = text.find_last_of(' ');
        const std::string key = blank == std::string::npos ? text : text.substr(blank + 1);
        GameDebug::IncrementError(key, text, type);
    }
    else
    {
        // Keying by stack trace groups repeats from one call path even when their texts differ.
        GameDebug::IncrementError(stackTrace, text + stackTrace, type);
    }
}

void ExceptionListener::LateUpdate()
{
    // The countdown stands still while there is nothing to flush and later resumes from where it
    // stopped.
    if (!GameDebug::HasLogs())
    {
        return;
    }
    m_ClearTimer -= Engine::Time::GetUnscaledDeltaTime();
    if (m_ClearTimer <= 0.0)
    {
        // With a period of 10, a timer at -0.25 restarts at 9.75, so flushes do not drift later.
        m_ClearTimer += m_ClearTime;
        GameDebug::ClearLogs();
    }
}
