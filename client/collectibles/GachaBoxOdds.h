#pragma once

// GachaBoxOdds: the rarity odds rows of one manager box. m_ManagerPurchaseID names a manager purchase
// of tuning "managers"."ManagerPurchase"; its box is that purchase's "GachaBoxPrefix" followed by the
// active map's tuning key (the team document's "ActiveMapData"."Tuning", else the current map's tuning
// id), so every map sells its own boxes. The box's entries are "gacha".<box>."probabilityData"[k]
// ("probability", whole percents); "gacha_info".<box> gives their rarities ("Rarities"[k]) and the
// order of the rows ("Order"[i]: the entry shown in row i; a missing entry reads as 0). Rows come from
// the pool of m_PercentChanceList and are never added: a box with more entries than pooled rows shows as
// many as there are rows. m_PercentContent, when set, is laid out again after each fill.
//
// A purchase without a prefix, a box without tuning, or one whose chances do not add up to 100, is
// logged and shows no rows; an entry of a rarity the rows' lookup lacks is logged and its row drawn
// without its colour.

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

#include <string>

class PercentChanceList;
class VerticalList;

class GachaBoxOdds final : public Engine::Behaviour
{
public:
    static constexpr const char* GACHA = "gacha";
    static constexpr const char* GACHA_INFO = "gacha_info";
    static constexpr const char* MANAGERS = "managers";
    static constexpr const char* MANAGER_PURCHASE = "ManagerPurchase";
    static constexpr const char* GACHA_BOX_PREFIX = "GachaBoxPrefix";
    static constexpr const char* PROBABILITY_DATA = "probabilityData";
    static constexpr const char* PROBABILITY = "probability";
    static constexpr const char* RARITIES = "Rarities";
    static constexpr const char* ORDER = "Order";

    void Initialize();
    // Describes another manager purchase (the hire panel's box in use), then fills the rows.
    void Initialize(const std::string& managerPurchaseID);
    // The rows shown after the last fill.
    int RowCount() const { return m_RowCount; }

    // The box of "gacha" that the manager purchase opens on the active map; "" when the purchase names
    // no prefix.
    static std::string BoxKey(const std::string& managerPurchaseID);

    // Registers the component type "GachaBoxOdds" and its fields.
    static void RegisterType();

    std::string m_ManagerPurchaseID;
    Engine::WeakRef<PercentChanceList> m_PercentChanceList;
    Engine::WeakRef<VerticalList> m_PercentContent;

private:
    void Fill();

    int m_RowCount = 0;
};
