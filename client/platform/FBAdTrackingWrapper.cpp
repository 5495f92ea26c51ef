/*
 * Keeps the last tracking flag and data-processing options in a module tied to the current
 * runtime, since nothing here passes them on to an SDK. HandleFacebookTracking turns the tuning
 * into arguments for SetDataProcessingOptions, which stores them through Current. The two Last
 * getters read the same module back and never create it.
 */
#include "platform/FBAdTrackingWrapper.h"

#include "tuning/detail/Documents.h"

#include "Engine/Runtime.h"
#include "Engine/RuntimeModule.h"

#include <limits>

namespace
{
// What was handed over in this runtime (a new runtime is a new launch).
struct HandedOver : Engine::RuntimeModule
{
    // Empty means no hand-over yet, which differs from a stored false.
    std::optional<bool> TrackingEnabled;
    std::optional<FBAdTrackingWrapper::DataProcessingOptions> Options;
};

// Null without a runtime.
HandedOver* Current(bool make)
{
    HandedOver* found = Engine::RuntimeModule::Find<HandedOver>();
    // Only the setters pass make as true, so reading back leaves the runtime without a module if
    // nothing was handed over.
    if (found != nullptr || !make || Engine::Runtime::GetCurrent() == nullptr)
        return found;
    return &Engine::RuntimeModule::Get<HandedOver>();
}

// An integer member, 0 when it is missing or no integer of 32 bits.
int IntMember(const QSDK::JSONNode& node, const char* key)
{
    const QSDK::JSONNode member = node.Get(key);
    if (!member.IsValid() || !member.IsNumber())
        return 0;
    // Read as 64 bits so that the range is checked before narrowing: 3000000000 exceeds 2147483647
    // and yields 0 instead of a wrapped negative number.
    const std::int64_t value = member.GetLong();
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return 0;
    return static_cast<int>(value);
}
} // namespace

void FBAdTrackingWrapper::AdvertiserTrackingEnabled(bool enabled)
{
    // The social SDK of this platform takes no tracking flag.
    if (HandedOver* handedOver = Current(true))
        handedOver->TrackingEnabled = enabled;
}

void FBAdTrackingWrapper::SetDataProcessingOptions(int country, int state,
                                                   const std::vector<std::string>& options)
{
    // The social SDK of this platform takes no data-processing options.
    if (HandedOver* handedOver = Current(true))
        handedOver->Options = DataProcessingOptions{country, state, options};
}

void FBAdTrackingWrapper::HandleFacebookTracking()
{
    const QSDK::JSONNode game = TuningDetail::Tuning(GAME);
    if (!game.HasKey(FACEBOOK_PROCESSING_OPTIONS))
        return;
    const QSDK::JSONNode processing = game.Get(FACEBOOK_PROCESSING_OPTIONS);
    const int state = IntMember(processing, STATE);
    const int country = IntMember(processing, COUNTRY);
    std::vector<std::string> options;
    const QSDK::JSONNode list = processing.Get(OPTIONS);
    // Entries that are not strings are skipped one by one, so ["A", 5, "B"] gives {"A", "B"}.
    if (list.IsValid() && list.IsArray())
        for (std::int64_t i = 0; i < list.GetChildCount(); ++i)
            if (const QSDK::JSONNode option = list.Get(i); option.IsString())
                options.push_back(option.GetString());
    // Country goes first although state is read first; both are int, so a swap would still
    // compile.
    SetDataProcessingOptions(country, state, options);
}

std::optional<bool> FBAdTrackingWrapper::LastAdvertiserTrackingEnabled()
{
    const HandedOver* handedOver = Current(false);
    return handedOver != nullptr ? handedOver->TrackingEnabled : std::nullopt;
}

std::optional<FBAdTrackingWrapper::DataProcessingOptions> FBAdTrackingWrapper::LastDataProcessingOptions()
{
    const HandedOver* handedOver = Current(false);
    return handedOver != nullptr ? handedOver->Options : std::nullopt;
}
