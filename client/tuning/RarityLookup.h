#pragma once

#include "core/LookupObject.h"
#include "core/UDictionary.h"
#include "tuning/Rarity.h"

#include "Engine/WeakRef.h"

#include <string>
#include <utility>

using RarityDictionary = UDictionary<std::string, Engine::WeakRef<Rarity>>;

// The table from rarity id to its Rarity asset that screens hold. A missing id is the table's
// missing-key failure (Vantor::vtKeyNotFoundException).
class RarityLookup : public LookupObject<std::string, Engine::WeakRef<Rarity>>
{
public:
    RarityDictionary& Dictionary() override { return m_LookupTable; }
    void SetLookupTable(RarityDictionary table) { m_LookupTable = std::move(table); }

    // Registers the asset type "RarityLookup" and its table for asset files.
    static void RegisterType();

private:
    friend class Engine::ComponentRegistry;

    RarityDictionary m_LookupTable;
};
