#pragma once

// LeaderboardEntryPooledList: a list type for scene files: leaderboard entries (rows from
// LeaderboardEntryInitializer), pool items cloned from one template LeaderboardEntry. The item type only
// needs to be complete where the items are used.
//
// Rows are added with Add and Insert (an ItemInitializer<LeaderboardEntry> each); the scene binds the scroll
// view's value-changed event to OnScroll.

#include "qsdk/JSONNode.h"
#include "ui/PooledList.h"

#include <string>

class LeaderboardEntry;
class LeaderboardEntryInitializer;

class LeaderboardEntryPooledList final : public PooledList<LeaderboardEntry>
{
public:
    using PooledList<LeaderboardEntry>::Add;
    // Appends a row description.
    void Add(const LeaderboardEntryInitializer& entry);
    void Add(const QSDK::JSONNode& data, const std::string& eventThresholdType);
};
