#pragma once
// EventDescription: a handle on one event (or snapshot) of the loaded audio project, found by path
// with AudioSystem::GetEvent / TryGetEvent. Copy it freely; it is valid while its bank stays loaded
// and the project is not replaced.
//
//   Engine::Audio::EventDescription music = Engine::Audio::AudioSystem::GetEvent("event:/Music/Gameplay");
//   bool oneShot = false;
//   music.IsOneshot(oneShot);                 // false: it loops until stopped
//   Engine::Audio::EventInstance instance;
//   music.CreateInstance(instance);
//   instance.Start();

#include "Engine/Audio/AudioResult.h"

#include <cstdint>
#include <string>

namespace Engine::Audio
{
class EventInstance;

class EventDescription
{
public:
    EventDescription() = default;

    bool IsValid() const;
    Result GetPath(std::string& path) const;
    // One-shot events end by themselves after their length; others (loops, music) play until
    // stopped. Snapshots are not one-shot unless the project marks them so.
    Result IsOneshot(bool& oneShot) const;
    Result IsSnapshot(bool& snapshot) const;
    // Milliseconds of the event's timeline (0 for endless events without a set length).
    Result GetLength(int& milliseconds) const;
    Result CreateInstance(EventInstance& instance) const;
    // Live instances of this event (released ones count until they are freed).
    Result GetInstanceCount(int& count) const;

    friend bool operator==(const EventDescription& a, const EventDescription& b)
    {
        return a.m_Event == b.m_Event && a.m_Project == b.m_Project;
    }

private:
    friend class AudioSystem;
    friend class EventInstance;
    EventDescription(std::uint32_t event, std::uint32_t project) : m_Event(event), m_Project(project) {}

    std::uint32_t m_Event = 0;
    std::uint32_t m_Project = 0; // 0: no project, so the handle names nothing
};
} // namespace Engine::Audio
