/*
 * Fills the two tabs of a manager list and handles filtering, boosting and hiring from them.
 * Initialize stores the station, its spot and the host's callback, and has to run before
 * PopulateManagers, which hands them to the rows. A fill walks the map's managers, asks
 * ShowManager about the filter and puts each shown one in one of the two lists; boost-all later
 * works from the assigned rows. A hire comes back through OnManagerHired, waits for the box if
 * there is a screen for it, and ends in AutoAssign, which hands a manager to the host or refills
 * the tabs.
 */
#include "managers/ManagerWidget.h"

#include "managers/HireManager.h"

#include "core/GameEvents/CollectibleEvents.h"
#include "core/GameEvents/UIEvents.h"
#include "hud/HudTuning.h"
#include "managers/HireManager.h"
#include "managers/ManagerBarInitializer.h"
#include "managers/ManagerBoostHandler.h"
#include "managers/ManagerBoostHandlerReference.h"
#include "managers/ManagerFilter.h"
#include "qsdk/JSONNode.h"
#include "qsdk/Param.h"
#include "qsdk/Plugin.h"
#include "tuning/maps/Manager.h"
#include "tuning/maps/ManagerPower.h"
#include "tuning/maps/ManagerRarity.h"
#include "tuning/maps/Map.h"
#include "tuning/maps/Station.h"
#include "ui/AnimatedButton.h"
#include "ui/IScreenPushBackInitializer.h"
#include "ui/ManagerBarPooledList.h"
#include "ui/ScreenBase.h"
#include "ui/ScreenIDObject.h"
#include "ui/ScreenManager.h"
#include "ui/Tabs.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/ScrollRect.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIEvent.h"

#include <algorithm>
#include <cctype>

namespace
{
// An empty text counts as blank, because all_of holds for an empty range. The lambda takes an
// unsigned char since isspace is undefined for negative values, which a plain char above 127 can
// give.
bool IsBlank(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

void SetShown(Engine::Component* component, bool shown)
{
    if (component != nullptr)
        component->GetGameObject()->SetActive(shown);
}

void ResetScroll(Engine::UI::ScrollRect* scroll, bool enabled)
{
    if (scroll == nullptr)
        return;
    if (Engine::UI::RectTransform* content = scroll->GetContent())
        content->SetAnchoredPosition({0.0f, 0.0f});
    scroll->SetEnabled(enabled);
}
} // namespace

void ManagerWidget::Initialize(const MapsTuning::Station* stationContex, std::int32_t stationIndex,
                               SelectCallback onManagerSelect, bool showAssigned)
{
    // The station is kept as an id, which PopulateManagers and AutoAssign look up in the current
    // map, so no pointer to it is held between calls.
    m_StationContexID = stationContex != nullptr ? stationContex->StationID() : std::string();
    m_StationIndex = stationIndex;
    m_OnManagerSelect = std::move(onManagerSelect);
    // Both views stay locked until EnableScroll is called.
    ResetScroll(m_UnassignedScroll.Get(), false);
    ResetScroll(m_AssignedScroll.Get(), false);
    // The hire panel may call back after this widget is gone, so the callback holds a weak
    // reference and does nothing once it is empty.
    if (HireManager* hire = m_HireManagers.Get())
        hire->Initialize([weak = Engine::WeakRef<ManagerWidget>(this)]
                         {
                             if (ManagerWidget* widget = weak.Get())
                                 widget->OnManagerHired();
                         });
    if (Tabs* tabs = m_Tabs.Get())
        tabs->Initialize(tabs->At(showAssigned ? 1 : 0));
    EventManager::Raise(
        GameEvents::UIInteractionEvent(showAssigned ? "view-managers-assigned" : "view-managers-unassigned"));
    SetShown(m_FilterButton.Get(), HudTuning::GetBool(GAME, FILTERS_ACTIVE));
    if (Engine::GameObject* boostAll = m_BoostAllButton.Get())
        boostAll->SetActive(HudTuning::GetBool(GAME, BOOST_ALL_ACTIVE));
}

Tabs* ManagerWidget::GetTabs() const
{
    return m_Tabs.Get();
}

ManagerFilter* ManagerWidget::Filter() const
{
    ScreenIDObject* id = m_ManagerFilter.Get();
    return id != nullptr ? dynamic_cast<ManagerFilter*>(id->Reference()) : nullptr;
}

// Checks each hidden rarity against the map's own and keeps the filter's order. With no map loaded
// none can be confirmed, so all are logged and the result is empty.
std::vector<std::string> ManagerWidget::KnownRarities(const ManagerFilter& filter) const
{
    std::vector<std::string> known;
    const std::shared_ptr<MapsTuning::Map>& map = MapsTuning::CurrentMap();
    for (const std::string& rarity : filter.Rarities())
    {
        if (map != nullptr && map->ManagerRarities().ContainsKey(rarity))
            known.push_back(rarity);
        else
            Engine::Debug::LogError("ManagerWidget: the filter hides the rarity \"" + rarity +
                                    "\", which the map does not have; left out");
    }
    return known;
}

// Every filter list names what to hide, so one match in any of them rejects the manager, and empty
// lists let it through. Ownership comes first and is required even when there is no filter.
bool ManagerWidget::ShowManager(const MapsTuning::Manager& manager) const
{
    if (!manager.Owned())
        return false;
    const ManagerFilter* filter = Filter();
    if (filter == nullptr)
        return true;
    const std::vector<std::string>& rarities = filter->Rarities();
    if (manager.Rarity() != nullptr &&
        std::find(rarities.begin(), rarities.end(), manager.Rarity()->RarityID()) != rarities.end())
        return false;
    if (const MapsTuning::ManagerPower* power = manager.Power())
        for (const ManagerFilter::ManagerPowersGroup& group : filter->Powers())
            if (group.Holds(power->TargetType(), power->Stat()))
                return false;
    const std::vector<std::int32_t>& levels = filter->Levels();
    if (!levels.empty() &&
        std::find(levels.begin(), levels.end(), manager.GetManagerStats().Level) != levels.end())
        return false;
    const std::vector<std::string>& hidden = filter->Preferences();
    // One hidden preference is enough to hide the manager, whatever its others are. With no
    // preferences none_of is true and the manager shows.
    return std::none_of(manager.Prefs().begin(), manager.Prefs().end(), [&](const std::string& preference)
                        { return std::find(hidden.begin(), hidden.end(), preference) != hidden.end(); });
}

// Keeps the exclusion as an id, so the refills that AutoAssign starts later leave out the same
// manager. A null argument ends the exclusion.
void ManagerWidget::PopulateManagers(const MapsTuning::Manager* excludeManager)
{
    if (excludeManager != nullptr)
        m_ExcludeManager = excludeManager->ManagerID();
    else
        m_ExcludeManager.reset();
    PopulateManagers();
}

void ManagerWidget::PopulateManagers()
{
    ManagerBarPooledList* unassigned = m_UnassignedManagers.Get();
    ManagerBarPooledList* assigned = m_AssignedManagers.Get();
    if (unassigned != nullptr)
        unassigned->Clear();
    if (assigned != nullptr)
        assigned->Clear();
    // The stored likes mirror the top rows of the unassigned list, so they are cleared with it;
    // leftovers would push insert positions past the rows that exist.
    m_InitializersToLikesDict.clear();
    int unassignedTotal = 0;
    int unassignedFiltered = 0;
    int assignedTotal = 0;
    int assignedFiltered = 0;

    const std::shared_ptr<MapsTuning::Map>& map = MapsTuning::CurrentMap();
    const MapsTuning::Station* context = map != nullptr ? map->GetStation(m_StationContexID) : nullptr;
    auto onBoostChange = [] {};
    if (map != nullptr)
    {
        for (MapsTuning::Manager* manager : map->ManagerList())
        {
            if (manager == nullptr)
                continue;
            // The walk stops at the first manager not owned, so it relies on ManagerList putting
            // the owned ones first; an owned manager behind that point would get no row and no
            // count.
            if (!manager->Owned())
                break;
            // The excluded manager is skipped before the counting. If it is the sole unassigned
            // one, the total stays 0 and the none-available notice shows, not the filtered-away
            // one.
            if (m_ExcludeManager && manager->ManagerID() == *m_ExcludeManager)
                continue;
            int standIndex = -1;
            const bool isAssigned = !IsBlank(manager->GetStation(standIndex));
            (isAssigned ? assignedTotal : unassignedTotal) += 1;
            if (!ShowManager(*manager))
            {
                (isAssigned ? assignedFiltered : unassignedFiltered) += 1;
                continue;
            }
            if (isAssigned)
            {
                if (assigned != nullptr)
                    assigned->Add(manager, context, m_OnManagerSelect, onBoostChange);
                continue;
            }
            if (unassigned == nullptr)
                continue;
            const int likes = context != nullptr ? manager->LikesStation(*context) : 0;
            // Rows without likes are appended, so they stay behind the liked block, and a position
            // counted in the likes list is also a row position.
            if (likes <= 0)
            {
                unassigned->Add(manager, context, m_OnManagerSelect, onBoostChange);
                continue;
            }
            // The liked rows stay on top in descending likes; a newcomer goes before equal ones.
            std::size_t position = 0;
            // With likes 2, 5 and 2 arriving in turn, the list goes from [2] to [5, 2]; the third
            // passes the 5, stops at the equal 2 and is inserted at position 1.
            while (position < m_InitializersToLikesDict.size() && m_InitializersToLikesDict[position] > likes)
                ++position;
            unassigned->Insert(static_cast<int>(position), manager, context, m_OnManagerSelect, onBoostChange);
            m_InitializersToLikesDict.insert(m_InitializersToLikesDict.begin() + static_cast<std::ptrdiff_t>(position),
                                             likes);
        }
    }
    if (unassigned != nullptr)
        unassigned->ResetList();
    if (assigned != nullptr)
        assigned->ResetList();
    // The two notices of a tab exclude each other. With 3 managers and 3 filtered the
    // filtered-away text shows; with 3 and 2 neither does, as one row is left; with 0 the
    // none-available text does.
    SetShown(m_UnassignedManagersFilteredAway.Get(), unassignedTotal > 0 && unassignedTotal == unassignedFiltered);
    SetShown(m_UnassignedManagersNoneAvailable.Get(), unassignedTotal == 0);
    SetShown(m_AssignedManagersFilteredAway.Get(), assignedTotal > 0 && assignedTotal == assignedFiltered);
    SetShown(m_AssignedManagersNoneAvailable.Get(), assignedTotal == 0);

    std::size_t hidden = 0;
    // Two known rarities, one power group and three preferences make 6. Hidden levels also hide
    // managers in ShowManager but are not part of this number.
    if (const ManagerFilter* filter = Filter())
        hidden = KnownRarities(*filter).size() + filter->Powers().size() + filter->Preferences().size();
    if (Engine::GameObject* pip = m_FilterPip.Get())
        pip->SetActive(hidden > 0);
    if (Engine::UI::Text* label = m_PipLabel.Get())
        label->SetText(std::to_string(hidden));
}

void ManagerWidget::EnableScroll()
{
    if (Engine::UI::ScrollRect* scroll = m_UnassignedScroll.Get())
        scroll->SetEnabled(true);
    if (Engine::UI::ScrollRect* scroll = m_AssignedScroll.Get())
        scroll->SetEnabled(true);
}

void ManagerWidget::FilterPressed()
{
    ScreenIDObject* filter = m_ManagerFilter.Get();
    if (filter == nullptr)
        return;
    filter->PushOver(dynamic_cast<IScreenPushBackInitializer*>(m_PushBackInitializer.Get()), {});
}

// Gathers the handlers first and starts them in one call. It reads the assigned list as last
// filled, so managers that the filter or the exclusion kept out are not boosted.
void ManagerWidget::UI_BoostAllPressed()
{
    ManagerBoostHandlerReference* reference = m_ManagerBoostHandler.Get();
    ManagerBoostHandler* service = reference != nullptr ? reference->Reference() : nullptr;
    ManagerBarPooledList* assigned = m_AssignedManagers.Get();
    const std::shared_ptr<MapsTuning::Map>& map = MapsTuning::CurrentMap();
    if (service == nullptr || assigned == nullptr || map == nullptr)
        return;
    std::vector<ManagerBoostHandler::BoostHandler*> handlers;
    for (int i = 0; i < assigned->InitializerCount(); ++i)
    {
        const ManagerBarInitializer* row = assigned->BarInitializer(i);
        MapsTuning::Manager* manager = row != nullptr ? row->Manager() : nullptr;
        ManagerBoostHandler::BoostHandler* handler = manager != nullptr ? service->GetBoostHandler(manager) : nullptr;
        if (handler == nullptr || !handler->BoostAvailable())
            continue;
        int standIndex = -1;
        // The liking is checked against the station the manager stands at, not the widget's
        // context station, since the assigned tab lists managers from the whole map.
        const MapsTuning::Station* stand = map->GetStation(manager->GetStation(standIndex));
        if (stand != nullptr && manager->LikesStation(*stand) > 0)
            handlers.push_back(handler);
    }
    if (handlers.empty())
        return;
    service->BoostAllManagers(handlers, ScreenManager::TopScreenName());
}

void ManagerWidget::OnUnassignedTabClick()
{
    EventManager::Raise(GameEvents::UIInteractionEvent("view-managers-unassigned"));
}

void ManagerWidget::OnAssignedTabClick()
{
    EventManager::Raise(GameEvents::UIInteractionEvent("view-managers-assigned"));
}

void ManagerWidget::OnInfoClick()
{
    EventManager::Raise(GameEvents::UIInteractionEvent("click-info"));
}

void ManagerWidget::OnManagerHired()
{
    ScreenIDObject* gacha = m_GachaScreen.Get();
    if (gacha == nullptr || gacha->ScreenReference() == nullptr)
    {
        AutoAssign();
        return;
    }
    // One subscription at a time: a second hire before the box opens waits for the same opening.
    if (!m_BoxOpenedListener)
        m_BoxOpenedListener = EventManager::AddListener(this, &ManagerWidget::OnGachaBoxOpened);
}

void ManagerWidget::OnGachaBoxOpened(const GameEvents::GachaBoxOpenedEvent&)
{
    // The listener goes first, so one opening leads to one assignment and the next hire can
    // subscribe again.
    Unsubscribe();
    AutoAssign();
}

void ManagerWidget::OnBoxOpened(Engine::Object*)
{
    AutoAssign();
}

// Hands the first manager among the rewards to the host if the spot is free and the manager
// unassigned; otherwise it just refills the tabs.
void ManagerWidget::AutoAssign()
{
    const std::shared_ptr<MapsTuning::Map>& map = MapsTuning::CurrentMap();
    const MapsTuning::Station* context = map != nullptr ? map->GetStation(m_StationContexID) : nullptr;
    if (context == nullptr || context->GetManager(m_StationIndex) != nullptr)
    {
        PopulateManagers();
        return;
    }
    const QSDK::JSONNode rewards = QSDK::Plugin::CallQSDKFunction(QSDK::Param(GET_GACHA_REWARDS)).GetJSONNode();
    const std::int64_t count = rewards.IsValid() && rewards.IsArray() ? rewards.GetChildCount() : 0;
    if (!rewards.IsValid() || !rewards.IsArray())
        Engine::Debug::LogError("ManagerWidget: \"GetGachaRewards\" answered no list");
    const std::string prefix = MANAGER_PREFIX;
    for (std::int64_t i = 0; i < count; ++i)
    {
        const QSDK::JSONNode entry = rewards.Get(i);
        if (!entry.IsString())
            continue;
        const std::string reward = entry.GetString();
        // Searching with start 0 tests the beginning alone. The prefix has 8 characters, so
        // "Manager_A1" gives the id "A1", while other rewards are skipped.
        if (reward.rfind(prefix, 0) != 0)
            continue;
        MapsTuning::Manager* manager = map->GetManager(reward.substr(prefix.size()));
        if (manager == nullptr)
        {
            Engine::Debug::LogError("ManagerWidget: the reward \"" + reward + "\" names no manager of the map");
            break;
        }
        // Handing over ends the method without a refill, since the host does the assigning. If the
        // manager already has a place or no callback is set, the search ends here and later
        // rewards are not looked at.
        if (!manager->GetManagerStats().Assigned && m_OnManagerSelect)
        {
            m_OnManagerSelect(manager);
            return;
        }
        break;
    }
    PopulateManagers();
}

void ManagerWidget::Unsubscribe()
{
    // Resetting the optional lets OnManagerHired subscribe again and makes a second call do
    // nothing.
    if (m_BoxOpenedListener)
        EventManager::RemoveListener(*m_BoxOpenedListener);
    m_BoxOpenedListener.reset();
}

void ManagerWidget::OnDestroy()
{
    // The listener is bound to this object, so it has to be gone before the object is.
    Unsubscribe();
}

void ManagerWidget::RegisterType()
{
    // Scene files find fields and button methods by these strings, so renaming a member must leave
    // its string as it is.
    Engine::ComponentRegistry::RegisterComponent<ManagerWidget>("ManagerWidget")
        .Field("m_ManagerBoostHandler", &ManagerWidget::m_ManagerBoostHandler)
        .Field("m_HireManagers", &ManagerWidget::m_HireManagers)
        .Field("m_UnassignedScroll", &ManagerWidget::m_UnassignedScroll)
        .Field("m_AssignedScroll", &ManagerWidget::m_AssignedScroll)
        .Field("m_UnassignedManagers", &ManagerWidget::m_UnassignedManagers)
        .Field("m_AssignedManagers", &ManagerWidget::m_AssignedManagers)
        .Field("m_UnassignedManagersNoneAvailable", &ManagerWidget::m_UnassignedManagersNoneAvailable)
        .Field("m_AssignedManagersNoneAvailable", &ManagerWidget::m_AssignedManagersNoneAvailable)
        .Field("m_UnassignedManagersFilteredAway", &ManagerWidget::m_UnassignedManagersFilteredAway)
        .Field("m_AssignedManagersFilteredAway", &ManagerWidget::m_AssignedManagersFilteredAway)
        .Field("m_GachaScreen", &ManagerWidget::m_GachaScreen)
        .Field("m_ManagerFilter", &ManagerWidget::m_ManagerFilter)
        .Field("m_FilterButton", &ManagerWidget::m_FilterButton)
        .Field("m_FilterPip", &ManagerWidget::m_FilterPip)
        .Field("m_PipLabel", &ManagerWidget::m_PipLabel)
        .Field("m_BoostAllButton", &ManagerWidget::m_BoostAllButton)
        .Field("m_Tabs", &ManagerWidget::m_Tabs)
        .Field("m_PushBackInitializer", &ManagerWidget::m_PushBackInitializer);
    Engine::UI::EventMethodRegistry::Register<ManagerWidget>("FilterPressed", &ManagerWidget::FilterPressed);
    Engine::UI::EventMethodRegistry::Register<ManagerWidget>("UI_BoostAllPressed",
                                                             &ManagerWidget::UI_BoostAllPressed);
    Engine::UI::EventMethodRegistry::Register<ManagerWidget>("OnUnassignedTabClick",
                                                             &ManagerWidget::OnUnassignedTabClick);
    Engine::UI::EventMethodRegistry::Register<ManagerWidget>("OnAssignedTabClick",
                                                             &ManagerWidget::OnAssignedTabClick);
    Engine::UI::EventMethodRegistry::Register<ManagerWidget>("OnInfoClick", &ManagerWidget::OnInfoClick);
    // Bindings carry no object argument in our scene files.
    Engine::UI::EventMethodRegistry::RegisterCall<ManagerWidget>(
        "OnBoxOpened", Engine::UI::PersistentArgument::Kind::None,
        [](ManagerWidget& widget, const Engine::UI::PersistentArgument&) { widget.OnBoxOpened(nullptr); });
}
