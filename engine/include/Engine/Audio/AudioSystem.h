#pragma once
// AudioSystem: the headless audio middleware. It plays nothing; it keeps what a real one would know:
// the audio project (events with their one-shot flag, length, fade-out, bus and parameters;
// snapshots; buses; banks), the live instances with their playback states, and a log of what was
// played when, which tests read.
//
//   using namespace Engine::Audio;
//   AudioSystem::PlayOneShot("event:/Interface/ButtonClaim", position);    // fire and forget
//   EventDescription music = AudioSystem::GetEvent("event:/Music/Gameplay");  // throws if unknown
//   AudioSystem::GetBus("bus:/Music").SetMute(true);
//   AudioSystem::MixerSuspend();  ...  AudioSystem::MixerResume();
//   EXPECT_EQ(AudioSystem::CountLog(AudioLogKind::Start, "event:/Presentation/HUD/CashUp"), 1);
//
// The project is the package's "audio/project.json" (content/audio/ in the source tree), read on
// first use; its banks marked "loadAtStart" are loaded then. Tests may load a project of their own
// with LoadProjectFromText. Everything lives in the current Runtime (calls without one throw
// std::logic_error) and is gone with it.
//
// Time follows the engine's frames: once a frame (in the modules' late update) the mixer advances
// every instance by the frame's unscaled delta: Starting becomes Playing, one-shots end after their
// length, fades end after the fade-out time, released instances that have stopped are freed. While
// the mixer is suspended no time passes for any instance; a paused instance or bus stops its clock.
//
// Bad input: an unknown event, bus or bank answers its Result (EventNotFound, BusNotFound,
// BankNotFound) or throws from the throwing lookups, and writes one warning line; nothing changes.
//
// Project file:
//   {"masterBank": "Master",
//    "banks": [{"name": "Master", "loadAtStart": true}, {"name": "Music", "loadAtStart": true}],
//    "buses": ["bus:/", "bus:/Music", "bus:/SoundEffects"],
//    "events": {"event:/Music/Gameplay": {"bank": "Music", "bus": "bus:/Music", "oneShot": false,
//                                         "length": 120, "fadeOut": 2.0},
//               "event:/SoundEffects/VO/Manager_Start": {"bank": "SoundEffects", "bus": "bus:/SoundEffects",
//                   "oneShot": true, "length": 1.5,
//                   "parameters": {"Gender": {"min": 0, "max": 1, "default": 0, "seekSpeed": 0}}}},
//    "snapshots": {"snapshot:/PosterDuck": {"bank": "Master", "fadeOut": 0.5},
//                  "snapshot:/StingerDuck": {"bank": "Master", "oneShot": true, "length": 4}}}
// A snapshot is one-shot only when marked so ("oneShot" defaults to false for snapshots, to true for
// events). Lengths and fades in seconds; "sustainPoint" (seconds) makes an event sustain there until
// KeyOff.
// Buses are created with their parents; an event on an unknown bus is routed to "bus:/" with an
// error line. Buses belong to the master bank: without it loaded, bus lookups fail.

#include "Engine/Audio/AudioResult.h"
#include "Engine/Audio/Bus.h"
#include "Engine/Audio/EventDescription.h"
#include "Engine/Audio/EventInstance.h"
#include "Engine/Vector3.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Audio
{
enum class AudioLogKind
{
    Start,
    // Detail "fade" or "immediate".
    Stop,
    Release,
    // An instance reached Stopped by itself: a one-shot ended or a fade finished.
    End,
    Free,
    // Detail: the parameter's name; Value: the value set.
    Parameter,
    // A fire-and-forget play (followed by its instance's Start); Position: where.
    OneShot,
    // Path: the bus; Value 1 for on, 0 for off.
    BusMute,
    BusPause,
    // Path: the bus; Detail "fade" or "immediate".
    BusStopAll,
    MixerSuspend,
    MixerResume,
    // Path: the bank's name.
    BankLoad,
    BankUnload,
};

const char* ToString(AudioLogKind kind);

struct AudioLogEntry
{
    int Frame = 0;
    // Unscaled engine time of the call.
    double Time = 0.0;
    AudioLogKind Kind = AudioLogKind::Start;
    std::string Path;
    std::string Detail;
    float Value = 0.0f;
    Vector3 Position;
};

class AudioSystem
{
public:
    // A bus path names at most this many levels below "bus:/"; a deeper one in a project file is
    // left out with an error line naming the limit.
    static constexpr int MaxBusDepth = 32;

    // Replaces the project (every instance is freed, every handle goes invalid) and loads its banks
    // marked "loadAtStart". False, with an error line, for a missing or malformed file; the project
    // is then empty.
    static bool LoadProject(std::string_view packageRelativePath = "audio/project.json");
    static bool LoadProjectFromText(std::string_view json, std::string_view sourceName = "(text)");

    static Result LoadBank(std::string_view name);
    // Stops and frees the instances of the bank's events at once; their descriptions go invalid.
    static Result UnloadBank(std::string_view name);
    static bool IsBankLoaded(std::string_view name);

    // Lookups by path ("event:/...", "snapshot:/..."; "bus:/..."): the Try forms answer a Result, the
    // others throw EventNotFoundException / BusNotFoundException. All write a warning when not found.
    static Result TryGetEvent(std::string_view path, EventDescription& description);
    static EventDescription GetEvent(std::string_view path);
    static Result TryGetBus(std::string_view path, Bus& bus);
    static Bus GetBus(std::string_view path);

    // Fire and forget: a new instance of the event at this position, started and released.
    // Throws EventNotFoundException for an unknown path.
    static void PlayOneShot(std::string_view path, Vector3 position = {});

    static Result MixerSuspend();
    static Result MixerResume();
    static bool IsMixerSuspended();

    // Observation for tests and tools.
    static std::vector<EventInstance> GetInstances(std::string_view path);
    // Live instances of the path (all paths for an empty one), released ones until they are freed.
    static int GetLiveInstanceCount(std::string_view path = {});
    // Sounding (starting, playing, sustaining or fading out), not paused, not muted or paused by its
    // bus or any bus above it, and the mixer not suspended.
    static bool IsAudible(const EventInstance& instance);
    // The log holds the latest entries (oldest dropped beyond its capacity, 10,000 by default).
    static const std::vector<AudioLogEntry>& GetLog();
    static int CountLog(AudioLogKind kind, std::string_view path);
    static void ClearLog();
    static void SetLogCapacity(std::size_t entries);
};
} // namespace Engine::Audio
