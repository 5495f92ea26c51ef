#pragma once

// Store::EStoreSection and Store::EStoreAssistant: the sections of the store and the assistant offers
// it can open at, shared by every caller that opens the store (a store link, the store's push
// arguments, tuning "store_layout"). Tuning writes the names exactly as the enumerators are spelled.

#include <optional>
#include <string_view>

namespace Store
{
enum class EStoreSection : int
{
    Default = 0,
    SAO = 1,
    SpecialOffers = 2,
    PosterChests = 3,
    Assistants = 4,
    Premium = 5,
    AdPassTokens = 6,
    CashAdvancePacks = 7,
    Collectibles = 8,
    Consumables = 9,
    DailyReward = 10,
};

enum class EStoreAssistant : int
{
    None = 0,
    AdExec = 1,
    MarketingGuru = 2,
    Banker = 3,
    Franchise = 4,
};

// The section of a name as tuning writes it; none for any other text.
std::optional<EStoreSection> ParseStoreSection(std::string_view name);
std::string_view ToString(EStoreSection section);
} // namespace Store
