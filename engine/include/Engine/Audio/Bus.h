#pragma once
// Bus: a handle on one mixer bus of the audio project, found by path with AudioSystem::GetBus /
// TryGetBus ("bus:/" is the master; "bus:/SoundEffects/Gameplay" lies under "bus:/SoundEffects").
// Mute, pause and stop-all reach the events routed to the bus and to every bus below it; a bus's own
// flags are what GetMute / GetPaused read, AudioSystem::IsAudible folds in the ones above.
//
//   Engine::Audio::Bus music = Engine::Audio::AudioSystem::GetBus("bus:/Music");
//   music.SetMute(true);
//   Engine::Audio::AudioSystem::GetBus("bus:/").StopAllEvents(Engine::Audio::StopMode::Immediate);
//
// Snapshots are on no bus: stopping a bus leaves them alone.

#include "Engine/Audio/AudioResult.h"

#include <cstdint>
#include <string>

namespace Engine::Audio
{
class Bus
{
public:
    Bus() = default;

    bool IsValid() const;
    Result GetPath(std::string& path) const;
    Result SetMute(bool mute);
    Result GetMute(bool& mute) const;
    Result SetPaused(bool paused);
    Result GetPaused(bool& paused) const;
    Result StopAllEvents(StopMode mode);

    friend bool operator==(const Bus& a, const Bus& b)
    {
        return a.m_Bus == b.m_Bus && a.m_Project == b.m_Project;
    }

private:
    friend class AudioSystem;
    Bus(std::uint32_t bus, std::uint32_t project) : m_Bus(bus), m_Project(project) {}

    std::uint32_t m_Bus = 0;
    std::uint32_t m_Project = 0;
};
} // namespace Engine::Audio
