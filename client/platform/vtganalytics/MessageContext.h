#pragma once

// The log context of the analytics plugin: every line of the plugin is written as
// "[VTGAnalytics] ..." through Vantor::Logging.
//
//   Vantor::Logging::LogMessage(VTGAnalytics::MessageContext::VTGAnalytics(), text, ELogLevel::Error);

#include "vantor/MessageContext.h"

#include <string_view>

namespace VTGAnalytics
{
class MessageContext
{
public:
    class VTGAnalyticsLogContext final : public Vantor::MessageContext::LogMessageContext
    {
    public:
        std::string_view ContextName() const override { return "VTGAnalytics"; }
    };

    MessageContext() = delete;

    static const VTGAnalyticsLogContext& VTGAnalytics();
};
} // namespace VTGAnalytics
