#pragma once

// StatsHudButton: the HUD's stats button. Tuning "game"."ShowStatButton" allows it; with acts it is
// enabled once the player has completed "game"."FeaturesLockedWithActs"."GameStatsDisplay" acts,
// without acts from the first offline-earnings moment. Once shown it stays shown. A press pushes the
// stats screen as a new full screen.

#include "core/EventManager.h"

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

#include <cstdint>
#include <string>
#include <vector>

namespace GameEvents
{
struct ActsRefreshedEvent;
struct PostOfflineEarnings;
} // namespace GameEvents
class ScreenIDObject;

class StatsHudButton final : public Engine::Behaviour
{
public:
    void CheckEnabled();
    void OnClick();

    bool IsAllowed() const { return m_IsAllowed; }
    bool IsEnabled() const { return m_IsEnabled; }

    // Registers the component type "StatsHudButton", its fields and its button method.
    static void RegisterType();

    Engine::WeakRef<ScreenIDObject> m_ScreenID;
    std::string m_Tab;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnActsRefreshed(const GameEvents::ActsRefreshedEvent& e);
    void OnPostOfflineEarnings(const GameEvents::PostOfflineEarnings& e);
    void Show(bool shown);

    std::int64_t m_ActsToComplete = 0;
    bool m_IsAllowed = false;
    bool m_IsEnabled = false;
    std::vector<EventManager::EventListenerHandle> m_Handles;
};
