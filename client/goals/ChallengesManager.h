#pragma once

// ChallengesManager: the challenge mode, class-wide. Here only the boot flow's start-up step; the feature
// itself arrives with its subsystem.

class ChallengesManager
{
public:
    ChallengesManager() = delete;

    // The boot flow's start-up step: builds the challenges (arrives with the goals subsystem). Counts its
    // runs.
    static void Initialize();
    static int InitializeCount() { return s_InitializeCount; }

private:
    static inline int s_InitializeCount = 0;
};
