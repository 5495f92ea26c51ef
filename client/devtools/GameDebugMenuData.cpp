/*
 * Builds the content of the developer menu: rows of label, action and colours become button
 * objects grouped into tabs. BuildDebugMenu first makes the buttons that several tabs share, then
 * fills the tabs, reading tuning, documents and live game state on the way. Many presses send a
 * debug command through Call and then raise an event, reboot or hide the menu. Label and header
 * delegates read their values when asked, whereas plain labels are fixed when the row is built.
 * The "Managers" tab keeps its selected manager and station in members that its award, assign and
 * unassign buttons read.
 */
#include "devtools/GameDebugMenuData.h"

#include "Engine/Application.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/PlayerPrefs.h"
#include "boot/BuildConfig.h"
#include "boot/GameManager.h"
#include "boot/GooglePlayManager.h"
#include "core/Currency.h"
#include "core/EventManager.h"
#include "core/GameDocuments.h"
#include "core/GameEvents/CurrencyEvents.h"
#include "core/GameEvents/UIEvents.h"
#include "core/ServerTime.h"
#include "core/TimeSpan.h"
#include "devtools/DebugMenu.h"
#include "devtools/DebugMenuActivator.h"
#include "devtools/Simulator.h"
#include "devtools/DebugMenuButtonData.h"
#include "qsdk/JSONNode.h"
#include "qsdk/Param.h"
#include "qsdk/Plugin.h"
#include "simulation/SimManager.h"
#include "tuning/JSONNodeExtension.h"
#include "tuning/MapsTuning.h"
#include "world/AssetManager.h"
#include "goals/ChallengesManager.h"
#include "world/CameraHandler.h"
#include "world/MapLoader.h"
#include "Engine/Time.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Random.h"
#include "Engine/Resources.h"
#include "Engine/SceneManager.h"
#include "Engine/UI/Canvas.h"
#include "Engine/World/Camera.h"
#include "boot/FacebookManager.h"
#include "core/GameEvents/CollectibleEvents.h"
#include "core/GameEvents/ManagerEvents.h"
#include "core/GameEvents/StationEvents.h"
#include "economy/BoostManager.h"
#include "economy/ProductionBoost.h"
#include "economy/CleaningServiceListener.h"
#include "events/EventsManager.h"
#include "managers/ManagerLookups.h"
#include "offers/SalesOffersManager.h"
#include "platform/LocalNotificationManager.h"
#include "simulation/CustomerType.h"
#include "stations/Station.h"
#include "stations/Theater.h"
#include "store/AdManager.h"
#include "store/Catalog.h"
#include "store/CatalogProduct.h"
#include "store/IAPManager.h"
#include "store/ProductID.h"
#include "store/TapjoyManager.h"
#include "tuning/maps/Manager.h"
#include "tuning/maps/ManagerRarity.h"
#include "tuning/maps/Map.h"
#include "tutorials/TutorialManager.h"
#include "ui/LocalizationManager.h"
#include "ui/LocalizationSystem.h"
#include "ui/ScreenIDObject.h"
#include "ui/ScreenInitInfo.h"
#include "ui/ScreenManager.h"
#include "vantor/QualitySettingsManager.h"
#include "world/SpriteLookup.h"

#include <algorithm>
#include <limits>

#include <array>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
using Row = GameDebugMenuData::Row;

QSDK::Param Call(const char* function)
{
    return QSDK::Plugin::CallQSDKFunction(QSDK::Param(function));
}

// Wraps each argument in a Param, in the order given, after the function name. Callers write whole
// numbers as std::int64_t, as in std::int64_t{1}, so the Param is built from that type and not
// from a plain int. A call without arguments picks the overload above.
template <class... Args> QSDK::Param Call(const char* function, Args&&... args)
{
    return QSDK::Plugin::CallQSDKFunction(QSDK::Param(function), QSDK::Param(std::forward<Args>(args))...);
}

std::string Blanks(int count)
{
    // Two spaces a level: 3 gives six spaces. Zero or a negative count gives none, which also
    // keeps the cast from turning a negative into a huge length.
    return std::string(static_cast<std::size_t>(count > 0 ? count * 2 : 0), ' ');
}

GameManager* Game()
{
    return GameManager::Instance();
}

void Reboot()
{
    if (GameManager* game = Game())
        game->Reboot(GameManager::BootReason::None, false);
}

// The map buttons of "Maps" (and, the first ten, of "QA Panel"): label and map key.
constexpr std::array<std::pair<const char*, const char*>, 11> MAP_BUTTONS{{
    {"Set Map - Map_001", "Map_001"},
    {"Set Map - Map_002", "Map_002"},
    {"Set Map - Map_003", "Map_003"},
    {"Set Map - Map_004", "Map_004"},
    {"Set Map - Map_005", "Map_005"},
    {"Set Map - Map_006", "Map_006"},
    {"Set Map - DriveIn_Event_Map_001", "DriveIn_Event_Map_001"},
    {"Set Map - Map_Custom", "Map_Custom"},
    {"Set Challenge - Map_Challenge", ""},
    {"Set Map - SciFi", "Event_Map_SciFi_001"},
    {"Set Map - Fantasy", "Event_Map_Fantasy_001"},
}};

// One time-travel button: a step in seconds, negative to go back, and whether the game is rebooted
// afterwards.
struct TimeTravelButton
{
    const char* Label;
    double Seconds;
    bool Offline;
};
constexpr double MINUTE = 60.0;
constexpr double HOUR = 3600.0;
constexpr double DAY = 24.0 * HOUR;
// The steps are relative, so "Time Travel 7 Day" adds 7 * 86400 = 604800 seconds to the offset
// already in force. TimeTravelRows makes one row from each entry and appends the reset button
// itself; "QA Panel" gets the whole list too.
constexpr std::array<TimeTravelButton, 18> TIME_TRAVEL_BUTTONS{{
    {"Time Travel 1 Min", MINUTE, false},
    {"Time Travel 10 Min", 10 * MINUTE, false},
    {"Time Travel 1 Hour", HOUR, false},
    {"Time Travel 6 Hour", 6 * HOUR, false},
    {"Time Travel 1 Day", DAY, false},
    {"Time Travel 7 Day", 7 * DAY, false},
    {"Time Travel -1 Min", -MINUTE, false},
    {"Time Travel -10 Min", -10 * MINUTE, false},
    {"Time Travel -1 Hour", -HOUR, false},
    {"Time Travel -6 Hour", -6 * HOUR, false},
    {"Time Travel -1 Day", -DAY, false},
    {"Time Travel -7 Day", -7 * DAY, false},
    {"Time Travel 1 Min Offline", MINUTE, true},
    {"Time Travel 10 Mins Offline", 10 * MINUTE, true},
    {"Time Travel 1 hour Offline", HOUR, true},
    {"Time Travel 6 hours Offline", 6 * HOUR, true},
    {"Time Travel 24 hours Offline", DAY, true},
    {"Time Travel 1 week Offline", 7 * DAY, true},
}};

// The row labels are built from these numbers. MakeSharedButtons picks the rows by label prefix,
// so a new cash amount shows up in both "Currency" and "QA Panel" without further changes.
constexpr std::array<std::int64_t, 6> CASH_AMOUNTS{100, 1000, 10000, 1000000, 10000000, 100000000};
constexpr std::array<std::int64_t, 4> PREMIUM_AMOUNTS{100, 1000, 10000, 1000000};
constexpr std::array<std::int64_t, 5> STAT_AMOUNTS{100, 1000, 10000, 100000, 1000000};

// Keys whose values JSONToString masks in the text it makes. The match is exact and minds case, so
// a new credential field has to be added under its own spelling.
constexpr std::array<const char*, 11> CREDENTIAL_KEYS{
    "PrivateCode", "Password", "Secret", "ApiKey", "AuthCode", "ServerAuthCode",
    "AuthToken", "AccessToken", "IdToken", "RefreshToken", "SessionToken"};

void AddCashOrPremium(const std::string& currency, std::int64_t amount)
{
    Call("DebugCommandAddCurrency", currency, amount);
    // The balance read after the command already holds the amount.
    const double balance = Currency::GetCurrency(currency);
    // Anything other than "Premium" is announced as the regular currency, so this helper fits only
    // "Regular" and "Premium"; franchise gold goes through AddCurrency.
    if (currency == "Premium")
        EventManager::Raise(GameEvents::PremiumUpdated(balance));
    else
        EventManager::Raise(GameEvents::CurrencyUpdated(balance));
}

void RemoveAll(const std::string& currency)
{
    const double balance = Currency::GetCurrency(currency);
    // The command adds, so the whole balance is taken away as a negative amount: 250 sends -250.
    // The events then carry a plain 0 instead of a balance read again.
    Call("DebugCommandAddCurrency", currency, -balance);
    if (currency == "Premium")
        EventManager::Raise(GameEvents::PremiumUpdated(0.0));
    else if (currency == "Franchise")
        EventManager::Raise(GameEvents::FranchiseUpdated(0.0));
    else
        EventManager::Raise(GameEvents::CurrencyUpdated(0.0));
}

// The default float text form: the shortest text that reads back as the same float.
std::string FloatText(float value)
{
    // The shortest form of a float fits well inside 32 characters: 0.5f gives "0.5" and 10.0f
    // gives "10". to_chars writes no terminator, so the string is built from the returned end
    // pointer.
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

std::string WithSeparators(std::int64_t value)
{
    return std::to_string(value);
}

// A switch of tuning "game"; a missing or non-boolean value reads as off.
bool GameTuningFlag(const char* key)
{
    // GetBool is reached only for a valid boolean, so a tuning value of 1 or "true" counts as off.
    const QSDK::JSONNode node = QSDK::JSONNode::GetJSONTuningRoot("game").Get(key);
    return node != nullptr && node.IsValid() && node.IsBool() && node.GetBool();
}

void RaiseGachaAnswer(const QSDK::Param& answer)
{
    // An answer without a valid JSON node raises no event at all. A valid answer lacking "GachaId"
    // still raises it, with an empty id.
    const QSDK::JSONNode node = answer.GetJSONNode();
    if (node == nullptr || !node.IsValid())
        return;
    const QSDK::JSONNode gacha = node.Get("GachaId");
    const std::string gachaId = gacha != nullptr && gacha.IsValid() ? gacha.GetString() : std::string();
    EventManager::Raise(GameEvents::GachaPurchasedEvent(gachaId, node.Get("RewardData"), "", false));
}

ScreenManager* Screens()
{
    return ScreenManager::Instance();
}

constexpr Engine::Color WHITE{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Engine::Color BLACK{0.0f, 0.0f, 0.0f, 1.0f};
constexpr Engine::Color BLUE{0.0f, 0.0f, 1.0f, 1.0f};
constexpr Engine::Color RED{1.0f, 0.0f, 0.0f, 1.0f};
} // namespace

DebugMenu* GameDebugMenuData::CreateMenuObject()
{
    // The object starts switched off so that its components can be added and wired before the
    // panel is enabled, because enabling the panel builds the menu. Setting the members after
    // SetActive(true) would be too late for that first build: the "Mythics" tab, for one, reads
    // m_ManagerIcons while it is made.
    Engine::GameObject* go = Engine::GameObject::Create("DebugMenu");
    go->SetActive(false);
    go->AddComponent<DebugMenuActivator>();
    auto* data = go->AddComponent<GameDebugMenuData>();
    data->m_inboxScreenID = Engine::Resources::Load<ScreenIDObject>("ui/ids/Inbox");
    data->m_rateUsScreenID = Engine::Resources::Load<ScreenIDObject>("ui/ids/RateUsPrompt");
    data->m_golddropScreenID = Engine::Resources::Load<ScreenIDObject>("ui/ids/GoldDropPopup");
    data->m_logInScreenID = Engine::Resources::Load<ScreenIDObject>("ui/ids/SignUpPrompt");
    data->m_ManagerIcons = Engine::Resources::Load<SpriteLookup>("Managers/ManagerPortraits");
    auto* menu = go->AddComponent<DebugMenu>();
    menu->m_DebugMenuData = data;
    go->SetActive(true);
    // Switching on may destroy the object, and KeepMenu may answer no; the caller then gets
    // nullptr and has no menu to use.
    if (go->IsDestroyed() || !DebugMenuActivator::KeepMenu())
        return nullptr;
    return menu;
}

DebugMenu* GameDebugMenuData::ActivateSceneMenu()
{
    // The argument true asks for inactive objects as well, and a menu that is already active is
    // passed over. The first switched-off menu decides the result, even when it is not kept, so
    // the fallback below runs only if none was found.
    for (DebugMenu* menu : Engine::FindObjectsOfType<DebugMenu>(true))
    {
        Engine::GameObject* go = menu->GetGameObject();
        if (go == nullptr || go->IsDestroyed() || go->GetActiveSelf())
            continue;
        // A weak reference, because SetActive can destroy the menu and a raw pointer would then
        // dangle.
        const Engine::WeakRef<DebugMenu> kept = menu;
        go->SetActive(true);
        if (kept.Get() == nullptr || go->IsDestroyed() || !DebugMenuActivator::KeepMenu())
            return nullptr;
        return kept.Get();
    }
    Engine::Debug::LogWarning("GameDebugMenuData: no developer menu in the loaded scenes; one is made in code");
    return CreateMenuObject();
}

void GameDebugMenuData::RegisterType()
{
    // The strings are the names by which stored component data fills the members, so renaming a
    // member must leave them as they are. CreateMenuObject sets the same five members by hand.
    Engine::ComponentRegistry::RegisterComponent<GameDebugMenuData>("GameDebugMenuData")
        .Field("m_inboxScreenID", &GameDebugMenuData::m_inboxScreenID)
        .Field("m_rateUsScreenID", &GameDebugMenuData::m_rateUsScreenID)
        .Field("m_golddropScreenID", &GameDebugMenuData::m_golddropScreenID)
        .Field("m_logInScreenID", &GameDebugMenuData::m_logInScreenID)
        .Field("m_ManagerIcons", &GameDebugMenuData::m_ManagerIcons);
}

DebugMenu* GameDebugMenuData::Menu() const
{
    Engine::GameObject* go = GetGameObject();
    return go != nullptr ? go->GetComponent<DebugMenu>() : nullptr;
}

void GameDebugMenuData::HideMenu()
{
    // Switches off the object that holds both this component and the panel. The next time it is
    // switched on the tabs are built anew, which is how labels fixed at build time catch up with a
    // change.
    if (Engine::GameObject* go = GetGameObject())
        go->SetActive(false);
}

std::shared_ptr<DebugMenuButtonData> GameDebugMenuData::Make(const Row& row)
{
    // A row lists label, label delegate and action, while the constructor takes the action before
    // the delegate, so the order changes here.
    auto button = std::make_shared<DebugMenuButtonData>(row.Label, row.Action, row.LabelDelegate, row.Color,
                                                        row.LabelColor);
    button->SetImage(row.Image);
    return button;
}

std::shared_ptr<DebugMenuButtonData> GameDebugMenuData::SharedButton(const std::string& label) const
{
    // Searches by the fixed label, not by what a label delegate would answer, and returns the
    // first match.
    for (const auto& button : m_Shared)
        if (button->m_Label == label)
            return button;
    return nullptr;
}

void GameDebugMenuData::AddTab(std::string label, std::function<std::string()> header, const std::vector<Row>& rows)
{
    // The reference stays usable only because nothing is added to MenuLists while the rows are
    // filled in; another emplace_back could move the tabs.
    DebugMenuList& tab = MenuLists.emplace_back(std::move(label), std::move(header));
    for (const Row& row : rows)
    {
        // A shared button is the same object in its theme's tab and in "QA Panel".
        std::shared_ptr<DebugMenuButtonData> button = SharedButton(row.Label);
        // When a shared button has the row's label, the row itself is dropped along with its
        // action. Labels therefore have to be unique across tabs unless the same button is meant:
        // a new row called "Max Upgrade" in another tab would run the shared one.
        tab.AddButton(button != nullptr ? button : Make(row));
    }
}

// Builds the "QA Panel" buttons in the order that tab shows them, by running the row builders and
// keeping the rows with known labels. A label that matches no row is skipped without a message, so
// renaming a row in its own tab also removes it from "QA Panel" unless the text is changed here as
// well.
GameDebugMenuData::Shared GameDebugMenuData::MakeSharedButtons()
{
    Shared shared;
    for (const Row& row : StrataRows())
        if (row.Label == "Delete Install")
            shared.push_back(Make(row));
    // The map buttons of "QA Panel" are objects of their own.
    const std::vector<Row> maps = MapRows();
    // Stops one short of the end: of the eleven map rows the first ten are taken and "Set Map -
    // Fantasy" is left out. Writing index + 1 < size also avoids subtracting from an unsigned
    // size, which would wrap for an empty list.
    for (std::size_t index = 0; index + 1 < maps.size(); ++index)
        shared.push_back(Make(maps[index]));
    for (const Row& row : TimeTravelRows())
        shared.push_back(Make(row));
    for (const Row& row : CurrencyRows())
        if (row.Label.starts_with("Add Cash ") || row.Label.starts_with("Add Premium "))
            shared.push_back(Make(row));
    // The progress shortcuts of "Misc" and "FTUE", then "Max Level All Managers" (only in "QA Panel").
    const std::vector<Row> misc = MiscRows();
    const std::vector<Row> ftue = FtueRows();
    // Adds the rows whose label is exactly the given one. They were made before BuildDebugMenu
    // reads the hard-coded-returns flag, which is of no account here because that toggle is not
    // among the labels shared below.
    const auto share = [&](const std::vector<Row>& rows, const char* label)
    {
        for (const Row& row : rows)
            if (row.Label == label)
                shared.push_back(Make(row));
    };
    share(misc, "Max Upgrade");
    share(misc, "Complete All Quests");
    share(misc, "Complete All Acts");
    share(ftue, "Complete Tutorial");
    share(misc, "Unlock All Collectibles");
    shared.push_back(Make({"Max Level All Managers", {}, &GameDebugMenuData::MaxLevelAllManagers}));
    // The bus and cleaning buttons exist only while their services are on in tuning.
    for (const Row& row : GameplayRows())
        if (row.Label == "Trigger VIP" || row.Label == "Trigger Bus Service" || row.Label == "Reset Cleaning Service" ||
            row.Label == "Trigger Cleaning Service")
            shared.push_back(Make(row));
    for (const Row& row : CurrencyRows())
        if (row.Label.starts_with("Add Customers Served ") || row.Label == "Add Managers Activated 100" ||
            row.Label.starts_with("Add Movies Shown ") || row.Label.starts_with("Add S. Customers Served "))
            shared.push_back(Make(row));
    return shared;
}

void GameDebugMenuData::BuildDebugMenu()
{
    // Must come first: AddTab looks its labels up in m_Shared, and "QA Panel" is filled from it at
    // the end. A button of the previous build lives on only while a tab or a running press still
    // holds it.
    m_Shared = MakeSharedButtons();
    // The team document read once for the build: the "Misc" toggle shows its flag.
    {
        QSDK::JSONNode team;
        // Reset before the read, so an unreadable document or a flag that is missing or not
        // boolean counts as off instead of keeping the last build's value.
        m_HardCodedReturns = false;
        if (GameDocuments::TryGetTeamDoc(team))
        {
            const QSDK::JSONNode flag = team.Get("DebugHardCodedStationTransactionReturn");
            m_HardCodedReturns = flag != nullptr && flag.IsValid() && flag.IsBool() && flag.GetBool();
        }
    }
    // Lets GetTeamID copy the id to the clipboard once more for this build.
    m_TeamIdCopied = false;
    MenuLists.clear();
    // Tabs hold the shared objects by label; the map buttons of "Maps" are their own.
    AddTab("Strata", [this] { return GetTeamID(); }, StrataRows());
    AddTab("Strata Host", &GameDebugMenuData::GetStrataHost, StrataHostRows());
    {
        DebugMenuList& tab = MenuLists.emplace_back("Maps");
        for (const Row& row : MapRows())
            tab.AddButton(Make(row));
    }
    // Without a SimManager the menu ends here with three tabs: "Strata", "Strata Host" and "Maps".
    // The shared buttons have been made, but "QA Panel" is not added.
    if (SimManager::Instance() == nullptr)
        return;
    AddTab("Time Travel", &GameDebugMenuData::GetServerTime, TimeTravelRows());
    AddTab("Currency", {}, CurrencyRows());
    AddTab("Gold Drops", {}, GoldDropRows());
    AddTab("Sales Offers", {}, SalesOfferRows());
    AddTab("ThirdParty", {}, ThirdPartyRows());
    AddTab("Misc", {}, MiscRows());
    AddTab("Gameplay", {}, GameplayRows());
    AddTab("Managers", [this] { return GetManagerInfo(); }, ManagerRows());
    AddTab("FTUE", {}, FtueRows());
    AddTab("LOC", {}, LocRows());
    AddTab("CONTROLS", &GameDebugMenuData::GetControlInfo, ControlRows());
    AddTab("Perf", {}, PerfRows());
    AddTab("Mythics", {}, MythicRows());
    AddTab("Simulate", {}, SimulateRows());
    {
        DebugMenuList& tab = MenuLists.emplace_back("QA Panel", [this] { return GetTeamID(); });
        for (const auto& button : m_Shared)
            tab.AddButton(button);
    }
}

std::vector<Row> GameDebugMenuData::StrataRows()
{
    return {
        {"Delete Install", {},
         [this]
         {
             // The team is deleted before the reboot is asked for, and the reboot gets a boot
             // reason of its own instead of the None that Reboot passes.
             QSDK::Plugin::DeleteTeam();
             if (GameManager* game = Game())
                 game->Reboot(GameManager::BootReason::DebugDeleteTeam, false);
             HideMenu();
         }},
        {"Force Reboot", {},
         [this]
         {
             Reboot();
             HideMenu();
         }},
        {"Post Bulk Commands", {}, &GameDebugMenuData::PostBulkCommands},
        {"Show Team Doc", {}, [this] { DisplayTeamDoc(); }},
        {"Save Team Doc", {}, [] { SaveTeamDoc(); }},
        {"BadConnection Error", {},
         []
         {
             if (GameManager* game = Game())
                 game->ShowServerError("BadConnection", "");
         }},
        {"Upgrade Error", {},
         []
         {
             if (GameManager* game = Game())
                 game->ShowServerError("Upgrade", "");
         }},
        {"500 Error: GameError", {},
         []
         {
             // The bulk queue is posted right after the command, so the test does not wait for a
             // later post. The two buttons below work the same way.
             Call("DebugCommandError", "GameError");
             PostBulkCommands();
         }},
        {"500 Error: KeyError", {},
         []
         {
             Call("DebugCommandError", "KeyError");
             PostBulkCommands();
         }},
        {"500 Error: ClientError", {},
         []
         {
             Call("DebugCommandError", "Client");
             PostBulkCommands();
         }},
        {"Open Developer Panel Web", {}, [this] { OpenToDeveloperPanel(); }},
        // The asset manager's failure flag always reads false and ignores writes: the press changes nothing.
        {"Asset Manager Failure Flag", {}, [] {}},
        {"Loaded Asset Bundles", {}, [this] { DisplayAssetBundles(); }},
    };
}

std::vector<std::pair<std::string, std::string>> GameDebugMenuData::AllDebugStrataHosts()
{
    // Read once per process; a later call does nothing.
    vantor::game::BuildConfig::Init();
    std::vector<std::pair<std::string, std::string>> hosts;
    int position = 0;
    for (const auto& [label, address] : vantor::game::BuildConfig::DeveloperHosts())
    {
        // Counts the entries left out as well, so the number in the log is the entry's place in
        // the configured list, starting at 1. The checks run in order and the first fault is the
        // one reported: an entry with neither label nor address is logged as having no label.
        ++position;
        std::string fault;
        if (label.empty())
            fault = "it has no label";
        else if (address.empty())
            fault = "it has no address";
        else if (!vantor::game::BuildConfig::IsAllowedHostAddress(address))
            fault = "plain HTTP is allowed only to this machine";
        if (fault.empty())
            hosts.emplace_back(label, address);
        else
            Engine::Debug::LogError("Strata Host: the developer environment " + std::to_string(position) + " (" +
                                    label + ") is left out: " + fault);
    }
    return hosts;
}

std::vector<Row> GameDebugMenuData::StrataHostRows()
{
    std::vector<Row> rows;
    // The label delegate runs when the label is asked for, so the star moves to the chosen host on
    // the redraw after a press. Label and address are captured by value because the list from
    // AllDebugStrataHosts is gone once this loop ends.
    for (const auto& [label, address] : AllDebugStrataHosts())
        rows.push_back({label, [label] { return IsActiveServer(label); },
                        [label, address] { UpdateStrataHost(label, address); }});
    return rows;
}

std::vector<Row> GameDebugMenuData::MapRows()
{
    std::vector<Row> rows;
    for (const auto& [label, key] : MAP_BUTTONS)
    {
        // An empty key stands for the challenge button, which starts challenge mode on Map_001
        // instead of switching maps. The key is copied into a string so that the press can test it
        // with empty(). The menu is hidden in both cases.
        const std::string map = key;
        rows.push_back({label, {},
                        [this, map]
                        {
                            if (map.empty())
                                ChallengesManager::StartChallengeMode("Map_001", "Binge Watching");
                            else if (MapLoader* loader = MapLoader::Instance())
                                loader->SwitchToMap(map);
                            HideMenu();
                        }});
    }
    return rows;
}

std::vector<Row> GameDebugMenuData::TimeTravelRows()
{
    std::vector<Row> rows;
    for (const TimeTravelButton& button : TIME_TRAVEL_BUTTONS)
    {
        // The travel comes first and the reboot second, so an offline button starts the game again
        // with the new time already set.
        const TimeTravelButton copy = button;
        rows.push_back({button.Label, {},
                        [copy]
                        {
                            AddTimeTravelAmount(TimeSpan::FromSeconds(copy.Seconds));
                            if (copy.Offline)
                                Reboot();
                        }});
    }
    rows.push_back({"Time Travel Reset", {}, &GameDebugMenuData::Time_Reset});
    return rows;
}

std::vector<Row> GameDebugMenuData::CurrencyRows()
{
    std::vector<Row> rows;
    // Cash and premium announce the new balance, while the franchise rows below use AddCurrency,
    // which shows the amount as a reward.
    for (const std::int64_t amount : CASH_AMOUNTS)
        rows.push_back({"Add Cash " + std::to_string(amount), {}, [amount] { AddCashOrPremium("Regular", amount); }});
    for (const std::int64_t amount : PREMIUM_AMOUNTS)
        rows.push_back(
            {"Add Premium " + std::to_string(amount), {}, [amount] { AddCashOrPremium("Premium", amount); }});
    for (const std::int64_t amount : PREMIUM_AMOUNTS)
        rows.push_back({"Add Franchise Gold " + std::to_string(amount), {}, [amount] { AddCurrency("Franchise", amount); }});
    rows.push_back({"Add Manager Token", {}, [] { Call("DebugCommandAddCurrency", "ManagerToken", std::int64_t{1}); }});
    rows.push_back({"Add Boost Token", {}, [] { Call("DebugCommandAddCurrency", "BoostToken", std::int64_t{1}); }});
    // The map statistics hooks are empty: these presses change nothing.
    for (const std::int64_t amount : STAT_AMOUNTS)
        rows.push_back({"Add Customers Served " + WithSeparators(amount), {}, [] {}});
    rows.push_back({"Add Managers Activated 100", {},
                    [] { Call("DebugCommandSetManagersActivatedCount", std::int64_t{100}); }});
    for (const std::int64_t amount : STAT_AMOUNTS)
        rows.push_back({"Add Movies Shown " + WithSeparators(amount), {}, [] {}});
    for (const std::int64_t amount : STAT_AMOUNTS)
        rows.push_back({"Add S. Customers Served " + WithSeparators(amount), {}, [] {}});
    rows.push_back({"Remove All Cash", {}, [] { RemoveAll("Regular"); }});
    rows.push_back({"Remove All Premium", {}, [] { RemoveAll("Premium"); }});
    rows.push_back({"Remove All Franchise", {}, [] { RemoveAll("Franchise"); }});
    return rows;
}

std::vector<Row> GameDebugMenuData::GameplayRows()
{
    std::vector<Row> rows;
    // The scale acts on the engine's clock: 0 stops scaled time, 1 is normal speed and 16 runs it
    // sixteen times as fast. It stays in force until something sets it again.
    for (const int scale : {0, 1, 2, 4, 8, 16})
        rows.push_back({"Set TimeScale " + std::to_string(scale), {},
                        [scale] { Engine::Time::SetTimeScale(static_cast<float>(scale)); }});
    struct SpawnStep
    {
        const char* Label;
        float Amount;
    };
    // The rate is the time between arrivals: an increment shortens it.
    for (const SpawnStep step : {SpawnStep{"Increment Vehicle Spawn Rate by 1", -1.0f},
                                 SpawnStep{"Increment Vehicle Spawn Rate by 0.5", -0.5f},
                                 SpawnStep{"Decrement Vehicle Spawn Rate by 0.5", 0.5f},
                                 SpawnStep{"Decrement Vehicle Spawn Rate by 1", 1.0f}})
    {
        const std::string label = step.Label;
        // The fixed label is the step's text, while the delegate adds the current rate, as in
        // "Increment Vehicle Spawn Rate by 1 - 4.5" for a rate of 4.5. DevConsole compares the
        // drawn text, so this longer form is the one to type there. Without a SimManager the rate
        // reads 0.
        rows.push_back({label,
                        [label]
                        {
                            const SimManager* sim = SimManager::Instance();
                            return label + " - " + FloatText(sim != nullptr ? sim->GetVehicleSpawnRate() : 0.0f);
                        },
                        [amount = step.Amount]
                        {
                            if (SimManager* sim = SimManager::Instance())
                                sim->ModifyVehicleSpawnRate(amount);
                        }});
    }
    rows.push_back({"Trigger VIP", {},
                    []
                    {
                        if (SimManager* sim = SimManager::Instance())
                            sim->TriggerVIP();
                    }});
    // The switches are read while the rows are built, so a tuning change shows only after the next
    // build. With the service off the button is missing from "Gameplay" and, through
    // MakeSharedButtons, from "QA Panel" too.
    if (GameTuningFlag("bus_service_enabled"))
        rows.push_back({"Trigger Bus Service", {},
                        []
                        {
                            Call("DebugCommandTriggerNextBus");
                            if (SimManager* sim = SimManager::Instance())
                                sim->OnBusComplete();
                        }});
    if (GameTuningFlag("cleaning_service_enabled"))
    {
        rows.push_back({"Reset Cleaning Service", {},
                        []
                        {
                            Call("DebugCommandResetCleaningService");
                            if (auto* listener = Engine::FindObjectOfType<CleaningServiceListener>())
                                listener->RefreshState(false);
                        }});
        rows.push_back({"Trigger Cleaning Service", {},
                        []
                        {
                            // Both cleaning buttons send the same reset command and differ in what
                            // the listener is told: this one makes the service available, the
                            // other refreshes the state. The command is sent even when no listener
                            // is in the scene.
                            Call("DebugCommandResetCleaningService");
                            if (auto* listener = Engine::FindObjectOfType<CleaningServiceListener>())
                                listener->DEBUG_SetAvailable();
                        }});
    }
    return rows;
}

std::vector<Row> GameDebugMenuData::ControlRows()
{
    // One camera step: which of the two inertia values it changes and by how much. The amounts are
    // 100 times what the labels say: ".1" stands for 10 and "1" for 100.
    struct Step
    {
        const char* Label;
        bool Acceleration;
        float Amount;
    };
    static constexpr std::array<Step, 8> STEPS{{
        {"Increment Acceleration .1", true, 10.0f},
        {"Increment Acceleration 1", true, 100.0f},
        {"Decrement Acceleration .1", true, -10.0f},
        {"Decrement Acceleration 1", true, -100.0f},
        {"Increment Decceleration .1", false, 10.0f},
        {"Increment Decceleration 1", false, 100.0f},
        {"Decrement Decceleration .1", false, -10.0f},
        {"Decrement Decceleration 1", false, -100.0f},
    }};
    std::vector<Row> rows;
    for (const Step& step : STEPS)
        rows.push_back({step.Label, {},
                        [step]
                        {
                            CameraHandler* camera = Engine::FindObjectOfType<CameraHandler>();
                            if (camera == nullptr)
                                return;
                            // A reference to the chosen field, so the assignment below writes to
                            // the camera itself. With a value of 35, a step of -100 gives -65 and
                            // 0 is stored, while a step of -10 stores 25.
                            float& value = step.Acceleration ? camera->m_Acceleration : camera->m_Deceleration;
                            // The inertia values stop at 0.
                            value = value + step.Amount > 0.0f ? value + step.Amount : 0.0f;
                        }});
    return rows;
}

std::string GameDebugMenuData::GetControlInfo()
{
    // Shown as the tab's header, so both values can be followed from step to step; without a
    // camera the header is empty.
    const CameraHandler* camera = Engine::FindObjectOfType<CameraHandler>();
    if (camera == nullptr)
        return "";
    return "Acceleration " + FloatText(camera->m_Acceleration) + " Deceleration " + FloatText(camera->m_Deceleration);
}

void GameDebugMenuData::GP_LoginCallback()
{
    GooglePlayManager::SignIn(
        [](bool, bool signedIn)
        {
            // The player's name stays out of the log.
            Engine::Debug::Log(std::string("!!!!!!!!!!!!!!!!!!!!!!!!!!!!!! ") + (signedIn ? "signed in" : "GP_Login"));
        });
}

std::string GameDebugMenuData::GetTeamID()
{
    const std::string id = QSDK::Plugin::GetTeamId();
    // Only the first call after a build touches the clipboard, so a later redraw does not
    // overwrite what has been copied since. The id serves as the header of "Strata" and "QA Panel"
    // and as part of the address in OpenToDeveloperPanel, and all three go through this flag.
    if (!m_TeamIdCopied)
    {
        Engine::Application::SetClipboardText(id);
        m_TeamIdCopied = true;
    }
    return id;
}

std::string GameDebugMenuData::GetStrataHost()
{
    return Engine::PlayerPrefs::GetString(EDITOR_PLAYER_PREF_STRATA_HOST_LABEL) + "-\n" +
           Engine::PlayerPrefs::GetString(EDITOR_PLAYER_PREF_STRATA_HOST);
}

std::string GameDebugMenuData::IsActiveServer(const std::string& serverLabel)
{
    // HasKey comes first so that nothing is marked while no host has been chosen. DevConsole
    // accepts a starred button by its plain name, so "*Name" can be pressed as "Name" too.
    if (Engine::PlayerPrefs::HasKey(EDITOR_PLAYER_PREF_STRATA_HOST_LABEL) &&
        Engine::PlayerPrefs::GetString(EDITOR_PLAYER_PREF_STRATA_HOST_LABEL) == serverLabel)
        return "*" + serverLabel;
    return serverLabel;
}

void GameDebugMenuData::UpdateStrataHost(const std::string& serverLabel, const std::string& server)
{
    // Both entries belong together: the star on the buttons follows the label, while
    // OpenToDeveloperPanel goes by the address. Only the preferences change; no reboot is started
    // here.
    Engine::PlayerPrefs::SetString(EDITOR_PLAYER_PREF_STRATA_HOST, server);
    Engine::PlayerPrefs::SetString(EDITOR_PLAYER_PREF_STRATA_HOST_LABEL, serverLabel);
}

std::string GameDebugMenuData::GetServerTime()
{
    static constexpr std::array<const char*, 12> MONTHS{"January", "February", "March",     "April",
                                                        "May",     "June",     "July",      "August",
                                                        "September", "October", "November", "December"};
    // The server time is taken as seconds since 1970 and broken down in UTC by gmtime_r, which
    // fills the local struct and not a shared one.
    const std::time_t seconds = static_cast<std::time_t>(Call("GetRegistryServerTime").GetLong());
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    // Turns the 24-hour value into a 12-hour one: 0 and 12 both give 12, and 13 gives 1. AM or PM
    // is decided from the original hour, so 0 prints as 12 AM and 12 as 12 PM.
    const int hour = utc.tm_hour % 12 == 0 ? 12 : utc.tm_hour % 12;
    char text[64];
    // tm_mon runs from 0 to 11 and so indexes MONTHS directly. Zero seconds would print "January
    // 01, 12:00:00 AM UTC".
    std::snprintf(text, sizeof text, "%s %02d, %02d:%02d:%02d %s UTC", MONTHS[static_cast<std::size_t>(utc.tm_mon)],
                  utc.tm_mday, hour, utc.tm_min, utc.tm_sec, utc.tm_hour < 12 ? "AM" : "PM");
    return text;
}

std::string GameDebugMenuData::GetManagerInfo() const
{
    return "Manager: " + m_ManagerID + " station: " + m_StationID + " " + std::to_string(m_StationIndex);
}

bool GameDebugMenuData::IsCredentialKey(const std::string& key)
{
    for (const char* credential : CREDENTIAL_KEYS)
        if (key == credential)
            return true;
    return false;
}

// Writes a node as indented text for people to read, one value a line. It is not strict JSON:
// there are no commas, booleans are "True" and "False", and strings are not escaped. A valid node
// ends its own text with a line break, so a parent adds only the indent and the key. An object
// with Level 3 takes three lines: the opening brace, "Level":3 indented by two spaces, and the
// closing brace.
std::string GameDebugMenuData::JSONToString(const QSDK::JSONNode& node, int indent)
{
    if (node == nullptr || !node.IsValid())
        return "";
    if (node.IsArray())
    {
        std::string text = "[\n";
        for (std::int64_t index = 0; index < node.GetChildCount(); ++index)
            text += Blanks(indent + 1) + JSONToString(node.Get(index), indent + 1);
        return text + Blanks(indent) + "]\n";
    }
    if (node.IsString())
        return "\"" + node.GetString() + "\"\n";
    if (node.IsBool())
        return node.GetBool() ? "True\n" : "False\n";
    if (node.IsNumber())
        return std::to_string(node.GetLong()) + "\n";
    std::string text = "{\n";
    for (const std::string& key : node.GetKeys())
    {
        text += Blanks(indent + 1) + "\"" + key + "\":";
        // The check is made on the key before the value is looked at, so an object or array under
        // a credential key is replaced as a whole and never walked.
        text += IsCredentialKey(key) ? std::string("\"") + REDACTED + "\"\n" : JSONToString(node.Get(key), indent + 1);
    }
    return text + Blanks(indent) + "}\n";
}

void GameDebugMenuData::DisplayTeamDoc()
{
    QSDK::JSONNode team;
    // The text comes from JSONToString, so the values under the listed credential keys are already
    // masked. When the document cannot be read, the pane shows the message instead.
    const std::string text = GameDocuments::TryGetTeamDoc(team) ? JSONToString(team, 0)
                                                                 : std::string("The team document cannot be read");
    if (team == nullptr)
        Engine::Debug::LogWarning("Show Team Doc: the team document cannot be read");
    if (DebugMenu* menu = Menu())
        menu->DisplayText(text, 60);
}

void GameDebugMenuData::DisplayAssetBundles()
{
    const AssetManager* assets = AssetManager::EnsureInstance();
    if (DebugMenu* menu = Menu())
        menu->DisplayText(assets != nullptr ? assets->AllLoadedBundles() : std::string(), 150);
}

bool GameDebugMenuData::SaveTeamDoc()
{
    QSDK::JSONNode team;
    // The document is read before the file is opened, so an unreadable one leaves an earlier copy
    // on disk untouched.
    if (!GameDocuments::TryGetTeamDoc(team))
    {
        Engine::Debug::LogWarning("Save Team Doc: the team document cannot be read; nothing written");
        return false;
    }
    const std::string text = JSONToString(team, 0);
    const std::string path = Engine::Application::GetPersistentDataPath() + TEAM_DOC_FILE;
    // Owner-only from its creation; an existing file is replaced and its mode set again.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    // O_TRUNC empties an existing file, O_NOFOLLOW makes the open fail if the last part of the
    // path is a symbolic link, and O_CLOEXEC closes the descriptor in programs started later. The
    // mode 0600 applies only to a newly created file, which is why fchmod follows for one that
    // existed.
    if (fd < 0)
    {
        Engine::Debug::LogWarning("Save Team Doc: " + path + " cannot be written");
        return false;
    }
    ::fchmod(fd, 0600);
    std::size_t written = 0;
    // write may take fewer bytes than asked, so the loop carries on from where it stopped. Zero or
    // an error ends it, and the size check after the close tells a full file from a partial one; a
    // partial file stays on disk and false is returned.
    while (written < text.size())
    {
        const ssize_t step = ::write(fd, text.data() + written, text.size() - written);
        if (step <= 0)
            break;
        written += static_cast<std::size_t>(step);
    }
    ::close(fd);
    if (written != text.size())
    {
        Engine::Debug::LogWarning("Save Team Doc: " + path + " was cut short");
        return false;
    }
    Engine::Debug::Log("Save Team Doc: written to " + path);
    return true;
}

void GameDebugMenuData::OpenToDeveloperPanel()
{
    // Only an address from the build's own developer list is opened, not whatever the preferences
    // hold: the saved host must equal one of them exactly. With no match a warning is logged and
    // no page is opened.
    const auto hosts = AllDebugStrataHosts();
    const std::string base = Engine::PlayerPrefs::GetString(EDITOR_PLAYER_PREF_STRATA_HOST);
    std::string address;
    for (const auto& [label, host] : hosts)
        if (host == base)
            address = host;
    if (address.empty())
    {
        Engine::Debug::LogWarning("Open Developer Panel Web: the backend " + base +
                                  " is no developer environment of this build");
        return;
    }
    Engine::Application::OpenURL(address + DEVELOPER_PANEL_PATH + GetTeamID() + "/edit");
}

void GameDebugMenuData::PrintStationStats(const std::string& station_id, int index)
{
    Engine::Debug::Log(JSONToString(Call("GetStationStats", station_id, std::int64_t{index}).GetJSONNode(), 0));
}

void GameDebugMenuData::PrintStationUpgradeStats(const std::string& station_id, int index,
                                                 const std::string& upgrade_key)
{
    Engine::Debug::Log(JSONToString(
        Call("GetStationUpgradeStats", station_id, std::int64_t{index}, upgrade_key).GetJSONNode(), 0));
}

void GameDebugMenuData::AddCurrency(const std::string& currency, std::int64_t amount)
{
    Call("DebugCommandAddCurrency", currency, amount);
    // The amount is credited first; the second call asks for the same amount as reward data, which
    // the event then shows. No balance event is raised here, unlike in AddCashOrPremium.
    const QSDK::JSONNode rewards = Call("get_currency_data_json", currency, amount).GetJSONNode();
    EventManager::Raise(GameEvents::ShowRewardsEvent(rewards, true));
}

void GameDebugMenuData::AddTimeTravelAmount(const TimeSpan& ts)
{
    // The command takes the total offset, not a step, so the current travel is added in. With one
    // hour in force, "Time Travel 10 Min" sends 3600 + 600 = 4200, and "Time Travel -1 Min" after
    // that sends 4140.
    const double offset = ServerTime::GetTimeTravel().TotalSeconds() + ts.TotalSeconds();
    Call("DebugCommandTimeTravel", offset, true);
}

void GameDebugMenuData::Time_Reset()
{
    Call("DebugCommandTimeTravel", std::int64_t{0}, true);
}

void GameDebugMenuData::PostBulkCommands()
{
    QSDK::Plugin::StrataBulkCommandQueue_PostCommands("DebugPostNow", "");
}

void GameDebugMenuData::CompleteAllQuests()
{
    // Upgrades are maxed before the quests are claimed, and the reboot comes last so that the game
    // starts again after both.
    Call("DebugCommandMaxUpgrade");
    Call("DebugCommandClaimAllQuests", true);
    Reboot();
}

void GameDebugMenuData::CompleteAllActs()
{
    Call("DebugCommandMaxUpgrade");
    Call("DebugCommandClaimAllActs", true);
    Reboot();
}

void GameDebugMenuData::EventUnlocking()
{
    // Neither debug command names a map, so the pair is run once before and once after the switch
    // to Map_002. Time travel comes after both rounds and the reboot last, so the game starts
    // again with all of it in place.
    TutorialManager::Instance().CompleteTutorial();
    Call("DebugCommandMaxUpgrade");
    Call("DebugCommandClaimAllQuests", false);
    Call("CommandSetCurrentMap", "Map_002");
    Call("DebugCommandMaxUpgrade");
    Call("DebugCommandClaimAllQuests", false);
    // The earliest start among the running and coming events; a running one has a negative wait.
    constexpr std::int64_t NONE = std::numeric_limits<std::int64_t>::max();
    std::int64_t earliest = NONE;
    // With waits of 7200 and 3600 seconds the smaller one, 3600, is travelled. If there is no
    // event, NONE remains and the clock is left alone.
    for (const std::string& key : EventsManager::GetAllActiveEventKeys(true))
        earliest = std::min(earliest, EventsManager::TimeUntilStart(key));
    if (earliest != NONE)
        AddTimeTravelAmount(TimeSpan::FromSeconds(static_cast<double>(earliest)));
    Reboot();
}

void GameDebugMenuData::MaxLevelAllManagers()
{
    Call("DebugCommandMaxAllManagers");
    // Raised with an empty manager id because no single manager is meant, unlike in GrantMythic,
    // which names one and leaves the map empty.
    EventManager::Raise(
        GameEvents::ManagerAvailabilityChanged(MapsTuning::CurrentMapTuningID(), "", "", -1, true));
}

void GameDebugMenuData::GrantManager(const std::string& box_type)
{
    // Granting and purchasing differ only in the command; both answers take the same path to the
    // gacha event.
    RaiseGachaAnswer(Call("CommandGrantManagerBox", box_type));
}

void GameDebugMenuData::PurchaseManager(const std::string& box_type)
{
    RaiseGachaAnswer(Call("CommandPurchaseManagerBox", box_type));
}

void GameDebugMenuData::ClaimGoldDrop(const std::string& gold_drop_id)
{
    // Hidden before the checks, so the menu closes even when only a warning follows.
    HideMenu();
    ScreenManager* screens = Screens();
    ScreenIDObject* id = m_golddropScreenID.Get();
    if (screens == nullptr || id == nullptr)
    {
        Engine::Debug::LogWarning("Claim: no gold-drop screen to show " + gold_drop_id);
        return;
    }
    // The drop card's screen reads its product first; the card's id follows.
    QSDK::JSONNode card = Call("get_active_gold_drops").GetJSONNode();
    // The chain goes from the drop's id to its card, from there to "DropId" and then to the
    // catalog. Each step falls back to an empty node: an unknown drop or a card without "DropId"
    // leaves the product null, and the screen is pushed all the same.
    card = card != nullptr && card.IsValid() ? card.Get(gold_drop_id) : QSDK::JSONNode();
    const QSDK::JSONNode dropId = card != nullptr && card.IsValid() ? card.Get("DropId") : QSDK::JSONNode();
    std::shared_ptr<CatalogProduct> product =
        dropId != nullptr && dropId.IsValid() ? Catalog::GetProduct(ProductID(dropId.GetString())) : nullptr;
    screens->Push(id, ScreenInitInfo{product, std::string("GoldDropID"), gold_drop_id});
}

void GameDebugMenuData::AwardManager() const
{
    Call("CommandGrantManager", m_ManagerID);
}

namespace
{
MapsTuning::Manager* CurrentMapManager(const std::string& managerID)
{
    // Returns a pointer the map still owns, so it is for use at once and not for keeping across a
    // map change. It is null when there is no current map or the id is not one of that map's
    // managers.
    const std::shared_ptr<MapsTuning::Map>& map = MapsTuning::CurrentMap();
    if (map == nullptr)
        return nullptr;
    const std::unique_ptr<MapsTuning::Manager>* found = map->Managers().Find(managerID);
    return found != nullptr ? found->get() : nullptr;
}
} // namespace

void GameDebugMenuData::AssignManager() const
{
    if (MapsTuning::Manager* manager = CurrentMapManager(m_ManagerID))
        manager->AssignManager(m_StationID, m_StationIndex, false);
    else
        Engine::Debug::LogWarning("Assign Manager: " + m_ManagerID + " is no manager of the current map");
}

void GameDebugMenuData::UnassignManager() const
{
    if (MapsTuning::Manager* manager = CurrentMapManager(m_ManagerID))
        manager->UnassignManager("");
    else
        Engine::Debug::LogWarning("Unassign Manager: " + m_ManagerID + " is no manager of the current map");
}

void GameDebugMenuData::ActivateBoost()
{
    const auto& owned = BoostManager::GetInventoryProdBoosts();
    // An empty inventory has no index to draw, so the random pick must not be reached.
    if (owned.empty())
        return;
    const int pick = Engine::Random::Range(0, static_cast<int>(owned.size()));
    // The id is copied out first, so it remains valid if the activation changes the inventory.
    const std::string boostId = owned[static_cast<std::size_t>(pick)]->id();
    BoostManager::ActivateBoost(boostId, nullptr);
}

void GameDebugMenuData::SimulateIAPOffline()
{
    if (IAPManager* iap = IAPManager::Instance())
        iap->SimulateOffline();
}

void GameDebugMenuData::ToggleAnimatorCulling()
{
    // The flag is flipped before the mode is chosen, so the log and the animators agree with the
    // new state. Only animators found at this moment are changed; one created later is not touched
    // until the next press.
    s_AnimatorCullingEnabled = !s_AnimatorCullingEnabled;
    const Engine::AnimatorCullingMode mode = s_AnimatorCullingEnabled ? Engine::AnimatorCullingMode::CullCompletely
                                                                       : Engine::AnimatorCullingMode::AlwaysAnimate;
    const std::vector<Engine::Animator*> animators = Engine::FindObjectsOfType<Engine::Animator>();
    Engine::Debug::Log(std::string("Changing CullingMode to ") +
                       (s_AnimatorCullingEnabled ? "CullCompletely" : "AlwaysAnimate") + " on " +
                       std::to_string(animators.size()) + " objects");
    for (Engine::Animator* animator : animators)
        animator->SetCullingMode(mode);
}

std::vector<std::string> GameDebugMenuData::SimulationNames()
{
    const QSDK::JSONNode simulations = Simulator::Simulations();
    if (simulations == nullptr)
        return {};
    return JSONNodeExtension::GetKeysClean(simulations);
}

bool GameDebugMenuData::GrantMythic(const std::string& manager_id)
{
    // A manager missing from the current map gives null here and is granted without the level
    // check. An owned one at its limit, say level 5 of 5, is turned down: no command is sent and
    // no event is raised.
    const MapsTuning::Manager* manager = CurrentMapManager(manager_id);
    if (manager != nullptr && manager->Owned())
    {
        const MapsTuning::Manager::ManagerStats stats = manager->GetManagerStats();
        if (stats.Level >= stats.MaxLevel)
            return false;
    }
    Call("CommandGrantManager", manager_id);
    EventManager::Raise(GameEvents::ManagerAvailabilityChanged("", manager_id, "", -1, true));
    return true;
}

std::vector<Row> GameDebugMenuData::GoldDropRows()
{
    std::vector<Row> rows;
    // Asked once for the build: the buttons list the drops active at that moment, and
    // ClaimGoldDrop asks again when one is pressed.
    const QSDK::JSONNode drops = Call("get_active_gold_drops").GetJSONNode();
    if (drops == nullptr || !drops.IsValid())
    {
        Engine::Debug::LogWarning("Gold Drops: \"get_active_gold_drops\" answered no drops; the tab is empty");
        return rows;
    }
    for (const std::string& id : drops.GetKeys())
        rows.push_back({"Claim: " + id, {}, [this, id] { ClaimGoldDrop(id); }});
    return rows;
}

std::vector<Row> GameDebugMenuData::SalesOfferRows()
{
    std::vector<Row> rows;
    const bool onEventMap = EventsManager::IsInEvents();
    const QSDK::JSONNode root = QSDK::JSONNode::GetJSONTuningRoot(TUNING_ROOT_SALES_OFFERS);
    if (root == nullptr || !root.IsValid())
        return rows;
    const QSDK::JSONNode offers = root.Get("Offers");
    for (const std::string& id : SalesOffersManager::AllActiveOffers())
    {
        std::string label = id;
        // Only the label is changed, so "two_words" is drawn as "two words" while the press still
        // uses the real id.
        std::replace(label.begin(), label.end(), '_', ' ');
        const QSDK::JSONNode offer = offers != nullptr && offers.IsValid() ? offers.Get(id) : QSDK::JSONNode();
        std::string templateName;
        if (offer != nullptr && offer.IsValid() && offer.HasKey("template"))
            templateName = offer.Get("template").GetString();
        // Event bundles stand out with a white label, on blue while an event map is played and on
        // red otherwise; other offers are black on white. White has the default background's red,
        // green and blue, so DevConsole adds no colour mark for it.
        const bool bundle = templateName == "event_bundle";
        rows.push_back({label, {},
                        [this, id]
                        {
                            SalesOffersManager::DebugTriggerAndDisplayOffer(id, "DebugMenu");
                            HideMenu();
                        },
                        bundle ? (onEventMap ? BLUE : RED) : WHITE, bundle ? WHITE : BLACK});
    }
    return rows;
}

std::vector<Row> GameDebugMenuData::ThirdPartyRows()
{
    std::vector<Row> rows;
    rows.push_back({std::string("Toggle ServerCallback ") + (AdManager::m_UseServerCallback ? "true" : "false"), {},
                    [] { AdManager::m_UseServerCallback = !AdManager::m_UseServerCallback; }});
    rows.push_back({"Play RewardedVideo", {}, [] { AdManager::ShowAd(nullptr, "DefaultRewardedVideo"); }});
    rows.push_back({"Block Videos", {}, [] { AdManager::BlockVideos(true); }});
    rows.push_back({"UnBlock Videos", {}, [] { AdManager::BlockVideos(false); }});
    rows.push_back({"Log into google play", {}, &GameDebugMenuData::GP_LoginCallback});
    rows.push_back({"Log into facebook", {}, [] { FacebookManager::AttemptLogin(nullptr, true); }});
    // Each name becomes a currency by adding "VideoReward": "Vip" gives "VipVideoReward", of which
    // a press adds 1.
    for (const char* voucher : {"OfflineEarnings", "VidMult", "BusService", "CleaningService", "StationConstruction",
                                "Vip"})
    {
        const std::string currency = std::string(voucher) + "VideoReward";
        rows.push_back({std::string(voucher) + " Video Voucher", {},
                        [currency] { Call("DebugCommandAddCurrency", currency, std::int64_t{1}); }});
    }
    rows.push_back({"Show Tapjoy Offerwall", {},
                    [this]
                    {
                        HideMenu();
                        TapjoyManager::ShowOfferwall();
                    }});
    return rows;
}

std::vector<Row> GameDebugMenuData::MiscRows()
{
    // Wraps an action so that the menu is hidden first, which leaves the view free for a screen or
    // popup the action opens. The wrapper stays alive during the press because
    // DebugMenuButton::OnClick holds the button data.
    const auto hidden = [this](std::function<void()> action)
    {
        return [this, action = std::move(action)]
        {
            HideMenu();
            action();
        };
    };
    // The opposite order: the action finishes first and the menu is hidden afterwards. The next
    // opening builds the tabs anew, so the two FPS-Hack labels, which are fixed text, are worked
    // out again then.
    const auto then_hide = [this](std::function<void()> action)
    {
        return [this, action = std::move(action)]
        {
            action();
            HideMenu();
        };
    };
    std::vector<Row> rows;
    // The inbox and the sign-in screen are pushed on the layer that owns them (a fixed layer would be
    // the wrong one for the inbox, and the press would show nothing).
    rows.push_back({"Inbox", {}, hidden([this] {
                        if (ScreenIDObject* id = m_inboxScreenID.Get())
                            id->ShowNew(false);
                    })});
    rows.push_back({"Rate Us", {}, hidden([this] {
                        if (ScreenManager* screens = Screens(); screens != nullptr && m_rateUsScreenID.Get() != nullptr)
                            screens->Push(m_rateUsScreenID.Get());
                    })});
    rows.push_back({"Print Team Doc", {},
                    []
                    {
                        QSDK::JSONNode team;
                        if (GameDocuments::TryGetTeamDoc(team))
                            Engine::Debug::Log(JSONToString(team, 0));
                        else
                            Engine::Debug::LogWarning("Print Team Doc: the team document cannot be read");
                    }});
    rows.push_back({"Toggle UI", {},
                    []
                    {
                        // Switches the camera of the canvas above the screen manager. The argument
                        // true lets the search include inactive objects. A missing link anywhere
                        // from the screen manager to the camera makes the press do nothing.
                        ScreenManager* screens = Screens();
                        Engine::UI::Canvas* canvas =
                            screens != nullptr ? screens->GetComponentInParent<Engine::UI::Canvas>(true) : nullptr;
                        Engine::World::Camera* camera = canvas != nullptr ? canvas->GetWorldCamera() : nullptr;
                        if (camera != nullptr)
                            camera->SetEnabled(!camera->GetEnabled());
                    }});
    rows.push_back({"Max Upgrade", {}, then_hide([] {
                        Call("DebugCommandMaxUpgrade");
                        Reboot();
                    })});
    rows.push_back({"Complete All Quests", {}, then_hide(&GameDebugMenuData::CompleteAllQuests)});
    rows.push_back({"Complete All Acts", {}, then_hide(&GameDebugMenuData::CompleteAllActs)});
    rows.push_back({"Simulate IAP service offline", {}, &GameDebugMenuData::SimulateIAPOffline});
    rows.push_back({"Simulate Ad Load Failure", {}, hidden(&AdManager::DEBUG_SimulateAdLoadingPopupFailure)});
    rows.push_back({"Force Next Video Ad Failure", {}, &AdManager::DEBUG_ForceNextVideoAdLoadFailure});
    rows.push_back({"Enable All Notifications", {},
                    &Vantor::LocalNotifications::LocalNotificationManager::EnableAllNotifications});
    rows.push_back({"Test Notifications", {},
                    &Vantor::LocalNotifications::LocalNotificationManager::ScheduleNotifications});
    rows.push_back({"Test Customers Particle", {}, then_hide([] {
                        // Only the reward display is tried out: unlike in AddCurrency, no add
                        // command is sent for the 9 customers.
                        const QSDK::JSONNode rewards =
                            Call("get_currency_data_json", "Customers", std::int64_t{9}).GetJSONNode();
                        EventManager::Raise(GameEvents::ShowRewardsEvent(rewards, true));
                    })});
    rows.push_back({"Login Screen", {}, hidden([this] {
                        if (ScreenIDObject* id = m_logInScreenID.Get())
                            id->ShowNew(false);
                    })});
    rows.push_back({"Event Unlocking", {}, then_hide(&GameDebugMenuData::EventUnlocking)});
    rows.push_back({"Show Acts Data", {}, &GameDebugMenuData::PrintActsData});
    rows.push_back({"Unlock All Collectibles", {}, then_hide([] { Call("DebugCommandUnlockAllCollectibles"); })});
    rows.push_back({"Toggle Station Complete FX", {},
                    then_hide([] { EventManager::Raise(GameEvents::DEBUG_ToggleStationCompleteFX()); })});
    rows.push_back({std::string("FPS-Hack: Toggle RaisedEvents ") + (EventManager::IgnoreRaisedEvents() ? "ON" : "OFF"),
                    {}, then_hide([] { EventManager::IgnoreRaisedEvents(!EventManager::IgnoreRaisedEvents()); })});
    rows.push_back({std::string("FPS-Hack: Toggle HardCoded Cmd Returns ") + (m_HardCodedReturns ? "OFF" : "ON"), {},
                    then_hide([] { Call("DebugCommandToggleHardCodedStationTransactionReturn"); })});
    return rows;
}

std::vector<Row> GameDebugMenuData::ManagerRows()
{
    // The award, assign and unassign buttons act on the current selection, which the rows added
    // below set. A "Select" press only stores ids; nothing is granted or assigned by it.
    std::vector<Row> rows{
        {"Purchase Regular", {}, [] { PurchaseManager("Regular"); }},
        {"Purchase Legendary", {}, [] { PurchaseManager("Legendary"); }},
        {"Grant Regular", {}, [] { GrantManager("Regular"); }},
        {"Grant Legendary", {}, [] { GrantManager("Legendary"); }},
        {"Award Manager 1", {}, [this] { AwardManager(); }},
        {"Assign Manager", {}, [this] { AssignManager(); }},
        {"Unassign Manager", {}, [this] { UnassignManager(); }},
        {"Activate Power", {}, &GameDebugMenuData::ActivatePower},
    };
    const QSDK::JSONNode managers = QSDK::JSONNode::GetJSONTuningRoot("managers").Get("Managers");
    std::vector<std::string> ids =
        managers != nullptr && managers.IsValid() ? managers.GetKeys() : std::vector<std::string>{};
    // Sorted by id so that the buttons have a stable order, whatever order the keys come in.
    std::sort(ids.begin(), ids.end());
    for (const std::string& id : ids)
        rows.push_back({"Select " + id, {}, [this, id] { m_ManagerID = id; }});
    // Captures the station's id and index as plain values, so the button holds no pointer to a
    // station that may be gone when it is pressed. A null station adds no row.
    const auto selectStation = [&](const Station* station)
    {
        if (station == nullptr)
            return;
        const std::string stationID = station->GetStationID();
        const int index = station->GetStationIndex();
        rows.push_back({"Select " + stationID + " " + std::to_string(index), {},
                        [this, stationID, index]
                        {
                            m_StationID = stationID;
                            m_StationIndex = index;
                        }});
    };
    if (const SimManager* sim = SimManager::Instance())
    {
        std::vector<Engine::WeakRef<Station>> stations;
        // Normal stations come first, through weak references that may be empty, then the
        // theaters. Without a SimManager no station rows are added.
        sim->GetStations(stations, CustomerType::Normal);
        for (const auto& station : stations)
            selectStation(station.Get());
        for (const Station* theater : sim->GetTheaters())
            selectStation(theater);
    }
    return rows;
}

std::vector<Row> GameDebugMenuData::FtueRows()
{
    // Wraps a simulation call so that the SimManager is looked up at the press, and nothing
    // happens without one. It takes a plain function pointer, so the lambdas passed in must not
    // capture anything.
    const auto sim = [](void (*action)(SimManager&))
    {
        return [action]
        {
            if (SimManager* manager = SimManager::Instance())
                action(*manager);
        };
    };
    return {
        {"Spawn People Car 1", {}, sim([](SimManager& s) { s.SpawnCustomersFromVehicle(0, false); })},
        {"Spawn People Car 2", {}, sim([](SimManager& s) { s.SpawnCustomersFromVehicle(1, false); })},
        {"UnPause Customers", {}, sim([](SimManager& s) { s.UnPauseCustomers(); })},
        {"Trigger Theater", {}, sim([](SimManager& s) {
             if (Theater* theater = s.GetTheater(0))
                 theater->MarkAsCleaned();
         })},
        {"Unpause VIP", {}, sim([](SimManager& s) { s.UnpauseVIP(); })},
        {"Complete Tutorial", {}, [] { TutorialManager::Instance().CompleteTutorial(); }},
        {"Complete Welcome Tutorial", {}, [] { TutorialManager::Instance().CompleteWelcomeTutorial(); }},
        {"Print Unlock Conditions", {},
         []
         {
             TutorialManager& tutorials = TutorialManager::Instance();
             // Flips a switch and prints nothing itself; a second press turns it off again.
             tutorials.PrintUnlockConditionsFlag = !tutorials.PrintUnlockConditionsFlag;
         }},
        {"Test Collectible Tutorial", {}, [] { TutorialManager::Instance().TestCollectibleTutorial(); }},
        {"Test Global Upgrades Tutorial", {}, [] { TutorialManager::Instance().TestGlobalUpgradesTutorial(); }},
        {"Test SciFi Event Tutorial", {}, [] { TutorialManager::Instance().TestSciFiEventTutorial(); }},
    };
}

std::vector<Row> GameDebugMenuData::LocRows()
{
    std::vector<Row> rows;
    const std::string current = LocalizationSystem::Language();
    for (const char* language : LocalizationSystem::m_Languages)
    {
        const std::string name = language;
        // The star marks the language that was active when the row was built; DevConsole accepts
        // the name with or without it.
        rows.push_back({name == current ? "*" + name : name, {},
                        [name]
                        {
                            if (LocalizationManager* manager = LocalizationManager::Instance())
                                manager->SwitchLanguage(name);
                        }});
    }
    return rows;
}

std::vector<Row> GameDebugMenuData::PerfRows()
{
    std::vector<Row> rows;
    // One button for each quality profile, numbered from 0 like the index it applies. The manager
    // is looked up again at the press, so the button holds no pointer to it.
    if (Vantor::QualitySettingsManager* quality = Vantor::QualitySettingsManager::Instance())
        for (int index = 0; index < quality->GetNumQualityProfiles(); ++index)
            rows.push_back({"Quality: " + std::to_string(index), {},
                            [index]
                            {
                                if (Vantor::QualitySettingsManager* q = Vantor::QualitySettingsManager::Instance())
                                    q->ApplyQualityProfileByIndex(index);
                            }});
    rows.push_back({"Toggle Animator Culling", {}, [this] { ToggleAnimatorCulling(); }});
    return rows;
}

std::vector<Row> GameDebugMenuData::MythicRows() const
{
    std::vector<Row> rows;
    const QSDK::JSONNode managers = QSDK::JSONNode::GetJSONTuningRoot("managers").Get("Managers");
    if (managers == nullptr || !managers.IsValid())
        return rows;
    for (const std::string& id : managers.GetKeys())
    {
        // Only managers of the current map whose rarity is known and is "Mythic" get a button; an
        // id that the tuning lists but the map lacks is skipped without a message.
        const MapsTuning::Manager* manager = CurrentMapManager(id);
        if (manager == nullptr || manager->Rarity() == nullptr || manager->Rarity()->RarityID() != "Mythic")
            continue;
        Engine::Sprite* portrait = ManagerLookups::SpriteOf(m_ManagerIcons, manager->PortraitID());
        if (portrait == nullptr)
        {
            // A missing portrait leaves that manager out; the others still get their buttons.
            Engine::Debug::LogError("Mythics: no portrait \"" + manager->PortraitID() + "\" for " + id +
                                    "; the manager is left out");
            continue;
        }
        // The two nullopt values keep the default colours, so that the portrait can be given as
        // the last field.
        rows.push_back({id, {}, [id] { GrantMythic(id); }, std::nullopt, std::nullopt, portrait});
    }
    return rows;
}

std::vector<Row> GameDebugMenuData::SimulateRows()
{
    std::vector<Row> rows;
    for (const std::string& name : SimulationNames())
        rows.push_back({name, {},
                        [this, name]
                        {
                            // The scene is checked before anything changes, so a build without it
                            // keeps the menu open and the tutorial as it was.
                            if (!Engine::SceneManager::SceneExists(Simulator::SCENE))
                            {
                                Engine::Debug::LogWarning("Simulate: this build has no scene \"Simulator\"; " + name +
                                                          " is not run");
                                return;
                            }
                            HideMenu();
                            TutorialManager::Instance().CompleteTutorial();
                            // The name is static and so survives the scene change; it is set
                            // before the load so that it is in place when the scene starts.
                            // DevConsole::Poll prints it with the results.
                            Simulator::s_SimName = name;
                            Engine::SceneManager::LoadScene(Simulator::SCENE);
                        }});
    return rows;
}
