#pragma once

// FranchiseInfo: a franchised map's info screen (init info [map id]): how its franchise gold is made
// (the challenge stars' worth from tuning "challenges" -> "GoldProduction", one row a source from
// "get_franchise_gold_production_possibilities"), the total the map pays, and the collect button. While
// the map cools down the button shows the cooldown and takes no press; when the cooldown has run the
// label says so at once and the button takes presses 1 s of real time later. Each claim
// (GameEvents::FranchiseRewardClaimedEvent) refreshes the button.

#include "core/EventManager.h"
#include "ui/ScreenBase.h"

#include "Engine/Color.h"
#include "Engine/Coroutine.h"
#include "Engine/WeakRef.h"

#include <memory>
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
class AnimatedButton;
class ServerTimer;

class FranchiseInfo final : public ScreenBase
{
public:
    struct ProductionData
    {
        Engine::WeakRef<Engine::GameObject> m_Stat;
        Engine::WeakRef<Engine::UI::Text> m_LeftText;
        Engine::WeakRef<Engine::UI::Text> m_RightText;
    };

    FranchiseInfo();
    ~FranchiseInfo() override;

    // The collect button: ignored while the cooldown runs; else FranchiseManager::ClaimReward.
    void OnCollectPressed();
    const std::string& MapID() const { return m_MapID; }
    bool HasCollectTimer() const { return m_CollectTimer != nullptr; }

    // Registers the component type "FranchiseInfo", its fields and its button methods.
    static void RegisterType();

    Engine::WeakRef<Engine::UI::Text> m_Title;
    Engine::WeakRef<Engine::UI::Text> m_SubTitle;
    Engine::WeakRef<Engine::UI::Text> m_Descripition;
    Engine::WeakRef<Engine::UI::Text> m_ChallengeDesc;
    Engine::WeakRef<Engine::UI::Text> m_ChallengeGoldFormula;
    Engine::WeakRef<Engine::GameObject> m_ProductionList;
    std::vector<ProductionData> m_ProductionStats;
    Engine::WeakRef<Engine::UI::Text> m_TotalProduction;
    Engine::WeakRef<AnimatedButton> m_CollectButton;
    Engine::WeakRef<Engine::UI::Text> m_CollectButtonLabel;
    Engine::Color m_AvailableTextColor{0, 0, 0, 1};
    Engine::Color m_UnavailableTextColor{0, 0, 0, 1};

protected:
    void OnPush(const ScreenInitInfo& screenInitInfo) override;
    void Update() override;
    void OnClose() override;
    void OnDestroy() override;

private:
    void FillChallengeFormula();
    void FillRows();
    void RefreshCollectButton();
    void CancelButtonWait();
    Engine::Coroutine EnableCollectLater();

    std::unique_ptr<ServerTimer> m_CollectTimer;
    Engine::RoutineHandle m_ButtonStateWait;
    std::string m_MapID;
    EventManager::EventListenerHandle m_ClaimedHandle;
};

ENGINE_STRUCT_FIELDS(FranchiseInfo::ProductionData)
