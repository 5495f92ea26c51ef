/*
 * Drives the build screen between its item list, its details bar and the map editor manager.
 * OnPush finds the manager, fills the list with its keys and gives the bar a build action.
 * SelectBuildItem then swaps the station being placed, and OnBuild confirms it before closing.
 * Close removes whatever is still being placed, which is why building has to come first. The
 * manager is held weakly and checked at each use, so the screen also works without one, showing no
 * items.
 */
#include "world/MapEditorBuildMenu.h"

#include "ui/MapEditorBuildMenuItemList.h"
#include "ui/ScreenIDObject.h"
#include "ui/UIAnimator.h"
#include "ui/UIRegister.h"
#include "world/MapEditorBuildMenuDetailsBar.h"
#include "world/MapEditorBuildMenuItem.h"
#include "world/MapEditorManager.h"
#include "world/MapEditorManagerReference.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/UI/GridLayoutGroup.h"
#include "Engine/UI/LayoutRebuilder.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/ScrollRect.h"

#include <algorithm>
#include <string>

void MapEditorBuildMenu::OnPush(const ScreenInitInfo&)
{
    if (Engine::UI::ScrollRect* scroll = m_scrollRect.Get())
        scroll->SetVerticalNormalizedPosition(1.0f);
    SetScrolling(false);
    const MapEditorManagerReference* holder = m_mapEditorManagerReference.Get();
    // Fetched anew on each push, since the editor behind the reference can differ from one opening
    // to the next.
    m_mapEditorManager = holder != nullptr ? holder->Reference() : nullptr;
    if (m_mapEditorManager.Get() == nullptr)
        Engine::Debug::LogWarning("Map editor build menu: no map editor is running; the menu stays empty");
    FillItems();
    if (MapEditorBuildMenuDetailsBar* bar = m_buildDetailsBar.Get())
    {
        // The bar keeps this callback, so it captures a weak reference; a click after the menu is
        // gone then does nothing.
        Engine::WeakRef<MapEditorBuildMenu> self = this;
        bar->SetOnBuildCallback(
            [self]
            {
                if (MapEditorBuildMenu* menu = self.Get())
                    menu->OnBuild();
            });
    }
}

void MapEditorBuildMenu::OnPushIn()
{
    SetScrolling(true);
}

void MapEditorBuildMenu::OnPopOut()
{
    // The base class handles the end of the pop before scrolling is switched off.
    ScreenBase::OnPopOut();
    SetScrolling(false);
}

void MapEditorBuildMenu::SetScrolling(bool enabled) const
{
    if (Engine::UI::ScrollRect* scroll = m_scrollRect.Get())
        scroll->SetEnabled(enabled);
}

void MapEditorBuildMenu::FillItems()
{
    MapEditorManager* manager = m_mapEditorManager.Get();
    std::vector<std::string> keys =
        manager != nullptr ? manager->GetBuildItemKeys() : std::vector<std::string>{};
    // Plain text order, so "a10" comes before "a2". An item's place in the grid is its key's index
    // in this sorted list.
    std::sort(keys.begin(), keys.end());
    MapEditorBuildMenuItemList* list = m_buildItemButtons.Get();
    if (list == nullptr)
    {
        if (!keys.empty())
            Engine::Debug::LogError("Map editor build menu: no item list; the items are not shown");
        return;
    }
    for (std::size_t i = 0; i < keys.size(); ++i)
    {
        MapEditorBuildMenuItem* item = list->Item(static_cast<int>(i));
        if (item == nullptr)
            break; // the list has said why
        // Each item gets its key and this menu before it is shown, so a reused item does not
        // appear with its former key.
        item->Initialize(this, keys[i]);
        item->GetGameObject()->SetActive(true);
    }
    // Items left from a longer fill are hidden and kept for reuse: with 3 keys and 5 items, items
    // 3 and 4 are switched off.
    for (int i = static_cast<int>(keys.size()); i < list->Count(); ++i)
        if (MapEditorBuildMenuItem* item = list->Item(i))
            item->GetGameObject()->SetActive(false);
    // Showing and hiding items changes what the grid has to arrange, so its layout is marked for a
    // rebuild.
    if (Engine::UI::GridLayoutGroup* grid = m_buildItemsList.Get())
        if (Engine::UI::RectTransform* rect = Engine::UI::RectTransform::Of(grid->GetGameObject()))
            Engine::UI::LayoutRebuilder::MarkLayoutForRebuild(rect);
}

std::vector<MapEditorBuildMenuItem*> MapEditorBuildMenu::GetShownItems() const
{
    std::vector<MapEditorBuildMenuItem*> shown;
    MapEditorBuildMenuItemList* list = m_buildItemButtons.Get();
    // The list is tested in the loop condition, so a missing list gives an empty result.
    for (int i = 0; list != nullptr && i < list->Count(); ++i)
        if (MapEditorBuildMenuItem* item = list->Item(i);
            item != nullptr && item->GetGameObject()->GetActiveSelf())
            shown.push_back(item);
    return shown;
}

MapEditorBuildMenuItem* MapEditorBuildMenu::GetSelectedBuildItem() const
{
    return m_selectedBuildItem.Get();
}

// The old station is despawned before the new one is spawned, so the plot it held can be free
// again for the next. Passing null only clears the choice: the previous item is unselected, its
// station is removed and nothing is spawned. Choosing the selected item again removes its station
// and places it anew.
void MapEditorBuildMenu::SelectBuildItem(MapEditorBuildMenuItem* item)
{
    if (MapEditorBuildMenuItem* previous = m_selectedBuildItem.Get())
        previous->Unselect();
    MapEditorManager* manager = m_mapEditorManager.Get();
    if (manager != nullptr)
        manager->DespawnItem();
    m_selectedBuildItem = item;
    if (item == nullptr)
        return;
    item->SetSelected(true);
    if (manager != nullptr)
        manager->SpawnItem(item->GetItemId());
    // The item id serves as key, name and description alike.
    if (MapEditorBuildMenuDetailsBar* bar = m_buildDetailsBar.Get())
        bar->UpdateBuildItemDetails(item->GetItemId(), item->GetItemId(), item->GetItemId());
}

void MapEditorBuildMenu::OnBuild()
{
    // Must run before Close, whose DespawnItem would otherwise take away the station the player
    // wants to keep.
    if (MapEditorManager* manager = m_mapEditorManager.Get())
        manager->BuildItem();
    Close();
}

void MapEditorBuildMenu::Close()
{
    // A pop the layer refuses (a transition is running) leaves the menu and its placed station as
    // they are.
    if (!TryClose())
        return;
    if (MapEditorManager* manager = m_mapEditorManager.Get())
    {
        manager->DespawnItem();
        manager->ResetCameraFocus();
    }
}

void MapEditorBuildMenu::RegisterType()
{
    // The shared screen fields are registered first, and the call returns the registration so that
    // this class's own fields can be chained to it.
    RegisterScreenFields(
        Engine::ComponentRegistry::RegisterComponent<MapEditorBuildMenu>("MapEditorBuildMenu"))
        .Field("m_buildDetailsBar", &MapEditorBuildMenu::m_buildDetailsBar)
        .Field("m_buildItemsList", &MapEditorBuildMenu::m_buildItemsList)
        .Field("m_buildItemButtons", &MapEditorBuildMenu::m_buildItemButtons)
        .Field("m_scrollRect", &MapEditorBuildMenu::m_scrollRect)
        .Field("m_mapEditorManagerReference", &MapEditorBuildMenu::m_mapEditorManagerReference);
}
