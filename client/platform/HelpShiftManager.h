#pragma once

// HelpShiftManager: the customer-support desk. Here: its FAQ screen, over the support SDK.

class HelpShiftManager
{
public:
    HelpShiftManager() = delete;

    // Opens the FAQ screen; a desk that cannot open is logged.
    static void ShowFAQ();
};
