#pragma once

#include <string>

// TextLookup: how the foundation's formats (numbers, timers, item names) read a player-facing text by
// its localization id. The game's localization table installs its lookup here; until one is installed
// an id reads as itself.
//
//   std::string k = TextLookup::Get("NUMBER_ABRV_1");
class TextLookup
{
public:
    using Lookup = std::string (*)(const std::string& id);

    static std::string Get(const std::string& id);
    // Replaces the lookup; null goes back to reading every id as itself.
    static void Install(Lookup lookup);
};
