/*
 * Gives game code static functions for loading an audio project and its banks, turning paths into
 * handles, playing one-shots, suspending the mixer and reading the log. Nothing is stored here:
 * the functions work on the AudioModule that Get returns, which holds the project, the instance
 * slots and the log. Events and buses are looked up by path and handed out as an index plus the
 * project generation, which the handle classes resolve again on each use. A Try function reports
 * failure as a Result with a logged warning, while its Get partner calls it and throws instead.
 */
#include "Engine/Audio/AudioSystem.h"

#include "Engine/Application.h"
#include "Engine/Debug.h"

#include "AudioModule.h"

namespace Engine::Audio
{
using AudioDetail::AudioModule;

// The switch has no default label, so a compiler that warns about unhandled enumerators will point
// here when Result grows. The final "?" covers values outside the enumerators.
const char* ToString(Result result)
{
    switch (result)
    {
    case Result::Ok:
        return "Ok";
    case Result::EventNotFound:
        return "EventNotFound";
    case Result::BusNotFound:
        return "BusNotFound";
    case Result::BankNotFound:
        return "BankNotFound";
    case Result::BankAlreadyLoaded:
        return "BankAlreadyLoaded";
    case Result::BankNotLoaded:
        return "BankNotLoaded";
    case Result::InvalidHandle:
        return "InvalidHandle";
    case Result::InvalidParameter:
        return "InvalidParameter";
    }
    return "?";
}

const char* ToString(PlaybackState state)
{
    switch (state)
    {
    case PlaybackState::Playing:
        return "Playing";
    case PlaybackState::Sustaining:
        return "Sustaining";
    case PlaybackState::Stopped:
        return "Stopped";
    case PlaybackState::Starting:
        return "Starting";
    case PlaybackState::Stopping:
        return "Stopping";
    }
    return "?";
}

const char* ToString(AudioLogKind kind)
{
    switch (kind)
    {
    case AudioLogKind::Start:
        return "Start";
    case AudioLogKind::Stop:
        return "Stop";
    case AudioLogKind::Release:
        return "Release";
    case AudioLogKind::End:
        return "End";
    case AudioLogKind::Free:
        return "Free";
    case AudioLogKind::Parameter:
        return "Parameter";
    case AudioLogKind::OneShot:
        return "OneShot";
    case AudioLogKind::BusMute:
        return "BusMute";
    case AudioLogKind::BusPause:
        return "BusPause";
    case AudioLogKind::BusStopAll:
        return "BusStopAll";
    case AudioLogKind::MixerSuspend:
        return "MixerSuspend";
    case AudioLogKind::MixerResume:
        return "MixerResume";
    case AudioLogKind::BankLoad:
        return "BankLoad";
    case AudioLogKind::BankUnload:
        return "BankUnload";
    }
    return "?";
}

// The bare path is kept in m_Path beside the message, where it stands in quotes: the path door
// gives the text Audio event not found: "door".
EventNotFoundException::EventNotFoundException(const std::string& path)
    : std::runtime_error("Audio event not found: \"" + path + "\""), m_Path(path)
{
}

BusNotFoundException::BusNotFoundException(const std::string& path)
    : std::runtime_error("Audio bus not found: \"" + path + "\""), m_Path(path)
{
}

bool AudioSystem::LoadProject(std::string_view packageRelativePath)
{
    AudioModule& module = AudioModule::Get(false);
    std::string text;
    if (!Application::ReadPackageFile(packageRelativePath, text))
    {
        Debug::LogError("Audio project '" + std::string(packageRelativePath) +
                        "' is missing from the package");
        // A missing file clears the module's project instead of leaving the earlier one in place,
        // so after a false return callers can't count on the old events and buses.
        module.ClearProject(std::string(packageRelativePath));
        return false;
    }
    return module.LoadProjectText(text, packageRelativePath);
}

bool AudioSystem::LoadProjectFromText(std::string_view json, std::string_view sourceName)
{
    return AudioModule::Get(false).LoadProjectText(json, sourceName);
}

// Loading a bank only sets its flag and logs; no data is read here. Loads are not counted: a
// second call returns BankAlreadyLoaded, and one UnloadBank undoes the first however many calls
// were made.
Result AudioSystem::LoadBank(std::string_view name)
{
    AudioModule& module = AudioModule::Get();
    // FindBank gives a negative number for an unknown name, so the sign must be checked before the
    // value is cast to an index.
    const int bank = module.GetProject().FindBank(name);
    if (bank < 0)
    {
        Debug::LogWarning("Audio bank not found: \"" + std::string(name) + "\"");
        return Result::BankNotFound;
    }
    AudioDetail::BankDef& def = module.GetProject().Banks[static_cast<std::size_t>(bank)];
    if (def.Loaded)
    {
        return Result::BankAlreadyLoaded;
    }
    def.Loaded = true;
    module.Log(AudioLogKind::BankLoad, def.Name);
    return Result::Ok;
}

Result AudioSystem::UnloadBank(std::string_view name)
{
    AudioModule& module = AudioModule::Get();
    const int bank = module.GetProject().FindBank(name);
    if (bank < 0)
    {
        Debug::LogWarning("Audio bank not found: \"" + std::string(name) + "\"");
        return Result::BankNotFound;
    }
    AudioDetail::BankDef& def = module.GetProject().Banks[static_cast<std::size_t>(bank)];
    if (!def.Loaded)
    {
        return Result::BankNotLoaded;
    }
    // The instances of the bank are freed while it still counts as loaded; the flag and the log
    // entry follow, so BankUnload is logged only once the instances are gone.
    module.FreeInstancesOfBank(bank);
    def.Loaded = false;
    module.Log(AudioLogKind::BankUnload, def.Name);
    return Result::Ok;
}

// An unknown name gives false without a warning, unlike LoadBank and UnloadBank.
bool AudioSystem::IsBankLoaded(std::string_view name)
{
    AudioModule& module = AudioModule::Get();
    const int bank = module.GetProject().FindBank(name);
    return bank >= 0 && module.GetProject().Banks[static_cast<std::size_t>(bank)].Loaded;
}

Result AudioSystem::TryGetEvent(std::string_view path, EventDescription& description)
{
    AudioModule& module = AudioModule::Get();
    const auto found = module.GetProject().EventIndex.find(std::string(path));
    if (found != module.GetProject().EventIndex.end())
    {
        const EventDescription candidate(static_cast<std::uint32_t>(found->second),
                                         module.GetProjectGeneration());
        // Being in the index is not enough: the candidate must also resolve through the module,
        // and one that doesn't is reported as not found. The caller's description is written only
        // on success.
        if (candidate.IsValid())
        {
            description = candidate;
            return Result::Ok;
        }
    }
    Debug::LogWarning("Audio event not found: \"" + std::string(path) + "\"");
    return Result::EventNotFound;
}

EventDescription AudioSystem::GetEvent(std::string_view path)
{
    EventDescription description;
    if (TryGetEvent(path, description) != Result::Ok)
    {
        throw EventNotFoundException(std::string(path));
    }
    return description;
}

Result AudioSystem::TryGetBus(std::string_view path, Bus& bus)
{
    AudioModule& module = AudioModule::Get();
    const auto found = module.GetProject().BusIndex.find(std::string(path));
    // A known path still gives BusNotFound while the module says that buses are not available, so
    // this result doesn't prove that the path is misspelt.
    if (found != module.GetProject().BusIndex.end() && module.BusesAvailable())
    {
        bus = Bus(static_cast<std::uint32_t>(found->second), module.GetProjectGeneration());
        return Result::Ok;
    }
    Debug::LogWarning("Audio bus not found: \"" + std::string(path) + "\"");
    return Result::BusNotFound;
}

Bus AudioSystem::GetBus(std::string_view path)
{
    Bus bus;
    if (TryGetBus(path, bus) != Result::Ok)
    {
        throw BusNotFoundException(std::string(path));
    }
    return bus;
}

// Throws EventNotFoundException for an unknown path, through GetEvent. The caller gets no handle
// back, so a sound that must be stopped or changed later should be made with CreateInstance.
void AudioSystem::PlayOneShot(std::string_view path, Vector3 position)
{
    const EventDescription description = GetEvent(path);
    EventInstance instance;
    description.CreateInstance(instance);
    // The position is set before Start so that the sound begins in the right place, and Release
    // comes last because nobody keeps this handle to release it later.
    instance.Set3DAttributes(position);
    AudioModule::Get().Log(AudioLogKind::OneShot, std::string(path), {}, 0.0f, position);
    instance.Start();
    instance.Release();
}

Result AudioSystem::MixerSuspend()
{
    AudioModule& module = AudioModule::Get();
    module.SetSuspended(true);
    // Logged on each call, even when the mixer is already suspended, so the log counts requests
    // and not changes of state.
    module.Log(AudioLogKind::MixerSuspend, {});
    return Result::Ok;
}

Result AudioSystem::MixerResume()
{
    AudioModule& module = AudioModule::Get();
    module.SetSuspended(false);
    module.Log(AudioLogKind::MixerResume, {});
    return Result::Ok;
}

bool AudioSystem::IsMixerSuspended()
{
    return AudioModule::Get().IsSuspended();
}

std::vector<EventInstance> AudioSystem::GetInstances(std::string_view path)
{
    AudioModule& module = AudioModule::Get();
    std::vector<EventInstance> found;
    const auto& instances = module.GetInstances();
    for (std::size_t i = 0; i < instances.size(); ++i)
    {
        const auto& instance = instances[i];
        // Slots that are not live are skipped before their Event index is used. Released instances
        // are still listed as long as they are live.
        if (instance.Live &&
            module.GetProject().Events[static_cast<std::size_t>(instance.Event)].Path == path)
        {
            // Handles number slots from 1, so the instance at index 0 gets slot 1. The generation
            // ties the handle to the present user of the slot.
            found.push_back(EventInstance(static_cast<std::uint32_t>(i + 1), instance.Generation));
        }
    }
    return found;
}

// An empty path counts the live instances of all events; otherwise the path must match exactly.
int AudioSystem::GetLiveInstanceCount(std::string_view path)
{
    AudioModule& module = AudioModule::Get();
    int count = 0;
    for (const auto& instance : module.GetInstances())
    {
        if (instance.Live &&
            (path.empty() ||
             module.GetProject().Events[static_cast<std::size_t>(instance.Event)].Path == path))
        {
            ++count;
        }
    }
    return count;
}

// Works from state alone and looks at no volume or distance: the handle must resolve, the mixer
// must run, and the instance must be neither paused nor stopped. An instance that is Starting or
// Stopping can therefore count as audible.
bool AudioSystem::IsAudible(const EventInstance& instance)
{
    AudioModule& module = AudioModule::Get();
    const AudioDetail::InstanceState* state = module.ResolveInstance(instance.m_Slot, instance.m_Generation);
    if (state == nullptr || module.IsSuspended() || state->Paused || state->State == PlaybackState::Stopped)
    {
        return false;
    }
    const int bus = module.GetProject().Events[static_cast<std::size_t>(state->Event)].Bus;
    // A negative bus index means that the event has no bus, so no mute or pause of a bus can
    // silence it.
    return bus < 0 || (!module.BusChainMuted(bus) && !module.BusChainPaused(bus));
}

// Returns a reference to the module's own log, so later audio calls or ClearLog change what the
// caller sees. Copy it to compare two moments.
const std::vector<AudioLogEntry>& AudioSystem::GetLog()
{
    return AudioModule::Get().GetLog();
}

int AudioSystem::CountLog(AudioLogKind kind, std::string_view path)
{
    int count = 0;
    for (const AudioLogEntry& entry : AudioModule::Get().GetLog())
    {
        // The path must match exactly, and an empty one is no wildcard: it finds only entries
        // logged without a path, such as those of MixerSuspend.
        count += entry.Kind == kind && entry.Path == path ? 1 : 0;
    }
    return count;
}

void AudioSystem::ClearLog()
{
    AudioModule::Get().ClearLog();
}

void AudioSystem::SetLogCapacity(std::size_t entries)
{
    AudioModule::Get().SetLogCapacity(entries);
}
} // namespace Engine::Audio
