#pragma once

// StationHudButton: the HUD's build button. Its pip follows GameEvents::StationBuildAvailabilityUpdated
// (on exactly while a station can be built) from creation to destruction; the optional marker object
// is shown while the pip is on. The screen a press opens is bound in the scene; the press also reports
// "click-hud-build".

#include "core/EventManager.h"

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

namespace Engine
{
class GameObject;
}
namespace GameEvents
{
struct StationBuildAvailabilityUpdated;
}
class AnimatedButtonIconPip;

class StationHudButton final : public Engine::Behaviour
{
public:
    void OnClick();
    void UpdatePipState(const GameEvents::StationBuildAvailabilityUpdated& e);

    // Registers the component type "StationHudButton", its fields and its button method.
    static void RegisterType();

    Engine::WeakRef<AnimatedButtonIconPip> m_Pip;
    Engine::WeakRef<Engine::GameObject> m_PipMarker;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    EventManager::EventListenerHandle m_Handle;
};
