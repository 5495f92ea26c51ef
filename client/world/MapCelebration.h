#pragma once

// MapCelebration: the map scene's celebration of a completed map. Play flies the world camera to the
// celebration point over 2 s, waits until the camera has arrived, bursts its particles and plays its
// sound (a failure of the sound is logged, the celebration still completes), then calls back. Stop
// gives the camera back to the player and stops the burst. While enabled it is registered in its
// MapCelebrationReference, through which the map-complete presentation reaches it.
//
//   celebration->Play([this] { ShowSplash(); });
//   celebration->Stop();

#include "core/BaseReference.h"

#include "Engine/Behaviour.h"
#include "Engine/Coroutine.h"
#include "Engine/WeakRef.h"

#include <functional>
#include <memory>

namespace Engine
{
class ParticleSystem;
}
namespace Engine::Audio
{
class AudioEventEmitter;
}
class CameraFocus;
class CameraHandlerReference;
class MapCelebrationReference;

class MapCelebration final : public Engine::Behaviour
{
public:
    static constexpr float FOCUS_TIME = 2.0f;

    Engine::RoutineHandle Play(std::function<void()> onComplete = {});
    Engine::Coroutine Present(std::function<void()> onComplete);
    void Stop();

    // Registers the component type "MapCelebration" and its fields.
    static void RegisterType();

    Engine::WeakRef<MapCelebrationReference> m_MapCelebrationReference;
    Engine::WeakRef<CameraHandlerReference> m_CameraHandlerReference;
    Engine::WeakRef<CameraFocus> m_CameraFocus;
    Engine::WeakRef<Engine::ParticleSystem> m_Bham;
    Engine::WeakRef<Engine::Audio::AudioEventEmitter> m_AudioEmitter;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::unique_ptr<BaseReference<MapCelebration>> m_Reference;
};
