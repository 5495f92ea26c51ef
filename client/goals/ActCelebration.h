#pragma once

// ActCelebration: the act celebration spot of a map. Present glides the world camera to the spot's
// CameraFocus over FOCUS_TIME seconds, waits while the camera is still moving, and plays the spot's sound;
// the camera stays there until Stop releases it. While enabled the celebration registers itself in its
// ActCelebrationReference (the first registration wins).
//
//   const Engine::RoutineHandle routine = celebration->Play(nullptr);   // Present on the celebration
//   ... wait while routine.IsRunning() ...
//   celebration->Stop();                                                // the player's own camera again

#include "core/BaseReference.h"

#include "Engine/Behaviour.h"
#include "Engine/Coroutine.h"
#include "Engine/WeakRef.h"

#include <functional>
#include <memory>

namespace Engine::Audio
{
class AudioEventEmitter;
}
class ActCelebrationReference;
class CameraFocus;
class CameraHandlerReference;

class ActCelebration : public Engine::Behaviour
{
public:
    static constexpr float FOCUS_TIME = 2.0f;

    // The celebration routine. onComplete is not called (every caller passes none).
    Engine::Coroutine Present(std::function<void()> onComplete);
    // Starts Present on this component and answers the routine's handle.
    Engine::RoutineHandle Play(std::function<void()> onComplete);
    // Releases the camera.
    void Stop();

    // Registers the component type "ActCelebration" and the asset type "ActCelebrationReference".
    static void RegisterType();

    Engine::WeakRef<ActCelebrationReference> m_ActCelebrationReference;
    Engine::WeakRef<CameraHandlerReference> m_CameraHandlerReference;
    // The spot; the celebration's own object's CameraFocus when not set.
    Engine::WeakRef<CameraFocus> m_CameraFocus;
    Engine::WeakRef<Engine::Audio::AudioEventEmitter> m_AudioEmitter;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::unique_ptr<BaseReference<ActCelebration>> m_Reference;
};
