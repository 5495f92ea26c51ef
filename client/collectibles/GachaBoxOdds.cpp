#include "collectibles/GachaBoxOdds.h"

#include "collectibles/PercentChance.h"
#include "core/GameDebug.h"
#include "core/GameDocuments.h"
#include "qsdk/JSONNode.h"
#include "ui/PercentChanceList.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"

#include <cmath>
#include <vector>

void GachaBoxOdds::Initialize(const std::string& managerPurchaseID)
{
    m_ManagerPurchaseID = managerPurchaseID;
    Initialize();
}

void GachaBoxOdds::Initialize()
{
    m_RowCount = 0;
    PercentChanceList* rows = m_PercentChanceList.Get();
    if (rows == nullptr)
        return;
    rows->Clear();
    const QSDK::JSONNode purchase = GameDocuments::GetTuning(MANAGER_BOXES).Get(m_ManagerPurchaseID);
    const QSDK::JSONNode gachaNode = purchase.Get("Gacha");
    const std::string box = gachaNode.IsString() ? gachaNode.GetString() : m_ManagerPurchaseID;
    const QSDK::JSONNode data = GameDocuments::GetTuning(GACHA).Get(box).Get(PROBABILITY_DATA);
    if (!purchase.IsObject() || !data.IsArray())
    {
        GameDebug::LogWarning("GachaBoxOdds: the box \"" + m_ManagerPurchaseID +
                              "\" has no odds in tuning; it shows none");
        return;
    }
    const std::int64_t count = data.GetChildCount();
    double total = 0.0;
    for (std::int64_t k = 0; k < count; ++k)
        total += data.Get(k).Get(PROBABILITY).GetDouble();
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
    for (std::int64_t i = 0; i < count && m_RowCount < pooled; ++i)
    {
        const QSDK::JSONNode place = order.Get(i);
        const std::int64_t k = place.IsNumber() ? place.GetLong() : i;
        const QSDK::JSONNode rarity = rarities.Get(k);
        const QSDK::JSONNode chance = data.Get(k).Get(PROBABILITY);
        PercentChance* row = rows->Item(m_RowCount);
        if (row == nullptr || !rarity.IsString() || !chance.IsNumber())
        {
            GameDebug::LogWarning("GachaBoxOdds: entry " + std::to_string(k) + " of the box \"" + box +
                                  "\" names no rarity; it is left out");
            continue;
        }
        row->Initialize(rarity.GetString(), std::llround(chance.GetDouble()));
        row->GetGameObject()->SetActive(true);
        ++m_RowCount;
    }
}

void GachaBoxOdds::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<GachaBoxOdds>("GachaBoxOdds")
        .Field("m_ManagerPurchaseID", &GachaBoxOdds::m_ManagerPurchaseID)
        .Field("m_PercentChanceList", &GachaBoxOdds::m_PercentChanceList);
}
