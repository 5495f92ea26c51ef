/*
 * Puts a manager's figure into a station slot and turns a tap on it into an opened screen.
 * SetManager clears the slot, finds the slot's parts, instantiates the figure from tuning and
 * passes the manager on to the figure's state and the boost sign. CanSelect depends on the figure
 * alone, while OnWorldSelect ignores the stored ID and asks the current map's tuning who stands at
 * the station. The references are weak, so they are tested at each use.
 */
#include "managers/ManagerWorld.h"

#include "managers/ManagerBoostButtonWorld.h"
#include "managers/StationManager3D.h"

#include "audio/AudioManagerBehaviour.h"
#include "audio/UIAudioLookup.h"
#include "boot/GameManager.h"
#include "simulation/SimResources.h"
#include "stations/Station.h"
#include "tuning/maps/Manager.h"
#include "tuning/maps/Map.h"
#include "tuning/maps/Station.h"
#include "ui/ScreenIDObject.h"
#include "ui/ScreenManager.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/Transform.h"

const AnimationKey ManagerWorld::MANAGER{"Manager"};
const AnimationKey ManagerWorld::SELECT{"Select"};
// Must stay below MANAGER: statics of one source file are constructed in order of definition, and
// this vector copies that key while it is being built.
const std::vector<AnimationKey> ManagerWorld::ON_SELECT_AUDIO_EVENT_PATH{ManagerWorld::MANAGER};

Engine::GameObject* ManagerWorld::Figure() const
{
    return m_Manager.Get();
}

::Station* ManagerWorld::GetStation() const
{
    return m_Station.Get();
}

bool ManagerWorld::CanSelect() const
{
    // Tests the figure, not m_ManagerID: after a failed load the ID is still set, but there is
    // nothing to tap.
    return m_Manager.Get() != nullptr;
}

void ManagerWorld::Awake()
{
    FindParts();
}

// Fills only references that are still empty, so parts wired in the scene or prefab file win over
// the search. That also makes it cheap to call repeatedly.
void ManagerWorld::FindParts()
{
    if (m_BoostButton.Get() == nullptr)
        m_BoostButton = GetGameObject()->GetComponentInChildren<ManagerBoostButtonWorld>(true);
    if (m_Station.Get() == nullptr)
        m_Station = GetGameObject()->GetComponentInParent<::Station>(true);
}

void ManagerWorld::SetManager(const std::string& managerID)
{
    // Comes first because it also clears m_ManagerID, which is set again just below.
    RemoveManager();
    // Repeated here because SetManager may run before Awake, or after a part that was missing then
    // has appeared.
    FindParts();
    m_ManagerID = managerID;
    const QSDK::JSONNode managers = GameManager::GetTuning("managers");
    const QSDK::JSONNode prefab =
        managers != nullptr ? managers.Get({"Managers", managerID, "Prefab"}) : QSDK::JSONNode();
    const ::Station* station = m_Station.Get();
    // Three outcomes follow: no usable prefab name, a figure that loads, or one that does not. A
    // "Prefab" of "Abc" is loaded as "People/Abc". Both failures are only logged, and the sign is
    // still given the manager.
    if (prefab == nullptr || !prefab.IsString() || prefab.GetString().empty())
        Engine::Debug::LogError("ManagerWorld: manager " + managerID +
                                " has no \"Prefab\" in tuning \"managers\"; no figure is shown");
    else if (Engine::GameObject* figureTemplate = SimResources::Load(PEOPLE + prefab.GetString()))
    {
        Engine::GameObject* figure = Engine::Instantiate(figureTemplate, GetTransform());
        // Zero in local space places the figure at the slot's own origin, whatever position the
        // template was saved with.
        figure->GetTransform()->SetLocalPosition(Engine::Vector3::Zero());
        m_Manager = figure;
        if (StationManager3D* figureState = figure->GetComponentInChildren<StationManager3D>(true))
        {
            // Without a station above the slot the figure is still shown, but its state is not
            // bound to any station instance.
            if (station != nullptr)
                figureState->Init(station->StationID(), station->StationIndex(), managerID);
        }
        else
            Engine::Debug::LogWarning("ManagerWorld: the figure of " + managerID +
                                      " has no StationManager3D");
    }
    else
        Engine::Debug::LogError("ManagerWorld: the figure \"" + std::string(PEOPLE) + prefab.GetString() +
                                "\" of " + managerID + " does not load; no figure is shown");
    if (ManagerBoostButtonWorld* sign = m_BoostButton.Get())
        sign->SetManager(managerID);
}

void ManagerWorld::RemoveManager()
{
    if (Engine::GameObject* figure = m_Manager.Get())
    {
        // Deactivated before being destroyed, so the old figure is already inactive by the time
        // its replacement is created in SetManager.
        figure->SetActive(false);
        Engine::Destroy(figure);
    }
    m_Manager = nullptr;
    m_ManagerID.clear();
}

void ManagerWorld::OnWorldSelect()
{
    const ::Station* station = m_Station.Get();
    const std::shared_ptr<MapsTuning::Map>& map = MapsTuning::CurrentMap();
    // Each lookup runs only when the one before it succeeded, so a missing station, map, record or
    // manager all end in the same quiet return.
    const MapsTuning::Station* record =
        station != nullptr && map != nullptr ? map->GetStation(station->StationID()) : nullptr;
    const MapsTuning::Manager* manager =
        record != nullptr ? record->GetManager(station->StationIndex()) : nullptr;
    if (manager == nullptr)
        return;
    const QSDK::JSONNode game = GameManager::GetTuning(GAME);
    const QSDK::JSONNode screenName =
        game != nullptr ? game.Get(MANAGER_WORLD_SELECT_SCREEN) : QSDK::JSONNode();
    ScreenManager* screens = ScreenManager::Instance();
    ScreenIDObject* screen = nullptr;
    Engine::WeakRef<ScreenIDObject> found;
    // The name is read only once it is known to be a string, and TryGetValue fills the weak
    // reference only as the last test. A screen that is listed but no longer alive also ends as
    // null.
    if (screens != nullptr && screenName != nullptr && screenName.IsString() &&
        screens->ScreenLookup().TryGetValue(screenName.GetString(), found))
        screen = found.Get();
    if (screen == nullptr)
    {
        Engine::Debug::LogError(std::string("ManagerWorld: the screen of \"game\".\"") +
                                MANAGER_WORLD_SELECT_SCREEN +
                                "\" is not in the screen lookup; the tap opens nothing");
        return;
    }
    // The list alternates key and value. Explicit std::string and std::int32_t fix the type each
    // entry carries, since a receiving screen asks for its values by type.
    screen->Show({std::string("ManagerID"), manager->ManagerID(), std::string("StationID"),
                  station->StationID(), std::string("StationIndex"),
                  static_cast<std::int32_t>(station->StationIndex())});
    // Reached only after the screen was shown, so a tap that opens nothing is also silent.
    if (UIAudioLookup* sounds = AudioManagerBehaviour::GetUIAudioLookup())
        sounds->PlayEvent(SELECT, ON_SELECT_AUDIO_EVENT_PATH);
}

void ManagerWorld::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<ManagerWorld>("ManagerWorld")
        .Field("m_Station", &ManagerWorld::m_Station)
        .Field("m_BoostButton", &ManagerWorld::m_BoostButton);
}
