#pragma once

// TheaterSelectButton: on the HUD control that opens the map selection, the pip lit while some
// franchised map's reward is ready. Once the boot flow is complete, while enabled it follows
// GameEvents::FranchiseRewardAvailabilityChanged; disabled, it hides the pip.

#include "core/EventManager.h"

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

#include <vector>

class AnimatedButtonIconPip;

class TheaterSelectButton final : public Engine::Behaviour
{
public:
    // Registers the component type "TheaterSelectButton" and its field.
    static void RegisterType();

    Engine::WeakRef<AnimatedButtonIconPip> m_Pip;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Refresh();

    std::vector<EventManager::EventListenerHandle> m_Handles;
};
