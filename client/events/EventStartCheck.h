#pragma once

// EventStartCheck: the answer to GameEvents::CheckForEventStarted, which ends the offline-earnings
// step of every map load (also during a tutorial, when the step skips the earnings themselves), while
// no EventStartPopup listens (a game without the popup's screen, such as a bare test world). Then no
// started event is offered: the answer logs a
// started event that the player has not joined and goes on with GameEvents::PostOfflineEarnings, so
// that the chain after the offline step (tutorials, offers, prompts) always runs.
//
// One listener for the process, installed by the game manager before the first scene; installing
// again changes nothing. Main thread only.

class EventStartCheck
{
public:
    static void Install();
    static bool IsInstalled();
    // Raises GameEvents::PostOfflineEarnings; false (no event was offered).
    static bool ShowEventToJoin();
};
