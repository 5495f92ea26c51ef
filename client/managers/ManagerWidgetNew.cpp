/*
 * Fills one sortable grid with cards of the owned managers and runs boosting and hiring from it.
 * Initialize stores the station, spot and callback, wires the end card and starts listening for
 * promotions, so it goes before PopulateManagers. A press on sort, a promotion and the end of a
 * hire step each set off a refill, which applies the stored sort direction. PurchasePressed passes
 * the hire screen a callback that leads to HireStep, then to a wait for the opened box and to
 * AutoAssign, which does the assignment itself before telling the host.
 */
#include "managers/ManagerWidgetNew.h"

#include "core/GameDebug.h"
#include "core/GameDocuments.h"
#include "core/GameEvents/CollectibleEvents.h"
#include "core/GameEvents/ManagerEvents.h"
#include "core/GameEvents/UIEvents.h"
#include "events/EventsManager.h"
#include "managers/HireManager.h"
#include "managers/ManagerBoostHandlerReference.h"
#include "managers/ManagerCell.h"
#include "managers/ManagerCellInitializer.h"
#include "managers/ManagerCellPooledGrid.h"
#include "managers/ManagerLookups.h"
#include "managers/ManagerPurchase.h"
#include "qsdk/JSONNode.h"
#include "qsdk/Plugin.h"
#include "tuning/maps/Manager.h"
#include "tuning/maps/ManagerStatsScope.h"
#include "tuning/maps/ManagerRarity.h"
#include "tuning/maps/Map.h"
#include "tuning/maps/Station.h"
#include "ui/ScreenBase.h"
#include "ui/ScreenIDObject.h"
#include "ui/ScreenManager.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/Quaternion.h"
#include "Engine/Transform.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/ScrollRect.h"
#include "Engine/UI/UIEvent.h"

#include <string>
#include <unordered_set>

void ManagerWidgetNew::Initialize(const MapsTuning::Station* stationContext, std::int32_t stationIndex,
                                  SelectCallback onSelect, bool /*showAssigned*/)
{
    // The station is held by pointer from here on; fills, cards and the hire step read it later,
    // so it has to outlive them.
    m_Station = stationContext;
    m_StationIndex = stationIndex;
    m_OnSelect = std::move(onSelect);
    if (Engine::UI::RectTransform* content = m_ScrollContent.Get())
        content->SetAnchoredPosition({0.0f, 0.0f});
    if (Engine::UI::ScrollRect* scroll = m_Scroll.Get())
        scroll->SetEnabled(false);
    EventManager::Raise(GameEvents::UIInteractionEvent("view-managers-assigned"));
    const QSDK::JSONNode game = GameDocuments::GetTuning(GAME);
    // With the key missing the flag is false, and boost-all then takes only managers who like
    // their station.
    m_ManagersBoostUnlikedStations = game.HasKey(BOOST_UNLIKED) && game.Get(BOOST_UNLIKED).GetBool();
    if (Engine::GameObject* boostAll = m_BoostAllButton.Get())
        boostAll->SetActive(game.Get(BOOST_ALL_ACTIVE).GetBool());
    if (ManagerCellPooledGrid* grid = m_Managers.Get())
        if (ManagerCell* end = grid->EndCard())
        {
            // The end card's callback holds the widget weakly, so a press after the widget is gone
            // does nothing.
            const Engine::WeakRef<ManagerWidgetNew> self(this);
            end->OnPurchase = [self]
            {
                if (ManagerWidgetNew* widget = self.Get())
                    widget->PurchasePressed();
            };
        }
    // Initialize can run again for another station; the check keeps a single subscription, without
    // which one promotion would refill the grid several times.
    if (!m_PromotedHandle.IsSubscribed())
        m_PromotedHandle = EventManager::AddListener<GameEvents::ManagerPromoted>(
            EventManager::EventDelegate<GameEvents::ManagerPromoted>(
                [this](const GameEvents::ManagerPromoted&) { PopulateManagers(); }));
}

// Rebuilds the cards and m_ManagerList together: begin the refill, add the cards, sort, lay out,
// end the refill. Nothing returns early between BeginRefill and EndRefill, and a new exit added
// there would have to keep the pair.
void ManagerWidgetNew::PopulateManagers()
{
    ManagerCellPooledGrid* grid = m_Managers.Get();
    if (grid == nullptr)
        return;
    // The cards' widgets read their manager's state several times each; the fill sends no command, so
    // each manager's state is asked of the script once.
    const MapsTuning::ManagerStatsScope stats;
    // The cards in view stay shown while they are written again.
    grid->BeginRefill();
    m_ManagerList.clear();
    if (m_Station != nullptr)
        if (MapsTuning::Manager* standing = m_Station->GetManager(m_StationIndex))
            m_ManagerList.push_back(standing);
    const std::shared_ptr<MapsTuning::Map>& map = MapsTuning::CurrentMap();
    if (map != nullptr)
    {
        const bool eventMap = EventsManager::IsInEvents();
        const Engine::WeakRef<ManagerWidgetNew> self(this);
        // The cards get a function, not a copy of the list, because the list is still growing
        // while they are added. Called after the fill it gives the whole list, and an empty one
        // once the widget is gone.
        auto managerList = [self]
        {
            const ManagerWidgetNew* widget = self.Get();
            return widget != nullptr ? widget->GetManagerList() : std::vector<MapsTuning::Manager*>{};
        };
        // Ownership is read from the team document once (the map's records and those held across maps),
        // so a manager granted since the map was read counts.
        std::unordered_set<std::string> owned;
        for (std::string& id : map->GetAllOwnedManagerIDs())
            owned.insert(std::move(id));
        for (std::string& id : GameDocuments::GetTeamDoc().Get(MapsTuning::GLOBAL_MANAGER).GetKeys())
            owned.insert(std::move(id));
        for (const auto& entry : map->Managers())
        {
            MapsTuning::Manager* manager = entry.second.get();
            if (manager == nullptr || manager == m_ExcludeManager || !owned.contains(manager->ManagerID()))
                continue;
            // On event maps managers of the rarity "Mythic" get no card; one without a rarity
            // passes.
            if (eventMap && manager->Rarity() != nullptr && manager->Rarity()->RarityID() == "Mythic")
                continue;
            grid->Add(manager, m_Station, m_StationIndex, m_OnSelect, nullptr, m_BoostActive, managerList);
            m_ManagerList.push_back(manager);
        }
    }
    // Sorting comes before the reset, because the reset writes the cells in view and would
    // otherwise show the order of adding.
    grid->Sort(m_SortForward, m_Station);
    // The reset lays the cells in view out and writes them (a second refreshing layout would write
    // them all again).
    grid->ResetList();
    grid->EndRefill();
    // A content that holds more than the grid takes the height of all it holds.
    Engine::UI::RectTransform* content = m_ScrollContent.Get();
    if (content != nullptr && content->GetGameObject() != grid->GetGameObject())
    {
        // Adds up the heights of the direct children and keeps the width: a header 120 high above
        // a grid 900 high gives 1020. A child without a RectTransform adds nothing. It runs after
        // ResetList so that the grid's height belongs to the new fill.
        float height = 0.0f;
        Engine::Transform* transform = content->GetGameObject()->GetTransform();
        for (int i = 0; i < transform->GetChildCount(); ++i)
            if (Engine::UI::RectTransform* child = Engine::UI::RectTransform::Of(transform->GetChild(i)->GetGameObject()))
                height += child->GetRect().height;
        content->SetSizeDelta({content->GetSizeDelta().x, height});
    }
}

void ManagerWidgetNew::SortPressed()
{
    // The refill reads this flag in its Sort call, so it has to change first.
    m_SortForward = !m_SortForward;
    PopulateManagers();
    if (Engine::GameObject* arrow = m_SortIcon.Get())
    {
        Engine::Transform* transform = arrow->GetTransform();
        // The half turn is added to the current rotation, so a second press makes 360 degrees and
        // brings the arrow back.
        transform->SetLocalRotation(transform->GetLocalRotation() *
                                    Engine::Quaternion::Euler({0.0f, 0.0f, 180.0f}));
    }
}

std::vector<ManagerCellInitializer*> ManagerWidgetNew::Initializers() const
{
    std::vector<ManagerCellInitializer*> cards;
    if (ManagerCellPooledGrid* grid = m_Managers.Get())
        for (int i = 0; i < grid->InitializerCount(); ++i)
            if (ManagerCellInitializer* card = grid->CardAt(i))
                cards.push_back(card);
    return cards;
}

void ManagerWidgetNew::UI_BoostAllPressed()
{
    ManagerBoostHandlerReference* reference = m_ManagerBoostHandler.Get();
    ManagerBoostHandler* powers = reference != nullptr ? reference->Reference() : nullptr;
    const std::shared_ptr<MapsTuning::Map>& map = MapsTuning::CurrentMap();
    if (powers == nullptr || map == nullptr)
        return;
    std::vector<ManagerBoostHandler::BoostHandler*> handlers;
    for (ManagerCellInitializer* card : Initializers())
    {
        MapsTuning::Manager* manager = card->Manager();
        ManagerBoostHandler::BoostHandler* handler = manager != nullptr ? powers->GetBoostHandler(manager) : nullptr;
        int index = -1;
        const std::string stationID = manager != nullptr ? manager->GetStation(index) : std::string();
        // A missing manager leaves the handler null, so past this line both are set. The blank
        // check keeps unassigned managers out of the error below.
        if (handler == nullptr || ManagerLookups::IsBlank(stationID) || !handler->BoostAvailable())
            continue;
        const MapsTuning::Station* station = map->GetStation(stationID);
        if (station == nullptr)
        {
            GameDebug::LogError("Somehow a manager is assigned to a station that doesnt exist in the map");
            continue;
        }
        // With the tuning flag set liking no longer matters, and a manager with 0 likes is boosted
        // too; without it at least 1 is needed.
        if (m_ManagersBoostUnlikedStations || manager->LikesStation(*station) > 0)
            handlers.push_back(handler);
    }
    if (handlers.empty())
        return;
    powers->BoostAllManagers(handlers, ScreenManager::TopScreenName());
}

void ManagerWidgetNew::PurchasePressed()
{
    ScreenIDObject* hire = m_ManagerPurchased.Get();
    if (hire == nullptr)
    {
        GameDebug::LogWarning("ManagerWidgetNew: no hire screen is set; the end card opens nothing");
        return;
    }
    const Engine::WeakRef<ManagerWidgetNew> self(this);
    // The arguments go as a pair, the key first and the callback after it. The hire screen can
    // call it at a later time, hence the weak reference.
    hire->Show({std::string(ManagerPurchase::ON_HIRE), HireManager::HireCallback(
                                                            [self]
                                                            {
                                                                if (ManagerWidgetNew* widget = self.Get())
                                                                    widget->HireStep();
                                                            })});
}

void ManagerWidgetNew::HireStep()
{
    // One wait however many hires come before the box opens.
    if (m_BoxOpenedHandle.IsSubscribed())
        return;
    const Engine::WeakRef<ManagerWidgetNew> self(this);
    m_BoxOpenedHandle = EventManager::AddListener<GameEvents::GachaBoxOpenedEvent>(
        EventManager::EventDelegate<GameEvents::GachaBoxOpenedEvent>(
            [self](const GameEvents::GachaBoxOpenedEvent&)
            {
                if (ManagerWidgetNew* widget = self.Get())
                {
                    // The handle is released before the assignment, so HireStep can wait again for
                    // the next hire.
                    widget->m_BoxOpenedHandle.Remove();
                    widget->AutoAssign();
                }
            }));
}

// Puts the first manager among the rewards on the spot if the spot is free and the manager has no
// station. Every way through ends in a refill, so the grid is also rebuilt after a hire that
// assigned nobody.
void ManagerWidgetNew::AutoAssign()
{
    const std::shared_ptr<MapsTuning::Map>& map = MapsTuning::CurrentMap();
    if (m_Station != nullptr && map != nullptr && m_Station->GetManager(m_StationIndex) == nullptr)
    {
        const QSDK::JSONNode rewards =
            QSDK::Plugin::CallQSDKFunction(QSDK::Param(GET_GACHA_REWARDS)).GetJSONNode();
        const std::int64_t count = rewards != nullptr && rewards.IsArray() ? rewards.GetChildCount() : 0;
        for (std::int64_t i = 0; i < count; ++i)
        {
            const QSDK::JSONNode reward = rewards.Get(i);
            const std::string id = reward.IsString() ? reward.GetString() : std::string();
            // The prefix must stand at the very start, as a search from position 0 looks nowhere
            // else. Other rewards are skipped and the search goes on.
            if (id.rfind(MANAGER_PREFIX, 0) != 0)
                continue;
            // Only the first manager reward is looked at.
            const std::string managerID = id.substr(std::char_traits<char>::length(MANAGER_PREFIX));
            MapsTuning::Manager* manager = map->GetManager(managerID);
            if (manager == nullptr)
            {
                GameDebug::LogWarning("ManagerWidgetNew: the reward \"" + id + "\" names no manager of the map");
                break;
            }
            // A manager who already has a station is not moved.
            if (ManagerLookups::IsBlank(manager->GetManagerStats().StationID))
            {
                // The assignment is made here, and the host's callback serves as notice of it.
                manager->AssignManager(m_Station->StationID(), m_StationIndex, false);
                // Only an assignment the SDK holds is told to the host.
                if (m_Station->GetManager(m_StationIndex) == manager)
                {
                    if (m_OnSelect)
                        m_OnSelect(manager);
                }
                else
                {
                    GameDebug::LogWarning("ManagerWidgetNew: the SDK did not put " + managerID + " on " +
                                          m_Station->StationID());
                }
            }
            break;
        }
    }
    PopulateManagers();
}

void ManagerWidgetNew::EnableScroll()
{
    if (Engine::UI::ScrollRect* scroll = m_Scroll.Get())
        scroll->SetEnabled(true);
}

void ManagerWidgetNew::OnDestroy()
{
    // The promotion listener captures the bare this pointer, so it has to be removed before the
    // object goes.
    m_PromotedHandle.Remove();
    m_BoxOpenedHandle.Remove();
    Engine::Behaviour::OnDestroy();
}

void ManagerWidgetNew::RegisterType()
{
    // The station, spot, callback and manager list are not registered, so they do not come from a
    // scene; Initialize and the fill set them.
    Engine::ComponentRegistry::RegisterComponent<ManagerWidgetNew>("ManagerWidgetNew")
        .Field("m_BoostActive", &ManagerWidgetNew::m_BoostActive)
        .Field("m_ManagerBoostHandler", &ManagerWidgetNew::m_ManagerBoostHandler)
        .Field("m_Scroll", &ManagerWidgetNew::m_Scroll)
        .Field("m_Managers", &ManagerWidgetNew::m_Managers)
        .Field("m_SortIcon", &ManagerWidgetNew::m_SortIcon)
        .Field("m_ManagerPurchased", &ManagerWidgetNew::m_ManagerPurchased)
        .Field("m_BoostAllButton", &ManagerWidgetNew::m_BoostAllButton)
        .Field("m_ScrollContent", &ManagerWidgetNew::m_ScrollContent);
    Engine::UI::EventMethodRegistry::Register<ManagerWidgetNew>("SortPressed", &ManagerWidgetNew::SortPressed);
    Engine::UI::EventMethodRegistry::Register<ManagerWidgetNew>("UI_BoostAllPressed",
                                                                &ManagerWidgetNew::UI_BoostAllPressed);
    Engine::UI::EventMethodRegistry::Register<ManagerWidgetNew>("PurchasePressed",
                                                                &ManagerWidgetNew::PurchasePressed);
}
