#pragma once

// ChallengeRewardSummary: the result screen of a completed challenge run. It waits for
// GameEvents::ChallengeRewardPresentationEvent (raised by ChallengesManager::CompleteChallenge),
// pushes itself with the reward ids, and shows the stars held (greyed past the count), the map's
// franchise gold before and after with its increase, and one RewardItem row per reward, built by the
// reward's catalog type. A tap closes it; after its pop-out the rewards go to the reward-opening
// screen (GameEvents::GachaPresentationEvent), whose closing claims the run.
//
// Rewards the catalog does not hold (or whose item has no "Type") get no row, with a log line.

#include "core/EventManager.h"
#include "qsdk/JSONNode.h"
#include "ui/ScreenBase.h"

#include "Engine/Color.h"
#include "Engine/WeakRef.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine
{
class GameObject;
class Object;
} // namespace Engine
namespace Engine::UI
{
class Image;
class Text;
} // namespace Engine::UI
namespace GameEvents
{
struct ChallengeRewardPresentationEvent;
}
class SpriteAssetLookup;
class RewardItem;

class ChallengeRewardSummary : public ScreenBase
{
public:
    void OnTapped();

    const std::vector<std::string>& Rewards() const { return m_Rewards; }
    std::vector<RewardItem*> Rows() const;

    static void RegisterType();

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnPush(const ScreenInitInfo& screenInitInfo) override;
    void OnPopOut() override;

private:
    void OnPresentation(const GameEvents::ChallengeRewardPresentationEvent& e);
    void ListRewards(const std::vector<std::string>& ids);
    RewardItem* NewRow();

    Engine::WeakRef<SpriteAssetLookup> m_ManagerLookup;
    Engine::WeakRef<SpriteAssetLookup> m_CatalogAssetLookup;
    Engine::WeakRef<SpriteAssetLookup> m_CollectiblesAssetLookup;
    std::vector<Engine::WeakRef<Engine::UI::Image>> m_3DStars;
    Engine::WeakRef<Engine::GameObject> m_ChallengeCompletedLabel;
    Engine::WeakRef<Engine::UI::Text> m_MapName;
    Engine::WeakRef<Engine::UI::Text> m_ChallengeFranchiseGold;
    Engine::WeakRef<Engine::UI::Text> m_MapFranchiseGoldRate;
    Engine::Color m_IncreaseColor{1, 1, 1, 1};
    Engine::WeakRef<Engine::GameObject> m_RewardsList;
    Engine::WeakRef<Engine::GameObject> m_RewardPrefab;
    Engine::WeakRef<Engine::Object> m_GreyscaleMaterial;

    std::vector<std::string> m_Rewards;
    QSDK::JSONNode m_GoldProduction;
    std::int64_t m_StarCount = 0;
    std::int64_t m_StarsDelta = 0;
    EventManager::EventListenerHandle m_PresentationHandle;
};
