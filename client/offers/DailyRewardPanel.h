#pragma once

// DailyRewardPanel: the daily-reward panel, collapsed (one button) or expanded (one day tile a reward).
// While the live DailyRewards (through m_DailyRewardsReference) is claimable it shows its claim texts
// and pip; while it waits, the "next" object and the timer label (the button greyed). A press while
// waiting only asks to expand or collapse (GameEvents::DailyRewardsToggled); a press while claimable
// claims first and presents the reward (GameEvents::GachaPresentationEvent) only when the script
// granted it, then shows the new state and asks to expand. A refused claim presents nothing and shows
// the state read again. Without a live DailyRewards the panel does nothing.

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

#include <string>
#include <vector>

namespace Engine
{
class GameObject;
}
namespace Engine::UI
{
class Text;
}
class DailyRewards;
class DailyRewardsReference;
class RewardDisplay;
class UIGreyscale;

class DailyRewardPanel final : public Engine::Behaviour
{
public:
    // Shows the claimable or the waiting state of the live DailyRewards.
    void Initialize();
    // The panel's button.
    void OnPress();

    // Registers the component type "DailyRewardPanel", its fields and its button method.
    static void RegisterType();

    Engine::WeakRef<DailyRewardsReference> m_DailyRewardsReference;
    Engine::WeakRef<Engine::GameObject> m_ClaimText;
    Engine::WeakRef<Engine::GameObject> m_ClaimText2;
    Engine::WeakRef<Engine::GameObject> m_NextText;
    Engine::WeakRef<Engine::UI::Text> m_TimerLabel;
    Engine::WeakRef<UIGreyscale> m_ButtonGreyscale;
    Engine::WeakRef<Engine::GameObject> m_Pip;
    bool m_IsExpanded = false;
    std::vector<Engine::WeakRef<RewardDisplay>> m_RewardDisplays;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    DailyRewards* Live() const;
    void FillTiles(const DailyRewards& daily);
    void SetTimerText(const std::string& text);

    std::string m_LastTimerText;
};
