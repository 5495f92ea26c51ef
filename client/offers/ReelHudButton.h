#pragma once

// ReelHudButton: on the HUD's menu button, the pip lit while some franchised map's reward is waiting.
// Each time it is shown after the boot flow has completed it follows
// GameEvents::FranchiseRewardAvailabilityChanged (FranchiseManager::AreRewardsAvailable); hidden, it
// stops listening.

#include "core/EventManager.h"

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

#include <vector>

class AnimatedButtonIconPip;

class ReelHudButton final : public Engine::Behaviour
{
public:
    // Registers the component type "ReelHudButton" and its field.
    static void RegisterType();

    Engine::WeakRef<AnimatedButtonIconPip> m_Pip;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Refresh();

    std::vector<EventManager::EventListenerHandle> m_Handles;
};
