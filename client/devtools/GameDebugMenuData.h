#pragma once

// GameDebugMenuData: the game's tabs of the developer menu. Each build makes the shared buttons, then
// the tabs in their fixed order: "Strata", "Strata Host" and "Maps" always, the map tabs only while a
// map scene runs (a SimManager exists). Each tab is a table of rows (label, label delegate, action).
//
// The team document shown, saved or printed has its credentials ("PrivateCode" among them) replaced by
// "<redacted>"; "TeamDocRaw.json" is written readable by its owner only. The "Strata Host" environments
// are the build configuration's developer entries.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "devtools/DebugMenuData.h"

#include "Engine/Color.h"
#include "Engine/WeakRef.h"

#include <optional>

namespace QSDK
{
class JSONNode;
}
class DebugMenu;
class DebugMenuButtonData;
class ScreenIDObject;
class SpriteLookup;
class TimeSpan;
namespace Engine
{
class Sprite;
}

class GameDebugMenuData final : public DebugMenuData
{
public:
    // One button of a tab's table.
    struct Row
    {
        std::string Label;
        std::function<std::string()> LabelDelegate;
        std::function<void()> Action;
        std::optional<Engine::Color> Color = std::nullopt;
        std::optional<Engine::Color> LabelColor = std::nullopt;
        const Engine::Sprite* Image = nullptr;
    };

    static constexpr const char* EDITOR_PLAYER_PREF_STRATA_HOST = "StrataHost";
    static constexpr const char* EDITOR_PLAYER_PREF_STRATA_HOST_LABEL = "StrataHostLabel";
    static constexpr const char* TUNING_ROOT_SALES_OFFERS = "sales_offers";
    static constexpr const char* REDACTED = "<redacted>";
    static constexpr const char* TEAM_DOC_FILE = "/TeamDocRaw.json";
    static constexpr const char* DEVELOPER_PANEL_PATH = "/bramblecove/teams/";

    void BuildDebugMenu() override;

    // Makes the menu's object as the main scene holds it (activator, content, panel), surviving scene
    // loads. Answers the panel, or null when the activator removed the object (a shipped run).
    static DebugMenu* CreateMenuObject();
    // The main scene's menu (the inactive "DebugMenu" prefab with its activator) switched on: the menu
    // when a developer run keeps it, else null (the activator has removed it). Without one in the loaded
    // scenes, a menu made by CreateMenuObject.
    static DebugMenu* ActivateSceneMenu();
    // Registers the component type "GameDebugMenuData" and its screen and portrait fields for prefabs.
    static void RegisterType();

    std::string GetTeamID();
    static std::string GetStrataHost();
    static std::string IsActiveServer(const std::string& serverLabel);
    static void UpdateStrataHost(const std::string& serverLabel, const std::string& server);
    static std::string GetServerTime();
    std::string GetManagerInfo() const;
    // "Acceleration A Deceleration D" of the scene's camera handler ("" without one).
    static std::string GetControlInfo();
    // Starts the games-service sign-in; its completion logs whether it signed in, never the user's name.
    static void GP_LoginCallback();
    // Indented text of a node; values under a credential key are written as "<redacted>".
    static std::string JSONToString(const QSDK::JSONNode& node, int indent);
    static bool IsCredentialKey(const std::string& key);
    void DisplayTeamDoc();
    void DisplayAssetBundles();
    // Answers whether the file was written.
    static bool SaveTeamDoc();
    void OpenToDeveloperPanel();
    static void PrintStationStats(const std::string& station_id, int index);
    static void PrintStationUpgradeStats(const std::string& station_id, int index, const std::string& upgrade_key);
    static void AddCurrency(const std::string& currency, std::int64_t amount);
    static void AddTimeTravelAmount(const TimeSpan& ts);
    static void Time_Reset();
    static void PostBulkCommands();
    void HideMenu();
    static void CompleteAllQuests();
    static void CompleteAllActs();
    // Finishes the first maps' progress and moves the clock to the earliest start of the live events
    // (running or to come), then reboots.
    static void EventUnlocking();
    static void MaxLevelAllManagers();
    static void GrantManager(const std::string& box_type);
    static void PurchaseManager(const std::string& box_type);
    void ClaimGoldDrop(const std::string& gold_drop_id);
    void AwardManager() const;
    void AssignManager() const;
    void UnassignManager() const;
    // Activates one owned production boost picked at random; nothing without one.
    static void ActivateBoost();
    static void SimulateIAPOffline();
    void ToggleAnimatorCulling();
    static void ActivatePower() {}
    static void PrintActsData() {}
    // The simulations the "Simulate" tab lists: the keys of the built-in "simulations" resource, parsed
    // by the script, that do not begin with "_"; none when the resource or its parser is missing.
    static std::vector<std::string> SimulationNames();
    // Grants a mythic manager unless it is owned at its maximum level (answers whether it was granted).
    static bool GrantMythic(const std::string& manager_id);

    // The environments of the "Strata Host" tab, in their order (label, address).
    static std::vector<std::pair<std::string, std::string>> AllDebugStrataHosts();

    bool m_TeamIdCopied = false;
    std::string m_ManagerID = "Manager_008";
    std::string m_StationID = "TicketBooth";
    int m_StationIndex = 0;
    bool s_AnimatorCullingEnabled = true;
    Engine::WeakRef<ScreenIDObject> m_inboxScreenID;
    Engine::WeakRef<ScreenIDObject> m_rateUsScreenID;
    Engine::WeakRef<ScreenIDObject> m_golddropScreenID;
    Engine::WeakRef<ScreenIDObject> m_logInScreenID;
    Engine::WeakRef<SpriteLookup> m_ManagerIcons;

private:
    using Shared = std::vector<std::shared_ptr<DebugMenuButtonData>>;

    DebugMenu* Menu() const;
    Shared MakeSharedButtons();
    static std::shared_ptr<DebugMenuButtonData> Make(const Row& row);
    void AddTab(std::string label, std::function<std::string()> header, const std::vector<Row>& rows);
    std::shared_ptr<DebugMenuButtonData> SharedButton(const std::string& label) const;

    std::vector<Row> StrataRows();
    static std::vector<Row> StrataHostRows();
    std::vector<Row> MapRows();
    static std::vector<Row> TimeTravelRows();
    static std::vector<Row> CurrencyRows();
    static std::vector<Row> GameplayRows();
    static std::vector<Row> ControlRows();
    std::vector<Row> GoldDropRows();
    std::vector<Row> SalesOfferRows();
    std::vector<Row> ThirdPartyRows();
    std::vector<Row> MiscRows();
    std::vector<Row> ManagerRows();
    static std::vector<Row> FtueRows();
    static std::vector<Row> LocRows();
    std::vector<Row> PerfRows();
    std::vector<Row> MythicRows() const;
    std::vector<Row> SimulateRows();

    bool m_HardCodedReturns = false;

    Shared m_Shared;
};
