/*
 * Cuts by character search alone, with no parsing or rounding: "999.99" becomes "999", and a text
 * without a "." comes back whole.
 */
#include "store/PriceText.h"

#include "core/Cost.h"

std::string PriceText::OfCost(const Cost& cost)
{
    return CutCostText(cost.ToString());
}

std::string PriceText::CutCostText(std::string_view costText)
{
    if (costText.ends_with('m') || costText.ends_with('b'))
        return std::string(costText);
    return CutOverride(costText);
}

std::string PriceText::CutOverride(std::string_view overrideText)
{
    return std::string(overrideText.substr(0, overrideText.find('.')));
}
