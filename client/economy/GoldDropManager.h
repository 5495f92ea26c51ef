#pragma once

// GoldDropManager: the gold drops and their drop cards, class-wide. Here: the feature flag set by
// the boot flow's start-up; the drops arrive with the economy subsystem.

class GoldDropManager
{
public:
    GoldDropManager() = delete;

    // IsEnabled = tuning "game" -> "DropCardActive" (false when missing).
    static void Initialize();
    static bool IsEnabled() { return s_IsEnabled; }

private:
    static inline bool s_IsEnabled = false;
};
