#pragma once

// TheaterSelect: the map selection screen. Here only its static map list, which conditions, the
// franchise service and the analytics snapshot read too; the screen itself arrives with the map
// screens.

#include <string>
#include <vector>

class TheaterSelect
{
public:
    TheaterSelect() = delete;

    // The map ids of tuning "game" -> "maps" in tuning order (event and custom maps included), read
    // afresh at each call.
    static std::vector<std::string> MapsList();
};
