# Map goals: the game's stat counters, quests, acts and challenges.
target_sources(client PRIVATE
    goals/ActsManager.cpp
    goals/ChallengesManager.cpp
    goals/GameStatsManager.cpp
    goals/QuestManager.cpp)
