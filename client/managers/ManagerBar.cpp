/*
 * Fills a reusable list row from a manager and answers its buttons. Initialize sets the looks
 * first, then finds where the manager stands, then decides which buttons apply. That standing
 * steers the later steps: it supplies a station when the caller gave none, picks between the two
 * select buttons and decides whether a free place is searched for. Rows are reused, so buttons
 * that may not apply are hidden before the fitting ones are shown. FindRecommendation leaves its
 * result in two members, which OnAutoAssign reads when pressed.
 */
#include "managers/ManagerBar.h"

#include "core/EventManager.h"
#include "core/GameEvents/UIEvents.h"
#include "core/StringExtension.h"
#include "events/EventsManager.h"
#include "managers/ManagerBoostButton.h"
#include "managers/ManagerInfo.h"
#include "managers/ManagerPreferences.h"
#include "tuning/Rarity.h"
#include "tuning/RarityLookup.h"
#include "tuning/maps/Manager.h"
#include "tuning/maps/ManagerPower.h"
#include "tuning/maps/ManagerRarity.h"
#include "tuning/maps/Map.h"
#include "tuning/maps/Station.h"
#include "ui/AnimatedButton.h"
#include "ui/LocalizationManager.h"
#include "ui/ScreenIDObject.h"
#include "ui/ScreenInitInfo.h"
#include "ui/ScreenManager.h"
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
bool IsBlank(const std::string& text)
{
    // all_of is true for an empty range, so an empty id and one of spaces alone both count as
    // blank. The unsigned char parameter matters because isspace is undefined for negative values.
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

void SetShown(Engine::Component* component, bool shown)
{
    // Accepts null so that callers can pass the result of a weak reference's Get() directly.
    if (component != nullptr)
        component->GetGameObject()->SetActive(shown);
}

void SetKey(Engine::Component* component, const std::string& key)
{
    if (component == nullptr)
        return;
    // Replaces the dynamic keys with the manager's id, so a reused row is registered under the
    // manager it shows now. A widget without a UIRegister is left alone.
    if (UIRegister* reg = component->GetGameObject()->GetComponent<UIRegister>())
        reg->SetDynamicKeys({AnimationKey(key)});
}

void SetText(const Engine::WeakRef<Engine::UI::Text>& label, const std::string& text)
{
    if (Engine::UI::Text* shown = label.Get())
        shown->SetText(text);
}
} // namespace

void ManagerBar::Initialize(MapsTuning::Manager* manager, const MapsTuning::Station* station,
                            SelectCallback onSelect, std::function<void()> onBoostChange)
{
    // Both members are stored before the null test. A row without a manager thus forgets its
    // previous one, and the button handlers, which test m_Manager, do nothing.
    m_Manager = manager;
    m_OnSelect = std::move(onSelect);
    if (manager == nullptr)
    {
        Engine::Debug::LogError("ManagerBar: a row without a manager");
        return;
    }
    const std::string& id = manager->ManagerID();

    if (Engine::UI::Image* backing = m_PortraitBacking.Get(); backing != nullptr && manager->Rarity() != nullptr)
    {
        Engine::WeakRef<Rarity> rarity;
        if (RarityLookup* rarities = m_RarityLookup.Get();
            rarities != nullptr && rarities->TryGetValue(manager->Rarity()->RarityID(), rarity) &&
            rarity.Get() != nullptr)
            backing->SetColor(rarity.Get()->Color());
    }
    if (Engine::UI::Image* portrait = m_Portrait.Get())
    {
        Engine::WeakRef<Engine::World::Sprite> sprite;
        SpriteLookup* icons = m_ManagerIcons.Get();
        // A missing icon sets a null sprite, which keeps a reused row from showing the previous
        // manager's portrait.
        portrait->SetSprite(icons != nullptr && icons->TryGetValue(manager->PortraitID(), sprite) ? sprite.Get()
                                                                                                 : nullptr);
    }
    SetText(m_NameLabel, manager->Title());

    // Where the manager stands; a row given no station works with that one from here on.
    SetShown(m_StationLabel.Get(), false);
    // GetStation needs somewhere to put the index, but this row uses only the station id.
    int standIndex = -1;
    const std::string standID = manager->GetStation(standIndex);
    const bool assigned = !IsBlank(standID);
    // The stand can be null although the manager is assigned, namely when the id names no station
    // of its map. The labels then fall back to the raw id.
    const MapsTuning::Station* stand = assigned ? manager->GetMap().GetStation(standID) : nullptr;
    if (assigned)
    {
        if (stand == nullptr)
            Engine::Debug::LogError("ManagerBar: " + id + " stands at \"" + standID +
                                    "\", not a station of the map");
        SetShown(m_StationLabel.Get(), true);
        SetText(m_StationLabel, stand != nullptr ? stand->Title() : standID);
        // The preferences and the boost button below then judge the manager by the station it
        // stands at. A station given by the caller is never replaced.
        if (station == nullptr)
            station = stand;
    }

    // Must follow the station lookup, because it takes the station that may just have been filled
    // in.
    if (ManagerPreferences* preferences = m_ManagerPreferences.Get())
        preferences->Initialize(manager->Prefs(), manager, station);

    if (Engine::UI::Image* icon = m_PowerIcon.Get(); icon != nullptr && manager->Power() != nullptr)
    {
        Engine::WeakRef<Engine::World::Sprite> sprite;
        SpriteLookup* powers = m_PowerLookup.Get();
        // Unlike the portrait, a power without an icon is logged and the image keeps its sprite.
        if (powers != nullptr && powers->TryGetValue(manager->Power()->PowerID(), sprite))
            icon->SetSprite(sprite.Get());
        else
            Engine::Debug::LogError("Couldn't find power in lookup: " + manager->Power()->PowerID());
    }

    // Mythic managers cannot be chosen on an event map.
    const bool restricted = EventsManager::IsInEvents() && manager->Rarity() != nullptr &&
                            manager->Rarity()->RarityID() == MapsTuning::ManagerRarity::MYTHIC;
    // The sign is set both ways, so it also disappears when the row is reused for a manager who
    // may be chosen.
    if (Engine::GameObject* sign = m_RestrictedButton.Get())
        sign->SetActive(restricted);
    // Hiding both first covers the cases that show neither: a restricted manager, or a list that
    // passed no select callback.
    SetShown(m_SelectButton.Get(), false);
    SetShown(m_SelectFromButton.Get(), false);
    if (!restricted && m_OnSelect)
    {
        // An assigned manager would be taken away from a station, so its button also names that
        // station; a free manager gets the plain button.
        if (assigned)
        {
            SetShown(m_SelectFromButton.Get(), true);
            SetKey(m_SelectFromButton.Get(), id);
            SetText(m_SelectFromLabel, stand != nullptr ? stand->Title() : standID);
        }
        else
        {
            SetShown(m_SelectButton.Get(), true);
            SetKey(m_SelectButton.Get(), id);
        }
    }

    if (ManagerBoostButton* power = m_ManagerBoostButton.Get())
    {
        // The last false means that standing at a station the manager does not like is not enough
        // to enable the boost. The callback is moved because this is its last use.
        power->Initialize(manager, station, std::move(onBoostChange), false, false);
        SetKey(power, id);
    }

    const MapsTuning::Manager::ManagerStats stats = manager->GetManagerStats();
    // The localized text is a format string that receives the level as its argument.
    SetText(m_LevelLabel, StringExtension::FormatSafe(LocalizationManager::Get(m_LevelTextID), stats.Level));

    SetKey(m_InfoButton.Get(), id);
    // The info and new buttons take turns according to the manager's New flag. A row without a new
    // button always shows info, so the details stay reachable.
    if (AnimatedButton* isNew = m_NewButton.Get())
    {
        SetKey(isNew, id);
        SetShown(m_InfoButton.Get(), !manager->New());
        SetShown(isNew, manager->New());
    }
    else
    {
        SetShown(m_InfoButton.Get(), true);
    }

    if (AnimatedButton* autoAssign = m_AutoAssignButton.Get())
    {
        SetShown(autoAssign, false);
        // Cleared for assigned managers too, so no recommendation survives from the row's previous
        // manager. OnAutoAssign reads an empty id as nothing to do.
        m_RecommendStationID.clear();
        m_RecommendStationIndex = -1;
        if (!assigned)
        {
            // The search reports through the two members just cleared; an id that is still empty
            // means no liked station has a free place, and the button stays hidden.
            FindRecommendation();
            if (!m_RecommendStationID.empty())
            {
                SetShown(autoAssign, true);
                SetKey(autoAssign, id);
                const MapsTuning::Station* recommended = manager->GetMap().GetStation(m_RecommendStationID);
                SetText(m_AutoAssignStationLabel, recommended != nullptr ? recommended->Title() : std::string());
            }
        }
    }
}

void ManagerBar::FindRecommendation()
{
    // The last free instance of the walk that the manager likes.
    for (const auto& entry : m_Manager->GetMap().Stations())
    {
        const MapsTuning::Station* station = entry.second.get();
        // A liking of zero or less rules the station out, so a neutral station is never
        // recommended.
        if (station == nullptr || m_Manager->LikesStation(*station) <= 0)
            continue;
        // Only instances that are owned and within the station's maximum count. Owning 5 with a
        // maximum of 3 gives 3, so indices 0 to 2 are tested.
        const std::int64_t owned =
            std::min<std::int64_t>(MapsTuning::StationOwned(station->StationID()), station->Max());
        for (std::int64_t index = 0; index < owned; ++index)
        {
            if (station->GetManager(static_cast<int>(index)) == nullptr)
            {
                // There is no early exit, so each hit replaces the one before. With index 0 free,
                // 1 staffed and 2 free, the result is 2, unless a later liked station has a free
                // place too.
                m_RecommendStationID = station->StationID();
                m_RecommendStationIndex = static_cast<std::int32_t>(index);
            }
        }
    }
}

void ManagerBar::OnSelect()
{
    if (m_OnSelect && m_Manager != nullptr)
        m_OnSelect(m_Manager);
}

void ManagerBar::OnInfoPressed()
{
    if (m_Manager == nullptr)
        return;
    // Without a screen manager no popup opens, but the buttons still change and the interaction
    // event is still raised.
    if (ScreenManager* screens = ScreenManager::Instance())
        screens->PushNewPopup(m_ManagerInfo.Get(),
                              ScreenInitInfo{std::string(ManagerInfo::MANAGER_ID), m_Manager->ManagerID()});
    // Swaps the new button for the info button at once instead of refilling the row. The manager's
    // New flag is not changed here.
    SetShown(m_InfoButton.Get(), true);
    SetShown(m_NewButton.Get(), false);
    EventManager::Raise(GameEvents::UIInteractionEvent("click-info"));
}

void ManagerBar::OnAutoAssign()
{
    if (m_Manager == nullptr || m_RecommendStationID.empty())
        return;
    // Assigning comes before the callback, so the host is told about a manager that has already
    // been sent to its station. The place used is the one found when the row was filled.
    m_Manager->AssignManager(m_RecommendStationID, m_RecommendStationIndex, true);
    if (m_OnSelect)
        m_OnSelect(m_Manager);
}

ManagerBoostButton* ManagerBar::BoostButton() const
{
    return m_ManagerBoostButton.Get();
}

void ManagerBar::RegisterType()
{
    // The strings tie scene data to the members, so they have to stay the same when a member is
    // renamed.
    Engine::ComponentRegistry::RegisterComponent<ManagerBar>("ManagerBar")
        .Field("m_ManagerIcons", &ManagerBar::m_ManagerIcons)
        .Field("m_RarityLookup", &ManagerBar::m_RarityLookup)
        .Field("m_PowerLookup", &ManagerBar::m_PowerLookup)
        .Field("m_ManagerInfo", &ManagerBar::m_ManagerInfo)
        .Field("m_PortraitBacking", &ManagerBar::m_PortraitBacking)
        .Field("m_Portrait", &ManagerBar::m_Portrait)
        .Field("m_NameLabel", &ManagerBar::m_NameLabel)
        .Field("m_LevelLabel", &ManagerBar::m_LevelLabel)
        .Field("m_LevelTextID", &ManagerBar::m_LevelTextID)
        .Field("m_StationLabel", &ManagerBar::m_StationLabel)
        .Field("m_ManagerPreferences", &ManagerBar::m_ManagerPreferences)
        .Field("m_PowerIcon", &ManagerBar::m_PowerIcon)
        .Field("m_SelectButton", &ManagerBar::m_SelectButton)
        .Field("m_SelectFromButton", &ManagerBar::m_SelectFromButton)
        .Field("m_RestrictedButton", &ManagerBar::m_RestrictedButton)
        .Field("m_SelectFromLabel", &ManagerBar::m_SelectFromLabel)
        .Field("m_ManagerBoostButton", &ManagerBar::m_ManagerBoostButton)
        .Field("m_AutoAssignButton", &ManagerBar::m_AutoAssignButton)
        .Field("m_AutoAssignStationLabel", &ManagerBar::m_AutoAssignStationLabel)
        .Field("m_InfoButton", &ManagerBar::m_InfoButton)
        .Field("m_NewButton", &ManagerBar::m_NewButton);
    // The scene's buttons call these three methods by name, so the names are part of the scene's
    // data as well.
    Engine::UI::EventMethodRegistry::Register<ManagerBar>("OnSelect", &ManagerBar::OnSelect);
    Engine::UI::EventMethodRegistry::Register<ManagerBar>("OnInfoPressed", &ManagerBar::OnInfoPressed);
    Engine::UI::EventMethodRegistry::Register<ManagerBar>("OnAutoAssign", &ManagerBar::OnAutoAssign);
}
