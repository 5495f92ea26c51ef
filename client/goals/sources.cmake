# Map goals: the game's stat counters, quests, acts and challenges.
target_sources(client PRIVATE
    goals/ActCelebration.cpp
    goals/ActCompletePresentation.cpp
    goals/ActData.cpp
    goals/ActPanel.cpp
    goals/ActsDisplay.cpp
    goals/ActsHudButton.cpp
    goals/ActsManager.cpp
    goals/ChallengeActionConfirm.cpp
    goals/ChallengeHeader.cpp
    goals/ChallengePanel.cpp
    goals/ChallengeRewardSummary.cpp
    goals/ChallengesDisplay.cpp
    goals/ChallengesManager.cpp
    goals/GameStatsManager.cpp
    goals/GoalsDisplay.cpp
    goals/ManagerQuestData.cpp
    goals/QuestData.cpp
    goals/QuestCompleteToaster.cpp
    goals/QuestManager.cpp
    goals/QuestPanel.cpp
    goals/QuestReward.cpp
    goals/StatQuestData.cpp
    goals/StationQuestData.cpp)
