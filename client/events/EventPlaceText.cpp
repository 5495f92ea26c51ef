/*
 * Picks a localized ordinal text for a 0-based rank from the last digits of its place.
 */
#include "events/EventPlaceText.h"

#include "core/StringExtension.h"
#include "ui/LocalizationManager.h"

std::string EventPlaceText::LocalizationID(std::int64_t rank)
{
    const std::int64_t place = rank + 1;
    const std::int64_t lastTwo = place % 100;
    // The teens are tested before the last digit: rank 110 is place 111, whose final 1 would
    // otherwise pick "YOU_FINISHED_ST".
    if (lastTwo >= 11 && lastTwo <= 13)
        return "YOU_FINISHED";
    switch (place % 10)
    {
    case 1:
        return "YOU_FINISHED_ST";
    case 2:
        return "YOU_FINISHED_ND";
    case 3:
        return "YOU_FINISHED_RD";
    default:
        return "YOU_FINISHED";
    }
}

std::string EventPlaceText::Text(std::int64_t rank)
{
    return StringExtension::FormatSafe(LocalizationManager::Get(LocalizationID(rank)), rank + 1);
}
