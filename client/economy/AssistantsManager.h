#pragma once

// AssistantsManager: the assistants, class-wide. Here only the boot flow's start-up step; the feature itself
// arrives with its subsystem.

class AssistantsManager
{
public:
    AssistantsManager() = delete;

    // The boot flow's start-up step: builds the assistants from tuning and the script (arrives with the
    // economy subsystem). Counts its runs.
    static void Initialize();
    static int InitializeCount() { return s_InitializeCount; }

private:
    static inline int s_InitializeCount = 0;
};
