#pragma once

// The bridge's error: raised by calls that cannot be made (a missing entry point, a call without a
// name, a wrong node conversion) and queued for native error reports when the runtime configuration
// asks for exceptions.

#include <cstdint>
#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

namespace QSDK
{
class QSDKException : public std::runtime_error
{
public:
    // Bits of Flags.
    struct ErrorFlags
    {
        static constexpr std::uint32_t MainThread = 1;
        static constexpr std::uint32_t Script = 2;
        static constexpr std::uint32_t BulkCommand = 4;
    };

    explicit QSDKException(const std::string& message) : std::runtime_error(message) {}
    QSDKException(const std::string& message, std::exception_ptr inner)
        : std::runtime_error(message), m_Inner(std::move(inner))
    {
    }
    QSDKException(const std::string& message, std::uint32_t flags, std::string nativeCallstack,
                  std::string scriptCallstack)
        : std::runtime_error(message), m_Flags(flags), m_NativeCallstack(std::move(nativeCallstack)),
          m_ScriptCallstack(std::move(scriptCallstack))
    {
    }

    std::uint32_t Flags() const { return m_Flags; }
    const std::string& NativeCallstack() const { return m_NativeCallstack; }
    const std::string& ScriptCallstack() const { return m_ScriptCallstack; }
    // The exception this one wraps, or null.
    const std::exception_ptr& InnerException() const { return m_Inner; }

private:
    std::uint32_t m_Flags = 0;
    std::string m_NativeCallstack;
    std::string m_ScriptCallstack;
    std::exception_ptr m_Inner;
};
} // namespace QSDK
