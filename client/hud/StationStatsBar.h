#pragma once

// StationStatsBar: one row of the stats screen's station pages: an owned station instance with its
// income per hour, its upgrade completion and best or worst earner marks, or, as the last row, the
// "unlock more stations" row that leads to the build office. Theater rows (other than the ticket
// booth) show the station's short title and the instance number; the others its title and icon.
//
//   bar->Initialize(station, true, 2, 1200.0, 0.5f, [this](const std::string& id, int i) { GoToStation(id,
//   i); }); bar->MarkUnlockButton(3, [this] { GoToOffice(); });

#include "tuning/MapsTuning.h"

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

#include <cstdint>
#include <functional>
#include <string>

namespace Engine
{
class GameObject;
}
namespace Engine::UI
{
class Image;
class Text;
} // namespace Engine::UI
class MapStationIconsLookup;

class StationStatsBar final : public Engine::Behaviour
{
public:
    using StationInfoCallback = std::function<void(const std::string& stationID, std::int32_t stationIndex)>;
    using UnlockCallback = std::function<void()>;

    void Initialize(const MapsTuning::Station* station, bool theater, std::int32_t stationIndex,
                    double income, float percentageComplete, StationInfoCallback onStationInfo);
    void MarkBest(bool best);
    void MarkWorst(bool worst);
    void MarkUnlockButton(std::int64_t lockCount, UnlockCallback onUnlockInOffice);
    void OnInfoPressed();
    void OnUnlockPressed();

    const std::string& StationID() const { return m_StationID; }
    std::int32_t StationIndex() const { return m_StationIndex; }
    double Income() const { return m_Income; }

    // Registers the component type "StationStatsBar", its fields and its button methods.
    static void RegisterType();

    Engine::WeakRef<MapStationIconsLookup> m_MapStationIcons;
    Engine::WeakRef<Engine::GameObject> m_Best;
    Engine::WeakRef<Engine::GameObject> m_Worst;
    Engine::WeakRef<Engine::UI::Image> m_Icon;
    Engine::WeakRef<Engine::UI::Text> m_IconNumber;
    Engine::WeakRef<Engine::UI::Text> m_NameLabel;
    Engine::WeakRef<Engine::UI::Text> m_StatLabel;
    Engine::WeakRef<Engine::UI::Text> m_TipsLabel;
    Engine::WeakRef<Engine::UI::Image> m_RadialCompletion;
    Engine::WeakRef<Engine::UI::Text> m_CompletionLabel;
    Engine::WeakRef<Engine::GameObject> m_UnlockOverlay;
    Engine::WeakRef<Engine::UI::Text> m_UnlockLabel;

private:
    bool m_IsTheater = false;
    // The station's id rather than its record: a map reload frees the records.
    std::string m_StationID;
    std::int32_t m_StationIndex = -1;
    double m_Income = 0.0;
    float m_PercentageComplete = 0.0f;
    StationInfoCallback m_OnStationInfo;
    UnlockCallback m_OnUnlockInOffice;
};
