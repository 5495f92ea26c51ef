/*
 * Implements the bus handle, which holds only a bus index and a project generation. Each method
 * resolves that pair through the AudioModule first and returns InvalidHandle, leaving its output
 * untouched, when it no longer resolves. Mute and pause are flags on the project's bus definition,
 * so all handles to the same bus share them.
 */
#include "Engine/Audio/Bus.h"

#include "AudioModule.h"

namespace Engine::Audio
{
using AudioDetail::AudioModule;

bool Bus::IsValid() const
{
    return AudioModule::Get().ResolveBus(m_Bus, m_Project) != nullptr;
}

Result Bus::GetPath(std::string& path) const
{
    const AudioDetail::BusDef* bus = AudioModule::Get().ResolveBus(m_Bus, m_Project);
    if (bus == nullptr)
    {
        return Result::InvalidHandle;
    }
    path = bus->Path;
    return Result::Ok;
}

Result Bus::SetMute(bool mute)
{
    AudioModule& module = AudioModule::Get();
    AudioDetail::BusDef* bus = module.ResolveBus(m_Bus, m_Project);
    if (bus == nullptr)
    {
        return Result::InvalidHandle;
    }
    bus->Mute = mute;
    // The log has one number per entry, so the flag is written as 1 for muted and 0 for unmuted;
    // SetPaused does the same.
    module.Log(AudioLogKind::BusMute, bus->Path, {}, mute ? 1.0f : 0.0f);
    return Result::Ok;
}

Result Bus::GetMute(bool& mute) const
{
    const AudioDetail::BusDef* bus = AudioModule::Get().ResolveBus(m_Bus, m_Project);
    if (bus == nullptr)
    {
        return Result::InvalidHandle;
    }
    mute = bus->Mute;
    return Result::Ok;
}

Result Bus::SetPaused(bool paused)
{
    AudioModule& module = AudioModule::Get();
    AudioDetail::BusDef* bus = module.ResolveBus(m_Bus, m_Project);
    if (bus == nullptr)
    {
        return Result::InvalidHandle;
    }
    bus->Paused = paused;
    module.Log(AudioLogKind::BusPause, bus->Path, {}, paused ? 1.0f : 0.0f);
    return Result::Ok;
}

Result Bus::GetPaused(bool& paused) const
{
    const AudioDetail::BusDef* bus = AudioModule::Get().ResolveBus(m_Bus, m_Project);
    if (bus == nullptr)
    {
        return Result::InvalidHandle;
    }
    paused = bus->Paused;
    return Result::Ok;
}

Result Bus::StopAllEvents(StopMode mode)
{
    AudioModule& module = AudioModule::Get();
    AudioDetail::BusDef* bus = module.ResolveBus(m_Bus, m_Project);
    if (bus == nullptr)
    {
        return Result::InvalidHandle;
    }
    // Logged before the loop, so this entry comes ahead of anything logged while the instances are
    // stopped.
    module.Log(AudioLogKind::BusStopAll, bus->Path, mode == StopMode::AllowFadeout ? "fade" : "immediate");
    // StopInstance must not add or remove slots, because this loop is walking the same list.
    for (AudioDetail::InstanceState& instance : module.GetInstances())
    {
        // Slots that are not live get -1, as do events without a bus, so neither reaches
        // BusIsUnder.
        const int eventBus =
            instance.Live ? module.GetProject().Events[static_cast<std::size_t>(instance.Event)].Bus : -1;
        if (eventBus >= 0 && module.BusIsUnder(eventBus, static_cast<int>(m_Bus)))
        {
            module.StopInstance(instance, mode);
        }
    }
    return Result::Ok;
}
} // namespace Engine::Audio
