#pragma once

// LeaderboardEntryInitializer: one entry of a leaderboard result as the client reads it, and the row
// description of a LeaderboardEntryPooledList. An entry is {"id": team id, "rank": place from 0,
// "user_data": {"name", "score"}}; Rank is the place from 1. IsUser: the entry's id is the loaded
// team's id.
//
// IsValidEntry tells an entry that can be read (an object with "rank" and "id"); the readers skip the
// others (a missing rank would read as the first place).

#include "core/ItemInitializer.h"
#include "qsdk/JSONNode.h"

#include <cstdint>
#include <string>

class LeaderboardEntry;

class LeaderboardEntryInitializer final : public ItemInitializer<LeaderboardEntry>
{
public:
    static constexpr const char* USER_DATA = "user_data";
    static constexpr const char* NAME = "name";
    static constexpr const char* SCORE = "score";
    static constexpr const char* RANK = "rank";
    static constexpr const char* PCT_KEY = "pct";
    static constexpr const char* ID = "id";

    LeaderboardEntryInitializer(const QSDK::JSONNode& data, std::string eventThresholdType);

    static bool IsValidEntry(const QSDK::JSONNode& data);
    // Fills a row straight from an entry, with the same reading rules.
    static void InitializeEntry(LeaderboardEntry& entry, const QSDK::JSONNode& data,
                                const std::string& eventThresholdType);

    void Initialize(LeaderboardEntry& item) override;
    // By Rank, ascending: negative, 0 or positive.
    int CompareTo(const LeaderboardEntryInitializer& other) const;

    std::string TeamID;
    std::int64_t Rank = 0;
    std::string PlayerName;
    std::int64_t Score = 0;
    std::string EventThresholdType;
    bool IsUser = false;
};
