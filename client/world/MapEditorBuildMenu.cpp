#include "world/MapEditorBuildMenu.h"

#include "world/MapEditorBuildMenuDetailsBar.h"
#include "world/MapEditorBuildMenuItem.h"
#include "world/MapEditorManager.h"
#include "world/MapEditorManagerReference.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/Transform.h"
#include "Engine/UI/GridLayoutGroup.h"
#include "Engine/UI/LayoutRebuilder.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/ScrollRect.h"

#include <algorithm>
#include <string>

void MapEditorBuildMenu::Push()
{
    if (Engine::UI::ScrollRect* scroll = m_scrollRect.Get())
        scroll->SetVerticalNormalizedPosition(1.0f);
    SetScrolling(false);
    const MapEditorManagerReference* holder = m_mapEditorManagerReference.Get();
    m_mapEditorManager = holder != nullptr ? holder->Reference() : nullptr;
    if (m_mapEditorManager.Get() == nullptr)
        Engine::Debug::LogWarning("Map editor build menu: no map editor is running; the menu stays empty");
    FillItems();
    if (MapEditorBuildMenuDetailsBar* bar = m_buildDetailsBar.Get())
    {
        Engine::WeakRef<MapEditorBuildMenu> self = this;
        bar->SetOnBuildCallback(
            [self]
            {
                if (MapEditorBuildMenu* menu = self.Get())
                    menu->OnBuild();
            });
    }
}

void MapEditorBuildMenu::OnPushedIn()
{
    SetScrolling(true);
}

void MapEditorBuildMenu::OnPoppedOut()
{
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
    std::sort(keys.begin(), keys.end());
    MapEditorBuildMenuItem* prototype = m_buildItemTemplate.Get();
    if (prototype != nullptr)
        prototype->GetGameObject()->SetActive(false);
    Engine::UI::GridLayoutGroup* grid = m_buildItemsList.Get();
    Engine::Transform* parent = grid != nullptr ? grid->GetTransform() : nullptr;
    for (std::size_t i = 0; i < keys.size(); ++i)
    {
        if (i >= m_buildItemButtons.size() || m_buildItemButtons[i].Get() == nullptr)
        {
            if (prototype == nullptr)
            {
                Engine::Debug::LogError("Map editor build menu: no item template; the items are not shown");
                break;
            }
            auto* item = Engine::Instantiate(prototype, parent);
            if (i >= m_buildItemButtons.size())
                m_buildItemButtons.emplace_back(item);
            else
                m_buildItemButtons[i] = item;
        }
        MapEditorBuildMenuItem* item = m_buildItemButtons[i].Get();
        item->GetGameObject()->SetActive(true);
        item->Initialize(this, keys[i]);
    }
    for (std::size_t i = keys.size(); i < m_buildItemButtons.size(); ++i)
        if (MapEditorBuildMenuItem* item = m_buildItemButtons[i].Get())
            item->GetGameObject()->SetActive(false);
    if (grid != nullptr)
        if (Engine::UI::RectTransform* rect = Engine::UI::RectTransform::Of(grid->GetGameObject()))
            Engine::UI::LayoutRebuilder::MarkLayoutForRebuild(rect);
}

std::vector<MapEditorBuildMenuItem*> MapEditorBuildMenu::GetShownItems() const
{
    std::vector<MapEditorBuildMenuItem*> shown;
    for (const Engine::WeakRef<MapEditorBuildMenuItem>& ref : m_buildItemButtons)
        if (MapEditorBuildMenuItem* item = ref.Get();
            item != nullptr && item->GetGameObject()->GetActiveSelf())
            shown.push_back(item);
    return shown;
}

MapEditorBuildMenuItem* MapEditorBuildMenu::GetSelectedBuildItem() const
{
    return m_selectedBuildItem.Get();
}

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
    if (MapEditorBuildMenuDetailsBar* bar = m_buildDetailsBar.Get())
        bar->UpdateBuildItemDetails(item->GetItemId(), item->GetItemId(), item->GetItemId());
}

void MapEditorBuildMenu::OnBuild()
{
    if (MapEditorManager* manager = m_mapEditorManager.Get())
        manager->BuildItem();
    Close();
}

void MapEditorBuildMenu::Close()
{
    GetGameObject()->SetActive(false);
    if (MapEditorManager* manager = m_mapEditorManager.Get())
    {
        manager->DespawnItem();
        manager->ResetCameraFocus();
    }
}

void MapEditorBuildMenu::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<MapEditorBuildMenu>("MapEditorBuildMenu")
        .Field("m_buildDetailsBar", &MapEditorBuildMenu::m_buildDetailsBar)
        .Field("m_buildItemsList", &MapEditorBuildMenu::m_buildItemsList)
        .Field("m_buildItemTemplate", &MapEditorBuildMenu::m_buildItemTemplate)
        .Field("m_scrollRect", &MapEditorBuildMenu::m_scrollRect)
        .Field("m_mapEditorManagerReference", &MapEditorBuildMenu::m_mapEditorManagerReference);
}
