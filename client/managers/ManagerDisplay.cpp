#include "managers/ManagerDisplay.h"

#include "managers/ManagerCellPooledGrid.h"

#include "tuning/maps/Manager.h"
#include "tuning/maps/Map.h"
#include "tuning/maps/Station.h"
#include "ui/ScreenIDObject.h"
#include "ui/ScreenInitInfo.h"
#include "ui/UIAnimator.h"
#include "ui/UIRegister.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIEvent.h"

void ManagerDisplay::OnPush(const ScreenInitInfo& screenInitInfo)
{
    m_StationID.clear();
    m_StationIndex = StationDisplay::INVALID;
    m_ManagerID.clear();
    m_ManagerChange = {};
    m_BoostChange = {};
    ScreenInitInfoReader::Walk(
        screenInitInfo,
        {MANAGER_ID_KEY, StationDisplay::STATION_ID_KEY, StationDisplay::STATION_INDEX_KEY,
         StationDisplay::MANAGER_CHANGE_KEY, StationDisplay::BOOST_CHANGE_KEY},
        [&](std::string_view key, const std::any& value)
        {
            if (key == MANAGER_ID_KEY)
                m_ManagerID = ScreenInitInfoReader::Text(value);
            else if (key == StationDisplay::STATION_ID_KEY)
                m_StationID = ScreenInitInfoReader::Text(value);
            else if (key == StationDisplay::STATION_INDEX_KEY)
                m_StationIndex = ScreenInitInfoReader::Require<std::int32_t>(key, value);
            else if (key == StationDisplay::MANAGER_CHANGE_KEY)
                m_ManagerChange =
                    ScreenInitInfoReader::Require<StationDisplay::ManagerChangeCallback>(key, value);
            else
                m_BoostChange =
                    ScreenInitInfoReader::Require<StationDisplay::BoostChangeCallback>(key, value);
        });
    const std::shared_ptr<MapsTuning::Map>& map = MapsTuning::CurrentMap();
    const MapsTuning::Station* station = map != nullptr ? map->GetStation(m_StationID) : nullptr;
    if (station == nullptr)
        Engine::Debug::LogError("ManagerDisplay: station not on the current map: \"" + m_StationID + "\"");
    const MapsTuning::Manager* manager = station != nullptr ? station->GetManager(m_StationIndex) : nullptr;
    if (Engine::UI::Text* title = m_TitleLabel.Get())
        title->SetText(station != nullptr ? station->GetIndexedTitle(m_StationIndex) : m_StationID);
    if (Engine::UI::Text* label = m_ManagerLabel.Get())
        label->SetText(manager != nullptr ? manager->Title() : std::string());
    FillGrid(station);
}

void ManagerDisplay::FillGrid(const MapsTuning::Station* station)
{
    ManagerCellPooledGrid* grid = m_ManagerGrid.Get();
    if (grid == nullptr)
        return;
    grid->Clear();
    const std::shared_ptr<MapsTuning::Map>& map = MapsTuning::CurrentMap();
    if (map != nullptr)
    {
        // The list the info screen pages through is the map's owned managers at the time of asking.
        const std::weak_ptr<MapsTuning::Map> held = map;
        auto ownedNow = [held]
        {
            std::vector<MapsTuning::Manager*> owned;
            if (const std::shared_ptr<MapsTuning::Map> current = held.lock())
                for (const auto& entry : current->Managers())
                    if (entry.second != nullptr && entry.second->Owned())
                        owned.push_back(entry.second.get());
            return owned;
        };
        // A manager chosen in manager info tells the opener of this screen (the station screen) at once.
        const Engine::WeakRef<ManagerDisplay> self(this);
        auto onSelect = [self](MapsTuning::Manager* chosen)
        {
            if (ManagerDisplay* screen = self.Get())
                screen->ManagerChanged(chosen);
        };
        for (MapsTuning::Manager* manager : ownedNow())
            grid->Add(manager, station, m_StationIndex, onSelect, m_BoostChange, true, ownedNow);
    }
    grid->Sort(true, station);
    grid->ResetList();
    grid->Reposition(true);
}

void ManagerDisplay::ManagerChanged(MapsTuning::Manager* manager) const
{
    if (m_ManagerChange)
        m_ManagerChange(manager);
}

void ManagerDisplay::Close()
{
    ScreenBase::Close();
}

void ManagerDisplay::RegisterType()
{
    RegisterScreenFields(Engine::ComponentRegistry::RegisterComponent<ManagerDisplay>("ManagerDisplay"))
        .Field("m_TitleLabel", &ManagerDisplay::m_TitleLabel)
        .Field("m_ManagerLabel", &ManagerDisplay::m_ManagerLabel)
        .Field("m_ManagerGrid", &ManagerDisplay::m_ManagerGrid);
    Engine::UI::EventMethodRegistry::Register<ManagerDisplay>("Close", &ManagerDisplay::Close);
}
