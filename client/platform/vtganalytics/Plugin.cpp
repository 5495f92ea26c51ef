#include "platform/vtganalytics/Plugin.h"

#include "platform/vtganalytics/MessageContext.h"

#include "vantor/Logging.h"

#include <array>
#include <cstring>
#include <string_view>

namespace VTGAnalytics
{
namespace
{
// The text up to the buffer's first NUL (the whole buffer when it has none).
std::string_view TextOf(const std::array<std::uint8_t, Plugin::MESSAGE_BUFFER_SIZE>& buffer)
{
    const char* text = reinterpret_cast<const char*>(buffer.data());
    const void* end = std::memchr(text, 0, buffer.size());
    return std::string_view(text, end != nullptr ? static_cast<const char*>(end) - text : buffer.size());
}

void LogPending(EntryPoint<void(std::uint8_t*, std::int64_t)>& read, ELogLevel level)
{
    std::array<std::uint8_t, Plugin::MESSAGE_BUFFER_SIZE> buffer{};
    read(buffer.data(), static_cast<std::int64_t>(buffer.size()));
    Vantor::Logging::LogMessage(MessageContext::VTGAnalytics(), TextOf(buffer), level);
}
} // namespace

void Plugin::checkErrors()
{
    if (corvid_errorOccurred() != 0)
        LogPending(corvid_getLastError, ELogLevel::Error);
    if (corvid_warningOccurred() != 0)
        LogPending(corvid_getLastWarning, ELogLevel::Warning);
}

void Plugin::androidInit()
{
    // No activity and no app-side class exist on this platform: the library needs no start of its own.
}
} // namespace VTGAnalytics
