#pragma once

// CollectiblesPopup: the collectibles screen. Three tabs, each a scrolling list of sections of
// CollectibleItem grids: "Global Upgrades" (cars and customers, with the owned tally and the cash and
// customers per hour they add), "Managers" (the mythic managers of live events) and "Main Posters"
// (posters, with their tally and rates). Every tab switch and every push rebuilds the tab's cells
// from a fresh script answer ("GetGlobalUpgradesData", "GetMythicManagersData", "GetPostersData");
// the cells are destroyed when the screen pops out. Within a section the owned entries come first,
// then the listed ones, then the locked ones; a section with no cells is hidden with height 0, and an
// answer without a category adds no cells for it.
//
// The posters tab is shown once the collectibles tutorial is complete and posters are unlocked, the
// managers tab once live events are unlocked. A push while the feature is locked closes the screen.
// The push hides the HUD's new-posters pip (PosterChestPurchasedFlag false). Tutorials drive the
// screen through its quick links and scroll operations on the live screen.

#include "core/EventManager.h"
#include "qsdk/JSONNode.h"
#include "ui/ScreenBase.h"

#include "Engine/WeakRef.h"

#include <map>
#include <string>
#include <vector>

namespace Engine
{
class GameObject;
class Transform;
} // namespace Engine
namespace Engine::UI
{
class RectTransform;
class ScrollRect;
class Text;
} // namespace Engine::UI
class CollectibleItem;
class ScreenIDObject;
class Tab;
class Tabs;
class ToolTipButton;
class VerticalList;

class CollectiblesPopup final : public ScreenBase
{
public:
    static constexpr const char* Link_GLOBALUPGRADES = "Global Upgrades";
    static constexpr const char* Link_MAINPOSTERS = "Main Posters";
    static constexpr const char* Link_MANAGERS = "Managers";
    static constexpr float GRID_SPACING = 24.0f;

    void SetActivePanel(const std::string& panel);
    void SetQuickLinkHighlight(const std::string& panel);
    void PopulateGlobalUpgrades();
    void PopulateManagers();
    void PopulatePosters();
    bool AddCollectibleCatagory(const std::string& catagory, const QSDK::JSONNode& ownedData,
                                const QSDK::JSONNode& listedData, const QSDK::JSONNode& lockedData,
                                const QSDK::JSONNode& globalUpgradesTuning);
    void AddMythicManagers(const QSDK::JSONNode& ownedData, const QSDK::JSONNode& listedData,
                           const QSDK::JSONNode& lockedData, const QSDK::JSONNode& managersTuning);
    void AddPosterCatagory(const QSDK::JSONNode& ownedData, const QSDK::JSONNode& listedData,
                           const QSDK::JSONNode& lockedData, const QSDK::JSONNode& postersTuning);
    void AddOtherItems(const std::string& catagory, const QSDK::JSONNode& data, Engine::GameObject* gridTransform,
                       const QSDK::JSONNode& postersTuning, bool isPoster);
    float ReadjustPanel(Engine::GameObject* gridTransform, int childCount);
    // A null data asks the shown tab's script function again.
    void RefreshStats(const QSDK::JSONNode& data);
    void SetEventsPanel();
    void Clean();

    void OnGlobalUpgradeQuickLink() { SetActivePanel(Link_GLOBALUPGRADES); }
    void OnManagersQuickLink() { SetActivePanel(Link_MANAGERS); }
    void OnMainPosterQuickLink() { SetActivePanel(Link_MAINPOSTERS); }
    void OnScrollToCustomers();
    void FocusCollectiblesCarSection();
    void FocusMainPosterLegendarySection() {}
    void OnGoToEvents();
    void OnGetChest();
    void OnPosterInfoSelected();

    // The panel of the shown tab, or null.
    Engine::GameObject* FocusedPanel() const { return m_FocusedPanel.Get(); }
    // The cells of a grid, in order.
    static std::vector<CollectibleItem*> CellsOf(const Engine::GameObject* grid);

    static void RegisterType();

    Engine::WeakRef<ScreenIDObject> m_EventsListScreen;
    Engine::WeakRef<ScreenIDObject> m_PosterAcquireInfo;
    Engine::WeakRef<Engine::GameObject> m_ItemPrefab;

    Engine::WeakRef<Engine::GameObject> m_GlobalUpgradesPanel;
    Engine::WeakRef<Engine::GameObject> m_CarUpgradeTransform;
    Engine::WeakRef<Engine::GameObject> m_CarUpgradesGrid;
    Engine::WeakRef<Engine::GameObject> m_CustomerUpgradesTransform;
    Engine::WeakRef<Engine::GameObject> m_CustomerUpgradesGrid;
    Engine::WeakRef<Engine::UI::ScrollRect> m_GlobalUpgradesScroll;
    Engine::WeakRef<VerticalList> m_GlobalUpgradesContent;
    Engine::WeakRef<Engine::UI::Text> m_GlobalUpgradesOwnedTally;
    Engine::WeakRef<Engine::UI::Text> m_GlobalUpgradeCustomerRate;
    Engine::WeakRef<Engine::UI::Text> m_GlobalUpgradeCashRate;

    Engine::WeakRef<Engine::GameObject> m_ManagersPanel;
    Engine::WeakRef<Engine::GameObject> m_EventActive;
    Engine::WeakRef<Engine::GameObject> m_EventInactive;
    Engine::WeakRef<Engine::GameObject> m_MythicManagerUnlockedBacking;
    Engine::WeakRef<Engine::UI::Text> m_MythicManagerOwned;
    Engine::WeakRef<Engine::GameObject> m_MythicManagerLockedTransform;
    Engine::WeakRef<Engine::GameObject> m_MythicManagerLockedGrid;
    Engine::WeakRef<Engine::GameObject> m_MythicManagerTransform;
    Engine::WeakRef<Engine::GameObject> m_MythicManagerGrid;
    Engine::WeakRef<Engine::UI::ScrollRect> m_MythicManagerScroll;
    Engine::WeakRef<VerticalList> m_MythicManagerContent;
    Engine::WeakRef<ToolTipButton> m_ToolTipButton;
    Engine::WeakRef<ToolTipButton> m_OwnedToolTipButton;

    Engine::WeakRef<Engine::GameObject> m_MainPostersPanel;
    Engine::WeakRef<Engine::GameObject> m_PosterUnlockedBacking;
    Engine::WeakRef<Engine::GameObject> m_PosterUnlockedStats;
    Engine::WeakRef<Engine::UI::Text> m_PosterUnlockedTally;
    Engine::WeakRef<Engine::UI::Text> m_PosterCustomerRate;
    Engine::WeakRef<Engine::UI::Text> m_PosterCashRate;
    Engine::WeakRef<Engine::GameObject> m_PostersUnlockedTransform;
    Engine::WeakRef<Engine::GameObject> m_PostersUnlockedGrid;
    Engine::WeakRef<Engine::GameObject> m_PostersLockedTransform;
    Engine::WeakRef<Engine::GameObject> m_PostersLockedGrid;
    Engine::WeakRef<Engine::UI::ScrollRect> m_MainPostersScroll;
    Engine::WeakRef<VerticalList> m_MainPostersContent;
    Engine::WeakRef<Engine::GameObject> m_OwnedInfoButton;
    Engine::WeakRef<Engine::GameObject> m_NotOwnedInfoButton;

    Engine::WeakRef<Tabs> m_Tabs;
    Engine::WeakRef<Tab> m_MainPostersTab;
    Engine::WeakRef<Tab> m_ManagersTab;
    Engine::WeakRef<Tab> m_GlobalUpgradesTab;

protected:
    void OnPush(const ScreenInitInfo& screenInitInfo) override;
    void OnPushIn() override;
    void OnPopOut() override;
    void OnDestroy() override;

private:
    // A grid's cells, kept while the screen is pushed: a rebuild draws the first ones again with the new
    // answer and hides the rest, instead of destroying and instantiating every cell on each switch.
    struct GridCells
    {
        std::vector<Engine::WeakRef<CollectibleItem>> m_Cells;
        std::size_t m_Used = 0;
    };

    void RemoveHandles();
    // Starts a rebuild of the grid: every cell is free to be drawn again.
    void ClearGrid(const Engine::WeakRef<Engine::GameObject>& grid);
    // The next cell of the grid for an entry: a free one, or a new one from the template.
    CollectibleItem* NextCell(Engine::GameObject* grid);
    // Hides the cells the rebuild did not draw.
    void TrimGrid(Engine::GameObject* grid);
    void DestroyGrid(const Engine::WeakRef<Engine::GameObject>& grid);
    // Shrinks a section by its grid's current height and shows it.
    void OpenSection(const Engine::WeakRef<Engine::GameObject>& section,
                     const Engine::WeakRef<Engine::GameObject>& grid);
    // Sets the grid's height and grows its section by it; hides the section without cells.
    float CloseSection(const Engine::WeakRef<Engine::GameObject>& section,
                       const Engine::WeakRef<Engine::GameObject>& grid);

    float m_ScrollHeight = 0.0f;
    bool m_PostersUnlocked = false;
    bool m_MythicMangersUnlocked = false;
    Engine::WeakRef<Engine::GameObject> m_FocusedPanel;
    std::vector<EventManager::EventListenerHandle> m_Handles;
    std::map<const Engine::GameObject*, GridCells> m_GridCells;
};
