/*
 * Empties, shows or hides, and lays out one store section. Callers clean the grid, create items
 * under its transform, then call Reposition with their number.
 */
#include "store/StoreSection.h"

#include "core/SceneObjectExtension.h"
#include "ui/StretchyGrid.h"
#include "ui/VerticalList.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/Transform.h"

Engine::Transform* StoreSection::GetGridTransform() const
{
    const StretchyGrid* grid = m_storeSectionGrid.Get();
    return grid != nullptr ? grid->GetGameObject()->GetTransform() : nullptr;
}

void StoreSection::SetActive(bool active)
{
    GetGameObject()->SetActive(active);
}

void StoreSection::Clean()
{
    if (Engine::Transform* grid = GetGridTransform())
        SceneObjectExtension::DestroyChildren(grid);
}

void StoreSection::Reposition(int itemCount)
{
    StretchyGrid* grid = m_storeSectionGrid.Get();
    VerticalList* list = m_storeSectionList.Get();
    if (grid == nullptr || list == nullptr)
        return;
    // The visibility is set only when both grid and list exist; otherwise the section stays as it
    // was.
    SetActive(itemCount > 0);
    // The design's column count is saved before it is ever narrowed, and restored on later calls.
    // With 3 columns, Reposition(2) saves 3 and sets 2; a following Reposition(5) goes back to 3.
    if (m_ColCount < 0)
        m_ColCount = grid->ColCount();
    else
        grid->ColCount(m_ColCount);
    // No item leaves the columns alone: the section is hidden, and a grid of no column is not a layout.
    if (itemCount > 0 && itemCount < grid->ColCount())
        grid->ColCount(itemCount);
    grid->Reposition();
    list->Reposition();
}

void StoreSection::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<StoreSection>("StoreSection")
        .Field("m_storeSection", &StoreSection::m_storeSection)
        .Field("m_storeSectionList", &StoreSection::m_storeSectionList)
        .Field("m_storeSectionGrid", &StoreSection::m_storeSectionGrid);
}
