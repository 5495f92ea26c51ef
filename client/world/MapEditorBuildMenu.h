#pragma once

// MapEditorBuildMenu: the custom map's build screen: a scrolling grid with one item per station
// template (keys in text order) and a details bar with the build button. Choosing an item places that
// station on the first free plot; building confirms it and closes the menu; closing without building
// takes the placed station away again.
//
// The screen operations (Push, OnPushedIn, OnPoppedOut, Close) are called by whoever shows the menu;
// items are copies of the template item, made on demand and hidden when not needed.

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

#include <vector>

class MapEditorBuildMenuDetailsBar;
class MapEditorBuildMenuItem;
class MapEditorManager;
class MapEditorManagerReference;

namespace Engine::UI
{
class GridLayoutGroup;
class ScrollRect;
} // namespace Engine::UI

class MapEditorBuildMenu final : public Engine::Behaviour
{
public:
    // Scrolls to the top with scrolling off, takes the editor from the reference asset, fills the
    // items and sets the build action.
    void Push();
    void OnPushedIn();
    void OnPoppedOut();
    // Closes the menu; the station being placed (none after a build) goes away and the next placement
    // glides the camera again.
    void Close();

    void SelectBuildItem(MapEditorBuildMenuItem* item);
    void OnBuild();

    // The shown items, in key order.
    std::vector<MapEditorBuildMenuItem*> GetShownItems() const;
    MapEditorBuildMenuItem* GetSelectedBuildItem() const;

    // Registers the component type "MapEditorBuildMenu" and its fields for scene and prefab files.
    static void RegisterType();

    Engine::WeakRef<MapEditorBuildMenuDetailsBar> m_buildDetailsBar;
    Engine::WeakRef<Engine::UI::GridLayoutGroup> m_buildItemsList;
    // The item copied for each key (kept hidden itself).
    Engine::WeakRef<MapEditorBuildMenuItem> m_buildItemTemplate;
    Engine::WeakRef<Engine::UI::ScrollRect> m_scrollRect;
    Engine::WeakRef<MapEditorManagerReference> m_mapEditorManagerReference;

private:
    void FillItems();
    void SetScrolling(bool enabled) const;

    std::vector<Engine::WeakRef<MapEditorBuildMenuItem>> m_buildItemButtons;
    Engine::WeakRef<MapEditorBuildMenuItem> m_selectedBuildItem;
    Engine::WeakRef<MapEditorManager> m_mapEditorManager;
};
