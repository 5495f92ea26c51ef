#pragma once

// GachaBoxOdds: the rarity odds rows of one manager box. The box is m_ManagerPurchaseID, an id of tuning
// "manager_boxes"; its "Gacha" box (the id itself when absent) gives the entries ("gacha".<box>.
// "probabilityData"[k]."probability", whole percents) and "gacha_info".<box> their rarities
// ("Rarities"[k]) and the order of the rows ("Order"[i]: the entry shown in row i; entry i when
// absent). Rows come from the pool of m_PercentChanceList and are never added: a box with more entries
// than pooled rows shows as many as there are rows.
//
// A box without tuning, or whose chances do not add up to 100, is logged and shows no rows; an entry of
// a rarity the rows' lookup lacks is logged and its row drawn without its colour.

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

#include <string>

class PercentChanceList;

class GachaBoxOdds final : public Engine::Behaviour
{
public:
    static constexpr const char* MANAGER_BOXES = "manager_boxes";
    static constexpr const char* GACHA = "gacha";
    static constexpr const char* GACHA_INFO = "gacha_info";
    static constexpr const char* PROBABILITY_DATA = "probabilityData";
    static constexpr const char* PROBABILITY = "probability";
    static constexpr const char* RARITIES = "Rarities";
    static constexpr const char* ORDER = "Order";

    void Initialize();
    // Describes another box of "manager_boxes" (the hire panel's box in use), then fills the rows.
    void Initialize(const std::string& managerPurchaseID);
    // The rows shown after the last fill.
    int RowCount() const { return m_RowCount; }

    // Registers the component type "GachaBoxOdds" and its fields.
    static void RegisterType();

    std::string m_ManagerPurchaseID;
    Engine::WeakRef<PercentChanceList> m_PercentChanceList;

private:
    int m_RowCount = 0;
};
