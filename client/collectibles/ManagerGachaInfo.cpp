/*
 * Turns the current map's rarities into one sorted list at each push and reads it from both ends:
 * its last entry supplies the numbers of the info line, and the level rows walk it backwards. The
 * odds tables fill themselves and need no map. The layout is recomputed at the end, after the rows
 * have been set.
 */
#include "collectibles/ManagerGachaInfo.h"

#include "collectibles/GachaBoxOdds.h"
#include "core/GameDebug.h"
#include "core/StringExtension.h"
#include "managers/ManagerLevelInfo.h"
#include "tuning/MapsTuning.h"
#include "tuning/maps/ManagerRarity.h"
#include "tuning/maps/Map.h"
#include "ui/LocalizationManager.h"
#include "ui/ManagerLevelInfoList.h"
#include "ui/ScreenIDObject.h"
#include "ui/ScreenInitInfo.h"
#include "ui/UIAnimator.h"
#include "ui/UIRegister.h"
#include "ui/VerticalList.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIEvent.h"

#include <algorithm>

void ManagerGachaInfo::OnPush(const ScreenInitInfo& /*screenInitInfo*/)
{
    // Strongest first (MapsTuning::ManagerRarity::CompareTo); the weakest rarity is the last one.
    std::vector<const MapsTuning::ManagerRarity*> rarities;
    // The list holds plain pointers into the map's shared rarities, so it is used only within this
    // call; what outlives the push is copied, as the ids in m_LevelRows are.
    if (const std::shared_ptr<MapsTuning::Map>& map = MapsTuning::CurrentMap(); map != nullptr)
    {
        for (const auto& [id, rarity] : map->ManagerRarities())
            if (rarity != nullptr)
                rarities.push_back(rarity.get());
    }
    else
    {
        GameDebug::LogWarning("ManagerGachaInfo: no current map; the rarities are not shown");
    }
    // Rarities that compare equal keep the order in which the map lists them.
    std::stable_sort(rarities.begin(), rarities.end(),
                     [](const MapsTuning::ManagerRarity* a, const MapsTuning::ManagerRarity* b)
                     { return a->CompareTo(*b) < 0; });

    if (Engine::UI::Text* label = m_InfoLabel.Get())
    {
        // back() needs a non-empty list; without rarities the label is cleared, so no text of an
        // earlier push remains.
        if (rarities.empty())
            label->SetText("");
        else
        {
            const MapsTuning::ManagerRarity& weakest = *rarities.back();
            label->SetText(StringExtension::FormatSafe(LocalizationManager::Get(m_InfoTextID), weakest.BaseBenefit(),
                                                       weakest.BaseBenefit() + weakest.PreferenceBenefit()));
        }
    }

    if (GachaBoxOdds* odds = m_LegendaryBoxOdds.Get())
        odds->Initialize();
    if (GachaBoxOdds* odds = m_CommonBoxOdds.Get())
        odds->Initialize();

    m_LevelRows.clear();
    if (ManagerLevelInfoList* rows = m_ManagerLevelInfoList.Get())
    {
        rows->Clear();
        for (std::size_t j = 0; j < rarities.size(); ++j)
        {
            // Counts from the end: with three rarities, row 0 takes index 2, the weakest, and row
            // 2 takes index 0.
            const MapsTuning::ManagerRarity& rarity = *rarities[rarities.size() - 1 - j];
            ManagerLevelInfo* row = rows->Item(static_cast<int>(j));
            // A row the list cannot supply is left out of m_LevelRows as well, which keeps those
            // ids equal to the rows shown.
            if (row == nullptr)
                continue;
            row->Initialize(rarity.RarityID(), rarity.MaxLevel());
            row->GetGameObject()->SetActive(true);
            m_LevelRows.push_back(rarity.RarityID());
        }
    }
    if (VerticalList* content = m_ManagerLevelContent.Get())
        content->Reposition();
}

void ManagerGachaInfo::RegisterType()
{
    RegisterScreenFields(Engine::ComponentRegistry::RegisterComponent<ManagerGachaInfo>("ManagerGachaInfo"))
        .Field("m_InfoLabel", &ManagerGachaInfo::m_InfoLabel)
        .Field("m_InfoTextID", &ManagerGachaInfo::m_InfoTextID)
        .Field("m_LegendaryBoxOdds", &ManagerGachaInfo::m_LegendaryBoxOdds)
        .Field("m_CommonBoxOdds", &ManagerGachaInfo::m_CommonBoxOdds)
        .Field("m_ManagerLevelInfoList", &ManagerGachaInfo::m_ManagerLevelInfoList)
        .Field("m_ManagerLevelContent", &ManagerGachaInfo::m_ManagerLevelContent);
    Engine::UI::EventMethodRegistry::Register<ManagerGachaInfo>("Close", &ManagerGachaInfo::Close);
}
