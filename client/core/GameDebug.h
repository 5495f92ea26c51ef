#pragma once

// GameDebug: the game's logging and error telemetry. Info and warning lines go through
// Vantor::Logging in the context "Game" (or a given one). Errors, exceptions and failed assertions
// are not printed: they are counted per source location under the key " <file>:<line>!E" and
// reported to the backend (script command "CommandStrataWarning") once when a key first appears,
// and at each flush for every key that repeated meanwhile, with the repeat count as a "Log_<type>"
// histogram of the SDK's metrics.
//
//   GameDebug::Log("map loaded");
//   GameDebug::LogError("no tuning for station " + id);      // file and line filled in here
//   GameDebug::Assert(index >= 0, "negative index");
//   GameDebug::StatsTiming("Boot_LoadData");                 // seconds since RestartTime
//
// The stored preferences "StatsDEnabled" and "ErrorStrataWarningEnabled" (1 = on, 1 when never
// written) switch the histograms and the backend warnings. ExceptionListener feeds errors that other
// code writes to the engine log into the same counters and flushes them on a timer. The telemetry
// never fails its caller. Main thread only.

#include "vantor/MessageContext.h"

#include "Engine/Debug.h"
#include "Engine/SourceLocation.h"

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <unordered_map>

class GameDebug
{
public:
    // A named log context with the same operations as GameDebug ("Game" for the game, "Assets" for
    // the asset manager).
    class CustomLogger final : public Vantor::MessageContext::LogMessageContext
    {
    public:
        explicit CustomLogger(std::string contextName) : m_ContextName(std::move(contextName)) {}

        std::string_view ContextName() const override { return m_ContextName; }

        void Log(std::string_view message) const;
        void LogWarning(std::string_view message) const;
        void LogError(std::string_view error,
                      Engine::SourceLocation where = Engine::SourceLocation::current()) const;
        void LogException(const std::exception& exception,
                          Engine::SourceLocation where = Engine::SourceLocation::current()) const;
        void Assert(bool condition, std::string_view error,
                    Engine::SourceLocation where = Engine::SourceLocation::current()) const;

    private:
        std::string m_ContextName;
    };

    // One counted error.
    struct LogInfo
    {
        std::string m_Condition;
        std::string m_StackTrace;
        Engine::LogType m_LogType = Engine::LogType::Error;
        // Repeats after the first occurrence.
        int m_Count = 0;
    };

    static constexpr std::string_view COMMAND_STRATA_WARNING = "CommandStrataWarning";
    static constexpr std::string_view SEPARATOR = ":";
    static constexpr std::string_view STATS_LOG_PREFIX = "Log_";
    static constexpr std::string_view STACTTRACE_NEWLINE = "\n\n";
    static constexpr std::string_view PLAYERPREFS_STATSDENABLED = "StatsDEnabled";
    static constexpr std::string_view PLAYERPREFS_ERRORSTRATAWARNINGENABLED = "ErrorStrataWarningEnabled";
    static constexpr std::string_view ERROR_POSTFIX = "!E";

    GameDebug() = delete;

    static void Log(std::string_view message);
    static void Log(const Vantor::MessageContext::LogMessageContext& context, std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogWarning(const Vantor::MessageContext::LogMessageContext& context,
                           std::string_view message);

    // Counted, never printed. The forms with a leading context ignore it.
    static void LogError(std::string_view error,
                         Engine::SourceLocation where = Engine::SourceLocation::current());
    static void LogError(const Vantor::MessageContext::LogMessageContext& context, std::string_view error,
                         Engine::SourceLocation where = Engine::SourceLocation::current());
    static void LogException(const std::exception& exception,
                             Engine::SourceLocation where = Engine::SourceLocation::current());
    static void LogException(const Vantor::MessageContext::LogMessageContext& context,
                             const std::exception& exception,
                             Engine::SourceLocation where = Engine::SourceLocation::current());
    static void Assert(bool condition, std::string_view error,
                       Engine::SourceLocation where = Engine::SourceLocation::current());
    static void Assert(const Vantor::MessageContext::LogMessageContext& context, bool condition,
                       std::string_view error, Engine::SourceLocation where = Engine::SourceLocation::current());

    static bool StatsDEnabled();
    static void StatsDEnabled(bool enabled);
    static bool ErrorStrataWarningEnabled();
    static void ErrorStrataWarningEnabled(bool enabled);

    static bool HasLogs();
    // Counts an error under the key; the first occurrence since the last flush is reported at once.
    static void IncrementError(const std::string& key, const std::string& errorText, Engine::LogType logType);
    // Reports every key that repeated since the last flush, then forgets all keys.
    static void ClearLogs();

    static void RestartTime();
    // When stats are on: an Info line "<key>:<seconds>" and a histogram sample of the seconds since
    // RestartTime (unscaled time).
    static void StatsTiming(std::string_view key);

    // The key of a located call: " " + the file name (the path after its last '/' or '\') + ":" +
    // line + "!E".
    static std::string ErrorKey(std::string_view filePath, std::uint_least32_t line);

    static const CustomLogger& GameLogger();

private:
    static void CountLocated(std::string_view error, Engine::LogType logType,
                             const Engine::SourceLocation& where);
    static void Report(const LogInfo& info, bool clientStats);

    static inline float s_StartTime = 0.0f;
    static inline std::unordered_map<std::string, LogInfo> m_LoggedErrors;
    // Set while a report is being sent, so that a failing transport that logs cannot report again.
    static inline bool s_Reporting = false;
};
