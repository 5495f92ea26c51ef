// The reward tiers of an event leaderboard ("leaderboard_rewards" of the event node, [[min, max, [ids]],
// ...]) through the reader of the reward tiers screen (LeaderboardRewardsDisplay::ReadTiers and
// LeaderboardRewardTier).
//
// The stand-in SDK is started once, on a new team, with the package's tuning. An input is the text of
// the tier list; it is parsed by the SDK as the event node's list is, then read.
//
// What must hold:
// - a text that is not a list reads as no tiers, and a list gives at most one tier per element;
// - every tier read is valid and names at most as many rewards as its list holds, each a text;
// - a tier holds both its ends exactly when its first place is not after its last, and nothing outside
//   them;
// - nothing is left behind (node handles).
#include "support/ClientFuzzSession.h"

#include "events/LeaderboardRewardsDisplay.h"
#include "qsdk/JSONNode.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace
{
MarqueeFuzz::ClientFuzzSession* s_Session = nullptr;

[[noreturn]] void Fail(const char* what, const std::string& detail)
{
    s_Session->Fail(what, detail);
}

void CheckTiers(const QSDK::JSONNode& list)
{
    using Tier = LeaderboardRewardsDisplay::LeaderboardRewardTier;
    const std::vector<Tier> tiers = LeaderboardRewardsDisplay::ReadTiers(list);
    const bool isList = list != nullptr && list.IsArray();
    if (!isList && !tiers.empty())
        Fail("a text that is not a list gave tiers", std::to_string(tiers.size()));
    if (isList && static_cast<std::int64_t>(tiers.size()) > list.GetChildCount())
        Fail("more tiers than elements", std::to_string(tiers.size()));
    for (const Tier& tier : tiers)
    {
        const std::string range = std::to_string(tier.MinRange) + ".." + std::to_string(tier.MaxRange);
        if (!tier.Valid())
            Fail("a tier read is not valid", range);
        if (tier.InRange(tier.MinRange) != (tier.MinRange <= tier.MaxRange) ||
            tier.InRange(tier.MaxRange) != (tier.MinRange <= tier.MaxRange))
            Fail("a tier does not hold its own ends", range);
        if (tier.MinRange > std::numeric_limits<std::int64_t>::min() && tier.InRange(tier.MinRange - 1))
            Fail("a tier holds the place before its first", range);
        if (tier.MaxRange < std::numeric_limits<std::int64_t>::max() && tier.InRange(tier.MaxRange + 1))
            Fail("a tier holds the place after its last", range);
    }
    if (!isList)
        return;
    std::size_t k = 0;
    for (std::int64_t i = 0; i < list.GetChildCount() && k < tiers.size(); ++i)
    {
        const QSDK::JSONNode element = list.Get(i);
        const Tier again(element);
        if (!again.Valid())
            continue;
        const QSDK::JSONNode ids = element.Get(static_cast<std::int64_t>(2));
        if (static_cast<std::int64_t>(tiers[k].RewardIDs().size()) > ids.GetChildCount())
            Fail("a tier names more rewards than its list holds", std::to_string(i));
        if (tiers[k].MinRange != again.MinRange || tiers[k].MaxRange != again.MaxRange ||
            tiers[k].RewardIDs() != again.RewardIDs())
            Fail("the tiers are not the list's valid elements in order", std::to_string(i));
        ++k;
    }
    if (k != tiers.size())
        Fail("a tier read is none of the list's elements", std::to_string(k));
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    MarqueeFuzz::ClientFuzzSession::Options options;
    options.Target = "leaderboard_tiers";
    options.GameManager = false;
    s_Session = new MarqueeFuzz::ClientFuzzSession(options);
    s_Session->Ready();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    {
        const QSDK::JSONNode list = QSDK::JSONNode::ParseJSON(input);
        CheckTiers(list);
    }
    s_Session->CheckNodesReleased();
    return 0;
}
