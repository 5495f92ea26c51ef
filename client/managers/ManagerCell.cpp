/*
 * Fills one pooled manager card from a manager record and answers its two buttons. Initialize
 * stores the grid's context, draws the card through SetData, resolves the station the manager
 * stands at and passes manager and station on to the badge and boost button. OnInfoPressed later
 * reads that stored context, so it depends on the last Initialize. Widget and lookup references
 * are tested before use, so a prefab may leave them unset. Since cards are reused, whatever one
 * manager's row changes has to be set again for the next.
 */
#include "managers/ManagerCell.h"

#include "core/StringExtension.h"
#include "managers/ManagerBoostButton.h"
#include "managers/ManagerLevelProgress.h"
#include "managers/ManagerPreference.h"
#include "tuning/RarityLookup.h"
#include "tuning/maps/Manager.h"
#include "tuning/maps/ManagerRarity.h"
#include "tuning/maps/Map.h"
#include "tuning/maps/Station.h"
#include "core/EventManager.h"
#include "core/GameEvents/UIEvents.h"
#include "managers/ManagerInfo.h"
#include "ui/AnimatedButton.h"
#include "ui/ColorObject.h"
#include "ui/ScreenIDObject.h"
#include "ui/ScreenInitInfo.h"
#include "ui/ScreenManager.h"
#include "ui/LocalizationManager.h"
#include "ui/UIRegister.h"
#include "world/SpriteLookup.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIEvent.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace
{
// Null when the table is unset, the key is missing or the entry refers to nothing. Callers hand
// the result straight to SetSprite, so an unknown key clears the previous manager's picture
// instead of leaving it on the card.
Engine::Sprite* SpriteOf(const Engine::WeakRef<SpriteLookup>& lookup, const std::string& key)
{
    SpriteLookup* table = lookup.Get();
    Engine::WeakRef<Engine::World::Sprite> found;
    return table != nullptr && table->TryGetValue(key, found) ? found.Get() : nullptr;
}

// Goes from the record's rarity id to the Rarity asset that holds the card's colour and arrow.
// Null has to be expected, both for a manager without a rarity and for an id the table lacks.
Rarity* RarityOf(const Engine::WeakRef<RarityLookup>& lookup, const MapsTuning::Manager& manager)
{
    RarityLookup* table = lookup.Get();
    Engine::WeakRef<Rarity> found;
    return table != nullptr && manager.Rarity() != nullptr &&
                   table->TryGetValue(manager.Rarity()->RarityID(), found)
               ? found.Get()
               : nullptr;
}

// Empty text counts as blank, because all_of is true for an empty range. The unsigned char
// parameter matters: isspace is undefined for negative char values, which non-ASCII bytes can
// produce.
bool IsBlank(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}
} // namespace

bool ManagerCell::CanPromote(const MapsTuning::Manager& manager)
{
    if (!manager.Owned() || manager.Rarity() == nullptr)
        return false;
    const MapsTuning::Manager::ManagerStats stats = manager.GetManagerStats();
    // The rarity's cap comes before the duplicate count, so a manager at its last level is refused
    // however many duplicates it holds.
    if (stats.Level >= manager.Rarity()->MaxLevel())
        return false;
    // The next level's running total sits at the index of the current level; past the end of the
    // level list there is no next level to promote to.
    const std::vector<MapsTuning::ManagerLevel>& levels = manager.GetMap().ManagerLevels();
    // With four entries, level 3 reads index 3, while level 4 has no entry and yields false. The
    // negative test must precede the cast, which would turn -1 into a huge index.
    if (stats.Level < 0 || static_cast<std::size_t>(stats.Level) >= levels.size())
        return false;
    // DupeCount is compared with a running total, not with the cost of one step. If the entry at
    // the current level says 10, then 9 duplicates give false and 10 give true.
    return stats.DupeCount >= levels[static_cast<std::size_t>(stats.Level)].TotalDupesRequired;
}

void ManagerCell::Initialize(MapsTuning::Manager* manager, const MapsTuning::Station* station,
                             std::int32_t stationIndex, SelectCallback onSelect,
                             std::function<void()> onBoostChange, bool boostActive,
                             ManagerListLookup managerLookup, bool managersBoostUnlikedStations)
{
    // Everything is stored before the null check, so a card given no manager also forgets its
    // former one, and SetData and OnInfoPressed then do nothing.
    m_Manager = manager;
    m_OnSelect = std::move(onSelect);
    m_StationIndex = stationIndex;
    m_Station = station;
    m_ManagerListLookup = std::move(managerLookup);
    m_ManagersBoostUnlikedStations = managersBoostUnlikedStations;
    if (manager == nullptr)
    {
        Engine::Debug::LogError("ManagerCell: a card without a manager");
        return;
    }
    if (Engine::UI::Image* portrait = m_Portrait.Get())
        portrait->SetSprite(SpriteOf(m_ManagerIcons, manager->PortraitID()));
    SetData();
    if (ManagerLevelProgress* progress = m_LevelProgress.Get())
        progress->Initialize(manager, false, false);

    int standIndex = -1;
    const std::string standID = manager->GetStation(standIndex);
    // Both widgets return to the satisfied colour first; otherwise a reused card would keep the
    // unsatisfied tint of an earlier manager.
    const Engine::Color satisfied = ColorObject::ToColor(m_ManagerSatisfiedColor.Get());
    Engine::UI::Image* stationIcon = m_StationPrefIcon.Get();
    Engine::UI::Text* stationLabel = m_StationLabel.Get();
    if (stationIcon != nullptr)
        stationIcon->SetColor(satisfied);
    if (stationLabel != nullptr)
        stationLabel->SetColor(satisfied);

    // Two cases end with a null stand: a blank id, which is normal and silent, and an id the map
    // does not know, which is logged. Both are drawn as unassigned.
    const MapsTuning::Station* stand = IsBlank(standID) ? nullptr : manager->GetMap().GetStation(standID);
    if (!IsBlank(standID) && stand == nullptr)
        Engine::Debug::LogError("ManagerCell: " + manager->ManagerID() + " stands at \"" + standID +
                                "\", not a station of the map; shown as unassigned");
    ManagerPreference* badge = m_ManagerPreference.Get();
    if (stand == nullptr)
    {
        // With no stand, the grid's own station goes in as the third argument instead of the
        // second; it may itself be null.
        if (badge != nullptr)
            badge->Initialize(manager, nullptr, station);
        if (stationIcon != nullptr)
            stationIcon->GetGameObject()->SetActive(false);
        if (stationLabel != nullptr)
            stationLabel->SetText(LocalizationManager::Get(UNASSIGNED));
    }
    else
    {
        if (badge != nullptr)
            badge->Initialize(manager, stand, nullptr);
        if (stationIcon != nullptr)
        {
            // Undoes the hiding done by the unassigned branch on an earlier use of this card. Only
            // the station's first preference is pictured, and a station without preferences gets
            // no sprite.
            stationIcon->GetGameObject()->SetActive(true);
            stationIcon->SetSprite(
                stand->Prefs().empty() ? nullptr : SpriteOf(m_PreferenceLookup, stand->Prefs().front()));
        }
        if (stationLabel != nullptr)
            stationLabel->SetText(stand->Title());
        // The dislike tint applies only while unliked stations get no boost. With the flag set, a
        // LikesStation result of 0 still leaves the satisfied colour.
        if (!m_ManagersBoostUnlikedStations && manager->LikesStation(*stand) == 0)
        {
            const Engine::Color unsatisfied = ColorObject::ToColor(m_ManagerUnsatisfiedColor.Get());
            if (stationIcon != nullptr)
                stationIcon->SetColor(unsatisfied);
            if (stationLabel != nullptr)
                stationLabel->SetColor(unsatisfied);
        }
    }

    if (ManagerBoostButton* button = m_ManagerBoostButton.Get())
    {
        // The manager's own station wins over the grid's. Standing at A in a grid opened for B
        // gives A, standing nowhere gives B, and an inactive boost gives null in either case.
        const MapsTuning::Station* boostStation = !boostActive ? nullptr : stand != nullptr ? stand : station;
        button->Initialize(manager, boostStation, std::move(onBoostChange), false,
                           m_ManagersBoostUnlikedStations);
        if (UIRegister* reg = button->GetGameObject()->GetComponent<UIRegister>())
            reg->SetDynamicKeys({AnimationKey(manager->ManagerID())});
    }
    // Tutorials reach a given manager's info button by its id.
    if (AnimatedButton* info = m_InfoButton.Get())
        if (UIRegister* reg = info->GetGameObject()->GetComponent<UIRegister>())
            reg->SetDynamicKeys({AnimationKey(manager->ManagerID())});
}

void ManagerCell::OnInfoPressed()
{
    ScreenManager* screens = ScreenManager::Instance();
    if (m_Manager == nullptr || screens == nullptr)
        return;
    // Fetched at each press, so the list reflects the grid at that moment. Without a lookup the
    // popup receives an empty list.
    ManagerInfo::ManagerList managers = m_ManagerListLookup ? m_ManagerListLookup() : ManagerInfo::ManagerList{};
    // The info is a flat run of alternating keys and values, so each key must be followed directly
    // by its value.
    ScreenInitInfo info{std::string(ManagerInfo::MANAGER_ID), m_Manager->ManagerID()};
    if (m_Station != nullptr)
    {
        // This is the station the grid was opened with, not the one the manager stands at.
        // m_OnSelect is copied, which keeps it usable for the next press.
        info.insert(info.end(), {std::string(ManagerInfo::STATION_ID), m_Station->StationID(),
                                 std::string(ManagerInfo::STATION_INDEX), m_StationIndex,
                                 std::string(ManagerInfo::ON_MANAGER_CHANGE),
                                 ManagerInfo::ManagerChangeCallback(m_OnSelect)});
    }
    info.insert(info.end(), {std::string(ManagerInfo::MANAGER_LIST), std::move(managers)});
    screens->PushNewPopup(m_ManagerInfo.Get(), info);
    EventManager::Raise(GameEvents::UIInteractionEvent("click-info"));
}

void ManagerCell::SetData()
{
    if (m_Manager == nullptr)
        return;
    const MapsTuning::Manager::ManagerStats stats = m_Manager->GetManagerStats();
    Rarity* rarity = RarityOf(m_RarityLookup, *m_Manager);
    if (Engine::UI::Text* level = m_LevelLabel.Get())
        level->SetText(StringExtension::FormatSafe(LocalizationManager::Get(m_LevelTextID), stats.Level));
    if (Engine::UI::Image* backing = m_LevelBG.Get(); backing != nullptr && rarity != nullptr)
        backing->SetColor(rarity->Color());
    if (Engine::UI::Image* arrow = m_PromoteIcon.Get())
    {
        // The cast gives null if the arrow asset is not a Sprite, which clears the image. Without
        // a rarity asset the old sprite stays.
        if (rarity != nullptr)
            arrow->SetSprite(dynamic_cast<Engine::Sprite*>(rarity->PromoteArrow()));
        // Set in both directions, so a reused card loses the arrow when its new manager cannot be
        // promoted.
        arrow->GetGameObject()->SetActive(CanPromote(*m_Manager));
    }
}

void ManagerCell::PurchasePressed()
{
    // Calling an empty std::function throws, and a card whose host set no action has one.
    if (OnPurchase)
        OnPurchase();
}

ManagerBoostButton* ManagerCell::BoostButton() const
{
    return m_ManagerBoostButton.Get();
}

void ManagerCell::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<ManagerCell>("ManagerCell")
        .Field("m_ManagerIcons", &ManagerCell::m_ManagerIcons)
        .Field("m_RarityLookup", &ManagerCell::m_RarityLookup)
        .Field("m_PreferenceLookup", &ManagerCell::m_PreferenceLookup)
        .Field("m_ManagerInfo", &ManagerCell::m_ManagerInfo)
        .Field("m_InfoButton", &ManagerCell::m_InfoButton)
        .Field("m_ManagerSatisfiedColor", &ManagerCell::m_ManagerSatisfiedColor)
        .Field("m_ManagerUnsatisfiedColor", &ManagerCell::m_ManagerUnsatisfiedColor)
        .Field("m_Portrait", &ManagerCell::m_Portrait)
        .Field("m_LevelLabel", &ManagerCell::m_LevelLabel)
        .Field("m_LevelBG", &ManagerCell::m_LevelBG)
        .Field("m_LevelTextID", &ManagerCell::m_LevelTextID)
        .Field("m_PromoteIcon", &ManagerCell::m_PromoteIcon)
        .Field("m_StationLabel", &ManagerCell::m_StationLabel)
        .Field("m_StationPrefIcon", &ManagerCell::m_StationPrefIcon)
        .Field("m_ManagerPreference", &ManagerCell::m_ManagerPreference)
        .Field("m_ManagerBoostButton", &ManagerCell::m_ManagerBoostButton)
        .Field("m_LevelProgress", &ManagerCell::m_LevelProgress);
    // Both handlers are registered under string names, so a renamed method needs its string
    // checked against whatever refers to it.
    Engine::UI::EventMethodRegistry::Register<ManagerCell>("PurchasePressed", &ManagerCell::PurchasePressed);
    Engine::UI::EventMethodRegistry::Register<ManagerCell>("OnInfoPressed", &ManagerCell::OnInfoPressed);
}
