#pragma once

// GameClockHold: the one way the game clock is stopped. Whoever needs the game frozen (a purchase in
// the platform store, a check of the backend's support items) holds it under a name of its own and
// releases it when done. The first holder saves the engine's time scale and sets it to 0; the last one
// to release puts the saved scale back. However the holds of several holders overlap, the clock runs
// again with the scale it had before the first hold.
//
//   GameClockHold::Hold("IAPManager");      // time scale 0 (the earlier scale is kept)
//   GameClockHold::Release("IAPManager");   // the earlier scale, once no other holder is left
//
// A holder that holds again changes nothing; a release by a name that holds nothing changes nothing
// (so a purchase that was never started here, such as one left open by an earlier run of the game,
// cannot stop or restart the clock). The holds belong to the engine runtime: a new runtime starts with
// none. Main thread only.

#include <string>
#include <string_view>
#include <vector>

class GameClockHold
{
public:
    GameClockHold() = delete;

    static void Hold(std::string_view holder);
    static void Release(std::string_view holder);

    static bool IsHeld();
    static bool IsHeldBy(std::string_view holder);
    // The names holding the clock, in the order they took it.
    static std::vector<std::string> Holders();
    // The time scale that comes back when the last holder releases; meaningful only while held.
    static float SavedTimeScale();
};
