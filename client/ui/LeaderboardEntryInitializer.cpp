/*
 * Turns one JSON leaderboard entry into typed fields and passes them to a row. The constructor
 * does the reading and tolerates missing or mistyped parts by using empty texts and zeros; callers
 * that must tell a real entry from such defaults ask IsValidEntry first.
 */
#include "ui/LeaderboardEntryInitializer.h"

#include "ui/LeaderboardEntry.h"

#include "boot/GameManager.h"

#include <utility>

namespace
{
std::string TextOf(const QSDK::JSONNode& node)
{
    return node.IsString() ? node.GetString() : std::string();
}

std::int64_t WholeOf(const QSDK::JSONNode& node)
{
    return node.IsNumber() ? node.GetLong() : 0;
}
} // namespace

LeaderboardEntryInitializer::LeaderboardEntryInitializer(const QSDK::JSONNode& data,
                                                         std::string eventThresholdType)
    : EventThresholdType(std::move(eventThresholdType))
{
    const bool object = data != nullptr && data.IsObject();
    const QSDK::JSONNode user = object ? data.Get(USER_DATA) : QSDK::JSONNode();
    PlayerName = user.IsObject() ? TextOf(user.Get(NAME)) : std::string();
    Score = user.IsObject() ? WholeOf(user.Get(SCORE)) : 0;
    // The data counts places from 0: rank 0 becomes 1 and rank 9 becomes 10.
    Rank = (object ? WholeOf(data.Get(RANK)) : 0) + 1;
    TeamID = object ? TextOf(data.Get(ID)) : std::string();
    const GameManager* manager = GameManager::Instance();
    // The empty check keeps an entry without an id from matching a manager whose team id is empty
    // as well.
    IsUser = manager != nullptr && !TeamID.empty() && TeamID == manager->TeamID();
}

bool LeaderboardEntryInitializer::IsValidEntry(const QSDK::JSONNode& data)
{
    return data != nullptr && data.IsObject() && data.Get(RANK).IsNumber() && data.Get(ID).IsString();
}

void LeaderboardEntryInitializer::InitializeEntry(LeaderboardEntry& entry, const QSDK::JSONNode& data,
                                                  const std::string& eventThresholdType)
{
    LeaderboardEntryInitializer(data, eventThresholdType).Initialize(entry);
}

void LeaderboardEntryInitializer::Initialize(LeaderboardEntry& item)
{
    item.Initialize(Rank, PlayerName, Score, EventThresholdType, IsUser);
}

int LeaderboardEntryInitializer::CompareTo(const LeaderboardEntryInitializer& other) const
{
    // Compared rather than subtracted, since the difference of two 64-bit ranks may not fit the
    // int result.
    return Rank < other.Rank ? -1 : (Rank > other.Rank ? 1 : 0);
}
