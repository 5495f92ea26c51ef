/*
 * Routes log messages either to the installed handlers or, when there are none, to the engine log.
 * The handler list is an immutable snapshot behind an atomic shared pointer: writers copy it,
 * change the copy and swap it in, while LogMessage reads whichever snapshot is current without a
 * lock. The shorter overloads fill in the Game context or a fixed level and end in the one full
 * LogMessage.
 */
#include "vantor/Logging.h"

#include "Engine/Debug.h"

#include <atomic>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Vantor
{
namespace
{
struct HandlerEntry
{
    Logging::HandlerId Id;
    Logging::LogMessageHandler Handler;
};

using HandlerList = std::vector<HandlerEntry>;

std::atomic<std::shared_ptr<const HandlerList>>& Handlers()
{
    // A function-local static is built on first use, so logging from another file's static
    // initialisation also finds it ready.
    static std::atomic<std::shared_ptr<const HandlerList>> s_handlers;
    return s_handlers;
}

std::atomic<Logging::HandlerId> s_lastHandlerId{0};

// The change may run several times, once for each attempt at the swap, so it must touch nothing
// but the list it is given.
template <class Change> void SwapHandlers(Change change)
{
    std::atomic<std::shared_ptr<const HandlerList>>& handlers = Handlers();
    std::shared_ptr<const HandlerList> current = handlers.load();
    std::shared_ptr<const HandlerList> next;
    do
    {
        auto copy = current ? std::make_shared<HandlerList>(*current) : std::make_shared<HandlerList>();
        change(*copy);
        // An empty list is stored as null, because LogMessage takes a non-null list to mean that
        // handlers replace the engine log. A failed exchange reloads current, and the next round
        // copies from that newer list.
        next = copy->empty() ? nullptr : std::shared_ptr<const HandlerList>(std::move(copy));
    } while (!handlers.compare_exchange_weak(current, next));
}
} // namespace

void Logging::LogMessage(const MessageContext::LogMessageContext& context, std::string_view message,
                         ELogLevel level)
{
    if (std::shared_ptr<const HandlerList> handlers = Handlers().load())
    {
        // The local shared pointer keeps this snapshot alive during the loop, so a handler may add
        // or remove handlers. Such a change takes effect from the next message.
        for (const HandlerEntry& entry : *handlers)
            entry.Handler(context, message, level);
        return;
    }
    std::string line;
    // The 3 covers the two brackets and the space.
    line.reserve(context.ContextName().size() + message.size() + 3);
    line.append("[").append(context.ContextName()).append("] ").append(message);
    switch (level)
    {
    case ELogLevel::Warning:
        Engine::Debug::LogWarning(line);
        break;
    case ELogLevel::Error:
        Engine::Debug::LogError(line);
        break;
    case ELogLevel::VerboseInfo:
    case ELogLevel::Info:
    default:
        Engine::Debug::Log(line);
        break;
    }
}

void Logging::LogMessage(std::string_view message, ELogLevel level)
{
    LogMessage(MessageContext::Game(), message, level);
}

void Logging::LogMessageWarning(const MessageContext::LogMessageContext& context, std::string_view message)
{
    LogMessage(context, message, ELogLevel::Warning);
}

void Logging::LogMessageWarning(std::string_view message)
{
    LogMessage(MessageContext::Game(), message, ELogLevel::Warning);
}

void Logging::LogMessageError(const MessageContext::LogMessageContext& context, std::string_view message)
{
    LogMessage(context, message, ELogLevel::Error);
}

void Logging::LogMessageError(std::string_view message)
{
    LogMessage(MessageContext::Game(), message, ELogLevel::Error);
}

Logging::HandlerId Logging::AddLogMessageHandler(LogMessageHandler handler)
{
    // The counter is raised before use, so the first id is 1.
    const HandlerId id = ++s_lastHandlerId;
    // The handler is copied, not moved, since a repeated attempt needs it again.
    SwapHandlers([&](HandlerList& list) { list.push_back({id, handler}); });
    return id;
}

void Logging::RemoveLogMessageHandler(HandlerId id)
{
    SwapHandlers(
        [&](HandlerList& list)
        {
            for (auto it = list.begin(); it != list.end(); ++it)
            {
                if (it->Id == id)
                {
                    // Erasing invalidates the iterator, hence the immediate return; an unknown id
                    // leaves the list's contents as they were.
                    list.erase(it);
                    return;
                }
            }
        });
}
} // namespace Vantor
