#pragma once

// ManagerDisplay: the manager screen of one station slot ("StationID", "StationIndex"), opened from the
// station screen's manager row and by a tap on a manager's figure ("ManagerID" too). It shows the
// station and the manager who stands there, and keeps the opener's callbacks: "ManagerChange"
// (StationDisplay::ManagerChangeCallback, called with the newly assigned manager or null) and
// "BoostChange" (StationDisplay::BoostChangeCallback, called when the slot's power starts or ends).
// The grid lists the player's managers of the current map as cards in the managers' order, forward,
// with the slot's station as the sort station (a manager who would like the slot comes first among
// the free ones). Choosing and hiring managers come with the manager screens.

#include "hud/StationDisplay.h"
#include "ui/ScreenBase.h"

#include "Engine/WeakRef.h"

#include <cstdint>
#include <string>

namespace Engine::UI
{
class Text;
}
class ManagerCellPooledGrid;

class ManagerDisplay final : public ScreenBase
{
public:
    static constexpr const char* MANAGER_ID_KEY = "ManagerID";

    const std::string& StationID() const { return m_StationID; }
    std::int32_t StationIndex() const { return m_StationIndex; }
    // The manager the opener named ("" when it named none).
    const std::string& ManagerID() const { return m_ManagerID; }
    bool HasManagerChange() const { return static_cast<bool>(m_ManagerChange); }
    bool HasBoostChange() const { return static_cast<bool>(m_BoostChange); }
    // Tells the opener that the slot's manager changed (null: none stands there now).
    void ManagerChanged(MapsTuning::Manager* manager) const;
    void Close() override;

    // Registers the component type "ManagerDisplay", its fields and Close.
    static void RegisterType();

    Engine::WeakRef<Engine::UI::Text> m_TitleLabel;
    Engine::WeakRef<Engine::UI::Text> m_ManagerLabel;
    Engine::WeakRef<ManagerCellPooledGrid> m_ManagerGrid;

protected:
    void OnPush(const ScreenInitInfo& screenInitInfo) override;

private:
    void FillGrid(const MapsTuning::Station* station);

    std::string m_StationID;
    std::int32_t m_StationIndex = StationDisplay::INVALID;
    std::string m_ManagerID;
    StationDisplay::ManagerChangeCallback m_ManagerChange;
    StationDisplay::BoostChangeCallback m_BoostChange;
};
