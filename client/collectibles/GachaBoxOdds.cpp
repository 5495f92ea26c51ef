/*
 * Turns a box's chances in tuning into rows of a pooled list. Both Initialize overloads end in
 * Fill, which gets the box from BoxKey, checks the whole set of chances, and only then writes
 * rows. The list is cleared before those checks, so a rejected box leaves no rows of an earlier
 * one behind.
 */
#include "collectibles/GachaBoxOdds.h"

#include "collectibles/PercentChance.h"
#include "core/GameDebug.h"
#include "core/GameDocuments.h"
#include "qsdk/JSONNode.h"
#include "tuning/MapsTuning.h"
#include "ui/PercentChanceList.h"
#include "ui/VerticalList.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"

#include <cmath>

void GachaBoxOdds::Initialize(const std::string& managerPurchaseID)
{
    m_ManagerPurchaseID = managerPurchaseID;
    Initialize();
}

// Joins the two parts with nothing between them: a prefix "Box_" and a map key "Moon" give
// "Box_Moon".
std::string GachaBoxOdds::BoxKey(const std::string& managerPurchaseID)
{
    const QSDK::JSONNode prefix =
        GameDocuments::GetTuning(MANAGERS).Get(MANAGER_PURCHASE).Get(managerPurchaseID).Get(GACHA_BOX_PREFIX);
    if (!prefix.IsString())
        return {};
    QSDK::JSONNode team;
    const QSDK::JSONNode tuning =
        GameDocuments::TryGetTeamDoc(team) ? team.Get("ActiveMapData").Get("Tuning") : QSDK::JSONNode();
    return prefix.GetString() + (tuning.IsString() ? tuning.GetString() : MapsTuning::CurrentMapTuningID());
}

// Uses m_ManagerPurchaseID as it stands, which may come from the registered component field. The
// layout runs even when Fill gave up, as the rows may have been cleared.
void GachaBoxOdds::Initialize()
{
    Fill();
    if (VerticalList* content = m_PercentContent.Get())
        content->Reposition();
}

void GachaBoxOdds::Fill()
{
    // Reset ahead of the null test, so RowCount never reports an earlier fill.
    m_RowCount = 0;
    PercentChanceList* rows = m_PercentChanceList.Get();
    if (rows == nullptr)
        return;
    rows->Clear();
    const std::string box = BoxKey(m_ManagerPurchaseID);
    if (box.empty())
    {
        GameDebug::LogWarning("GachaBoxOdds: the manager purchase \"" + m_ManagerPurchaseID +
                              "\" has no \"GachaBoxPrefix\" in tuning; it shows no odds");
        return;
    }
    const QSDK::JSONNode data = GameDocuments::GetTuning(GACHA).Get(box).Get(PROBABILITY_DATA);
    if (!data.IsArray())
    {
        GameDebug::LogWarning("GachaBoxOdds: the box \"" + box + "\" of the manager purchase \"" +
                              m_ManagerPurchaseID + "\" has no odds in tuning; it shows none");
        return;
    }
    const std::int64_t count = data.GetChildCount();
    double total = 0.0;
    for (std::int64_t k = 0; k < count; ++k)
        total += data.Get(k).Get(PROBABILITY).GetDouble();
    // The tolerance absorbs rounding in the sum of doubles, while a total of 99.9 is refused. An
    // empty array sums to 0 and is refused here too.
    if (std::abs(total - 100.0) > 1e-6)
    {
        GameDebug::LogWarning("GachaBoxOdds: the chances of the box \"" + box + "\" add up to " +
                              std::to_string(total) + ", not 100; its odds are not shown");
        return;
    }
    const QSDK::JSONNode info = GameDocuments::GetTuning(GACHA_INFO).Get(box);
    const QSDK::JSONNode order = info.Get(ORDER);
    const QSDK::JSONNode rarities = info.Get(RARITIES);
    const int pooled = rows->Count();
    for (std::int64_t i = 0; i < count && i < pooled; ++i)
    {
        const QSDK::JSONNode place = order.Get(i);
        // With an order of [2, 0, 1], row 0 shows entry 2. An index of 5 in a box of three entries
        // is logged and replaced by 0, so k is a valid index from here on.
        std::int64_t k = place.IsNumber() ? place.GetLong() : 0;
        if (k < 0 || k >= count)
        {
            GameDebug::LogWarning("GachaBoxOdds: row " + std::to_string(i) + " of the box \"" + box +
                                  "\" names entry " + std::to_string(k) + ", which it does not have; entry 0 is shown");
            k = 0;
        }
        // Rarity and chance are both read at k, which keeps them paired; i only chooses the row.
        const QSDK::JSONNode rarity = rarities.Get(k);
        const QSDK::JSONNode chance = data.Get(k).Get(PROBABILITY);
        PercentChance* row = rows->Item(static_cast<int>(i));
        if (row == nullptr)
            continue;
        // Rounds to the nearest whole number, halves away from zero: 12.5 is passed as 13 and 0.4
        // as 0.
        row->Initialize(rarity.IsString() ? rarity.GetString() : std::string(),
                        chance.IsNumber() ? std::llround(chance.GetDouble()) : 0);
        row->GetGameObject()->SetActive(true);
        ++m_RowCount;
    }
}

void GachaBoxOdds::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<GachaBoxOdds>("GachaBoxOdds")
        .Field("m_ManagerPurchaseID", &GachaBoxOdds::m_ManagerPurchaseID)
        .Field("m_PercentChanceList", &GachaBoxOdds::m_PercentChanceList)
        .Field("m_PercentContent", &GachaBoxOdds::m_PercentContent);
}
