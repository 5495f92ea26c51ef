#pragma once

// ChallengesManager: the challenge mode, class-wide. Here the boot flow's start-up step and the two
// questions the map selection asks of a map; the feature itself arrives with its subsystem.

#include "qsdk/JSONNode.h"

#include <string>

class ChallengesManager
{
public:
    ChallengesManager() = delete;

    // The boot flow's start-up step: builds the challenges (arrives with the goals subsystem). Counts its
    // runs.
    static void Initialize();
    static int InitializeCount() { return s_InitializeCount; }

    // Whether challenges are offered for the map: "CanDisplayChallenges"(map id).
    static bool CanShowChallenges(const std::string& mapID);
    // "HasChallengeDataForMap"(map id, "") as JSON: "active", "challenge_id" and "data" (null without
    // a run). An answer that is no object reads as an inactive one without data, with a log line.
    static QSDK::JSONNode GetChallengeDataForMap(const std::string& mapID);

private:
    static inline int s_InitializeCount = 0;
};
