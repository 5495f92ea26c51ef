#pragma once
// EventInstance: a handle on one playing (or ready) instance of an event. Made with
// EventDescription::CreateInstance; copies name the same instance. The middleware frees a released
// instance once it has stopped (at a mixer update, i.e. in a frame), and from then on every handle to
// it reads !IsValid() and its calls answer Result::InvalidHandle; a new instance never takes an old
// handle's identity.
//
//   instance.SetParameterByName("Gender", 1.0f);   // before Start, so it applies from the start
//   instance.Start();
//   instance.Stop(Engine::Audio::StopMode::AllowFadeout);
//   instance.Release();                            // freed once the fade has ended
//
// Start on a playing, stopping or stopped instance starts it again from its beginning. Parameters are
// those the project gives the event; values are clamped to the parameter's range and reach it at
// its seek speed (units per second, 0 = at once) unless ignoreSeekSpeed. An unknown parameter name
// answers Result::EventNotFound with a warning and changes nothing.

#include "Engine/Audio/AudioResult.h"
#include "Engine/Vector3.h"

#include <cstdint>
#include <string_view>

namespace Engine::Audio
{
class EventDescription;

class EventInstance
{
public:
    EventInstance() = default;

    bool IsValid() const;
    // Forgets the instance (the instance itself is not touched).
    void ClearHandle() { m_Slot = 0, m_Generation = 0; }

    Result Start();
    Result Stop(StopMode mode);
    // The instance frees itself once it is stopped (at once if it is stopped already, at the next
    // mixer update). A released instance may still be started again until it is freed.
    Result Release();
    Result GetPlaybackState(PlaybackState& state) const;
    Result GetDescription(EventDescription& description) const;
    Result SetParameterByName(std::string_view name, float value, bool ignoreSeekSpeed = false);
    // The value last set and the value the event has reached (after seeking).
    Result GetParameterByName(std::string_view name, float& value, float* finalValue = nullptr) const;
    Result Set3DAttributes(Vector3 position);
    Result Get3DAttributes(Vector3& position) const;
    Result SetPaused(bool paused);
    Result GetPaused(bool& paused) const;
    // Milliseconds into the timeline.
    Result GetTimelinePosition(int& milliseconds) const;
    // Lets a sustaining instance go on past its sustain point.
    Result KeyOff();

    friend bool operator==(const EventInstance& a, const EventInstance& b)
    {
        return a.m_Slot == b.m_Slot && a.m_Generation == b.m_Generation;
    }

private:
    friend class AudioSystem;
    friend class EventDescription;
    EventInstance(std::uint32_t slot, std::uint32_t generation) : m_Slot(slot), m_Generation(generation) {}

    std::uint32_t m_Slot = 0;
    std::uint32_t m_Generation = 0; // 0: no instance
};
} // namespace Engine::Audio
