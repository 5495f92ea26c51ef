/*
 * Registers DailyRewardsReference with the engine's component registry as an asset type under that
 * name.
 */
#include "offers/DailyRewardsReference.h"

#include "offers/DailyRewards.h"

#include "Engine/ComponentRegistry.h"

void DailyRewardsReference::RegisterType()
{
    Engine::ComponentRegistry::RegisterAsset<DailyRewardsReference>("DailyRewardsReference");
}
