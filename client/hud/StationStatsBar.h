#pragma once

// StationStatsBar: one station instance's row in the stats screen: icon (or instance number), name,
// income per hour, upgrade completion ring and percentage, a tip, best and worst marks; or, as the
// list's last row, the "unlock more stations" button (MarkUnlockButton). In the theater tab a screen
// instance shows its short title and its number (index + 1) over the row's own icon; every other row
// shows the full title and the current map's station icon. The scene binds the info and unlock
// buttons to OnInfoPressed and OnUnlockPressed.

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
class SpriteAssetLookup;

class StationStatsBar final : public Engine::Behaviour
{
public:
    using StationInfoCallback = std::function<void(const std::string& stationID, std::int32_t stationIndex)>;

    void Initialize(const MapsTuning::Station* station, bool theater, std::int32_t stationIndex,
                    double income, float percentageComplete, StationInfoCallback onStationInfo);
    void MarkBest(bool best);
    void MarkWorst(bool worst);
    void MarkUnlockButton(std::int64_t lockCount, std::function<void()> onUnlockInOffice);
    void OnInfoPressed();
    void OnUnlockPressed();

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
    SpriteAssetLookup* m_StationIcons = nullptr;
    bool m_IsTheater = false;
    std::string m_StationID;
    std::int32_t m_StationIndex = -1;
    double m_Income = 0.0;
    float m_PercentageComplete = 0.0f;
    StationInfoCallback m_OnStationInfo;
    std::function<void()> m_OnUnlockInOffice;
};
