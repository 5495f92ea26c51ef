#pragma once

// ChallengesManager: the challenge mode, class-wide. Here the boot flow's start-up step and the question
// the goals screen and the goals button ask; the runs themselves arrive with their feature.

#include <string>

class ChallengesManager
{
public:
    ChallengesManager() = delete;

    // The boot flow's start-up step: builds the challenges (arrives with the goals subsystem). Counts its
    // runs.
    static void Initialize();
    static int InitializeCount() { return s_InitializeCount; }

    // Whether the goals screen offers the map's challenges ("CanDisplayChallenges"). The goals button asks
    // with the map's data key, the goals screen with the map it shows.
    static bool CanShowChallenges(const std::string& mapID);

private:
    static inline int s_InitializeCount = 0;
};
