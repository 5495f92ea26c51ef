/*
 * Answers a tracking request with a single warning and changes no state.
 */
#include "vantor/AppTrackingTransparency.h"

#include "vantor/Logging.h"

namespace Vantor
{
void AppTrackingTransparency::RequestTrackingAuthorization()
{
    Logging::LogMessageWarning("Platform '0' not supported");
}
} // namespace Vantor
