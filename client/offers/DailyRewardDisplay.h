#pragma once

// DailyRewardDisplay: the daily-reward calendar screen. A push fills one day tile a reward of the
// current list (claimed before the current index, none highlighted) and takes the live claim timer,
// whose text the timer label shows while it runs; pushed while the reward is claimable it has no
// timer and leaves the label as it is.

#include "ui/ScreenBase.h"

#include "Engine/WeakRef.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine::UI
{
class Text;
}
class DailyRewardsReference;
class RewardDisplay;
class ServerTimer;

class DailyRewardDisplay final : public ScreenBase
{
public:
    DailyRewardDisplay();
    ~DailyRewardDisplay() override;

    bool HasTimer() const { return m_Timer != nullptr; }

    // Registers the component type "DailyRewardDisplay", its fields and its close button.
    static void RegisterType();

    Engine::WeakRef<DailyRewardsReference> m_DailyRewardsReference;
    Engine::WeakRef<Engine::UI::Text> m_TimerLabel;
    std::vector<Engine::WeakRef<RewardDisplay>> m_RewardDisplays;

protected:
    void OnPush(const ScreenInitInfo& screenInitInfo) override;
    void Update() override;

private:
    std::unique_ptr<ServerTimer> m_Timer;
};
