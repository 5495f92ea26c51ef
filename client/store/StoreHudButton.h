#pragma once

// StoreHudButton: the HUD's store button's notification pip. It lights while the daily reward is
// claimable or a drop card has an interval ready to claim.
//
// While enabled (once the boot flow is complete) it follows DailyRewardsTimerRefreshed (the daily
// reward's claimable state), DropCardRefreshed and GoldDropTimerRefreshed (any active drop card's
// current interval Ready; with no active card the last state is kept). Disabled, it forgets both
// flags; the pip keeps what it shows until the next update.

#include "core/EventManager.h"

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

#include <vector>

class AnimatedButtonIconPip;
class DailyRewardsReference;

class StoreHudButton final : public Engine::Behaviour
{
public:
    bool DailyRewardsFlag() const { return m_DailyRewardsFlag; }
    bool DropCardFlag() const { return m_DropCardFlag; }

    // Registers the component type "StoreHudButton" and its fields.
    static void RegisterType();

    Engine::WeakRef<DailyRewardsReference> m_DailyRewardsReference;
    Engine::WeakRef<AnimatedButtonIconPip> m_Pip;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnBootComplete();
    void Subscribe();
    void RemoveListeners();
    void CheckDropCards();
    void OnDailyRewardsRefreshed();
    void UpdatePip();

    std::vector<EventManager::EventListenerHandle> m_Handles;
    EventManager::EventListenerHandle m_BootHandle;
    EventManager::EventListenerHandle m_WarmBootHandle;
    bool m_DailyRewardsFlag = false;
    bool m_DropCardFlag = false;
};
