#pragma once

// Vantor::Logging: the common logging front. A line is "[Context] message" in the engine log at the
// line's level, unless replacement handlers are installed, which then receive the line instead.
//
//   Vantor::Logging::LogMessage(QSDK::MessageContext::QSDK(), "started", ELogLevel::Info);
//   Vantor::Logging::LogMessageWarning("no tuning");             // context "Game"
//   auto id = Vantor::Logging::AddLogMessageHandler([](auto& context, std::string_view text, ELogLevel) {});
//   Vantor::Logging::RemoveLogMessageHandler(id);
//
// Safe from any thread; installing and removing handlers swap the handler list atomically.

#include "vantor/ELogLevel.h"
#include "vantor/MessageContext.h"

#include <cstdint>
#include <functional>
#include <string_view>

namespace Vantor
{
class Logging
{
public:
    using LogMessageHandler = std::function<void(const MessageContext::LogMessageContext& context,
                                                 std::string_view message, ELogLevel level)>;
    using HandlerId = std::uint64_t;

    Logging() = delete;

    static void LogMessage(const MessageContext::LogMessageContext& context, std::string_view message,
                           ELogLevel level);
    static void LogMessage(std::string_view message, ELogLevel level);
    static void LogMessageWarning(const MessageContext::LogMessageContext& context, std::string_view message);
    static void LogMessageWarning(std::string_view message);
    static void LogMessageError(const MessageContext::LogMessageContext& context, std::string_view message);
    static void LogMessageError(std::string_view message);

    // The same as LogMessage, LogMessageWarning and LogMessageError.
    static void LogDebug(const MessageContext::LogMessageContext& context, std::string_view message,
                         ELogLevel level)
    {
        LogMessage(context, message, level);
    }
    static void LogDebug(std::string_view message, ELogLevel level) { LogMessage(message, level); }
    static void LogDebugWarning(const MessageContext::LogMessageContext& context, std::string_view message)
    {
        LogMessageWarning(context, message);
    }
    static void LogDebugWarning(std::string_view message) { LogMessageWarning(message); }
    static void LogDebugError(const MessageContext::LogMessageContext& context, std::string_view message)
    {
        LogMessageError(context, message);
    }
    static void LogDebugError(std::string_view message) { LogMessageError(message); }

    static HandlerId AddLogMessageHandler(LogMessageHandler handler);
    static void RemoveLogMessageHandler(HandlerId id);
};
} // namespace Vantor
