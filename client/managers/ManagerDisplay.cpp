#include "managers/ManagerDisplay.h"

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
        .Field("m_ManagerLabel", &ManagerDisplay::m_ManagerLabel);
    Engine::UI::EventMethodRegistry::Register<ManagerDisplay>("Close", &ManagerDisplay::Close);
}
