#pragma once

// MapEditorBuildMenu: the custom map's build screen: a scrolling grid with one item per station
// template (keys in text order) and a details bar with the build button. Choosing an item places that
// station on the first free plot; building confirms it and closes the menu; closing without building
// takes the placed station away again.
//
// It is a screen of the main layer, opened through its id (the HUD's build button does so):
//
//   Engine::Resources::Load<ScreenIDObject>("ui/ids/MapEditorBuildMenu")->Show();
//
// The items come from the item list (copies of its template item, made on demand); items beyond the
// keys are hidden. Scrolling is off until the push has ended and again from the end of the pop.

#include "ui/ScreenBase.h"

#include "Engine/WeakRef.h"

#include <vector>

class MapEditorBuildMenuDetailsBar;
class MapEditorBuildMenuItem;
class MapEditorBuildMenuItemList;
class MapEditorManager;
class MapEditorManagerReference;

namespace Engine::UI
{
class GridLayoutGroup;
class ScrollRect;
} // namespace Engine::UI

class MapEditorBuildMenu final : public ScreenBase
{
public:
    // Closes the menu; once the layer has taken the pop, the station being placed (none after a
    // build) goes away and the next placement glides the camera again.
    void Close() override;

    // Un-selects the chosen item and takes its station away, then selects the item, places its
    // station and names it in the details bar.
    void SelectBuildItem(MapEditorBuildMenuItem* item);
    // The build button: builds the station being placed, then closes.
    void OnBuild();

    // The shown items, in key order.
    std::vector<MapEditorBuildMenuItem*> GetShownItems() const;
    MapEditorBuildMenuItem* GetSelectedBuildItem() const;

    // Registers the component type "MapEditorBuildMenu" and its fields for scene and prefab files.
    static void RegisterType();

    Engine::WeakRef<MapEditorBuildMenuDetailsBar> m_buildDetailsBar;
    Engine::WeakRef<Engine::UI::GridLayoutGroup> m_buildItemsList;
    Engine::WeakRef<MapEditorBuildMenuItemList> m_buildItemButtons;
    Engine::WeakRef<Engine::UI::ScrollRect> m_scrollRect;
    Engine::WeakRef<MapEditorManagerReference> m_mapEditorManagerReference;

protected:
    // Scrolls to the top with scrolling off, takes the editor from the reference asset, fills the
    // items and sets the build action.
    void OnPush(const ScreenInitInfo& screenInitInfo) override;
    void OnPushIn() override;
    void OnPopOut() override;

private:
    void FillItems();
    void SetScrolling(bool enabled) const;

    Engine::WeakRef<MapEditorBuildMenuItem> m_selectedBuildItem;
    Engine::WeakRef<MapEditorManager> m_mapEditorManager;
};
