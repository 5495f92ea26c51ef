#pragma once

// PriceText: how prices are written on the purchase buttons, never with decimals. A cost's text that
// ends in "m" or "b" (an abbreviated large amount, "1.50m") is shown whole; any other is cut before its
// first "."; a text given by the caller in place of the price is always cut before its first ".".
//
//   label->SetText(PriceText::OfCost(cost));        // "1,500.00" -> "1,500"; "2.50m" stays

#include <string>
#include <string_view>

class Cost;

class PriceText
{
public:
    PriceText() = delete;

    static std::string OfCost(const Cost& cost);
    static std::string CutCostText(std::string_view costText);
    static std::string CutOverride(std::string_view overrideText);
};
