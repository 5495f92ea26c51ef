#pragma once

// EventPlaceText: how a finished event's place is shown. A 0-based leaderboard rank r is the place
// p = r + 1, written with the localization id "YOU_FINISHED_ST", "_ND" or "_RD" when p ends in 1, 2 or 3
// (but not in 11, 12 or 13: "11th", "12th", "13th"), else "YOU_FINISHED", its "{0}" filled with p.
//
//   label->SetText(EventPlaceText::Text(rank));   // rank 0 -> "You finished 1st!"

#include <cstdint>
#include <string>

class EventPlaceText
{
public:
    EventPlaceText() = delete;

    static std::string LocalizationID(std::int64_t rank);
    static std::string Text(std::int64_t rank);
};
