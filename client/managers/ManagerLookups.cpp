/*
 * Stateless helpers for manager widgets: table lookups that turn a miss into null, and small text
 * and number conversions.
 */
#include "managers/ManagerLookups.h"

#include "tuning/RarityLookup.h"
#include "tuning/maps/Manager.h"
#include "tuning/maps/ManagerRarity.h"
#include "world/SpriteLookup.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

Engine::Sprite* ManagerLookups::SpriteOf(const Engine::WeakRef<SpriteLookup>& lookup, const std::string& key)
{
    SpriteLookup* table = lookup.Get();
    Engine::WeakRef<Engine::World::Sprite> found;
    // The result is also null when the entry exists but its weak reference yields nothing.
    return table != nullptr && table->TryGetValue(key, found) ? found.Get() : nullptr;
}

Rarity* ManagerLookups::RarityOf(const Engine::WeakRef<RarityLookup>& lookup,
                                 const MapsTuning::Manager& manager)
{
    RarityLookup* table = lookup.Get();
    Engine::WeakRef<Rarity> found;
    // The rarity is tested before its ID is read, so a manager without one yields null.
    return table != nullptr && manager.Rarity() != nullptr &&
                   table->TryGetValue(manager.Rarity()->RarityID(), found)
               ? found.Get()
               : nullptr;
}

bool ManagerLookups::IsBlank(const std::string& text)
{
    // An empty string counts as blank. The unsigned char parameter matters because isspace is
    // undefined for most negative values.
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

std::string ManagerLookups::F1(double value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.1f", value);
    return buffer;
}

std::string ManagerLookups::General(double value)
{
    char buffer[64];
    // Seven significant digits: 0.5 prints as 0.5, and 12345678 as 1.234568e+07.
    std::snprintf(buffer, sizeof buffer, "%.7g", value);
    return buffer;
}
