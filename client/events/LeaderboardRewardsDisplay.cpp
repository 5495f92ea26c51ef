/*
 * Turns the event's reward data into tiers and the tiers into blocks on screen. ReadTiers builds a
 * LeaderboardRewardTier from each element and keeps the valid ones; OnPush caches that list, then
 * clones the prefab once per tier under the vertical list. m_Blocks holds raw pointers to the
 * clones, and DestroyBlocks destroys them and empties the list together, both before a new build
 * and on pop-out.
 */
#include "events/LeaderboardRewardsDisplay.h"

#include "core/GameDebug.h"
#include "events/EventsManager.h"
#include "events/LeaderboardRewards.h"
#include "ui/ScreenIDObject.h"
#include "ui/UIAnimator.h"
#include "ui/UIRegister.h"
#include "ui/VerticalList.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/Object.h"
#include "Engine/Transform.h"
#include "Engine/UI/UIEvent.h"

LeaderboardRewardsDisplay::LeaderboardRewardTier::LeaderboardRewardTier(const QSDK::JSONNode& tierData)
{
    // Each early return leaves m_Valid false and the range at 0, which is how ReadTiers recognises
    // a bad element.
    if (tierData == nullptr || !tierData.IsArray() || tierData.GetChildCount() != 3)
        return;
    const QSDK::JSONNode low = tierData.Get(static_cast<std::int64_t>(0));
    const QSDK::JSONNode high = tierData.Get(static_cast<std::int64_t>(1));
    const QSDK::JSONNode ids = tierData.Get(static_cast<std::int64_t>(2));
    if (!low.IsNumber() || !high.IsNumber() || !ids.IsArray())
        return;
    MinRange = low.GetLong();
    MaxRange = high.GetLong();
    // An id that is not a string is dropped without making the tier invalid: [1, 3, ["a", 5, "b"]]
    // gives a valid tier with the ids "a" and "b".
    for (std::int64_t i = 0; i < ids.GetChildCount(); ++i)
        if (const QSDK::JSONNode id = ids.Get(i); id.IsString())
            m_RewardIDs.push_back(id.GetString());
    m_Valid = true;
}

LeaderboardRewardsDisplay::LeaderboardRewardTier::LeaderboardRewardTier(std::int64_t minRange, std::int64_t maxRange,
                                                                        std::vector<std::string> rewardIDs)
    : MinRange(minRange), MaxRange(maxRange), m_RewardIDs(std::move(rewardIDs)), m_Valid(true)
{
}

std::vector<LeaderboardRewardsDisplay::LeaderboardRewardTier>
LeaderboardRewardsDisplay::ReadTiers(const QSDK::JSONNode& tiers)
{
    std::vector<LeaderboardRewardTier> read;
    // A missing or non-array node gives an empty list without a warning; warnings are for single
    // bad elements.
    if (tiers == nullptr || !tiers.IsArray())
        return read;
    for (std::int64_t i = 0; i < tiers.GetChildCount(); ++i)
    {
        LeaderboardRewardTier tier(tiers.Get(i));
        if (tier.Valid())
            read.push_back(std::move(tier));
        else
            GameDebug::LogWarning("LeaderboardRewardsDisplay: reward tier " + std::to_string(i) +
                                  " is not [min, max, [ids]]; it is skipped");
    }
    return read;
}

void LeaderboardRewardsDisplay::DestroyBlocks()
{
    for (LeaderboardRewards* block : m_Blocks)
        if (block != nullptr)
            Engine::DestroyImmediate(block->GetGameObject());
    // The pointers are dangling once their objects are destroyed, so the list must be emptied
    // here.
    m_Blocks.clear();
}

void LeaderboardRewardsDisplay::OnPush(const ScreenInitInfo&)
{
    DestroyBlocks();
    // An empty result also counts as read, so later pushes don't ask again. RewardTiers()
    // dereferences this optional and may be called only after a push has filled it.
    if (!m_RewardTiers)
        m_RewardTiers = ReadTiers(EventsManager::GetEventLeaderboardRewardsData());
    LeaderboardRewards* prefab = m_TierPrefab.Get();
    VerticalList* list = m_RewardList.Get();
    if (prefab == nullptr || list == nullptr)
        return;
    int k = 0;
    for (const LeaderboardRewardTier& tier : *m_RewardTiers)
    {
        Engine::GameObject* made = Engine::Instantiate(prefab->GetGameObject(), list->GetTransform());
        made->SetActive(true);
        auto* block = made->GetComponent<LeaderboardRewards>();
        if (block != nullptr)
        {
            block->Initialize(tier, k);
            m_Blocks.push_back(block);
        }
        // The counter advances even when a clone has no block component, so the rank passed to
        // Initialize stays the tier's position in the list.
        ++k;
    }
    list->Reposition();
}

void LeaderboardRewardsDisplay::OnPopOut()
{
    // The blocks are destroyed before the base class handles the pop-out.
    DestroyBlocks();
    ScreenBase::OnPopOut();
}

void LeaderboardRewardsDisplay::RegisterType()
{
    RegisterScreenFields(
        Engine::ComponentRegistry::RegisterComponent<LeaderboardRewardsDisplay>("LeaderboardRewardsDisplay"))
        .Field("m_TierPrefab", &LeaderboardRewardsDisplay::m_TierPrefab)
        .Field("m_RewardList", &LeaderboardRewardsDisplay::m_RewardList);
    Engine::UI::EventMethodRegistry::Register<LeaderboardRewardsDisplay>("Close", &LeaderboardRewardsDisplay::Close);
}
