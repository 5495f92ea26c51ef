/*
 * Plays and stops one event through a description that is looked up once and an instance that is
 * reused or replaced. Both Play() and PlayWithParams end in the Play overload that takes a
 * callback, which looks up, picks the instance, runs the callback and starts, in that order.
 */
#include "audio/FMODEventWrapper.h"

#include "Engine/Audio/AudioResult.h"
#include "Engine/Audio/AudioSystem.h"
#include "Engine/Debug.h"

#include <cctype>
#include <utility>

namespace Vantor
{
FMODEventWrapper::FMODEventWrapper(std::string eventName, bool allowFadeout)
    : Event(std::move(eventName)), AllowFadeout(allowFadeout)
{
}

FMODEventWrapper& FMODEventWrapper::Play()
{
    return Play(std::function<void()>{});
}

FMODEventWrapper& FMODEventWrapper::Play(const std::function<void()>& preStartCB)
{
    if (Event.empty())
        return *this;
    if (!eventDescription.IsValid())
    {
        try
        {
            Lookup();
        }
        catch (const Engine::Audio::EventNotFoundException& error)
        {
            // The description stays unset, so the next play looks the path up again.
            Engine::Debug::LogError(error.what());
            return *this;
        }
    }

    // Snapshots skip the query and count as not one-shot, so they keep a single instance.
    bool oneShot = false;
    if (!IsSnapshotPath(Event))
        eventDescription.IsOneshot(oneShot);
    if (oneShot && instance.IsValid())
    {
        // The earlier one-shot plays on to its end and frees itself.
        instance.Release();
        // A released one-shot can still read valid while it sounds; without clearing the handle,
        // no new instance would be made below and the old one would be restarted.
        instance.ClearHandle();
    }
    if (!instance.IsValid())
        eventDescription.CreateInstance(instance);
    if (preStartCB)
        preStartCB();
    instance.Start();
    return *this;
}

FMODEventWrapper& FMODEventWrapper::PlayWithParams(std::span<const FMODParameter> parameters)
{
    // The callback views the caller's parameters without copying them, which is enough because it
    // runs before Play returns, or not at all for an empty or unknown path.
    return Play(
        [this, parameters]
        {
            for (const FMODParameter& parameter : parameters)
                SetParameterInternal(parameter.Name, parameter.Value);
        });
}

void FMODEventWrapper::Stop()
{
    if (!instance.IsValid())
        return;
    instance.Stop(AllowFadeout ? Engine::Audio::StopMode::AllowFadeout : Engine::Audio::StopMode::Immediate);
    instance.Release();
}

bool FMODEventWrapper::IsSnapshotPath(std::string_view path)
{
    constexpr std::string_view prefix = "snapshot";
    if (path.size() < prefix.size())
        return false;
    // The cast matters because tolower is undefined for negative char values.
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(path[i])) != prefix[i])
            return false;
    return true;
}

void FMODEventWrapper::Lookup()
{
    eventDescription = Engine::Audio::AudioSystem::GetEvent(Event);
}

void FMODEventWrapper::SetParameterInternal(std::string_view name, float value)
{
    if (instance.IsValid())
        instance.SetParameterByName(name, value); // reaches the value at the parameter's seek speed
}
} // namespace Vantor
