/*
 * Answers a single shared log context, built on the first call.
 */
#include "platform/vtganalytics/MessageContext.h"

namespace VTGAnalytics
{
const MessageContext::VTGAnalyticsLogContext& MessageContext::VTGAnalytics()
{
    static const VTGAnalyticsLogContext s_Context;
    return s_Context;
}
} // namespace VTGAnalytics
