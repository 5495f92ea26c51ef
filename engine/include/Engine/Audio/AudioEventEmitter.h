#pragma once
// AudioEventEmitter: a component that plays one event of the audio project at its game object's
// position (kept up to date each frame while it plays). It plays when enabled if PlayOnEnable, and
// stops when disabled if StopOnDisable (both set in scene files). A one-shot event gets a fresh
// instance at each Play (the earlier one finishes by itself); any other event reuses its instance,
// started again from its beginning.
//
//   auto* emitter = station->AddComponent<Engine::Audio::AudioEventEmitter>();
//   emitter->SetEvent("event:/SoundEffects/Emitter/Arcade");
//   emitter->Play();                 // throws EventNotFoundException for an unknown path
//   if (emitter->IsPlaying()) emitter->Stop();
//
// Play with no event set does nothing. A failure while playing on enable is logged as an error
// (enable goes on). Fields in files: "event", "playOnEnable", "stopOnDisable", "allowFadeout",
// "parameters" ([{"name": "Gender", "value": 1}], set before each start).

#include "Engine/Audio/AudioTypes.h"
#include "Engine/Audio/EventInstance.h"
#include "Engine/Behaviour.h"
#include "Engine/ComponentRegistry.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine::Audio
{
struct EmitterParameter
{
    std::string Name;
    float Value = 0.0f;
};

class AudioEventEmitter : public Behaviour
{
public:
    ~AudioEventEmitter() override;

    const std::string& GetEvent() const { return m_Event; }
    // Takes effect at the next Play; a playing instance of the old event is stopped.
    void SetEvent(std::string path);
    bool GetPlayOnEnable() const { return m_PlayOnEnable; }
    void SetPlayOnEnable(bool play) { m_PlayOnEnable = play; }
    bool GetStopOnDisable() const { return m_StopOnDisable; }
    void SetStopOnDisable(bool stop) { m_StopOnDisable = stop; }
    bool GetAllowFadeout() const { return m_AllowFadeout; }
    void SetAllowFadeout(bool allow) { m_AllowFadeout = allow; }

    void Play();
    // Stops (with fade-out when AllowFadeout) and releases the current instance.
    void Stop();
    // The current instance exists and is not stopped (a fade-out still counts).
    bool IsPlaying() const;
    // Kept for every later start, and set on the playing instance now.
    void SetParameter(std::string_view name, float value);
    EventInstance GetEventInstance() const { return m_Instance; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    friend void RegisterTypes();

    std::string m_Event;
    bool m_PlayOnEnable = false;
    bool m_StopOnDisable = true;
    bool m_AllowFadeout = true;
    std::vector<EmitterParameter> m_Parameters;
    EventInstance m_Instance;
};
} // namespace Engine::Audio

ENGINE_STRUCT_FIELDS(Engine::Audio::EmitterParameter)
