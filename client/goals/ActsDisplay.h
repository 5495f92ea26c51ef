#pragma once

// ActsDisplay: the acts list of the goals screen: one ActPanel per main act of a map, in play order,
// made from "GetActsForMap". The panels come first among the children of the list object, so that rows
// the screen adds after them follow the acts. The list is built anew by SetData, by the goals screen at
// each refresh and on every ActsRefreshedEvent while it is bound. The tab's mark shows while a main act
// waits for its claim. While bound, a tool tip shown (ShowToolTip) stops the list's scrolling.
//
//   acts->Initialize(mapID);   // bind and listen
//   acts->SetData(mapID);      // rebuild
//   acts->Clean();             // at the screen's clean-up

#include "core/EventManager.h"

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

#include <string>
#include <vector>

namespace Engine
{
class GameObject;
}
namespace Engine::UI
{
class ScrollRect;
}
class ActPanel;

class ActsDisplay : public Engine::Behaviour
{
public:
    void Initialize(const std::string& map_id);
    void SetData(const std::string& map_id);
    void Clean();

    std::vector<ActPanel*> Panels() const;
    // The first panel of the act in play, or null when every act is claimed.
    ActPanel* FirstExpandedPanel() const;

    // Registers the component type "ActsDisplay" and its fields.
    static void RegisterType();

protected:
    void OnDestroy() override;

private:
    void ClearPanels();
    void RemoveListeners();

    Engine::WeakRef<Engine::GameObject> m_ActPanelPrefab;
    // The list's scroll view; a tool tip shown while the list is bound stops its movement.
    Engine::WeakRef<Engine::UI::ScrollRect> m_ScrollRect;
    Engine::WeakRef<Engine::GameObject> m_PanelList;
    Engine::WeakRef<Engine::GameObject> m_Pip;
    bool m_Initialized = false;
    std::string m_MapID;
    Engine::WeakRef<ActPanel> m_FirstExpandedPanel;
    std::vector<Engine::WeakRef<ActPanel>> m_Panels;
    std::vector<EventManager::EventListenerHandle> m_Handles;
};
