/*
 * Drives a tabbed popup whose cells are built from JSON answers of script functions.
 * SetActivePanel is the hub: it picks panel and tab, records the panel in m_FocusedPanel, and goes
 * through SetQuickLinkHighlight to a Populate method. Each rebuild runs ClearGrid, OpenSection,
 * AddOtherItems (which draws cells through NextCell) and CloseSection in that order, because the
 * section heights and the cell reuse counter in m_GridCells depend on it. Listeners added on push
 * send level and stat changes to RefreshStats, which updates labels of the focused panel only.
 * Popping out removes the listeners and destroys the cells.
 */
#include "collectibles/CollectiblesPopup.h"

#include "collectibles/CollectibleItem.h"
#include "collectibles/CollectibleJSON.h"
#include "collectibles/CollectiblesManager.h"
#include "core/BigNumber.h"
#include "core/GameDebug.h"
#include "core/GameEvents/CollectibleEvents.h"
#include "core/GameEvents/StoreEvents.h"
#include "core/GameEvents/UIEvents.h"
#include "core/StringExtension.h"
#include "events/EventsManager.h"
#include "platform/AnalyticsManager.h"
#include "qsdk/Param.h"
#include "qsdk/Plugin.h"
#include "store/EStoreSection.h"
#include "tutorials/TutorialManager.h"
#include "ui/LocalizationManager.h"
#include "ui/ScreenIDObject.h"
#include "ui/ScreenManager.h"
#include "ui/Tab.h"
#include "ui/Tabs.h"
#include "ui/ToolTipButton.h"
#include "ui/UIAnimator.h"
#include "ui/UIRegister.h"
#include "ui/VerticalList.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/Transform.h"
#include "Engine/UI/GridLayoutGroup.h"
#include "Engine/UI/LayoutRebuilder.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/ScrollRect.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIEvent.h"

#include <cmath>

namespace
{
using namespace CollectibleJSON;

// The names serve both as keys into each group of the posters answer and as display order. A
// rarity that is not listed here gets no cells, even when the answer holds it.
constexpr const char* POSTER_RARITIES[] = {"Common", "Rare", "Legendary", "Mythic"};

// Calls the script function with its name as the sole parameter and hands back the result as JSON.
// The callers use the node at once, so a tab is filled within the same call.
QSDK::JSONNode Answer(const char* function)
{
    return QSDK::Plugin::CallQSDKFunction(QSDK::Param(function)).GetJSONNode();
}

// This helper and the ones below accept a reference whose object is unset or gone and then do
// nothing, so a screen layout may leave out a label, panel or list.
void SetShown(const Engine::WeakRef<Engine::GameObject>& object, bool shown)
{
    if (Engine::GameObject* o = object.Get())
        o->SetActive(shown);
}

void SetText(const Engine::WeakRef<Engine::UI::Text>& label, const std::string& text)
{
    if (Engine::UI::Text* t = label.Get())
        t->SetText(text);
}

void EnableScroll(const Engine::WeakRef<Engine::UI::ScrollRect>& scroll, bool enabled)
{
    if (Engine::UI::ScrollRect* s = scroll.Get())
        s->SetEnabled(enabled);
}

void Reposition(const Engine::WeakRef<VerticalList>& list)
{
    if (VerticalList* l = list.Get())
        l->Reposition();
}

Engine::UI::RectTransform* RectOf(const Engine::GameObject* object)
{
    return object != nullptr ? object->GetComponent<Engine::UI::RectTransform>() : nullptr;
}

// A missing object or one without a RectTransform counts as height 0, which lets the section
// arithmetic go on without extra checks.
float HeightOf(const Engine::GameObject* object)
{
    Engine::UI::RectTransform* rect = RectOf(object);
    return rect != nullptr ? rect->GetSizeDelta().y : 0.0f;
}

// Changes only the y part of the size delta; the width is read back and written unchanged.
void SetHeight(Engine::GameObject* object, float height)
{
    if (Engine::UI::RectTransform* rect = RectOf(object))
        rect->SetSizeDelta({rect->GetSizeDelta().x, height});
}

// Builds a label text from a plus sign, the number in BigNumber's own notation and the localized
// per-hour suffix.
std::string Rate(const QSDK::JSONNode& stats, const char* key)
{
    return "+" + BigNumber(Number(stats, key)).ToString() + LocalizationManager::Get("PER_HOUR_2");
}

// The localized pattern receives the owned count first and the total second, so translations have
// to keep to these two arguments.
std::string Tally(const QSDK::JSONNode& data)
{
    return StringExtension::FormatSafe(LocalizationManager::Get("OWNED_TALLY"), Whole(data, "OwnedCount"),
                                       Whole(data, "TotalCount"));
}
} // namespace

// Walks the grid's direct children and skips the destroyed and the switched-off ones. Cells kept
// hidden for reuse are therefore not counted, which is why CloseSection trims the grid before it
// asks for the count. A null grid gives an empty list.
std::vector<CollectibleItem*> CollectiblesPopup::CellsOf(const Engine::GameObject* grid)
{
    std::vector<CollectibleItem*> cells;
    if (grid == nullptr)
        return cells;
    for (Engine::Transform* child : grid->GetTransform()->GetChildren())
    {
        Engine::GameObject* object = child->GetGameObject();
        // The object's own active flag is tested, not that of its parents, so cells still count
        // while their section or panel is hidden.
        if (object->IsDestroyed() || !object->GetActiveSelf())
            continue;
        if (CollectibleItem* cell = object->GetComponent<CollectibleItem>())
            cells.push_back(cell);
    }
    return cells;
}

// Decides which tabs are offered, opens the starting panel and subscribes to collectible changes.
void CollectiblesPopup::OnPush(const ScreenInitInfo&)
{
    if (!CollectiblesManager::IsEnabled())
    {
        GameDebug::LogWarning("CollectiblesPopup: the collectibles are locked; the screen closes");
        Close();
    }
    m_MythicMangersUnlocked = EventsManager::IsEnabled();
    // Both conditions must hold: with posters enabled but the tutorial unfinished, the tab stays
    // hidden.
    m_PostersUnlocked =
        TutorialManager::Instance().IsCollectiblesTutorialComplete() && CollectiblesManager::IsPostersEnabled();
    if (Tab* tab = m_MainPostersTab.Get())
        tab->GetGameObject()->SetActive(m_PostersUnlocked);
    if (Tab* tab = m_ManagersTab.Get())
        tab->GetGameObject()->SetActive(m_MythicMangersUnlocked);
    if (Tab* tab = m_GlobalUpgradesTab.Get())
        tab->GetGameObject()->SetActive(true);
    EventManager::Raise(GameEvents::PosterChestPurchasedFlag(false));
    SetActivePanel("");
    // Drops listeners left from an earlier push, so that a change event does not run RefreshStats
    // twice.
    RemoveHandles();
    // Both listeners pass a null node because the events bring no new stats with them. They
    // capture this, so the handles have to be removed before the screen object goes away.
    m_Handles.push_back(EventManager::AddListener<GameEvents::CollectibleLevelChanged>(
        EventManager::EventDelegate<GameEvents::CollectibleLevelChanged>(
            [this](const GameEvents::CollectibleLevelChanged&) { RefreshStats(QSDK::JSONNode()); })));
    m_Handles.push_back(EventManager::AddListener<GameEvents::CollectibleStatIncremented>(
        EventManager::EventDelegate<GameEvents::CollectibleStatIncremented>(
            [this](const GameEvents::CollectibleStatIncremented&) { RefreshStats(QSDK::JSONNode()); })));
}

void CollectiblesPopup::OnPushIn()
{
    ScreenBase::OnPushIn();
    AnalyticsManager::OnGlobalUpgradesOpen();
}

// The listeners go before the cells, so no change event reaches the screen once its grids are torn
// down.
void CollectiblesPopup::OnPopOut()
{
    ScreenBase::OnPopOut();
    RemoveHandles();
    Clean();
}

// Only the bookkeeping is dropped here; the cell objects themselves are not destroyed by this
// method, unlike in OnPopOut.
void CollectiblesPopup::OnDestroy()
{
    RemoveHandles();
    m_GridCells.clear();
    ScreenBase::OnDestroy();
}

// Emptying the list makes repeated calls harmless, which matters because push, pop and destroy
// each call this.
void CollectiblesPopup::RemoveHandles()
{
    for (const EventManager::EventListenerHandle& handle : m_Handles)
        handle.Remove();
    m_Handles.clear();
}

// Switches to the panel with the given link name. A name that matches neither the managers nor the
// main posters link selects the global upgrades, so there is no failing input.
void CollectiblesPopup::SetActivePanel(const std::string& panel)
{
    // The global upgrades are the preset choice; the branches below replace panel, tab and event
    // key together, so the three stay in step.
    Engine::WeakRef<Engine::GameObject> shown = m_GlobalUpgradesPanel;
    Engine::WeakRef<Tab> tab = m_GlobalUpgradesTab;
    std::string_view key = GameEvents::UIInteractionEvent::VIEW_COLLECTIBLES_CARS;
    if (panel == Link_MANAGERS)
    {
        shown = m_ManagersPanel;
        tab = m_ManagersTab;
        key = GameEvents::UIInteractionEvent::VIEW_COLLECTIBLES_MYTHIC;
    }
    else if (panel == Link_MAINPOSTERS)
    {
        shown = m_MainPostersPanel;
        tab = m_MainPostersTab;
        key = GameEvents::UIInteractionEvent::VIEW_COLLECTIBLES_MAIN_POSTERS;
    }
    // The panel that stays shown is not hidden first: switching it off and on again would run the
    // disable and enable work of every cell in it.
    for (const Engine::WeakRef<Engine::GameObject>* other : {&m_GlobalUpgradesPanel, &m_ManagersPanel, &m_MainPostersPanel})
        if (other->Get() != shown.Get())
            SetShown(*other, false);
    if (Tabs* tabs = m_Tabs.Get())
        tabs->Initialize(tab.Get());
    // Has to be set before the tab is populated, since RefreshStats chooses its labels by this
    // panel and returns early when it is null.
    m_FocusedPanel = shown;
    EventManager::Raise(GameEvents::UIInteractionEvent(key));
    SetShown(shown, true);
    // Despite its name, this call rebuilds the cells of the chosen tab, also when that tab was
    // already shown.
    SetQuickLinkHighlight(panel);
}

// Maps a link name to its Populate method with the same fallback as SetActivePanel. Calling it
// alone rebuilds cells without switching panels, and the stats then still follow m_FocusedPanel.
void CollectiblesPopup::SetQuickLinkHighlight(const std::string& panel)
{
    if (panel == Link_MANAGERS)
        PopulateManagers();
    else if (panel == Link_MAINPOSTERS)
        PopulatePosters();
    else
        PopulateGlobalUpgrades();
}

// Only resets the counter and hides nothing, so the old cells stay active until TrimGrid. Without
// this call a rebuild would add its entries behind the cells already in use. An entry for the grid
// is created in the map if there is none.
void CollectiblesPopup::ClearGrid(const Engine::WeakRef<Engine::GameObject>& grid)
{
    if (const Engine::GameObject* g = grid.Get())
        m_GridCells[g].m_Used = 0;
}

// Hands out cells in list order; those before m_Used belong to the current rebuild, those from
// m_Used on are free. The grid must not be null, which AddOtherItems checks. Returns null when
// there is no usable template.
CollectibleItem* CollectiblesPopup::NextCell(Engine::GameObject* grid)
{
    GridCells& cells = m_GridCells[grid];
    while (cells.m_Used < cells.m_Cells.size())
    {
        CollectibleItem* cell = cells.m_Cells[cells.m_Used].Get();
        if (cell != nullptr && !cell->GetGameObject()->IsDestroyed())
        {
            ++cells.m_Used;
            // The cell may have been hidden by TrimGrid after an earlier, shorter rebuild.
            cell->GetGameObject()->SetActive(true);
            return cell;
        }
        // Drops a dead cell without moving m_Used, as the next cell slides into its place. With
        // cells A, dead, C and m_Used 1, the erase leaves A, C; the loop then returns C and m_Used
        // becomes 2.
        cells.m_Cells.erase(cells.m_Cells.begin() + static_cast<std::ptrdiff_t>(cells.m_Used));
    }
    const Engine::GameObject* prefab = m_ItemPrefab.Get();
    if (prefab == nullptr)
        return nullptr;
    Engine::GameObject* object = Engine::Instantiate(prefab, grid->GetTransform());
    object->SetActive(true);
    CollectibleItem* cell = object->GetComponent<CollectibleItem>();
    if (cell == nullptr)
    {
        GameDebug::LogError("CollectiblesPopup: the cell template has no CollectibleItem");
        // The object was already placed under the grid, so it is removed again rather than left
        // there as an empty slot.
        Engine::Destroy(object);
        return nullptr;
    }
    cells.m_Cells.emplace_back(cell);
    // No free cell was left, so the new one is the last in use and the counter equals the list
    // size.
    cells.m_Used = cells.m_Cells.size();
    return cell;
}

// With five kept cells and three drawn, the cells at index 3 and 4 are switched off but stay in
// the list for a later, longer rebuild. An unknown or null grid is left alone.
void CollectiblesPopup::TrimGrid(Engine::GameObject* grid)
{
    const auto found = m_GridCells.find(grid);
    if (found == m_GridCells.end())
        return;
    GridCells& cells = found->second;
    for (std::size_t i = cells.m_Used; i < cells.m_Cells.size(); ++i)
        if (CollectibleItem* cell = cells.m_Cells[i].Get())
            cell->GetGameObject()->SetActive(false);
}

// Works in two passes: first the active cells found under the grid, which are also cleaned, then
// the kept cells that TrimGrid had hidden and CellsOf therefore skips.
void CollectiblesPopup::DestroyGrid(const Engine::WeakRef<Engine::GameObject>& grid)
{
    const Engine::GameObject* g = grid.Get();
    for (CollectibleItem* cell : CellsOf(g))
    {
        cell->Clean();
        // Hidden now, so that a rebuild in the same frame counts only its own cells; gone at the frame's end.
        cell->GetGameObject()->SetActive(false);
        Engine::Destroy(cell->GetGameObject());
    }
    if (g == nullptr)
        return;
    const auto found = m_GridCells.find(g);
    if (found == m_GridCells.end())
        return;
    // The destroyed check passes over cells that the first loop has already handed to Destroy.
    for (const Engine::WeakRef<CollectibleItem>& kept : found->second.m_Cells)
        if (CollectibleItem* cell = kept.Get(); cell != nullptr && !cell->GetGameObject()->IsDestroyed())
            Engine::Destroy(cell->GetGameObject());
    // The map is keyed by raw pointer, so the entry is removed together with its cells and the
    // next push starts with an empty list.
    m_GridCells.erase(found);
}

// First half of a pair with CloseSection. Taking the grid's height off leaves the section's fixed
// part: a section of 500 with a grid of 400 becomes 100. Opening twice without closing would
// subtract the grid twice.
void CollectiblesPopup::OpenSection(const Engine::WeakRef<Engine::GameObject>& section,
                                    const Engine::WeakRef<Engine::GameObject>& grid)
{
    if (Engine::GameObject* s = section.Get())
    {
        SetHeight(s, HeightOf(s) - HeightOf(grid.Get()));
        s->SetActive(true);
    }
}

// Second half of the pair: hides surplus cells, measures the grid and adds its height back. A
// fixed part of 100 and a new grid height of 250 give a section of 350. Returns the grid height, 0
// when there are no cells.
float CollectiblesPopup::CloseSection(const Engine::WeakRef<Engine::GameObject>& section,
                                      const Engine::WeakRef<Engine::GameObject>& grid)
{
    Engine::GameObject* g = grid.Get();
    TrimGrid(g);
    const std::size_t count = CellsOf(g).size();
    float h = 0.0f;
    if (count > 0)
        h = ReadjustPanel(g, static_cast<int>(count));
    else
        SetShown(section, false);
    // The grid's height is stored even when it is 0, because the next OpenSection subtracts
    // exactly this value. A hidden section thus keeps its fixed part intact for a later rebuild.
    SetHeight(g, h);
    if (Engine::GameObject* s = section.Get())
        SetHeight(s, HeightOf(s) + h);
    return h;
}

// Measures how tall the grid must be from the place of its last active cell. The count serves only
// as a guard; rows and columns are left to the layout group.
float CollectiblesPopup::ReadjustPanel(Engine::GameObject* gridTransform, int childCount)
{
    if (gridTransform == nullptr || childCount <= 0)
        return 0.0f;
    if (auto* layout = gridTransform->GetComponent<Engine::UI::GridLayoutGroup>())
        layout->SetSpacing({GRID_SPACING, GRID_SPACING});
    // The layout is run at once because the last cell's position is read just below; otherwise it
    // could still be the one from before the rebuild.
    if (Engine::UI::RectTransform* rect = RectOf(gridTransform))
        Engine::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
    const std::vector<CollectibleItem*> cells = CellsOf(gridTransform);
    if (cells.empty())
        return 0.0f;
    const Engine::GameObject* last = cells.back()->GetGameObject();
    // Positions run downwards as negative y, so subtracting y adds the distance. With a last cell
    // 100 high at y -300, the result is 24 + 60 + 300 = 384.
    return GRID_SPACING + HeightOf(last) * 0.6f - last->GetTransform()->GetLocalPosition().y;
}

// Appends one cell per entry of the category, in the order Keys gives. Cells go behind those
// already drawn, so the order of calls sets the order of the groups on screen. A category that is
// not an object adds nothing.
void CollectiblesPopup::AddOtherItems(const std::string& catagory, const QSDK::JSONNode& data,
                                      Engine::GameObject* gridTransform, const QSDK::JSONNode& tuning, bool isPoster)
{
    const QSDK::JSONNode group = At(data, catagory);
    if (!IsObject(group) || gridTransform == nullptr)
        return;
    for (const std::string& id : Keys(group))
    {
        CollectibleItem* cell = NextCell(gridTransform);
        // Without a cell for this entry the next ones would fail in the same way, so the loop ends
        // and the cells drawn so far stay.
        if (cell == nullptr)
            return;
        // The id links the two sources: tuning is looked up by it across categories, while the
        // state comes from this group. A reused cell may have shown another id before, so it is
        // set up anew each time.
        cell->Initialize(id, At(tuning, id), group.Get(id), isPoster, false);
    }
}

// Fills one section from the three groups and tells whether it ended up with cells. Any category
// other than "Cars" goes to the customers section.
bool CollectiblesPopup::AddCollectibleCatagory(const std::string& catagory, const QSDK::JSONNode& ownedData,
                                               const QSDK::JSONNode& listedData, const QSDK::JSONNode& lockedData,
                                               const QSDK::JSONNode& tuning)
{
    const bool cars = catagory == "Cars";
    const Engine::WeakRef<Engine::GameObject>& section = cars ? m_CarUpgradeTransform : m_CustomerUpgradesTransform;
    const Engine::WeakRef<Engine::GameObject>& grid = cars ? m_CarUpgradesGrid : m_CustomerUpgradesGrid;
    OpenSection(section, grid);
    for (const QSDK::JSONNode* group : {&ownedData, &listedData, &lockedData})
        AddOtherItems(catagory, *group, grid.Get(), tuning, false);
    CloseSection(section, grid);
    return !CellsOf(grid.Get()).empty();
}

// Rebuilds both upgrade sections from one script answer, which also supplies the stats.
void CollectiblesPopup::PopulateGlobalUpgrades()
{
    // Scrolling is off while the section heights change and comes back on after the list has been
    // laid out with the final heights. The other two Populate methods keep the same order.
    EnableScroll(m_GlobalUpgradesScroll, false);
    ClearGrid(m_CarUpgradesGrid);
    ClearGrid(m_CustomerUpgradesGrid);
    const QSDK::JSONNode data = Answer("GetGlobalUpgradesData");
    // The rebuild goes on after the warning, so that cells of an earlier answer are trimmed
    // instead of staying on screen.
    if (!IsObject(data))
        GameDebug::LogWarning("CollectiblesPopup: \"GetGlobalUpgradesData\" gave no object; the tab is empty");
    const QSDK::JSONNode tuning = CollectiblesManager::GetGlobalUpgradeItems();
    const QSDK::JSONNode owned = At(data, "Owned"), listed = At(data, "Listed"), locked = At(data, "Locked");
    AddCollectibleCatagory("Cars", owned, listed, locked, tuning);
    AddCollectibleCatagory("Customers", owned, listed, locked, tuning);
    RefreshStats(data);
    // Must follow the closing of the sections, since only then are their heights and visibility
    // final.
    Reposition(m_GlobalUpgradesContent);
    EnableScroll(m_GlobalUpgradesScroll, true);
}

// Exactly one of the two objects is shown. The inactive one also appears when events are enabled
// but the player is already in them.
void CollectiblesPopup::SetEventsPanel()
{
    const bool active = EventsManager::IsEnabled() && !EventsManager::IsInEvents();
    SetShown(m_EventActive, active);
    SetShown(m_EventInactive, !active);
}

// Owned managers fill one grid; listed and locked ones share the second, listed first. Both
// sections are opened before any cell is added and closed after the last one.
void CollectiblesPopup::AddMythicManagers(const QSDK::JSONNode& ownedData, const QSDK::JSONNode& listedData,
                                          const QSDK::JSONNode& lockedData, const QSDK::JSONNode& tuning)
{
    OpenSection(m_MythicManagerTransform, m_MythicManagerGrid);
    OpenSection(m_MythicManagerLockedTransform, m_MythicManagerLockedGrid);
    AddOtherItems("Managers", ownedData, m_MythicManagerGrid.Get(), tuning, false);
    AddOtherItems("Managers", listedData, m_MythicManagerLockedGrid.Get(), tuning, false);
    AddOtherItems("Managers", lockedData, m_MythicManagerLockedGrid.Get(), tuning, false);
    const float h = CloseSection(m_MythicManagerTransform, m_MythicManagerGrid);
    // With no owned managers the backing keeps its former height instead of shrinking to 0.
    if (h > 0.0f)
        SetHeight(m_MythicManagerUnlockedBacking.Get(), h);
    CloseSection(m_MythicManagerLockedTransform, m_MythicManagerLockedGrid);
}

void CollectiblesPopup::PopulateManagers()
{
    EnableScroll(m_MythicManagerScroll, false);
    ClearGrid(m_MythicManagerGrid);
    ClearGrid(m_MythicManagerLockedGrid);
    SetEventsPanel();
    const QSDK::JSONNode data = Answer("GetMythicManagersData");
    AddMythicManagers(At(data, "Owned"), At(data, "Listed"), At(data, "Locked"),
                      CollectiblesManager::GetGlobalUpgradeItems());
    SetText(m_MythicManagerOwned, Tally(data));
    // Read after AddMythicManagers, when leftover cells are already hidden; before that, cells of
    // an earlier answer would count as owned.
    const bool owned = !CellsOf(m_MythicManagerGrid.Get()).empty();
    // The two buttons exclude each other: the unused one is hidden first, then the chosen one is
    // shown and given its text keys.
    ToolTipButton* shown = owned ? m_OwnedToolTipButton.Get() : m_ToolTipButton.Get();
    if (ToolTipButton* hidden = owned ? m_ToolTipButton.Get() : m_OwnedToolTipButton.Get())
        hidden->GetGameObject()->SetActive(false);
    if (shown != nullptr)
    {
        shown->GetGameObject()->SetActive(true);
        shown->Initialize("managers_owned_info", "MYTHIC_MANAGER_INFO");
    }
    Reposition(m_MythicManagerContent);
    EnableScroll(m_MythicManagerScroll, true);
}

// Rarity orders the cells within a group, but the group comes first: in the locked grid a listed
// "Mythic" poster stands before a locked "Common" one.
void CollectiblesPopup::AddPosterCatagory(const QSDK::JSONNode& ownedData, const QSDK::JSONNode& listedData,
                                          const QSDK::JSONNode& lockedData, const QSDK::JSONNode& tuning)
{
    OpenSection(m_PostersUnlockedTransform, m_PostersUnlockedGrid);
    OpenSection(m_PostersLockedTransform, m_PostersLockedGrid);
    for (const char* rarity : POSTER_RARITIES)
        AddOtherItems(rarity, ownedData, m_PostersUnlockedGrid.Get(), tuning, true);
    for (const QSDK::JSONNode* group : {&listedData, &lockedData})
        for (const char* rarity : POSTER_RARITIES)
            AddOtherItems(rarity, *group, m_PostersLockedGrid.Get(), tuning, true);
    const float h = CloseSection(m_PostersUnlockedTransform, m_PostersUnlockedGrid);
    // The backing reaches beyond the grid by half the height of the stats block: a grid of 384 and
    // stats of 80 give 424.
    if (h > 0.0f)
        SetHeight(m_PosterUnlockedBacking.Get(), h + HeightOf(m_PosterUnlockedStats.Get()) / 2.0f);
    CloseSection(m_PostersLockedTransform, m_PostersLockedGrid);
}

void CollectiblesPopup::PopulatePosters()
{
    // Leaves before the script is asked and before a grid is touched, so the panel keeps whatever
    // it held.
    if (!TutorialManager::Instance().IsCollectiblesTutorialComplete())
        return;
    EnableScroll(m_MainPostersScroll, false);
    ClearGrid(m_PostersUnlockedGrid);
    ClearGrid(m_PostersLockedGrid);
    const QSDK::JSONNode data = Answer("GetPostersData");
    AddPosterCatagory(At(data, "Owned"), At(data, "Listed"), At(data, "Locked"), CollectiblesManager::GetPosterItems());
    RefreshStats(data);
    const bool owned = !CellsOf(m_PostersUnlockedGrid.Get()).empty();
    SetShown(m_OwnedInfoButton, owned);
    SetShown(m_NotOwnedInfoButton, !owned);
    Reposition(m_MainPostersContent);
    EnableScroll(m_MainPostersScroll, true);
}

// Writes the rates and the tally of the focused panel. The managers panel matches neither branch,
// as its tally is set in PopulateManagers.
void CollectiblesPopup::RefreshStats(const QSDK::JSONNode& data)
{
    const Engine::GameObject* focused = m_FocusedPanel.Get();
    if (focused == nullptr)
        return;
    if (focused == m_GlobalUpgradesPanel.Get())
    {
        const QSDK::JSONNode answer = data != nullptr ? data : Answer("GetGlobalUpgradesData");
        const QSDK::JSONNode stats = At(answer, "Stats");
        SetText(m_GlobalUpgradeCashRate, Rate(stats, "earnings_rate_delta"));
        SetText(m_GlobalUpgradeCustomerRate, Rate(stats, "customer_rate_delta"));
        SetText(m_GlobalUpgradesOwnedTally, Tally(answer));
    }
    else if (focused == m_MainPostersPanel.Get())
    {
        const QSDK::JSONNode answer = Answer("GetPostersData");
        const QSDK::JSONNode stats = At(answer, "Stats");
        SetText(m_PosterCashRate, Rate(stats, "earnings_rate_delta"));
        SetText(m_PosterCustomerRate, Rate(stats, "customer_rate_delta"));
        SetText(m_PosterUnlockedTally, Tally(answer));
    }
}

void CollectiblesPopup::Clean()
{
    DestroyGrid(m_CarUpgradesGrid);
    DestroyGrid(m_CustomerUpgradesGrid);
    DestroyGrid(m_MythicManagerGrid);
    DestroyGrid(m_MythicManagerLockedGrid);
    DestroyGrid(m_PostersUnlockedGrid);
    DestroyGrid(m_PostersLockedGrid);
}

// Opens the global upgrades first, which rebuilds the cells, so the section positions read below
// belong to the new content. It then moves the content so that the customers section comes into
// view.
void CollectiblesPopup::OnScrollToCustomers()
{
    SetActivePanel(Link_GLOBALUPGRADES);
    Engine::UI::ScrollRect* scroll = m_GlobalUpgradesScroll.Get();
    VerticalList* list = m_GlobalUpgradesContent.Get();
    Engine::GameObject* section = m_CustomerUpgradesTransform.Get();
    if (scroll == nullptr || list == nullptr || section == nullptr)
        return;
    Engine::GameObject* content = list->GetGameObject();
    const Engine::Vector3 c = content->GetTransform()->GetLocalPosition();
    const Engine::Vector3 s = section->GetTransform()->GetLocalPosition();
    // The height of the scroll area is measured once and kept for later calls; while it measures 0
    // it is read again next time.
    if (m_ScrollHeight == 0.0f)
        m_ScrollHeight = HeightOf(scroll->GetGameObject());
    const float sh = HeightOf(section);
    const float dy = c.y - s.y;
    // Both sides of the comparison below are rounded down, so fractions within the same whole unit
    // do not hide that the section ends the content.
    const float bottom = std::floor(dy + sh);
    float y = dy + m_ScrollHeight / 2.0f;
    // Applies when the section is the last one and shorter than the view. With dy 600, a section
    // of 400, a view of 700 and content of 1000, y is 600 + 350 - 300 = 650; with more content
    // below it stays 950.
    if (bottom == std::floor(HeightOf(content)))
        y -= std::max(0.0f, m_ScrollHeight - sh);
    content->GetTransform()->SetLocalPosition({c.x - s.x, y, c.z});
}

// Moves the content up by the section's own offset: a cars section anchored at y -120 puts the
// content at y 120. The x position is kept, and no tab is switched or rebuilt.
void CollectiblesPopup::FocusCollectiblesCarSection()
{
    Engine::UI::RectTransform* content =
        m_GlobalUpgradesContent.Get() != nullptr ? RectOf(m_GlobalUpgradesContent.Get()->GetGameObject()) : nullptr;
    Engine::UI::RectTransform* cars = RectOf(m_CarUpgradeTransform.Get());
    if (content == nullptr || cars == nullptr)
        return;
    content->SetAnchoredPosition({content->GetAnchoredPosition().x, -cars->GetAnchoredPosition().y});
}

void CollectiblesPopup::OnGoToEvents()
{
    if (ScreenIDObject* events = m_EventsListScreen.Get())
        events->ShowNew(true);
}

void CollectiblesPopup::OnGetChest()
{
    EventManager::Raise(GameEvents::GoToStoreLink(Store::EStoreSection::PosterChests));
}

// The click is reported even when the info popup cannot be pushed.
void CollectiblesPopup::OnPosterInfoSelected()
{
    if (ScreenManager* screens = ScreenManager::Instance(); screens != nullptr && m_PosterAcquireInfo.Get() != nullptr)
        screens->PushNewPopup(m_PosterAcquireInfo.Get(), {});
    EventManager::Raise(GameEvents::UIInteractionEvent(GameEvents::UIInteractionEvent::CLICK_INFO));
}

// Binds names to members for the engine's component data. The strings are independent of the C++
// identifiers, so renaming a member here does not rename its registered field.
void CollectiblesPopup::RegisterType()
{
    RegisterScreenFields(Engine::ComponentRegistry::RegisterComponent<CollectiblesPopup>("CollectiblesPopup"))
        .Field("m_EventsListScreen", &CollectiblesPopup::m_EventsListScreen)
        .Field("m_PosterAcquireInfo", &CollectiblesPopup::m_PosterAcquireInfo)
        .Field("m_ItemPrefab", &CollectiblesPopup::m_ItemPrefab)
        .Field("m_GlobalUpgradesPanel", &CollectiblesPopup::m_GlobalUpgradesPanel)
        .Field("m_CarUpgradeTransform", &CollectiblesPopup::m_CarUpgradeTransform)
        .Field("m_CarUpgradesGrid", &CollectiblesPopup::m_CarUpgradesGrid)
        .Field("m_CustomerUpgradesTransform", &CollectiblesPopup::m_CustomerUpgradesTransform)
        .Field("m_CustomerUpgradesGrid", &CollectiblesPopup::m_CustomerUpgradesGrid)
        .Field("m_GlobalUpgradesScroll", &CollectiblesPopup::m_GlobalUpgradesScroll)
        .Field("m_GlobalUpgradesContent", &CollectiblesPopup::m_GlobalUpgradesContent)
        .Field("m_GlobalUpgradesOwnedTally", &CollectiblesPopup::m_GlobalUpgradesOwnedTally)
        .Field("m_GlobalUpgradeCustomerRate", &CollectiblesPopup::m_GlobalUpgradeCustomerRate)
        .Field("m_GlobalUpgradeCashRate", &CollectiblesPopup::m_GlobalUpgradeCashRate)
        .Field("m_ManagersPanel", &CollectiblesPopup::m_ManagersPanel)
        .Field("m_EventActive", &CollectiblesPopup::m_EventActive)
        .Field("m_EventInactive", &CollectiblesPopup::m_EventInactive)
        .Field("m_MythicManagerUnlockedBacking", &CollectiblesPopup::m_MythicManagerUnlockedBacking)
        .Field("m_MythicManagerOwned", &CollectiblesPopup::m_MythicManagerOwned)
        .Field("m_MythicManagerLockedTransform", &CollectiblesPopup::m_MythicManagerLockedTransform)
        .Field("m_MythicManagerLockedGrid", &CollectiblesPopup::m_MythicManagerLockedGrid)
        .Field("m_MythicManagerTransform", &CollectiblesPopup::m_MythicManagerTransform)
        .Field("m_MythicManagerGrid", &CollectiblesPopup::m_MythicManagerGrid)
        .Field("m_MythicManagerScroll", &CollectiblesPopup::m_MythicManagerScroll)
        .Field("m_MythicManagerContent", &CollectiblesPopup::m_MythicManagerContent)
        .Field("m_ToolTipButton", &CollectiblesPopup::m_ToolTipButton)
        .Field("m_OwnedToolTipButton", &CollectiblesPopup::m_OwnedToolTipButton)
        .Field("m_MainPostersPanel", &CollectiblesPopup::m_MainPostersPanel)
        .Field("m_PosterUnlockedBacking", &CollectiblesPopup::m_PosterUnlockedBacking)
        .Field("m_PosterUnlockedStats", &CollectiblesPopup::m_PosterUnlockedStats)
        .Field("m_PosterUnlockedTally", &CollectiblesPopup::m_PosterUnlockedTally)
        .Field("m_PosterCustomerRate", &CollectiblesPopup::m_PosterCustomerRate)
        .Field("m_PosterCashRate", &CollectiblesPopup::m_PosterCashRate)
        .Field("m_PostersUnlockedTransform", &CollectiblesPopup::m_PostersUnlockedTransform)
        .Field("m_PostersUnlockedGrid", &CollectiblesPopup::m_PostersUnlockedGrid)
        .Field("m_PostersLockedTransform", &CollectiblesPopup::m_PostersLockedTransform)
        .Field("m_PostersLockedGrid", &CollectiblesPopup::m_PostersLockedGrid)
        .Field("m_MainPostersScroll", &CollectiblesPopup::m_MainPostersScroll)
        .Field("m_MainPostersContent", &CollectiblesPopup::m_MainPostersContent)
        .Field("m_OwnedInfoButton", &CollectiblesPopup::m_OwnedInfoButton)
        .Field("m_NotOwnedInfoButton", &CollectiblesPopup::m_NotOwnedInfoButton)
        .Field("m_Tabs", &CollectiblesPopup::m_Tabs)
        .Field("m_MainPostersTab", &CollectiblesPopup::m_MainPostersTab)
        .Field("m_ManagersTab", &CollectiblesPopup::m_ManagersTab)
        .Field("m_GlobalUpgradesTab", &CollectiblesPopup::m_GlobalUpgradesTab);
    using Registry = Engine::UI::EventMethodRegistry;
    // UI events find their handler by these names. The two scroll operations are not among them,
    // so this table does not make them available to a button.
    Registry::Register<CollectiblesPopup>("Close", &CollectiblesPopup::Close);
    Registry::Register<CollectiblesPopup>("OnGlobalUpgradeQuickLink", &CollectiblesPopup::OnGlobalUpgradeQuickLink);
    Registry::Register<CollectiblesPopup>("OnManagersQuickLink", &CollectiblesPopup::OnManagersQuickLink);
    Registry::Register<CollectiblesPopup>("OnMainPosterQuickLink", &CollectiblesPopup::OnMainPosterQuickLink);
    Registry::Register<CollectiblesPopup>("OnGoToEvents", &CollectiblesPopup::OnGoToEvents);
    Registry::Register<CollectiblesPopup>("OnGetChest", &CollectiblesPopup::OnGetChest);
    Registry::Register<CollectiblesPopup>("OnPosterInfoSelected", &CollectiblesPopup::OnPosterInfoSelected);
}
