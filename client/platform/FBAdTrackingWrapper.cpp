#include "platform/FBAdTrackingWrapper.h"

#include "tuning/detail/Documents.h"

void FBAdTrackingWrapper::HandleFacebookTracking()
{
    QSDK::JSONNode options = TuningDetail::Tuning("game").Get("FacebookProcessingOptions");
    if (!options.IsValid())
        return;
    // Read, as the SDK would be handed them; nothing applies on this platform.
    (void)options.Get("State").IsValid();
    (void)options.Get("Country").IsValid();
    (void)options.Get("Options").IsValid();
}
