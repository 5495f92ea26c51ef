/*
 * Shows the manager row of a station in one of two states, with a manager or without one.
 * Initialize stores its arguments, switches the two containers opposite ways and fills the side
 * that is shown. Boost changes come back from the boost button through OnBoostChange, which reads
 * the boost state again before it tells the owner of the row.
 */
#include "hud/StationManager.h"

#include "managers/ManagerBoostButton.h"
#include "managers/ManagerPreference.h"
#include "tuning/maps/Manager.h"
#include "tuning/maps/Map.h"
#include "ui/AnimatedButton.h"
#include "ui/LocalizationManager.h"
#include "world/SpriteLookup.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"

#include <algorithm>

void StationManager::Initialize(const MapsTuning::Station* station, MapsTuning::Manager* manager,
                                std::function<void()> onBoostChange, bool managersBoostUnlikedStations)
{
    // Station and manager are not owned here and must stay valid while the row uses them. A null
    // manager selects the empty state. A repeated call may change the state, since both branches
    // set both containers.
    m_Station = station;
    m_Manager = manager;
    m_OnBoostChange = std::move(onBoostChange);
    m_ManagersBoostUnlikedStations = managersBoostUnlikedStations;
    if (m_Manager != nullptr)
    {
        const MapsTuning::Manager::ManagerStats stats = m_Manager->GetManagerStats();
        if (Engine::GameObject* none = m_NoManager.Get())
            none->SetActive(false);
        if (Engine::GameObject* with = m_WithManager.Get())
            with->SetActive(true);
        if (Engine::UI::Image* portrait = m_Portrait.Get())
            if (SpriteLookup* icons = m_ManagerIcons.Get())
            {
                Engine::WeakRef<Engine::World::Sprite> found;
                // Without a match the portrait keeps its earlier sprite and the id is logged.
                if (icons->TryGetValue(m_Manager->PortraitID(), found))
                    portrait->SetSprite(found.Get());
                else
                    Engine::Debug::LogError("StationManager: no portrait for " + m_Manager->PortraitID());
            }
        if (ManagerPreference* preference = m_ManagerPreference.Get())
            preference->Initialize(m_Manager, m_Station, nullptr);
        ManagerBoostActive = stats.BoostActive();
        // The callback captures this, so the button must not call it once the row is destroyed.
        if (ManagerBoostButton* button = m_ManagerBoostButton.Get())
            button->Initialize(
                m_Manager, m_Station, [this] { OnBoostChange(); }, false, m_ManagersBoostUnlikedStations);
        return;
    }
    ManagerBoostActive = false;
    // The button may still hold timer callbacks from an earlier call that had a manager.
    if (ManagerBoostButton* button = m_ManagerBoostButton.Get())
        button->RemoveTimerCallbacks();
    if (Engine::GameObject* none = m_NoManager.Get())
        none->SetActive(true);
    if (Engine::GameObject* with = m_WithManager.Get())
        with->SetActive(false);
    const std::shared_ptr<MapsTuning::Map>& map = MapsTuning::CurrentMap();
    // One owned manager on the current map is enough for the assign text. An empty list or no map
    // gives the hire text.
    const bool ownsOne = map != nullptr && std::any_of(map->ManagerList().begin(), map->ManagerList().end(),
                                                       [](const MapsTuning::Manager* candidate) {
                                                           return candidate != nullptr && candidate->Owned();
                                                       });
    if (Engine::UI::Text* label = m_NoManagerButtonLabel.Get())
        label->SetText(LocalizationManager::Get(ownsOne ? m_AssignTextID : m_HireTextID));
}

void StationManager::OnBoostChange()
{
    // Updated before the callback, so that an owner reading the flag there sees the new state.
    ManagerBoostActive = m_Manager != nullptr && m_Manager->GetManagerStats().BoostActive();
    // Calling an empty std::function would throw, hence the test.
    if (m_OnBoostChange)
        m_OnBoostChange();
}

void StationManager::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<StationManager>("StationManager")
        .Field("m_ManagerIcons", &StationManager::m_ManagerIcons)
        .Field("m_NoManager", &StationManager::m_NoManager)
        .Field("m_NoManagerButtonLabel", &StationManager::m_NoManagerButtonLabel)
        .Field("m_HireTextID", &StationManager::m_HireTextID)
        .Field("m_AssignTextID", &StationManager::m_AssignTextID)
        .Field("m_WithManager", &StationManager::m_WithManager)
        .Field("m_Portrait", &StationManager::m_Portrait)
        .Field("m_ManagerBoostButton", &StationManager::m_ManagerBoostButton)
        .Field("m_ManagerPreference", &StationManager::m_ManagerPreference);
}
