#pragma once

// UIAudioLookup: the game's one sound table. It answers two kinds of request:
//   - by sound name: Play / Stop the named sound ("HUD_CashUp"), optionally with parameters;
//   - by UI event: PlayEvent("Select", element path) plays the sounds that the tuning tree
//     "ui_audio_events" gives that event at that registry path.
// Every feature reaches it as AudioManagerBehaviour::Instance()->GetUIAudioLookup(), which loads and
// initialises it at each boot completion.
//
//   lookup->Play(UIAudioLookup::HUD_CashUp_KEY);
//   lookup->Play(AnimationKey("VO_Manager_Start"), parameters);          // Gender, Class
//   lookup->PlayEvent("Select", {"Station", stationId, "0"});
//
// "ui_audio_events": an object of UI event names; below each, path keys nested to any depth; at any
// level an optional "AudioEvents": one entry or an array of entries; an entry is a sound name or
// {"Event": sound name, "Params": {parameter name: number, ...}}. Keys beginning with "_" are skipped
// (not inside "Params"). The walk of PlayEvent: from the event's node, each pass takes the child keyed
// by the path key nearest the end of the path (rescanning the whole path each pass) and plays its
// sounds; it ends when no key of the path is a child. Sounds listed on the event node itself never
// play. A walk that goes on past 101 descents is cut there with the error "Possible Inifinte loop"
// (logged; the sounds reached so far have started).
//
// Initialize builds the name table afresh and reads the tree afresh from the current tuning (nodes
// that tuning no longer has are gone). Before the first Initialize nothing plays. Names and path keys
// compare as 32-bit hashes; a UI event without a tree entry costs one map probe. Main thread only.

#include "audio/GeneratedAudioEvents.h"
#include "core/AnimationKey.h"
#include "vantor/FMODParameter.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

namespace QSDK
{
class JSONNode;
}

class UIAudioLookup final : public GeneratedAudioEvents
{
public:
    using Parameters = std::vector<Vantor::FMODParameter>;

    // One sound of a tree node: a named sound's wrapper (shared with the name table, so a tree entry
    // and a request by name drive the same instance) and its parameters (null: none; the array is
    // shared, never copied).
    struct AudioEvent
    {
        Vantor::FMODEventWrapper* m_AudioEvent = nullptr;
        std::shared_ptr<const Parameters> m_Parameters;

        void Play() const;
        void Stop() const;
    };

    // One node of the UI-event tree.
    struct AudioNode
    {
        std::unordered_map<AnimationKey, std::unique_ptr<AudioNode>> m_Children;
        // Null until the node's tuning has "AudioEvents".
        std::optional<std::vector<AudioEvent>> m_AudioEvents;

        void Play() const;
        void Stop() const;
    };

    static constexpr const char* AUDIO_EVENTS_TUNING = "ui_audio_events";
    static constexpr const char* AUDIO_EVENTS = "AudioEvents";
    static constexpr const char* EVENT = "Event";
    static constexpr const char* PARAMS = "Params";
    // The walk's limit: a walk is cut after this many descents and one more pass.
    static constexpr int MAX_WALK_PASSES = 101;
    // Deeper levels of the tuning tree are left out when it is read (no walk can reach them).
    static constexpr int MAX_TREE_DEPTH = 128;

#define MARQUEE_AUDIO_EVENT_KEY(name, path, fade)                                                            \
    static inline const std::int32_t name##_KEY = AnimationKey::StringToHash(#name);
    MARQUEE_GENERATED_AUDIO_EVENTS(MARQUEE_AUDIO_EVENT_KEY)
#undef MARQUEE_AUDIO_EVENT_KEY

    // Builds the name table, then reads the tuning root "ui_audio_events" into a fresh tree.
    void Initialize();
    bool IsInitialized() const
    {
        return m_Lookup.has_value();
    }

    // Unknown names (and every name before Initialize) do nothing. A name is a key or its hash (the
    // _KEY constants).
    void Play(const AnimationKey& sound)
    {
        Play(sound.m_Hash);
    }
    void Play(const AnimationKey& sound, std::span<const Vantor::FMODParameter> parameters)
    {
        Play(sound.m_Hash, parameters);
    }
    void Stop(const AnimationKey& sound)
    {
        Stop(sound.m_Hash);
    }
    void Play(std::int32_t soundHash);
    void Play(std::int32_t soundHash, std::span<const Vantor::FMODParameter> parameters);
    void Stop(std::int32_t soundHash);
    // The named sound's wrapper; null for an unknown name or before Initialize.
    Vantor::FMODEventWrapper* Find(const AnimationKey& sound) const
    {
        return Find(sound.m_Hash);
    }
    Vantor::FMODEventWrapper* Find(std::int32_t soundHash) const;

    // The walk above; path from the outermost segment to the element's own keys.
    void PlayEvent(const AnimationKey& eventName, const std::vector<AnimationKey>& path);
    void StopEvent(const AnimationKey& eventName, const std::vector<AnimationKey>& path);

    const AudioNode& GetAudioRoot() const
    {
        return m_AudioRoot;
    }

    // Registers the asset type "UIAudioLookup" for asset and bundle files.
    static void RegisterType();

private:
    using Lookup = std::unordered_map<std::int32_t, Vantor::FMODEventWrapper*>;

    void SetupLookup();
    void ParseAudioNode(AudioNode& branch, const QSDK::JSONNode& data, int depth);
    void AddEventToBranch(AudioNode& branch, const QSDK::JSONNode& audioEvent);
    void AddEventToBranch(AudioNode& branch, const std::string& eventName,
                          std::shared_ptr<const Parameters> parameters);
    static std::shared_ptr<const Parameters> GetParameters(const QSDK::JSONNode& audioEvent);
    template <class Visit>
    void Walk(const AnimationKey& eventName, const std::vector<AnimationKey>& path, Visit visit) const;

    std::optional<Lookup> m_Lookup;
    AudioNode m_AudioRoot;
};
