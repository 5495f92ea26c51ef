/*
 * Moves the world camera to a celebration spot, waits for it to arrive and plays a sound. Other
 * code reaches the component through the reference it registers while enabled, starts it with Play
 * and later calls Stop. The routine ends with the camera still at the spot, so each Play needs a
 * Stop.
 */
#include "goals/ActCelebration.h"

#include "core/GameDebug.h"
#include "goals/ActCelebrationReference.h"
#include "world/CameraFocus.h"
#include "world/CameraHandlerReference.h"

#include "Engine/Audio/AudioEventEmitter.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"

#include <exception>

void ActCelebration::OnEnable()
{
    // This component owns the reference object, and the holder gets only a raw pointer to it.
    m_Reference = std::make_unique<BaseReference<ActCelebration>>(this);
    if (ActCelebrationReference* holder = m_ActCelebrationReference.Get())
        holder->SetReference(m_Reference.get());
}

void ActCelebration::OnDisable()
{
    // Unregistered before it is freed; the other way round the holder would be left with a
    // dangling pointer.
    if (ActCelebrationReference* holder = m_ActCelebrationReference.Get())
        holder->UnsetReference(m_Reference.get());
    m_Reference.reset();
}

Engine::Coroutine ActCelebration::Present(std::function<void()> onComplete)
{
    (void)onComplete;
    CameraFocus* focus = m_CameraFocus.Get();
    if (focus == nullptr)
        focus = GetGameObject()->GetComponent<CameraFocus>();
    if (focus != nullptr)
        focus->Focus(FOCUS_TIME);
    else
        GameDebug::LogWarning("ActCelebration: no camera focus; the camera stays where it is");
    // The reference is read again each frame: the camera may go with its map.
    const Engine::WeakRef<CameraHandlerReference> camera = m_CameraHandlerReference;
    // One frame passes before the first test, so a camera that starts moving on its next update is
    // not taken for one that has arrived.
    co_await Engine::NextFrame{};
    while (true)
    {
        const CameraHandlerReference* holder = camera.Get();
        const CameraHandler* handler = holder != nullptr ? holder->Reference() : nullptr;
        // A camera that has gone ends the wait as well, and the sound still plays.
        if (handler == nullptr || !handler->IsLerping())
            break;
        co_await Engine::NextFrame{};
    }
    if (Engine::Audio::AudioEventEmitter* emitter = m_AudioEmitter.Get())
    {
        // A failing sound is logged here and does not escape into the routine's caller.
        try
        {
            emitter->Play();
        }
        catch (const std::exception& e)
        {
            GameDebug::LogError(std::string("ActCelebration: the celebration's sound failed: ") + e.what());
        }
    }
}

Engine::RoutineHandle ActCelebration::Play(std::function<void()> onComplete)
{
    return StartCoroutine(Present(std::move(onComplete)));
}

// Only releases the camera; a Present that is still running is not stopped.
void ActCelebration::Stop()
{
    const CameraHandlerReference* holder = m_CameraHandlerReference.Get();
    if (CameraHandler* handler = holder != nullptr ? holder->Reference() : nullptr)
        handler->OnUnfocusCamera();
}

void ActCelebration::RegisterType()
{
    Engine::ComponentRegistry::RegisterAsset<ActCelebrationReference>("ActCelebrationReference");
    Engine::ComponentRegistry::RegisterComponent<ActCelebration>("ActCelebration")
        .Field("m_ActCelebrationReference", &ActCelebration::m_ActCelebrationReference)
        .Field("m_CameraHandlerReference", &ActCelebration::m_CameraHandlerReference)
        .Field("m_CameraFocus", &ActCelebration::m_CameraFocus)
        .Field("m_AudioEmitter", &ActCelebration::m_AudioEmitter);
}
