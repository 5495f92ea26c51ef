#pragma once

// Named contexts of log lines written through Vantor::Logging ("[Context] message").
//
//   Vantor::Logging::LogMessageWarning(Vantor::MessageContext::QualitySettings(), "no rule set");
//
// Other layers add their own context by deriving from LogMessageContext (the bridge's "QSDK").

#include <string>
#include <string_view>

namespace Vantor
{
class MessageContext
{
public:
    class LogMessageContext
    {
    public:
        virtual ~LogMessageContext() = default;
        // The text shown between the square brackets; must stay valid for the context's life.
        virtual std::string_view ContextName() const = 0;
        std::string ToString() const { return std::string(ContextName()); }
    };

    MessageContext() = delete;

    static const LogMessageContext& Common();
    static const LogMessageContext& QualitySettings();
    static const LogMessageContext& Simplygon();
    static const LogMessageContext& Game();
};
} // namespace Vantor
