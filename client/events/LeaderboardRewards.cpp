/*
 * Fills one tier block in a fixed order: header art, rank text, then reward tiles. Initialize is
 * the entry point and runs SetHeaderImages first, so art and text are set even when the block has
 * no tile list. Scene references are weak and are tested before use, so a missing widget skips
 * only its own step. The tiles come from the list in m_Rewards, while m_RewardsList lays them out
 * at the end.
 */
#include "events/LeaderboardRewards.h"

#include "events/LeaderboardReward.h"
#include "ui/HorizontalList.h"
#include "ui/LeaderboardRewardList.h"
#include "ui/LocalizationManager.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/Sprite.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"

#include <string>

LeaderboardRewardList* LeaderboardRewards::Rewards() const
{
    return m_Rewards.Get();
}

void LeaderboardRewards::SetHeaderImages(const LeaderboardRewardsDisplay::LeaderboardRewardTier& tier)
{
    Engine::Sprite* left = nullptr;
    Engine::Sprite* middle = nullptr;
    Engine::Sprite* right = nullptr;
    bool overlay = false;
    // The row is copied out before it is tested, so when no row matches, the last row's art stays
    // in use. The first match ends the search, which makes the table's order significant. An empty
    // table leaves three null sprites and a hidden overlay.
    for (const HeaderImages& art : m_HeaderImages)
    {
        left = art.m_Left.Get();
        middle = art.m_Middle.Get();
        right = art.m_Right.Get();
        overlay = art.m_ShowOverlay;
        if (art.m_MinRank >= tier.MinRange && art.m_MaxRank >= tier.MaxRange)
            break;
    }
    if (Engine::UI::Image* image = m_HeaderLeft.Get())
        image->SetSprite(left);
    if (Engine::UI::Image* image = m_HeaderMid.Get())
        image->SetSprite(middle);
    if (Engine::UI::Image* image = m_HeaderRight.Get())
        image->SetSprite(right);
    if (Engine::GameObject* object = m_HeaderOverlay.Get())
        object->SetActive(overlay);
}

void LeaderboardRewards::Initialize(const LeaderboardRewardsDisplay::LeaderboardRewardTier& tier, int rewardRank)
{
    SetHeaderImages(tier);
    if (Engine::UI::Text* range = m_RankRange.Get())
    {
        std::string text = LocalizationManager::Get("RANK_LABEL") + " " + std::to_string(tier.MinRange);
        // A one-place tier prints a single number: 1 and 1 give "1" after the label, 4 and 10 give
        // "4-10".
        if (tier.MinRange != tier.MaxRange)
            text += "-" + std::to_string(tier.MaxRange);
        range->SetText(text);
    }
    LeaderboardRewardList* tiles = m_Rewards.Get();
    if (tiles == nullptr)
        return;
    // Clearing first keeps tiles of an earlier set-up from staying beside the new ones.
    tiles->Clear();
    const std::vector<std::string>& ids = tier.RewardIDs();
    for (std::size_t c = 0; c < ids.size(); ++c)
    {
        LeaderboardReward* tile = tiles->Item(static_cast<int>(c));
        if (tile == nullptr)
            continue;
        // The tooltip id joins the tier's position and the tile's position, so the third tile of
        // the first tier gets "_0_2" and no two tiles of a screen share an id.
        tile->Initialize(ids[c], false, "_" + std::to_string(rewardRank) + "_" + std::to_string(c));
        tile->GetGameObject()->SetActive(true);
    }
    // The layout runs after the loop, when the tiles have been filled and activated.
    if (HorizontalList* layout = m_RewardsList.Get())
        layout->Reposition();
}

void LeaderboardRewards::RegisterType()
{
    Engine::ComponentRegistry::RegisterStruct<HeaderImages>("LeaderboardRewards.HeaderImages")
        .Field("m_MinRank", &HeaderImages::m_MinRank)
        .Field("m_MaxRank", &HeaderImages::m_MaxRank)
        .Field("m_Left", &HeaderImages::m_Left)
        .Field("m_Middle", &HeaderImages::m_Middle)
        .Field("m_Right", &HeaderImages::m_Right)
        .Field("m_ShowOverlay", &HeaderImages::m_ShowOverlay);
    Engine::ComponentRegistry::RegisterComponent<LeaderboardRewards>("LeaderboardRewards")
        .Field("m_HeaderLeft", &LeaderboardRewards::m_HeaderLeft)
        .Field("m_HeaderMid", &LeaderboardRewards::m_HeaderMid)
        .Field("m_HeaderRight", &LeaderboardRewards::m_HeaderRight)
        .Field("m_HeaderOverlay", &LeaderboardRewards::m_HeaderOverlay)
        .Field("m_HeaderImages", &LeaderboardRewards::m_HeaderImages)
        .Field("m_RankRange", &LeaderboardRewards::m_RankRange)
        .Field("m_Rewards", &LeaderboardRewards::m_Rewards)
        .Field("m_RewardsList", &LeaderboardRewards::m_RewardsList);
}
