/*
 * Ties one audio event to an object: enabling, disabling and destroying the object can start or
 * stop an event instance, and LateUpdate moves that instance with the transform. Play looks the
 * event up by its path, makes or reuses an instance, then hands over the kept parameters and the
 * position before starting it. m_Instance is a handle that can go stale, so the methods test it
 * before they rely on it.
 */
#include "Engine/Audio/AudioEventEmitter.h"

#include "Engine/Audio/AudioSystem.h"
#include "Engine/Audio/EventDescription.h"
#include "Engine/Debug.h"
#include "Engine/Transform.h"

#include "AudioModule.h"

namespace Engine::Audio
{
AudioEventEmitter::~AudioEventEmitter() = default;

void AudioEventEmitter::SetEvent(std::string path)
{
    if (path == m_Event)
    {
        return;
    }
    if (m_Instance.IsValid())
    {
        m_Instance.Stop(m_AllowFadeout ? StopMode::AllowFadeout : StopMode::Immediate);
        m_Instance.Release();
    }
    // Without this, Play would find the old event's fading instance still valid and restart it
    // instead of creating one for the new path.
    m_Instance.ClearHandle();
    m_Event = std::move(path);
}

void AudioEventEmitter::Play()
{
    if (m_Event.empty())
    {
        return;
    }
    const EventDescription description = AudioSystem::GetEvent(m_Event);
    bool oneShot = false;
    description.IsOneshot(oneShot);
    if (oneShot && m_Instance.IsValid())
    {
        // The earlier instance plays on to its end and frees itself.
        m_Instance.Release();
        m_Instance.ClearHandle();
    }
    // A looping event keeps its instance, so a second Play restarts it; a one-shot gets a new one
    // and may overlap itself.
    if (!m_Instance.IsValid())
    {
        description.CreateInstance(m_Instance);
    }
    for (const EmitterParameter& parameter : m_Parameters)
    {
        m_Instance.SetParameterByName(parameter.Name, parameter.Value);
    }
    if (Transform* transform = GetTransform())
    {
        m_Instance.Set3DAttributes(transform->GetPosition());
    }
    m_Instance.Start();
}

void AudioEventEmitter::Stop()
{
    if (!m_Instance.IsValid())
    {
        return;
    }
    m_Instance.Stop(m_AllowFadeout ? StopMode::AllowFadeout : StopMode::Immediate);
    // The handle is kept, so IsPlaying stays true through a fade-out; the module frees the
    // released instance once it has stopped.
    m_Instance.Release();
}

bool AudioEventEmitter::IsPlaying() const
{
    PlaybackState state = PlaybackState::Stopped;
    return m_Instance.GetPlaybackState(state) == Result::Ok && state != PlaybackState::Stopped;
}

void AudioEventEmitter::SetParameter(std::string_view name, float value)
{
    bool kept = false;
    // Values are stored even with no instance, since Play applies the list to the next one,
    // whatever its event.
    for (EmitterParameter& parameter : m_Parameters)
    {
        if (parameter.Name == name)
        {
            parameter.Value = value;
            kept = true;
        }
    }
    if (!kept)
    {
        m_Parameters.push_back({std::string(name), value});
    }
    if (m_Instance.IsValid())
    {
        m_Instance.SetParameterByName(name, value);
    }
}

void AudioEventEmitter::OnEnable()
{
    if (!m_PlayOnEnable)
    {
        return;
    }
    try
    {
        Play();
    }
    catch (const std::exception& failure)
    {
        Debug::LogError("AudioEventEmitter on '" + GetName() + "' could not play: " + failure.what());
    }
}

void AudioEventEmitter::OnDisable()
{
    // The module is looked for first because the handle resolves through it.
    if (m_StopOnDisable && RuntimeModule::Find<AudioDetail::AudioModule>() != nullptr)
    {
        Stop();
    }
}

void AudioEventEmitter::OnDestroy()
{
    // A one-shot that is still playing finishes by itself; anything else ends with its emitter.
    if (RuntimeModule::Find<AudioDetail::AudioModule>() != nullptr && m_Instance.IsValid())
    {
        bool oneShot = false;
        EventDescription description;
        // If either query fails, the instance is released without being stopped.
        if (m_Instance.GetDescription(description) == Result::Ok &&
            description.IsOneshot(oneShot) == Result::Ok && !oneShot)
        {
            m_Instance.Stop(StopMode::Immediate);
        }
        m_Instance.Release();
    }
    m_Instance.ClearHandle();
}

void AudioEventEmitter::LateUpdate()
{
    if (RuntimeModule::Find<AudioDetail::AudioModule>() != nullptr && m_Instance.IsValid())
    {
        if (Transform* transform = GetTransform())
        {
            m_Instance.Set3DAttributes(transform->GetPosition());
        }
    }
}
} // namespace Engine::Audio
