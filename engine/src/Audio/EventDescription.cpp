/*
 * Implements the event handle: an event index with the project generation it was made under. The
 * methods resolve that pair through the AudioModule before they read the event's definition, and
 * return InvalidHandle without touching the output when that fails. CreateInstance leads from here
 * to EventInstance, which has a slot and generation of its own.
 */
#include "Engine/Audio/EventDescription.h"

#include "Engine/Audio/EventInstance.h"

#include "AudioModule.h"

#include <cmath>

namespace Engine::Audio
{
using AudioDetail::AudioModule;

bool EventDescription::IsValid() const
{
    return AudioModule::Get().ResolveEvent(m_Event, m_Project) != nullptr;
}

Result EventDescription::GetPath(std::string& path) const
{
    const AudioDetail::EventDef* event = AudioModule::Get().ResolveEvent(m_Event, m_Project);
    if (event == nullptr)
    {
        return Result::InvalidHandle;
    }
    path = event->Path;
    return Result::Ok;
}

Result EventDescription::IsOneshot(bool& oneShot) const
{
    const AudioDetail::EventDef* event = AudioModule::Get().ResolveEvent(m_Event, m_Project);
    if (event == nullptr)
    {
        return Result::InvalidHandle;
    }
    oneShot = event->OneShot;
    return Result::Ok;
}

Result EventDescription::IsSnapshot(bool& snapshot) const
{
    const AudioDetail::EventDef* event = AudioModule::Get().ResolveEvent(m_Event, m_Project);
    if (event == nullptr)
    {
        return Result::InvalidHandle;
    }
    snapshot = event->Snapshot;
    return Result::Ok;
}

Result EventDescription::GetLength(int& milliseconds) const
{
    const AudioDetail::EventDef* event = AudioModule::Get().ResolveEvent(m_Event, m_Project);
    if (event == nullptr)
    {
        return Result::InvalidHandle;
    }
    // Length is in seconds. Rounding instead of cutting off keeps short lengths: 0.0006 s is 0.6
    // ms and gives 1, where a plain cast would give 0.
    milliseconds = static_cast<int>(std::lround(static_cast<double>(event->Length) * 1000.0));
    return Result::Ok;
}

Result EventDescription::CreateInstance(EventInstance& instance) const
{
    AudioModule& module = AudioModule::Get();
    if (module.ResolveEvent(m_Event, m_Project) == nullptr)
    {
        return Result::InvalidHandle;
    }
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;
    module.CreateInstance(static_cast<int>(m_Event), slot, generation);
    // The new handle replaces whatever the caller's variable held; an instance it referred to
    // before is neither stopped nor released here.
    instance = EventInstance(slot, generation);
    return Result::Ok;
}

Result EventDescription::GetInstanceCount(int& count) const
{
    AudioModule& module = AudioModule::Get();
    if (module.ResolveEvent(m_Event, m_Project) == nullptr)
    {
        return Result::InvalidHandle;
    }
    // Reset only after the handle has resolved, so a failed call leaves the caller's number alone.
    // Released instances count as long as their slot is live.
    count = 0;
    for (const auto& instance : module.GetInstances())
    {
        count += instance.Live && instance.Event == static_cast<int>(m_Event) ? 1 : 0;
    }
    return Result::Ok;
}
} // namespace Engine::Audio
