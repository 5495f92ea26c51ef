#pragma once

// ManagerPreferencePanel: what a manager's preferences are worth: its production multiplier on a liked
// station ("x" and the likes multiplier), its plain one ("x" and the rarity's base benefit), a row of
// links to the stations it likes (its own liked station first, with its instance index; the others
// with index -1, in the map's station order; with showAllStations also the tagged stations of other
// maps it would like) and its preference badges. The link row's scroll view takes drags one second of
// real time after each Initialize (at once in the all-stations mode) and shrinks to a short row.
//
//   panel->Initialize("mgr_ava", false, false);

#include "Engine/Behaviour.h"
#include "Engine/Coroutine.h"
#include "Engine/WeakRef.h"

#include <string>

namespace Engine::UI
{
class Image;
class ScrollRect;
class Text;
} // namespace Engine::UI
class HorizontalList;
class ManagerPreferences;
class RarityLookup;
class StationLinkList;

class ManagerPreferencePanel final : public Engine::Behaviour
{
public:
    static constexpr const char* STATIONS = "stations";
    static constexpr const char* TAGS = "Tags";

    void Initialize(const std::string& managerID, bool show_info, bool showAllStations);
    // The number of links shown by the last Initialize.
    int LinkCount() const { return m_LinkCount; }

    // Registers the component type "ManagerPreferencePanel" and its fields.
    static void RegisterType();

    Engine::WeakRef<RarityLookup> m_RarityLookup;
    Engine::WeakRef<Engine::UI::Image> m_Backing;
    Engine::WeakRef<Engine::UI::Text> m_LikesMultiplier;
    Engine::WeakRef<Engine::UI::Text> m_BaseMultiplier;
    Engine::WeakRef<StationLinkList> m_StationLinkList;
    Engine::WeakRef<HorizontalList> m_StanionContent;
    Engine::WeakRef<Engine::UI::ScrollRect> m_StationScroll;
    Engine::WeakRef<ManagerPreferences> m_ManagerPreferences;

private:
    Engine::Coroutine EnableScrollLater();
    void SetScrollEnabled(bool enabled);
    void FitScroll();

    int m_LinkCount = 0;
    Engine::RoutineHandle m_ScrollRoutine;
};
