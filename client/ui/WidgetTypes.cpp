/*
 * Enters the widget classes into the engine's component registry in four groups and arranges for
 * their render layer to be named at start-up. Types with a RegisterType of their own register
 * themselves; most list types go through small templates that pair the concrete type with the
 * fields of its shared base. RegisterWidgetTypes runs the groups and then hands NameWidgetLayers
 * to the runtime as a hook, so the layer table is read and written only when that hook fires.
 */
#include "ui/WidgetTypes.h"

#include "ui/AnimatedButton.h"
#include "ui/AreaResizer.h"
#include "ui/BoostBarPooledList.h"
#include "ui/CanvasScalerAdjuster.h"
#include "ui/ClickableArea.h"
#include "ui/CyclicStickyScroll.h"
#include "ui/Divider.h"
#include "ui/DividerList.h"
#include "ui/DropCardDayList.h"
#include "ui/DynamicHorizontalList.h"
#include "ui/DynamicListItem.h"
#include "ui/DynamicProgressBar.h"
#include "ui/DynamicVerticalList.h"
#include "ui/Expandable.h"
#include "ui/HorizontalList.h"
#include "ui/ImageTextCenter.h"
#include "ui/LeaderboardEntryPooledList.h"
#include "ui/LeaderboardRewardList.h"
#include "ui/LeaderboardRewardsList.h"
#include "ui/LeftRightInfoBarScript.h"
#include "ui/ManagerBarList.h"
#include "ui/ManagerBarPooledList.h"
#include "managers/ManagerCellPooledGrid.h"
#include "ui/ManagerFilterToggleList.h"
#include "ui/ManagerLevelInfoList.h"
#include "ui/ManagerPreferenceList.h"
#include "ui/MapEditorBuildMenuItemList.h"
#include "ui/MeshWidget.h"
#include "ui/NotchCanvasScaler.h"
#include "ui/NotchDefinition.h"
#include "ui/NotchHandler.h"
#include "ui/PanelHeader.h"
#include "ui/PercentChanceList.h"
#include "ui/SaveBarList.h"
#include "ui/ScaleToRect.h"
#include "ui/ScrollItemClamp.h"
#include "ui/StatWidgetList.h"
#include "ui/StationBarList.h"
#include "ui/StationLinkList.h"
#include "ui/StationStatsBarList.h"
#include "ui/StretchyGrid.h"
#include "ui/Tab.h"
#include "ui/Tabs.h"
#include "ui/Toggle.h"
#include "ui/ToolTipButton.h"
#include "ui/ToolTipManager.h"
#include "ui/ToolTipPanel.h"
#include "ui/UIGradient.h"
#include "ui/UIGradientHelper.h"
#include "ui/UIGreyscale.h"
#include "ui/UIGreyscaleText.h"
#include "ui/UIMeshRendererManager.h"
#include "ui/UIProgressBar.h"
#include "ui/UIRenderTexture.h"
#include "ui/UpgradeButtonList.h"
#include "ui/VerticalGrid.h"
#include "ui/VerticalList.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/Runtime.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UIEvent.h"
#include "Engine/World/LayerMask.h"

#include <string>

namespace
{
// Registers L under the given name and passes the resulting builder to PrefabListBase, which adds
// the fields. Nothing of L's own is added here, so a list type with further serialized fields
// needs more than this call.
template <class L> void RegisterList(const std::string& name)
{
    PrefabListBase::RegisterFields(Engine::ComponentRegistry::RegisterComponent<L>(name));
}

// Works like RegisterList, but the fields come from PooledListBase. The template has to match the
// base of L, since the base decides which fields the type gets.
template <class L> void RegisterPooledList(const std::string& name)
{
    PooledListBase::RegisterFields(Engine::ComponentRegistry::RegisterComponent<L>(name));
}

// The grid counterpart: PooledGridBase supplies the fields, separately from PooledListBase.
template <class L> void RegisterPooledGrid(const std::string& name)
{
    PooledGridBase::RegisterFields(Engine::ComponentRegistry::RegisterComponent<L>(name));
}

// The first block holds types that describe their own fields; the second gives each remaining list
// its registry name as a string. That string is independent of the C++ name, so renaming a class
// does not rename its entry.
void RegisterLists()
{
    VerticalList::RegisterType();
    HorizontalList::RegisterType();
    VerticalGrid::RegisterType();
    StretchyGrid::RegisterType();
    DynamicVerticalList::RegisterType();
    DynamicHorizontalList::RegisterType();
    DynamicListItem::RegisterType();
    Divider::RegisterType();

    RegisterList<DividerList>("DividerList");
    RegisterList<UpgradeButtonList>("UpgradeButtonList");
    RegisterList<StationLinkList>("StationLinkList");
    RegisterList<StationStatsBarList>("StationStatsBarList");
    RegisterList<StatWidgetList>("StatWidgetList");
    RegisterList<StationBarList>("StationBarList");
    RegisterList<SaveBarList>("SaveBarList");
    RegisterList<MapEditorBuildMenuItemList>("MapEditorBuildMenuItemList");
    RegisterList<DropCardDayList>("DropCardDayList");
    RegisterList<ManagerBarList>("ManagerBarList");
    RegisterList<ManagerFilterToggleList>("ManagerFilterToggleList");
    RegisterList<ManagerLevelInfoList>("ManagerLevelInfoList");
    RegisterList<ManagerPreferenceList>("ManagerPreferenceList");
    RegisterList<LeaderboardRewardList>("LeaderboardRewardList");
    RegisterList<LeaderboardRewardsList>("LeaderboardRewardsList");
    RegisterList<PercentChanceList>("PercentChanceList");
    RegisterPooledList<BoostBarPooledList>("BoostBarPooledList");
    RegisterPooledList<ManagerBarPooledList>("ManagerBarPooledList");
    RegisterPooledList<LeaderboardEntryPooledList>("LeaderboardEntryPooledList");
    RegisterPooledGrid<ManagerCellPooledGrid>("ManagerCellPooledGrid");
    // Scroll views' value-changed events bind to the pooled lists' OnScroll.
    Engine::UI::EventMethodRegistry::Register<PooledListBase>("OnScroll", &PooledListBase::OnScroll);
    // Grids need an entry of their own because the one above covers PooledListBase only. Both are
    // made on the base classes, not once per concrete list or grid.
    Engine::UI::EventMethodRegistry::Register<PooledGridBase>("OnScroll", &PooledGridBase::OnScroll);
}

// Covers the widgets a player operates: buttons, toggles, tabs, snapping scrolls and tooltips.
// Each type brings its own fields through RegisterType.
void RegisterControls()
{
    AnimatedButton::RegisterType();
    ClickableArea::RegisterType();
    Toggle::RegisterType();
    Tab::RegisterType();
    Tabs::RegisterType();
    CyclicStickyScroll::RegisterType();
    ScrollItemClamp::RegisterType();
    ToolTipButton::RegisterType();
    ToolTipManager::RegisterType();
    ToolTipPanel::RegisterType();
}

// Covers bars, headers and the helpers that fit content to an area.
void RegisterPanels()
{
    UIProgressBar::RegisterType();
    DynamicProgressBar::RegisterType();
    Expandable::RegisterType();
    PanelHeader::RegisterType();
    LeftRightInfoBarScript::RegisterType();
    ImageTextCenter::RegisterType();
    ScaleToRect::RegisterType();
    AreaResizer::RegisterType();
}

// Covers visual effects, models drawn in the UI, and the adapters for notches and canvas scaling.
void RegisterEffects()
{
    UIGreyscaleText::RegisterType();
    UIGradient::RegisterType();
    UIGradientHelper::RegisterType();
    UIRenderTexture::RegisterType();
    UIMeshRendererManager::RegisterType();
    MeshWidget::RegisterType();
    NotchDefinition::RegisterType();
    NotchHandler::RegisterType();
    NotchCanvasScaler::RegisterType();
    CanvasScalerAdjuster::RegisterType();
}
} // namespace

// A new widget type belongs in one of the four groups; otherwise it never reaches the registry
// through this call.
void RegisterWidgetTypes()
{
    RegisterLists();
    RegisterControls();
    RegisterPanels();
    RegisterEffects();
    // Only the function's address is passed, so no layer is touched during registration itself.
    Engine::Runtime::AddStartupHook(Engine::StartupStage::BeforeSceneLoad, "WidgetLayers", &NameWidgetLayers);
}

// Three outcomes for layer 8: an empty name becomes "MeshRenderer", "MeshRenderer" is left as it
// is, and another name, say "Water", is kept and logged as an error.
void NameWidgetLayers()
{
    constexpr int kMeshRendererLayer = 8;
    const std::string name = "MeshRenderer";
    const std::string current = Engine::World::LayerMask::LayerToName(kMeshRendererLayer);
    // Already named, by the project or an earlier run of this hook, so repeating the call changes
    // nothing.
    if (current == name)
    {
        return;
    }
    // An existing name is not overwritten; start-up carries on after the log line.
    if (!current.empty())
    {
        Engine::Debug::LogError("Widget layers: layer " + std::to_string(kMeshRendererLayer) + " is " +
                                current + ", not " + name + "; models in the UI are not drawn");
        return;
    }
    Engine::World::LayerMask::SetLayerName(kMeshRendererLayer, name);
}
