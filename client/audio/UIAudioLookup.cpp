/*
 * Maps sound-name hashes to event wrappers and hangs the same wrappers in a tree of UI events.
 * Initialize has to fill the name table first, because reading the tree resolves each sound name
 * through Find. Requests by name then probe the table, while UI events walk the tree and play or
 * stop the nodes they step onto. The wrapper pointers lead into this object's own fields, so table
 * and tree hold good only while it stays at its address.
 */
#include "audio/UIAudioLookup.h"

#include "qsdk/JSONNode.h"
#include "tuning/JSONNodeExtension.h"
#include "ui/UIRegister.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"

#include <string>
#include <utility>

void UIAudioLookup::AudioEvent::Play() const
{
    if (m_AudioEvent == nullptr)
        return;
    // Null and empty differ: an entry with an empty "Params" object still goes through
    // PlayWithParams, with a list of no parameters.
    if (m_Parameters != nullptr)
        m_AudioEvent->PlayWithParams(*m_Parameters);
    else
        m_AudioEvent->Play();
}

void UIAudioLookup::AudioEvent::Stop() const
{
    if (m_AudioEvent != nullptr)
        m_AudioEvent->Stop();
}

void UIAudioLookup::AudioNode::Play() const
{
    if (!m_AudioEvents)
        return;
    for (const AudioEvent& audioEvent : *m_AudioEvents)
        audioEvent.Play();
}

void UIAudioLookup::AudioNode::Stop() const
{
    if (!m_AudioEvents)
        return;
    for (const AudioEvent& audioEvent : *m_AudioEvents)
        audioEvent.Stop();
}

void UIAudioLookup::Initialize()
{
    SetupLookup();
    // A fresh tree: sounds that the current tuning no longer lists must not keep playing.
    m_AudioRoot = AudioNode{};
    const QSDK::JSONNode root = QSDK::JSONNode::GetJSONTuningRoot(AUDIO_EVENTS_TUNING);
    // Only the UI-event tree stays empty here. The name table is already built, so requests by
    // name still work and IsInitialized answers true.
    if (root == nullptr || !root.IsValid())
    {
        Engine::Debug::LogWarning(std::string("No tuning \"") + AUDIO_EVENTS_TUNING +
                                  "\": UI events play no sounds");
        return;
    }
    ParseAudioNode(m_AudioRoot, root, 0);
}

void UIAudioLookup::SetupLookup()
{
    Lookup lookup;
    lookup.reserve(COUNT);
    // If two names hash alike, emplace keeps the first and ignores the later one.
    for (const Entry& entry : Entries())
        lookup.emplace(AnimationKey::StringToHash(entry.Name), &(this->*entry.Field));
    m_Lookup = std::move(lookup);
}

void UIAudioLookup::ParseAudioNode(AudioNode& branch, const QSDK::JSONNode& data, int depth)
{
    // The caller has already created the node, so a key whose value is not an object leaves a node
    // without sounds that a walk can still step onto.
    if (!data.IsObject())
        return;
    if (data.HasKey(AUDIO_EVENTS))
    {
        const QSDK::JSONNode events = data.Get(AUDIO_EVENTS);
        if (events.IsArray())
        {
            const std::int64_t count = events.GetChildCount();
            // Must come before the entries are added: AddEventToBranch pushes through the optional
            // without checking it.
            branch.m_AudioEvents.emplace();
            // A negative count would turn into a huge size in the cast.
            branch.m_AudioEvents->reserve(count > 0 ? static_cast<std::size_t>(count) : 0);
            for (std::int64_t i = 0; i < count; ++i)
                AddEventToBranch(branch, events.Get(i));
        }
        else
        {
            branch.m_AudioEvents.emplace();
            branch.m_AudioEvents->reserve(1);
            AddEventToBranch(branch, events);
        }
    }
    for (const std::string& key : JSONNodeExtension::GetKeysClean(data))
    {
        if (key == AUDIO_EVENTS)
            continue;
        // The root has depth 0 and the event nodes depth 1, so nodes down to depth 128 are kept.
        // This also bounds the recursion.
        if (depth + 1 > MAX_TREE_DEPTH)
        {
            Engine::Debug::LogError(std::string("Tuning \"") + AUDIO_EVENTS_TUNING +
                                    "\" is nested deeper than " + std::to_string(MAX_TREE_DEPTH) +
                                    " levels; \"" + key + "\" and what lies below it are left out");
            continue;
        }
        // A key equal to an earlier one replaces that whole subtree; the two are not merged.
        auto& child = branch.m_Children[AnimationKey(key)];
        child = std::make_unique<AudioNode>();
        ParseAudioNode(*child, data.Get(key), depth + 1);
    }
}

void UIAudioLookup::AddEventToBranch(AudioNode& branch, const QSDK::JSONNode& audioEvent)
{
    if (audioEvent.IsObject())
    {
        const QSDK::JSONNode name = audioEvent.Get(EVENT);
        AddEventToBranch(branch, name.IsString() ? name.GetString() : std::string(),
                         GetParameters(audioEvent));
    }
    else if (audioEvent.IsString())
    {
        AddEventToBranch(branch, audioEvent.GetString(), nullptr);
    }
    else
    {
        Engine::Debug::LogError("Can't add audio event to branch, type not supported");
    }
}

void UIAudioLookup::AddEventToBranch(AudioNode& branch, const std::string& eventName,
                                     std::shared_ptr<const Parameters> parameters)
{
    Vantor::FMODEventWrapper* wrapper = Find(AnimationKey(eventName));
    // Unknown names are dropped while reading, so an entry in the tree has a wrapper, and a
    // misspelled name costs only itself and not the rest of its list.
    if (wrapper == nullptr)
    {
        Engine::Debug::LogError("Audio event not found in lookup: " + eventName);
        return;
    }
    branch.m_AudioEvents->push_back(AudioEvent{wrapper, std::move(parameters)});
}

std::shared_ptr<const UIAudioLookup::Parameters>
UIAudioLookup::GetParameters(const QSDK::JSONNode& audioEvent)
{
    if (!audioEvent.HasKey(PARAMS))
        return nullptr;
    const QSDK::JSONNode params = audioEvent.Get(PARAMS);
    auto parameters = std::make_shared<Parameters>();
    for (const std::string& key : params.GetKeys())
    {
        const QSDK::JSONNode value = params.Get(key);
        // Numbers only; anything else reads as 0 as a double read would.
        parameters->push_back({key, value.IsNumber() ? static_cast<float>(value.GetDouble()) : 0.0F});
    }
    return parameters;
}

Vantor::FMODEventWrapper* UIAudioLookup::Find(std::int32_t soundHash) const
{
    if (!m_Lookup)
        return nullptr;
    const auto found = m_Lookup->find(soundHash);
    return found != m_Lookup->end() ? found->second : nullptr;
}

void UIAudioLookup::Play(std::int32_t soundHash)
{
    if (Vantor::FMODEventWrapper* wrapper = Find(soundHash))
        wrapper->Play();
}

void UIAudioLookup::Play(std::int32_t soundHash, std::span<const Vantor::FMODParameter> parameters)
{
    if (Vantor::FMODEventWrapper* wrapper = Find(soundHash))
        wrapper->PlayWithParams(parameters);
}

void UIAudioLookup::Stop(std::int32_t soundHash)
{
    if (Vantor::FMODEventWrapper* wrapper = Find(soundHash))
        wrapper->Stop();
}

// Path keys are not used up by a match, and the one nearest the end wins. With path {"Station",
// "7", "0"} and a tree Select > Station > 0, pass 0 tries "0" and "7" in vain and steps to
// Station, pass 1 steps to "0", and pass 2 finds no child and ends the walk. If Select also had a
// child "0", pass 0 would take that one instead and Station would not be visited.
template <class Visit>
void UIAudioLookup::Walk(const AnimationKey& eventName, const std::vector<AnimationKey>& path,
                         Visit visit) const
{
    const auto event = m_AudioRoot.m_Children.find(eventName);
    if (event == m_AudioRoot.m_Children.end())
        return;
    const AudioNode* node = event->second.get();
    for (int pass = 0;; ++pass)
    {
        const AudioNode* next = nullptr;
        for (auto key = path.rbegin(); key != path.rend() && next == nullptr; ++key)
            if (const auto child = node->m_Children.find(*key); child != node->m_Children.end())
                next = child->second.get();
        if (next != nullptr)
        {
            node = next;
            visit(*node);
        }
        // Passes count from 0, so up to 102 nodes can be visited, the last of them in pass 101,
        // before the walk is cut.
        if (pass >= MAX_WALK_PASSES)
        {
            // Reported here rather than thrown: direct callers are tap handlers that do not catch.
            Engine::Debug::LogError("Possible Inifinte loop: UI event \"" + eventName.m_Key + "\" at \"" +
                                    UIRegister::PathToString(path) + "\"");
            return;
        }
        if (next == nullptr)
            return;
    }
}

void UIAudioLookup::PlayEvent(const AnimationKey& eventName, const std::vector<AnimationKey>& path)
{
    Walk(eventName, path, [](const AudioNode& node) { node.Play(); });
}

void UIAudioLookup::StopEvent(const AnimationKey& eventName, const std::vector<AnimationKey>& path)
{
    // Reaches the nodes that PlayEvent would for the same name and path. As wrappers are shared
    // with the name table, the stop also goes to a sound that was started by name.
    Walk(eventName, path, [](const AudioNode& node) { node.Stop(); });
}

void UIAudioLookup::RegisterType()
{
    Engine::ComponentRegistry::RegisterAsset<UIAudioLookup>("UIAudioLookup");
}
