/*
 * Converts store sections to and from their names through one table searched in both directions,
 * so that parsing and printing cannot disagree.
 */
#include "store/EStoreSection.h"

#include <array>
#include <utility>

namespace Store
{
namespace
{
// A new enumerator needs a row here and a larger array size; without the row neither function
// knows it.
constexpr std::array<std::pair<EStoreSection, std::string_view>, 11> kNames{{
    {EStoreSection::Default, "Default"},
    {EStoreSection::SAO, "SAO"},
    {EStoreSection::SpecialOffers, "SpecialOffers"},
    {EStoreSection::PosterChests, "PosterChests"},
    {EStoreSection::Assistants, "Assistants"},
    {EStoreSection::Premium, "Premium"},
    {EStoreSection::AdPassTokens, "AdPassTokens"},
    {EStoreSection::CashAdvancePacks, "CashAdvancePacks"},
    {EStoreSection::Collectibles, "Collectibles"},
    {EStoreSection::Consumables, "Consumables"},
    {EStoreSection::DailyReward, "DailyReward"},
}};
} // namespace

std::optional<EStoreSection> ParseStoreSection(std::string_view name)
{
    // The match is exact and case-sensitive: "Premium" gives EStoreSection::Premium, while
    // "premium" gives nullopt.
    for (const auto& [section, text] : kNames)
        if (text == name)
            return section;
    return std::nullopt;
}

std::string_view ToString(EStoreSection section)
{
    for (const auto& [value, text] : kNames)
        if (value == section)
            return text;
    // Reached only by a value with no row, such as an integer cast to the enum; the caller gets an
    // empty view.
    return {};
}
} // namespace Store
