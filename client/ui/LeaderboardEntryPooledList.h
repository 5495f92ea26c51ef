#pragma once

// LeaderboardEntryPooledList: a list type for scene files: leaderboard entries (rows from
// LeaderboardEntryInitializer), pool items cloned from one template LeaderboardEntry. The item type only
// needs to be complete where the items are used.
//
// Rows are added with Add and Insert (an ItemInitializer<LeaderboardEntry> each); the scene binds the scroll
// view's value-changed event to OnScroll.

#include "ui/PooledList.h"

class LeaderboardEntry;

class LeaderboardEntryPooledList final : public PooledList<LeaderboardEntry>
{
};
