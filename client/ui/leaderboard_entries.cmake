# Event leaderboard rows.
target_sources(client PRIVATE
    ui/LeaderboardEntry.cpp
    ui/LeaderboardEntryInitializer.cpp
    ui/LeaderboardEntryPooledList.cpp)
