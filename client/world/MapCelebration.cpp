/*
 * Runs a map's celebration as a coroutine and publishes this component through a shared reference
 * asset while it is enabled. Play starts Present, which moves the camera, waits for it, fires the
 * effects and then reports completion. The linked objects are weak references looked up at the
 * moment of use, and a missing one just skips its step.
 */
#include "world/MapCelebration.h"

#include "core/GameDebug.h"
#include "world/CameraFocus.h"
#include "world/CameraHandler.h"
#include "world/CameraHandlerReference.h"
#include "world/MapCelebrationReference.h"

#include "Engine/Animation/ParticleSystem.h"
#include "Engine/Audio/AudioEventEmitter.h"
#include "Engine/ComponentRegistry.h"

#include <exception>

Engine::RoutineHandle MapCelebration::Play(std::function<void()> onComplete)
{
    return StartCoroutine(Present(std::move(onComplete)));
}

// The callback is taken by value so that the coroutine keeps its own copy across the waits; a
// reference could dangle once the caller has returned.
Engine::Coroutine MapCelebration::Present(std::function<void()> onComplete)
{
    if (CameraFocus* focus = m_CameraFocus.Get())
        focus->Focus(FOCUS_TIME);
    // Looked up afresh on each call, so a camera that disappears during the flight gives null and
    // ends the wait.
    const auto camera = [this]() -> CameraHandler*
    {
        CameraHandlerReference* reference = m_CameraHandlerReference.Get();
        return reference != nullptr ? reference->Reference() : nullptr;
    };
    // Tested before the first wait, so with no camera, or one already at rest, the effects start
    // without a frame's delay.
    while (camera() != nullptr && camera()->IsLerping())
        co_await Engine::NextFrame{};
    if (Engine::ParticleSystem* burst = m_Bham.Get())
        burst->Play();
    if (Engine::Audio::AudioEventEmitter* emitter = m_AudioEmitter.Get())
    {
        try
        {
            emitter->Play();
        }
        catch (const std::exception& failure)
        {
            GameDebug::LogError(std::string("MapCelebration: the celebration sound failed: ") +
                                failure.what());
        }
    }
    if (onComplete)
        onComplete();
}

void MapCelebration::Stop()
{
    if (CameraHandlerReference* reference = m_CameraHandlerReference.Get())
        if (CameraHandler* camera = reference->Reference())
            camera->OnUnfocusCamera();
    if (Engine::ParticleSystem* burst = m_Bham.Get())
        burst->Stop();
}

void MapCelebration::OnEnable()
{
    // The wrapper must exist before the holder is given its raw pointer.
    m_Reference = std::make_unique<BaseReference<MapCelebration>>(this);
    if (MapCelebrationReference* holder = m_MapCelebrationReference.Get())
        holder->SetReference(m_Reference.get());
}

void MapCelebration::OnDisable()
{
    // Withdrawn before the wrapper is destroyed; the other order would leave the holder with a
    // dangling pointer.
    if (MapCelebrationReference* holder = m_MapCelebrationReference.Get(); holder != nullptr && m_Reference)
        holder->UnsetReference(m_Reference.get());
    m_Reference.reset();
}

void MapCelebration::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<MapCelebration>("MapCelebration")
        .Field("m_MapCelebrationReference", &MapCelebration::m_MapCelebrationReference)
        .Field("m_CameraHandlerReference", &MapCelebration::m_CameraHandlerReference)
        .Field("m_CameraFocus", &MapCelebration::m_CameraFocus)
        .Field("m_Bham", &MapCelebration::m_Bham)
        .Field("m_AudioEmitter", &MapCelebration::m_AudioEmitter);
}
