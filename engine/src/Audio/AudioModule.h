#pragma once
// The audio middleware's per-runtime state: the loaded project, the instance table, the mixer and the
// log. The public handles (EventDescription, EventInstance, Bus) resolve through it on every call.

#include "Engine/Audio/AudioSystem.h"
#include "Engine/RuntimeModule.h"
#include "Engine/Vector3.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Engine::AudioDetail
{
using Audio::AudioLogEntry;
using Audio::AudioLogKind;
using Audio::PlaybackState;
using Audio::Result;
using Audio::StopMode;

struct ParameterDef
{
    std::string Name;
    float Min = 0.0f;
    float Max = 1.0f;
    float Default = 0.0f;
    float SeekSpeed = 0.0f; // units per second; 0 = at once
};

struct EventDef
{
    std::string Path;
    int Bank = -1;
    int Bus = -1; // -1 for snapshots
    bool OneShot = true;
    bool Snapshot = false;
    float Length = 0.0f;
    float FadeOut = 0.0f;
    float SustainPoint = -1.0f; // seconds; negative for none
    std::vector<ParameterDef> Parameters;

    int FindParameter(std::string_view name) const;
};

struct BusDef
{
    std::string Path;
    int Parent = -1;
    bool Mute = false;
    bool Paused = false;
};

struct BankDef
{
    std::string Name;
    bool LoadAtStart = false;
    bool Loaded = false;
};

struct Project
{
    std::string Source;
    std::vector<BankDef> Banks;
    int MasterBank = -1;
    std::vector<BusDef> Buses;
    std::vector<EventDef> Events;
    std::unordered_map<std::string, int> EventIndex;
    std::unordered_map<std::string, int> BusIndex;

    int FindBank(std::string_view name) const;
    // Adds the bus and its missing parents; answers its index.
    int AddBus(const std::string& path);
};

struct ParameterState
{
    float Value = 0.0f;
    float Final = 0.0f;
};

struct InstanceState
{
    std::uint32_t Generation = 1;
    bool Live = false;
    int Event = -1;
    PlaybackState State = PlaybackState::Stopped;
    double Position = 0.0; // seconds into the timeline
    double FadeLeft = 0.0;
    bool Released = false;
    bool Paused = false;
    bool KeyedOff = false;
    Vector3 Position3D;
    std::vector<ParameterState> Parameters;
};

class AudioModule : public RuntimeModule
{
public:
    // The module of the current runtime, with the package's project loaded on first use (unless the
    // caller is about to load one itself).
    static AudioModule& Get(bool loadPackageProject = true);

    bool LoadProjectText(std::string_view json, std::string_view source);
    void ClearProject(std::string source);

    // Handles to tables; null for a handle that names nothing now.
    const EventDef* ResolveEvent(std::uint32_t event, std::uint32_t project) const;
    InstanceState* ResolveInstance(std::uint32_t slot, std::uint32_t generation);
    const InstanceState* ResolveInstance(std::uint32_t slot, std::uint32_t generation) const;
    BusDef* ResolveBus(std::uint32_t bus, std::uint32_t project);

    std::uint32_t GetProjectGeneration() const { return m_ProjectGeneration; }
    Project& GetProject() { return m_Project; }
    const Project& GetProject() const { return m_Project; }

    // A new stopped instance of the event; answers its slot and generation.
    void CreateInstance(int event, std::uint32_t& slot, std::uint32_t& generation);
    void StartInstance(InstanceState& instance);
    void StopInstance(InstanceState& instance, StopMode mode);
    void FreeInstance(std::size_t index);
    // Frees every instance of the bank's events (UnloadBank) or of every event (project change).
    void FreeInstancesOfBank(int bank);

    // Whether the bus or any bus above it has the flag.
    bool BusChainMuted(int bus) const;
    bool BusChainPaused(int bus) const;
    bool BusIsUnder(int bus, int ancestor) const;
    bool BusesAvailable() const;

    std::vector<InstanceState>& GetInstances() { return m_Instances; }
    bool IsSuspended() const { return m_Suspended; }
    void SetSuspended(bool suspended) { m_Suspended = suspended; }

    void Log(AudioLogKind kind, std::string path, std::string detail = {}, float value = 0.0f,
             Vector3 position = {});
    const std::vector<AudioLogEntry>& GetLog() const { return m_Log; }
    void ClearLog() { m_Log.clear(); }
    void SetLogCapacity(std::size_t entries);

    void OnLateUpdate() override;

private:
    void Advance(InstanceState& instance, const EventDef& event, double seconds);

    Project m_Project;
    std::uint32_t m_ProjectGeneration = 0;
    bool m_Initialised = false;
    std::vector<InstanceState> m_Instances; // slot = index + 1
    std::vector<std::size_t> m_FreeSlots;
    bool m_Suspended = false;
    std::vector<AudioLogEntry> m_Log;
    std::size_t m_LogCapacity = 10000;
};
} // namespace Engine::AudioDetail
