/*
 * Turns a JSON project into tables of banks, buses and events, and moves event instances through
 * their states frame by frame. ProjectReader fills a Project, which LoadProjectText then puts in
 * place; events refer to banks and buses by index. Callers hold pairs of numbers, an index or slot
 * plus a generation, which the Resolve methods turn into a pointer or null. Starting or stopping
 * an instance sets its state; OnLateUpdate then moves time on through Advance and frees released
 * instances that have stopped. What comes out is state and a log, not sound.
 */
#include "AudioModule.h"

#include "Engine/Application.h"
#include "Engine/Debug.h"
#include "Engine/FieldValue.h"
#include "Engine/Time.h"

#include <algorithm>
#include <cmath>

namespace Engine::AudioDetail
{
namespace
{
constexpr std::string_view kMasterBus = "bus:/";
constexpr std::string_view kDefaultProject = "audio/project.json";

bool StartsWith(std::string_view text, std::string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

// Reads the project file; error lines name the source and the entry. Bad entries are left out or
// mended (see each case); a file that is not a JSON object fails as a whole.
class ProjectReader
{
public:
    ProjectReader(Project& project, std::string source) : m_Project(project)
    {
        m_Project.Source = std::move(source);
    }

    // Returns false just for a root that is not an object; a bad entry is reported and the rest
    // still loads. The order matters: banks come before masterBank and events, and buses before
    // events, because the later sections look up indexes of what has been read so far.
    bool Read(const FieldValue& root)
    {
        if (root.GetKind() != FieldValue::Kind::Object)
        {
            Fail("", "the project is not a JSON object");
            return false;
        }
        // Added first so that "bus:/" has index 0, the index ReadEvents falls back to.
        m_Project.AddBus(std::string(kMasterBus));
        if (const FieldValue* banks = root.Find("banks"))
        {
            ReadBanks(*banks);
        }
        if (const FieldValue* master = root.Find("masterBank"))
        {
            m_Project.MasterBank =
                master->GetKind() == FieldValue::Kind::String ? m_Project.FindBank(master->AsString()) : -1;
            if (m_Project.MasterBank < 0)
            {
                Fail("masterBank", "names no bank of the project; buses need no bank then");
            }
        }
        if (const FieldValue* buses = root.Find("buses"))
        {
            ReadBuses(*buses);
        }
        if (const FieldValue* events = root.Find("events"))
        {
            ReadEvents(*events, false);
        }
        if (const FieldValue* snapshots = root.Find("snapshots"))
        {
            ReadEvents(*snapshots, true);
        }
        for (const auto& [key, value] : root.AsObject())
        {
            if (key != "banks" && key != "masterBank" && key != "buses" && key != "events" &&
                key != "snapshots" && !StartsWith(key, "_"))
            {
                Fail(key, "unknown key; ignored");
            }
            (void)value;
        }
        return true;
    }

private:
    void Fail(const std::string& where, const std::string& what)
    {
        Debug::LogError("Audio project '" + m_Project.Source + "'" + (where.empty() ? "" : " " + where) +
                        ": " + what);
    }

    void ReadBanks(const FieldValue& banks)
    {
        if (banks.GetKind() != FieldValue::Kind::Array)
        {
            Fail("banks", "expected an array");
            return;
        }
        for (std::size_t i = 0; i < banks.AsArray().size(); ++i)
        {
            const FieldValue& bank = banks.AsArray()[i];
            const FieldValue* name = bank.Find("name");
            const std::string where = "banks[" + std::to_string(i) + "]";
            if (name == nullptr || name->GetKind() != FieldValue::Kind::String || name->AsString().empty())
            {
                Fail(where, "a bank needs a name; left out");
                continue;
            }
            if (m_Project.FindBank(name->AsString()) >= 0)
            {
                Fail(where, "bank '" + name->AsString() + "' is listed twice; left out");
                continue;
            }
            BankDef def;
            def.Name = name->AsString();
            if (const FieldValue* load = bank.Find("loadAtStart"))
            {
                def.LoadAtStart = load->GetKind() == FieldValue::Kind::Bool && load->AsBool();
            }
            m_Project.Banks.push_back(std::move(def));
        }
    }

    void ReadBuses(const FieldValue& buses)
    {
        if (buses.GetKind() != FieldValue::Kind::Array)
        {
            Fail("buses", "expected an array of bus paths");
            return;
        }
        for (const FieldValue& bus : buses.AsArray())
        {
            if (bus.GetKind() != FieldValue::Kind::String || !StartsWith(bus.AsString(), kMasterBus))
            {
                Fail("buses", "a bus path begins with \"bus:/\"; entry left out");
                continue;
            }
            const std::string& path = bus.AsString();
            // Counts the slashes after "bus:/", so "bus:/A/B" has one and stands for two levels.
            // With a limit of 2 it would pass, and "bus:/A/B/C" would be refused.
            if (std::count(path.begin() + static_cast<std::ptrdiff_t>(kMasterBus.size()), path.end(), '/') >=
                Audio::AudioSystem::MaxBusDepth)
            {
                // Each level is a bus of its own, added parent first by recursion.
                Fail("buses", "bus path \"" + (path.size() > 60 ? path.substr(0, 60) + "..." : path) +
                                  "\" has more levels than the limit of " +
                                  std::to_string(Audio::AudioSystem::MaxBusDepth) + "; entry left out");
                continue;
            }
            m_Project.AddBus(bus.AsString());
        }
    }

    // Answers whether the key is present, not whether it is usable: an absent key leaves out as it
    // was, while a negative or non-numeric value sets 0 and still answers true.
    bool ReadSeconds(const FieldValue& entry, const char* key, const std::string& where, float& out)
    {
        const FieldValue* value = entry.Find(key);
        if (value == nullptr)
        {
            return false;
        }
        if (!value->IsNumber() || !std::isfinite(value->AsDouble()) || value->AsDouble() < 0.0)
        {
            Fail(where + "." + key, "is not a number of seconds; 0 is used");
            out = 0.0f;
            return true;
        }
        out = static_cast<float>(value->AsDouble());
        return true;
    }

    void ReadParameters(const FieldValue& parameters, const std::string& where, EventDef& def)
    {
        if (parameters.GetKind() != FieldValue::Kind::Object)
        {
            Fail(where, "parameters: expected an object of parameter name to range");
            return;
        }
        for (const auto& member : parameters.AsObject())
        {
            const std::string& name = member.first;
            const FieldValue& range = member.second;
            ParameterDef parameter;
            parameter.Name = name;
            auto number = [&](const char* key, float& out)
            {
                if (const FieldValue* value = range.Find(key))
                {
                    if (value->IsNumber())
                    {
                        out = static_cast<float>(value->AsDouble());
                    }
                    else
                    {
                        Fail(where + ".parameters." + name + "." + key, "is not a number; ignored");
                    }
                }
            };
            number("min", parameter.Min);
            number("max", parameter.Max);
            number("default", parameter.Default);
            number("seekSpeed", parameter.SeekSpeed);
            // Must come before std::clamp, whose behaviour is undefined when the low bound is
            // above the high one. A lone "min" of 2 meets the default max of 1: the range becomes
            // 1 to 2 and the default of 0 is raised to 1.
            if (parameter.Min > parameter.Max)
            {
                Fail(where + ".parameters." + name, "min is above max; they are swapped");
                std::swap(parameter.Min, parameter.Max);
            }
            parameter.Default = std::clamp(parameter.Default, parameter.Min, parameter.Max);
            // A negative speed would give Advance a negative step and drive Final away from Value.
            parameter.SeekSpeed = std::max(0.0f, parameter.SeekSpeed);
            def.Parameters.push_back(std::move(parameter));
        }
    }

    // Events and snapshots share one Events vector and one EventIndex; the two prefixes keep their
    // paths apart. Entries that fail a check with "left out" take no index.
    void ReadEvents(const FieldValue& events, bool snapshots)
    {
        const char* section = snapshots ? "snapshots" : "events";
        const std::string_view prefix = snapshots ? "snapshot:/" : "event:/";
        if (events.GetKind() != FieldValue::Kind::Object)
        {
            Fail(section, "expected an object of path to event");
            return;
        }
        for (const auto& [path, entry] : events.AsObject())
        {
            const std::string where = std::string(section) + " \"" + path + "\"";
            if (!StartsWith(path, prefix) || path.size() == prefix.size())
            {
                Fail(where, "a path there begins with \"" + std::string(prefix) + "\"; left out");
                continue;
            }
            if (entry.GetKind() != FieldValue::Kind::Object)
            {
                Fail(where, "expected an object; left out");
                continue;
            }
            if (m_Project.EventIndex.count(path) != 0)
            {
                Fail(where, "listed twice; left out");
                continue;
            }
            EventDef def;
            def.Path = path;
            def.Snapshot = snapshots;
            const FieldValue* bank = entry.Find("bank");
            def.Bank = bank != nullptr && bank->GetKind() == FieldValue::Kind::String
                           ? m_Project.FindBank(bank->AsString())
                           : -1;
            // ResolveEvent indexes Banks with this number unchecked, so an event without a known
            // bank must not get into the table.
            if (def.Bank < 0)
            {
                Fail(where, "names no bank of the project; left out");
                continue;
            }
            // Snapshots read no bus: def.Bus stays -1, so a paused bus does not hold them back in
            // OnLateUpdate.
            if (snapshots)
            {
                // A snapshot holds its mix until stopped unless the project gives it a timeline that
                // ends ("oneShot": true with its "length"), as a duck under a sting does.
                def.OneShot = false;
                if (const FieldValue* oneShot = entry.Find("oneShot"))
                {
                    if (oneShot->GetKind() == FieldValue::Kind::Bool)
                    {
                        def.OneShot = oneShot->AsBool();
                    }
                    else
                    {
                        Fail(where + ".oneShot", "expected true or false; taken as false");
                    }
                }
            }
            else
            {
                const FieldValue* bus = entry.Find("bus");
                const auto found = bus != nullptr && bus->GetKind() == FieldValue::Kind::String
                                       ? m_Project.BusIndex.find(bus->AsString())
                                       : m_Project.BusIndex.end();
                if (found == m_Project.BusIndex.end())
                {
                    Fail(where, "bus is missing or not listed; routed to \"bus:/\"");
                    def.Bus = 0;
                }
                else
                {
                    def.Bus = found->second;
                }
                if (const FieldValue* oneShot = entry.Find("oneShot"))
                {
                    def.OneShot = oneShot->GetKind() == FieldValue::Kind::Bool ? oneShot->AsBool() : true;
                }
            }
            ReadSeconds(entry, "length", where, def.Length);
            ReadSeconds(entry, "fadeOut", where, def.FadeOut);
            float sustain = 0.0f;
            // SustainPoint keeps -1, meaning none, when the key is absent. A bad value comes back
            // as 0, which makes Advance hold the event at its start.
            if (ReadSeconds(entry, "sustainPoint", where, sustain))
            {
                def.SustainPoint = sustain;
            }
            if (const FieldValue* parameters = entry.Find("parameters"))
            {
                ReadParameters(*parameters, where, def);
            }
            for (const auto& [key, value] : entry.AsObject())
            {
                static constexpr std::string_view known[] = {"bank",    "bus",          "oneShot",   "length",
                                                             "fadeOut", "sustainPoint", "parameters"};
                if (std::find(std::begin(known), std::end(known), key) == std::end(known) &&
                    !StartsWith(key, "_"))
                {
                    Fail(where + "." + key, "unknown key; ignored");
                }
                (void)value;
            }
            // The size before push_back is the index the event is about to get, so these two lines
            // must keep their order.
            m_Project.EventIndex.emplace(path, static_cast<int>(m_Project.Events.size()));
            m_Project.Events.push_back(std::move(def));
        }
    }

    Project& m_Project;
};
} // namespace

int EventDef::FindParameter(std::string_view name) const
{
    for (std::size_t i = 0; i < Parameters.size(); ++i)
    {
        if (Parameters[i].Name == name)
        {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int Project::FindBank(std::string_view name) const
{
    for (std::size_t i = 0; i < Banks.size(); ++i)
    {
        if (Banks[i].Name == name)
        {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int Project::AddBus(const std::string& path)
{
    if (const auto found = BusIndex.find(path); found != BusIndex.end())
    {
        return found->second;
    }
    int parent = -1;
    if (path != kMasterBus)
    {
        // "bus:/A/B" lies under "bus:/A", "bus:/A" under "bus:/"; a trailing "/" is not a level.
        std::string trimmed = path;
        while (trimmed.size() > kMasterBus.size() && trimmed.back() == '/')
        {
            trimmed.pop_back();
        }
        const std::size_t slash = trimmed.find_last_of('/');
        // In "bus:/A" the last slash is at 4, and 4 + 1 is not above the prefix length of 5, so
        // the parent is "bus:/". In "bus:/A/B" it is at 6, and the first 6 characters give
        // "bus:/A".
        const std::string parentPath =
            slash + 1 <= kMasterBus.size() ? std::string(kMasterBus) : trimmed.substr(0, slash);
        // The recursion ends at "bus:/" and adds parents first, so a parent's index is lower than
        // its child's and every walk up through Parent ends at -1. This call can append buses, so
        // the new index is taken after it.
        parent = AddBus(parentPath);
    }
    const int index = static_cast<int>(Buses.size());
    Buses.push_back({path, parent});
    BusIndex.emplace(path, index);
    return index;
}

AudioModule& AudioModule::Get(bool loadPackageProject)
{
    AudioModule& module = RuntimeModule::Get<AudioModule>();
    if (!module.m_Initialised && loadPackageProject)
    {
        // Set before reading, so a missing or broken package project is reported once and not
        // tried again at each call.
        module.m_Initialised = true;
        std::string text;
        if (!Application::ReadPackageFile(kDefaultProject, text))
        {
            Debug::LogError("Audio project '" + std::string(kDefaultProject) +
                            "' is missing from the package; every event lookup will fail");
            module.ClearProject(std::string(kDefaultProject));
        }
        else
        {
            module.LoadProjectText(text, kDefaultProject);
        }
    }
    return module;
}

void AudioModule::ClearProject(std::string source)
{
    // Also covers a project loaded by hand: a later Get does not replace it with the package's.
    m_Initialised = true;
    // Instances go before the project because FreeInstance reads the event's path from m_Project
    // for the log. The vector itself is kept, so slot generations carry on and old instance
    // handles stay dead.
    for (std::size_t i = 0; i < m_Instances.size(); ++i)
    {
        if (m_Instances[i].Live)
        {
            FreeInstance(i);
        }
    }
    m_Project = Project{};
    m_Project.Source = std::move(source);
    m_Project.AddBus(std::string(kMasterBus));
    // Event and bus handles carry this number, so those from before the change no longer resolve,
    // even where the same index exists again. It starts at 0 and is raised before any project is
    // put in place, which is why the resolvers refuse 0.
    ++m_ProjectGeneration;
}

// The old project is dropped before the text is parsed, so a failure leaves an empty project with
// just the master bus, not the previous one. The result is true even when single entries were
// reported and left out.
bool AudioModule::LoadProjectText(std::string_view json, std::string_view source)
{
    ClearProject(std::string(source));
    FieldValue root;
    std::string error;
    if (!FieldValue::Parse(json, root, error))
    {
        Debug::LogError("Audio project '" + std::string(source) + "' is not valid JSON: " + error);
        return false;
    }
    Project project;
    ProjectReader reader(project, std::string(source));
    if (!reader.Read(root))
    {
        return false;
    }
    m_Project = std::move(project);
    for (BankDef& bank : m_Project.Banks)
    {
        bank.Loaded = bank.LoadAtStart;
        if (bank.Loaded)
        {
            Log(AudioLogKind::BankLoad, bank.Name);
        }
    }
    return true;
}

// Null for a handle from an earlier project, an index out of range or an event whose bank is not
// loaded. The pointer leads into m_Project.Events, so it must not be kept across a project change.
const EventDef* AudioModule::ResolveEvent(std::uint32_t event, std::uint32_t project) const
{
    if (project != m_ProjectGeneration || project == 0 || event >= m_Project.Events.size())
    {
        return nullptr;
    }
    const EventDef& def = m_Project.Events[event];
    return m_Project.Banks[static_cast<std::size_t>(def.Bank)].Loaded ? &def : nullptr;
}

// Slots count from 1, so slot 0 names nothing and slot 3 is m_Instances[2]. The generation must
// match too, because freed slots are used again. Do not hold the pointer across CreateInstance,
// which can grow the vector and move its elements.
InstanceState* AudioModule::ResolveInstance(std::uint32_t slot, std::uint32_t generation)
{
    if (slot == 0 || slot > m_Instances.size())
    {
        return nullptr;
    }
    InstanceState& instance = m_Instances[slot - 1];
    return instance.Live && instance.Generation == generation ? &instance : nullptr;
}

const InstanceState* AudioModule::ResolveInstance(std::uint32_t slot, std::uint32_t generation) const
{
    return const_cast<AudioModule*>(this)->ResolveInstance(slot, generation);
}

// A project without a usable masterBank has -1 here, and its buses then resolve with no bank
// loaded.
bool AudioModule::BusesAvailable() const
{
    return m_Project.MasterBank < 0 || m_Project.Banks[static_cast<std::size_t>(m_Project.MasterBank)].Loaded;
}

BusDef* AudioModule::ResolveBus(std::uint32_t bus, std::uint32_t project)
{
    if (project != m_ProjectGeneration || project == 0 || bus >= m_Project.Buses.size() || !BusesAvailable())
    {
        return nullptr;
    }
    return &m_Project.Buses[bus];
}

void AudioModule::CreateInstance(int event, std::uint32_t& slot, std::uint32_t& generation)
{
    std::size_t index = 0;
    if (!m_FreeSlots.empty())
    {
        index = m_FreeSlots.back();
        m_FreeSlots.pop_back();
    }
    else
    {
        index = m_Instances.size();
        m_Instances.emplace_back();
    }
    InstanceState& instance = m_Instances[index];
    // The reset below would put the generation back to 1 and let handles to earlier tenants match
    // again, so it is carried over.
    const std::uint32_t nextGeneration = instance.Generation;
    instance = InstanceState{};
    instance.Generation = nextGeneration;
    instance.Live = true;
    instance.Event = event;
    for (const ParameterDef& parameter : m_Project.Events[static_cast<std::size_t>(event)].Parameters)
    {
        // Value and Final both start at the default, so a new instance has nothing to glide to.
        // The entries keep the order of the event's own parameters, on which Advance relies when
        // it pairs them by index.
        instance.Parameters.push_back({parameter.Default, parameter.Default});
    }
    slot = static_cast<std::uint32_t>(index + 1);
    generation = instance.Generation;
}

// Works from any state: a playing or fading instance goes back to the beginning. Paused, Released
// and the parameters keep their values. Position starts to move only after one Advance has turned
// Starting into Playing.
void AudioModule::StartInstance(InstanceState& instance)
{
    instance.State = PlaybackState::Starting;
    instance.Position = 0.0;
    instance.FadeLeft = 0.0;
    instance.KeyedOff = false;
    Log(AudioLogKind::Start, m_Project.Events[static_cast<std::size_t>(instance.Event)].Path, {}, 0.0f,
        instance.Position3D);
}

void AudioModule::StopInstance(InstanceState& instance, StopMode mode)
{
    const EventDef& event = m_Project.Events[static_cast<std::size_t>(instance.Event)];
    // A second fade request must not refill FadeLeft, or repeated calls would keep the fade from
    // ending. An immediate stop still cuts a running fade short.
    if (instance.State == PlaybackState::Stopped ||
        (instance.State == PlaybackState::Stopping && mode == StopMode::AllowFadeout))
    {
        return;
    }
    Log(AudioLogKind::Stop, event.Path, mode == StopMode::AllowFadeout ? "fade" : "immediate");
    if (mode == StopMode::Immediate)
    {
        instance.State = PlaybackState::Stopped;
        return;
    }
    instance.State = PlaybackState::Stopping;
    // A FadeOut of 0 still passes through Stopping and ends at the next Advance. A faded stop logs
    // Stop and, when it runs out, End; an immediate one logs just Stop.
    instance.FadeLeft = event.FadeOut;
}

// Call this for live instances only: a second call for the same slot would put it on m_FreeSlots
// twice and hand it to two instances. m_Instances does not shrink here, so callers can free while
// they loop over it by index.
void AudioModule::FreeInstance(std::size_t index)
{
    InstanceState& instance = m_Instances[index];
    Log(AudioLogKind::Free, m_Project.Events[static_cast<std::size_t>(instance.Event)].Path);
    instance.Live = false;
    instance.Parameters.clear();
    // A new generation, so that no handle to the freed instance ever names the slot's next tenant.
    ++instance.Generation;
    if (instance.Generation == 0)
    {
        instance.Generation = 1;
    }
    m_FreeSlots.push_back(index);
}

void AudioModule::FreeInstancesOfBank(int bank)
{
    for (std::size_t i = 0; i < m_Instances.size(); ++i)
    {
        if (m_Instances[i].Live &&
            m_Project.Events[static_cast<std::size_t>(m_Instances[i].Event)].Bank == bank)
        {
            FreeInstance(i);
        }
    }
}

// Walks up through Parent to the master bus, whose own parent is -1. A bus of -1, as snapshots
// have, skips the loop and gives false.
bool AudioModule::BusChainMuted(int bus) const
{
    for (; bus >= 0; bus = m_Project.Buses[static_cast<std::size_t>(bus)].Parent)
    {
        if (m_Project.Buses[static_cast<std::size_t>(bus)].Mute)
        {
            return true;
        }
    }
    return false;
}

bool AudioModule::BusChainPaused(int bus) const
{
    for (; bus >= 0; bus = m_Project.Buses[static_cast<std::size_t>(bus)].Parent)
    {
        if (m_Project.Buses[static_cast<std::size_t>(bus)].Paused)
        {
            return true;
        }
    }
    return false;
}

bool AudioModule::BusIsUnder(int bus, int ancestor) const
{
    for (; bus >= 0; bus = m_Project.Buses[static_cast<std::size_t>(bus)].Parent)
    {
        if (bus == ancestor)
        {
            return true;
        }
    }
    return false;
}

// Capacity 0 turns logging off. At the default capacity of 10000, an entry that finds the log full
// first drops the oldest 2500. The minimum of 1 serves capacities below 4, whose quarter rounds
// down to 0.
void AudioModule::Log(AudioLogKind kind, std::string path, std::string detail, float value, Vector3 position)
{
    if (m_LogCapacity == 0)
    {
        return;
    }
    if (m_Log.size() >= m_LogCapacity)
    {
        // Drop the oldest quarter at once, so that a long run does not shift the log at every entry.
        m_Log.erase(m_Log.begin(),
                    m_Log.begin() + static_cast<std::ptrdiff_t>(std::max<std::size_t>(1, m_LogCapacity / 4)));
    }
    m_Log.push_back({Time::GetFrameCount(), static_cast<double>(Time::GetUnscaledTime()), kind,
                     std::move(path), std::move(detail), value, position});
}

void AudioModule::SetLogCapacity(std::size_t entries)
{
    m_LogCapacity = entries;
    // The newest entries are kept: with 10 in the log and a new limit of 4, the first 6 go.
    if (m_Log.size() > entries)
    {
        m_Log.erase(m_Log.begin(), m_Log.begin() + static_cast<std::ptrdiff_t>(m_Log.size() - entries));
    }
}

void AudioModule::Advance(InstanceState& instance, const EventDef& event, double seconds)
{
    // Final glides towards Value by at most SeekSpeed times seconds and lands on it without
    // overshooting. With a speed of 2 and updates of 0.1 s the step is 0.2, so from 0.5 towards 1
    // it goes to 0.7, 0.9 and then 1.
    for (std::size_t i = 0; i < instance.Parameters.size(); ++i)
    {
        ParameterState& parameter = instance.Parameters[i];
        const double step = static_cast<double>(event.Parameters[i].SeekSpeed) * seconds;
        const double gap = static_cast<double>(parameter.Value) - parameter.Final;
        parameter.Final = std::abs(gap) <= step
                              ? parameter.Value
                              : static_cast<float>(parameter.Final + (gap > 0 ? step : -step));
    }
    switch (instance.State)
    {
    case PlaybackState::Starting:
        instance.State = PlaybackState::Playing;
        break;
    case PlaybackState::Playing:
        instance.Position += seconds;
        // Tested before the length, so an event holds at its sustain point even where that lies at
        // or past its end. Once KeyedOff is set, the point no longer catches the position and the
        // length rules below apply.
        if (event.SustainPoint >= 0.0f && !instance.KeyedOff && instance.Position >= event.SustainPoint)
        {
            instance.Position = event.SustainPoint;
            instance.State = PlaybackState::Sustaining;
        }
        else if (event.OneShot && instance.Position >= event.Length)
        {
            // A one-shot with a Length of 0 and no sustain point ends at its second update: the
            // first leaves Starting, the second finds the end reached.
            instance.Position = event.Length;
            instance.State = PlaybackState::Stopped;
            Log(AudioLogKind::End, event.Path);
        }
        else if (!event.OneShot && event.Length > 0.0f && instance.Position >= event.Length)
        {
            // A looping event starts its timeline over (after its sustain point, if any, was passed).
            instance.Position = std::fmod(instance.Position, static_cast<double>(event.Length));
        }
        // A looping event with a Length of 0 takes none of the length branches, so it plays on
        // until it is stopped.
        break;
    case PlaybackState::Stopping:
        instance.FadeLeft -= seconds;
        if (instance.FadeLeft <= 0.0)
        {
            instance.FadeLeft = 0.0;
            instance.State = PlaybackState::Stopped;
            Log(AudioLogKind::End, event.Path);
        }
        break;
    case PlaybackState::Sustaining:
    case PlaybackState::Stopped:
        break;
    }
}

void AudioModule::OnLateUpdate()
{
    const double seconds = Time::GetUnscaledDeltaTime();
    for (std::size_t i = 0; i < m_Instances.size(); ++i)
    {
        InstanceState& instance = m_Instances[i];
        if (!instance.Live)
        {
            continue;
        }
        const EventDef& event = m_Project.Events[static_cast<std::size_t>(instance.Event)];
        // Suspension, the instance's own pause and a paused bus anywhere up its chain each hold
        // time still, fades and parameter glides included.
        if (!m_Suspended && !instance.Paused && !(event.Bus >= 0 && BusChainPaused(event.Bus)))
        {
            Advance(instance, event, seconds);
        }
        // Stands outside the pause test, so a released instance that was stopped at once is freed
        // even while paused. One that is not released stays in the table after it stops and can be
        // started again.
        if (instance.Released && instance.State == PlaybackState::Stopped)
        {
            FreeInstance(i);
        }
    }
}
} // namespace Engine::AudioDetail
