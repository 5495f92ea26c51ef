/*
 * Walks the map list in its order and lets the first franchised map alone decide, from its
 * cooldown and the flag.
 */
#include "tuning/conditions/AlreadyClaimedFirstFranchise.h"

#include "core/GameEvents/OfferEvents.h"
#include "offers/FranchiseManager.h"
#include "ui/TheaterSelect.h"

#include <utility>

Conditions::AlreadyClaimedFirstFranchise::AlreadyClaimedFirstFranchise(ICondition* parent,
                                                                       const QSDK::JSONNode& value)
    : ConditionBase(parent)
{
    m_CheckTrue = value.GetBool();
    ListenTo<GameEvents::FranchiseRewardClaimedEvent>();
}

bool Conditions::AlreadyClaimedFirstFranchise::Met() const
{
    const FranchiseManager& franchise = FranchiseManager::Instance();
    for (const std::string& mapID : TheaterSelect::MapsList())
    {
        // Maps without a franchise are passed over and do not end the search.
        if (!franchise.IsMapFranchised(mapID))
            continue;
        const std::int64_t cooldown = franchise.GetCooldown(mapID);
        // With cooldowns of 0 and 50 on two franchised maps, a true flag is not met: the 0
        // decides.
        return m_CheckTrue ? cooldown > 0 : cooldown <= 0;
    }
    // Reached for either flag, so false is not the plain opposite of true.
    return false;
}

std::string Conditions::AlreadyClaimedFirstFranchise::ToString() const
{
    return std::string(TUNING_KEY) + ": " + BoolText(Met());
}
