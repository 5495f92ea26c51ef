/*
 * Prints each log line to stderr, if console output is on, and passes it to the registered
 * listeners. The logging calls all end in Write, which delivers at once on the main thread and
 * queues the line on any other until FlushPending runs. One lock guards the listeners, the queue
 * and the console flag, and it is not held while a listener runs. Listener ids only grow, which
 * lets every listener added after a noted point be removed together.
 */
#include "Engine/Debug.h"

#include "Engine/MainThread.h"

#include <algorithm>
#include <cstdio>
#include <cxxabi.h>
#include <deque>
#include <mutex>
#include <typeinfo>
#include <vector>

namespace Engine
{
namespace
{
struct Listener
{
    Debug::ListenerID ID;
    Debug::LogHandler Handler;
};

struct PendingLine
{
    LogType Type;
    std::string Text;
    std::string Stack;
};

struct LogState
{
    std::mutex Lock;
    std::vector<Listener> Listeners;
    std::deque<PendingLine> Pending;
    Debug::ListenerID LastID = 0;
    bool Console = true;
};

LogState& State()
{
    static LogState* state = new LogState(); // lives until exit: lines may be logged from destructors
    return *state;
}

// Counts the deliveries nested on this thread's own stack, so it needs no lock.
thread_local int t_DeliveryDepth = 0;

std::string StackText(const Engine::SourceLocation& where)
{
    std::string file = where.file_name();
    return std::string(where.function_name()) + " (at " + file + ":" + std::to_string(where.line()) + ")\n";
}

// A listener that logs on the main thread comes back here through Write. Lines pass at depths 0 to
// 4, so a listener that logs on each call gets the original line and four nested ones; the fifth
// nested line reaches no listener, though Write has already printed it.
void Deliver(LogType type, const std::string& text, const std::string& stack)
{
    // Lines logged by a listener are delivered too, but not without end.
    if (t_DeliveryDepth > 4)
    {
        return;
    }
    // Copied under the lock and called without it: the mutex is not recursive, so a listener that
    // logs, adds or removes listeners would otherwise deadlock. A listener removed during the
    // delivery is still called for this line.
    std::vector<Listener> listeners;
    {
        std::lock_guard lock(State().Lock);
        listeners = State().Listeners;
    }
    ++t_DeliveryDepth;
    for (const Listener& listener : listeners)
    {
        try
        {
            listener.Handler(text, stack, type);
        }
        catch (...)
        {
            // A failing listener must not break logging; it is reported to the console only.
            std::fprintf(stderr, "Exception: a log listener failed\n");
        }
    }
    --t_DeliveryDepth;
}

// The typeid of a reference names the dynamic type, so a std::runtime_error seen as std::exception
// still reads "std::runtime_error: ...". The demangler allocates its result with malloc, hence the
// free, which accepts null; if it fails the raw type name is used.
std::string ExceptionText(const std::exception& failure)
{
    int status = 0;
    char* name = abi::__cxa_demangle(typeid(failure).name(), nullptr, nullptr, &status);
    std::string text = status == 0 && name != nullptr ? name : typeid(failure).name();
    std::free(name);
    return text + ": " + failure.what();
}
} // namespace

const char* ToString(LogType type)
{
    switch (type)
    {
    case LogType::Error:
        return "Error";
    case LogType::Assert:
        return "Assert";
    case LogType::Warning:
        return "Warning";
    case LogType::Log:
        return "Log";
    case LogType::Exception:
        return "Exception";
    }
    // Reached only by a value that is none of the enumerators.
    return "Log";
}

void Debug::Write(LogType type, std::string text, std::string stackTrace)
{
    // The flag is read under the lock but the printing happens outside it, on the calling thread
    // and without waiting for a flush.
    bool console = false;
    {
        std::lock_guard lock(State().Lock);
        console = State().Console;
    }
    if (console)
    {
        if (type == LogType::Log)
        {
            std::fprintf(stderr, "%s\n", text.c_str());
        }
        else
        {
            std::fprintf(stderr, "%s: %s\n", ToString(type), text.c_str());
        }
    }
    if (!IsMainThread())
    {
        std::lock_guard lock(State().Lock);
        State().Pending.push_back({type, std::move(text), std::move(stackTrace)});
        return;
    }
    Deliver(type, text, stackTrace);
}

void Debug::Log(std::string_view message, Engine::SourceLocation where)
{
    Write(LogType::Log, std::string(message), StackText(where));
}

void Debug::LogWarning(std::string_view message, Engine::SourceLocation where)
{
    Write(LogType::Warning, std::string(message), StackText(where));
}

void Debug::LogError(std::string_view message, Engine::SourceLocation where)
{
    Write(LogType::Error, std::string(message), StackText(where));
}

void Debug::LogException(const std::exception& failure, Engine::SourceLocation where)
{
    Write(LogType::Exception, ExceptionText(failure), StackText(where));
}

// Rethrows to find out what the pointer holds. A null pointer, or an exception not derived from
// std::exception, is logged as "unknown exception".
void Debug::LogException(std::exception_ptr failure, Engine::SourceLocation where)
{
    try
    {
        if (failure)
        {
            std::rethrow_exception(failure);
        }
        Write(LogType::Exception, "unknown exception", StackText(where));
    }
    catch (const std::exception& e)
    {
        LogException(e, where);
    }
    catch (...)
    {
        Write(LogType::Exception, "unknown exception", StackText(where));
    }
}

void Debug::LogAssertion(std::string_view message, Engine::SourceLocation where)
{
    Write(LogType::Assert, std::string(message), StackText(where));
}

void Debug::Assert(bool condition, std::string_view message, Engine::SourceLocation where)
{
    if (!condition)
    {
        LogAssertion(message, where);
    }
}

Debug::ListenerID Debug::AddLogListener(LogHandler handler)
{
    std::lock_guard lock(State().Lock);
    // Ids start at 1 and are not reused after a removal, so an old id cannot hit a newer listener.
    const ListenerID id = ++State().LastID;
    State().Listeners.push_back({id, std::move(handler)});
    return id;
}

void Debug::RemoveLogListener(ListenerID id)
{
    std::lock_guard lock(State().Lock);
    auto& listeners = State().Listeners;
    listeners.erase(
        std::remove_if(listeners.begin(), listeners.end(), [id](const Listener& l) { return l.ID == id; }),
        listeners.end());
}

void Debug::SetConsoleOutput(bool enabled)
{
    std::lock_guard lock(State().Lock);
    State().Console = enabled;
}

bool Debug::GetConsoleOutput()
{
    std::lock_guard lock(State().Lock);
    return State().Console;
}

// Takes the whole queue in one swap, so other threads can go on logging while the listeners run on
// the calling thread. A line queued meanwhile waits for the next flush.
void Debug::FlushPending()
{
    std::deque<PendingLine> lines;
    {
        std::lock_guard lock(State().Lock);
        lines.swap(State().Pending);
    }
    for (const PendingLine& line : lines)
    {
        Deliver(line.Type, line.Text, line.Stack);
    }
}

namespace detail
{
// Used by the Runtime: removes every listener added after the given id.
Debug::ListenerID LastLogListenerID()
{
    std::lock_guard lock(State().Lock);
    return State().LastID;
}

// If LastLogListenerID gave 3 and listeners 4 and 5 were added since, both go, and those up to 3
// stay.
void RemoveLogListenersAfter(Debug::ListenerID first)
{
    std::lock_guard lock(State().Lock);
    auto& listeners = State().Listeners;
    listeners.erase(std::remove_if(listeners.begin(), listeners.end(),
                                   [first](const Listener& l) { return l.ID > first; }),
                    listeners.end());
}

void LogListenerFailure(std::exception_ptr failure)
{
    Debug::LogException(failure);
}
} // namespace detail
} // namespace Engine
