/*
 * Unpacks the leaderboard callback's param into plain fields while the record is constructed.
 */
#include "core/GameEvents/LiveEventEvents.h"

#include "qsdk/Param.h"

namespace GameEvents
{
LeaderboardRefreshed::LeaderboardRefreshed(const QSDK::Param& param)
{
    const QSDK::JSONNode node = param.GetJSONNode();
    if (node == nullptr)
    {
        return;
    }
    // The key is tested first, so a node without it gives false and GetBool is not reached.
    Success = node.HasKey(SUCCESS) && node.Get(SUCCESS).GetBool();
    Entries = node.Get(ENTRIES);
}
} // namespace GameEvents
