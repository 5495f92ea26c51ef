/*
 * Implements the handle through which game code drives one playing sound. The handle holds a slot
 * and a generation; each method resolves them to the module's InstanceState and returns
 * InvalidHandle when they don't match a current instance. Starting and stopping are passed to the
 * AudioModule, while position, pause, release and parameter changes are written straight into the
 * state. Copies of a handle therefore act on the same instance.
 */
#include "Engine/Audio/EventInstance.h"

#include "Engine/Audio/EventDescription.h"
#include "Engine/Debug.h"

#include "AudioModule.h"

#include <algorithm>
#include <cmath>

namespace Engine::Audio
{
using AudioDetail::AudioModule;
using AudioDetail::InstanceState;

namespace
{
// Needs an instance that has just been resolved: its Event is used as an index without a check.
// The reference belongs to the project and must not be kept after the project changes.
const AudioDetail::EventDef& EventOf(AudioModule& module, const InstanceState& instance)
{
    return module.GetProject().Events[static_cast<std::size_t>(instance.Event)];
}
} // namespace

bool EventInstance::IsValid() const
{
    return AudioModule::Get().ResolveInstance(m_Slot, m_Generation) != nullptr;
}

Result EventInstance::Start()
{
    AudioModule& module = AudioModule::Get();
    InstanceState* instance = module.ResolveInstance(m_Slot, m_Generation);
    if (instance == nullptr)
    {
        return Result::InvalidHandle;
    }
    module.StartInstance(*instance);
    return Result::Ok;
}

Result EventInstance::Stop(StopMode mode)
{
    AudioModule& module = AudioModule::Get();
    InstanceState* instance = module.ResolveInstance(m_Slot, m_Generation);
    if (instance == nullptr)
    {
        return Result::InvalidHandle;
    }
    module.StopInstance(*instance, mode);
    return Result::Ok;
}

Result EventInstance::Release()
{
    AudioModule& module = AudioModule::Get();
    InstanceState* instance = module.ResolveInstance(m_Slot, m_Generation);
    if (instance == nullptr)
    {
        return Result::InvalidHandle;
    }
    // Release can be called repeatedly but is logged once. It only sets a mark: the instance isn't
    // stopped here, and the handle isn't invalidated by this method, so PlayOneShot can release
    // straight after Start.
    if (!instance->Released)
    {
        instance->Released = true;
        module.Log(AudioLogKind::Release, EventOf(module, *instance).Path);
    }
    return Result::Ok;
}

Result EventInstance::GetPlaybackState(PlaybackState& state) const
{
    const InstanceState* instance = AudioModule::Get().ResolveInstance(m_Slot, m_Generation);
    if (instance == nullptr)
    {
        return Result::InvalidHandle;
    }
    state = instance->State;
    return Result::Ok;
}

Result EventInstance::GetDescription(EventDescription& description) const
{
    AudioModule& module = AudioModule::Get();
    const InstanceState* instance = module.ResolveInstance(m_Slot, m_Generation);
    if (instance == nullptr)
    {
        return Result::InvalidHandle;
    }
    // The project generation is the current one, since the instance has just resolved and its
    // Event index belongs to the project now loaded.
    description =
        EventDescription(static_cast<std::uint32_t>(instance->Event), module.GetProjectGeneration());
    return Result::Ok;
}

// Sets the target value of a parameter and, where no gradual change applies, the effective one
// too. An unknown name returns EventNotFound, while InvalidParameter is kept for a value that is
// not a number.
Result EventInstance::SetParameterByName(std::string_view name, float value, bool ignoreSeekSpeed)
{
    AudioModule& module = AudioModule::Get();
    InstanceState* instance = module.ResolveInstance(m_Slot, m_Generation);
    if (instance == nullptr)
    {
        return Result::InvalidHandle;
    }
    const AudioDetail::EventDef& event = EventOf(module, *instance);
    const int index = event.FindParameter(name);
    if (index < 0)
    {
        Debug::LogWarning("Audio event \"" + event.Path + "\" has no parameter '" + std::string(name) + "'");
        return Result::EventNotFound;
    }
    // This must come before the clamp: comparisons with NaN are false, so std::clamp would hand
    // NaN back and it would be stored. Infinities need no check, as they clamp to Min or Max.
    if (std::isnan(value))
    {
        Debug::LogWarning("Audio event \"" + event.Path + "\": parameter '" + std::string(name) +
                          "' refused NaN");
        return Result::InvalidParameter;
    }
    // The definition and the state are found with the same index, so an instance's Parameters must
    // keep the order and size of its event's Parameters.
    const AudioDetail::ParameterDef& def = event.Parameters[static_cast<std::size_t>(index)];
    AudioDetail::ParameterState& parameter = instance->Parameters[static_cast<std::size_t>(index)];
    // With Min 0 and Max 1, a value of 3 is stored and logged as 1, so reading it back may not
    // give what was passed in.
    parameter.Value = std::clamp(value, def.Min, def.Max);
    // Final follows at once when the caller asks for it or the parameter has no positive seek
    // speed. Otherwise it keeps its earlier value here and GetParameterByName can report two
    // different numbers.
    if (ignoreSeekSpeed || def.SeekSpeed <= 0.0f)
    {
        parameter.Final = parameter.Value;
    }
    module.Log(AudioLogKind::Parameter, event.Path, std::string(name), parameter.Value);
    return Result::Ok;
}

Result EventInstance::GetParameterByName(std::string_view name, float& value, float* finalValue) const
{
    AudioModule& module = AudioModule::Get();
    const InstanceState* instance = module.ResolveInstance(m_Slot, m_Generation);
    if (instance == nullptr)
    {
        return Result::InvalidHandle;
    }
    const AudioDetail::EventDef& event = EventOf(module, *instance);
    const int index = event.FindParameter(name);
    if (index < 0)
    {
        Debug::LogWarning("Audio event \"" + event.Path + "\" has no parameter '" + std::string(name) + "'");
        return Result::EventNotFound;
    }
    const AudioDetail::ParameterState& parameter = instance->Parameters[static_cast<std::size_t>(index)];
    value = parameter.Value;
    // The effective value is optional; callers who want only the target pass null.
    if (finalValue != nullptr)
    {
        *finalValue = parameter.Final;
    }
    return Result::Ok;
}

Result EventInstance::Set3DAttributes(Vector3 position)
{
    InstanceState* instance = AudioModule::Get().ResolveInstance(m_Slot, m_Generation);
    if (instance == nullptr)
    {
        return Result::InvalidHandle;
    }
    instance->Position3D = position;
    return Result::Ok;
}

Result EventInstance::Get3DAttributes(Vector3& position) const
{
    const InstanceState* instance = AudioModule::Get().ResolveInstance(m_Slot, m_Generation);
    if (instance == nullptr)
    {
        return Result::InvalidHandle;
    }
    position = instance->Position3D;
    return Result::Ok;
}

Result EventInstance::SetPaused(bool paused)
{
    InstanceState* instance = AudioModule::Get().ResolveInstance(m_Slot, m_Generation);
    if (instance == nullptr)
    {
        return Result::InvalidHandle;
    }
    // Touches only this instance's own flag. Pausing its bus is separate, so clearing the flag
    // doesn't make the instance audible while the bus is paused.
    instance->Paused = paused;
    return Result::Ok;
}

Result EventInstance::GetPaused(bool& paused) const
{
    const InstanceState* instance = AudioModule::Get().ResolveInstance(m_Slot, m_Generation);
    if (instance == nullptr)
    {
        return Result::InvalidHandle;
    }
    paused = instance->Paused;
    return Result::Ok;
}

Result EventInstance::GetTimelinePosition(int& milliseconds) const
{
    const InstanceState* instance = AudioModule::Get().ResolveInstance(m_Slot, m_Generation);
    if (instance == nullptr)
    {
        return Result::InvalidHandle;
    }
    // Position is in seconds and is rounded to the nearest millisecond: 2.0417 becomes 2042.
    milliseconds = static_cast<int>(std::lround(instance->Position * 1000.0));
    return Result::Ok;
}

Result EventInstance::KeyOff()
{
    InstanceState* instance = AudioModule::Get().ResolveInstance(m_Slot, m_Generation);
    if (instance == nullptr)
    {
        return Result::InvalidHandle;
    }
    // The mark is set in any state, so a key-off that arrives before the instance reaches its
    // sustain is remembered. Only an instance that is sustaining now goes back to Playing at once.
    instance->KeyedOff = true;
    if (instance->State == PlaybackState::Sustaining)
    {
        instance->State = PlaybackState::Playing;
    }
    return Result::Ok;
}
} // namespace Engine::Audio
