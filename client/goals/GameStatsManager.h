#pragma once

// GameStatsManager: the game statistics and per-station statistics, class-wide. Here only the boot flow's
// start-up step; the feature itself arrives with its subsystem.

class GameStatsManager
{
public:
    GameStatsManager() = delete;

    // The boot flow's start-up step: empties the statistics and has the script rebuild its own
    // ("CommandInitializeGameStats") once the feature lands. Counts its runs.
    static void Initialize();
    static int InitializeCount() { return s_InitializeCount; }

private:
    static inline int s_InitializeCount = 0;
};
