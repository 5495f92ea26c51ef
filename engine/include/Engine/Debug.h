#pragma once
// Debug: the engine log. Every line has a text, a stack text and a type.
//
//   Engine::Debug::Log("loaded");                 // stack text names the caller: "Fn (at File.cpp:12)"
//   Engine::Debug::LogError("bad tuning key");
//   try { ... } catch (const std::exception& e) { Engine::Debug::LogException(e); }
//   auto id = Engine::Debug::AddLogListener([](const std::string& text, const std::string& stack,
//                                              Engine::LogType type) { ... });
//   Engine::Debug::RemoveLogListener(id);
//
// Listeners receive every line on the main thread: lines logged on other threads are queued and
// delivered at the start of the next frame. Lines also go to stderr while console output is on
// (on by default). A listener added while a Runtime lives is removed when that Runtime ends.

#include "Engine/SourceLocation.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace Engine
{
enum class LogType
{
    Error = 0,
    Assert = 1,
    Warning = 2,
    Log = 3,
    Exception = 4,
};

// "Error", "Assert", "Warning", "Log", "Exception".
const char* ToString(LogType type);

class Debug
{
public:
    using LogHandler =
        std::function<void(const std::string& text, const std::string& stackTrace, LogType type)>;
    using ListenerID = std::uint64_t;

    static void Log(std::string_view message, Engine::SourceLocation where = Engine::SourceLocation::current());
    static void LogWarning(std::string_view message,
                           Engine::SourceLocation where = Engine::SourceLocation::current());
    static void LogError(std::string_view message,
                         Engine::SourceLocation where = Engine::SourceLocation::current());
    // Text: "<exception type>: <what()>".
    static void LogException(const std::exception& failure,
                             Engine::SourceLocation where = Engine::SourceLocation::current());
    static void LogException(std::exception_ptr failure,
                             Engine::SourceLocation where = Engine::SourceLocation::current());
    static void LogAssertion(std::string_view message,
                             Engine::SourceLocation where = Engine::SourceLocation::current());
    // Logs an Assert line with the message when the condition is false.
    static void Assert(bool condition, std::string_view message = "Assertion failed",
                       Engine::SourceLocation where = Engine::SourceLocation::current());

    // Writes one line with an explicit stack text (used by code that forwards lines of its own).
    static void Write(LogType type, std::string text, std::string stackTrace);

    static ListenerID AddLogListener(LogHandler handler);
    static void RemoveLogListener(ListenerID id);

    static void SetConsoleOutput(bool enabled);
    static bool GetConsoleOutput();

    // Delivers lines queued by other threads; the Runtime calls it at the start of every frame.
    static void FlushPending();
};
} // namespace Engine
