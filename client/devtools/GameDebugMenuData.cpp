#include "devtools/GameDebugMenuData.h"

#include "Engine/Application.h"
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
#include "devtools/DebugMenuButtonData.h"
#include "qsdk/JSONNode.h"
#include "qsdk/Param.h"
#include "qsdk/Plugin.h"
#include "simulation/SimManager.h"
#include "tuning/MapsTuning.h"
#include "world/AssetManager.h"
#include "goals/ChallengesManager.h"
#include "world/CameraHandler.h"
#include "world/MapLoader.h"
#include "Engine/Time.h"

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

template <class... Args> QSDK::Param Call(const char* function, Args&&... args)
{
    return QSDK::Plugin::CallQSDKFunction(QSDK::Param(function), QSDK::Param(std::forward<Args>(args))...);
}

std::string Blanks(int count)
{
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

struct TimeTravelButton
{
    const char* Label;
    double Seconds;
    bool Offline;
};
constexpr double MINUTE = 60.0;
constexpr double HOUR = 3600.0;
constexpr double DAY = 24.0 * HOUR;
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

constexpr std::array<std::int64_t, 6> CASH_AMOUNTS{100, 1000, 10000, 1000000, 10000000, 100000000};
constexpr std::array<std::int64_t, 4> PREMIUM_AMOUNTS{100, 1000, 10000, 1000000};
constexpr std::array<std::int64_t, 5> STAT_AMOUNTS{100, 1000, 10000, 100000, 1000000};

constexpr std::array<const char*, 11> CREDENTIAL_KEYS{
    "PrivateCode", "Password", "Secret", "ApiKey", "AuthCode", "ServerAuthCode",
    "AuthToken", "AccessToken", "IdToken", "RefreshToken", "SessionToken"};

void AddCashOrPremium(const std::string& currency, std::int64_t amount)
{
    Call("DebugCommandAddCurrency", currency, amount);
    // The balance read after the command already holds the amount.
    const double balance = Currency::GetCurrency(currency);
    if (currency == "Premium")
        EventManager::Raise(GameEvents::PremiumUpdated(balance));
    else
        EventManager::Raise(GameEvents::CurrencyUpdated(balance));
}

void RemoveAll(const std::string& currency)
{
    const double balance = Currency::GetCurrency(currency);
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
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

std::string WithSeparators(std::int64_t value)
{
    return std::to_string(value);
}
} // namespace

DebugMenu* GameDebugMenuData::CreateMenuObject()
{
    Engine::GameObject* go = Engine::GameObject::Create("DebugMenu");
    go->SetActive(false);
    go->AddComponent<DebugMenuActivator>();
    auto* data = go->AddComponent<GameDebugMenuData>();
    auto* menu = go->AddComponent<DebugMenu>();
    menu->m_DebugMenuData = data;
    go->SetActive(true);
    if (go->IsDestroyed() || !DebugMenuActivator::KeepMenu())
        return nullptr;
    return menu;
}

DebugMenu* GameDebugMenuData::Menu() const
{
    Engine::GameObject* go = GetGameObject();
    return go != nullptr ? go->GetComponent<DebugMenu>() : nullptr;
}

void GameDebugMenuData::HideMenu()
{
    if (Engine::GameObject* go = GetGameObject())
        go->SetActive(false);
}

std::shared_ptr<DebugMenuButtonData> GameDebugMenuData::Make(const Row& row)
{
    return std::make_shared<DebugMenuButtonData>(row.Label, row.Action, row.LabelDelegate);
}

std::shared_ptr<DebugMenuButtonData> GameDebugMenuData::SharedButton(const std::string& label) const
{
    for (const auto& button : m_Shared)
        if (button->m_Label == label)
            return button;
    return nullptr;
}

void GameDebugMenuData::AddTab(std::string label, std::function<std::string()> header, const std::vector<Row>& rows)
{
    DebugMenuList& tab = MenuLists.emplace_back(std::move(label), std::move(header));
    for (const Row& row : rows)
    {
        // A shared button is the same object in its theme's tab and in "QA Panel".
        std::shared_ptr<DebugMenuButtonData> button = SharedButton(row.Label);
        tab.AddButton(button != nullptr ? button : Make(row));
    }
}

GameDebugMenuData::Shared GameDebugMenuData::MakeSharedButtons()
{
    Shared shared;
    for (const Row& row : StrataRows())
        if (row.Label == "Delete Install")
            shared.push_back(Make(row));
    // The map buttons of "QA Panel" are objects of their own.
    const std::vector<Row> maps = MapRows();
    for (std::size_t index = 0; index + 1 < maps.size(); ++index)
        shared.push_back(Make(maps[index]));
    for (const Row& row : TimeTravelRows())
        shared.push_back(Make(row));
    for (const Row& row : CurrencyRows())
        if (row.Label.starts_with("Add Cash ") || row.Label.starts_with("Add Premium "))
            shared.push_back(Make(row));
    for (const Row& row : GameplayRows())
        if (row.Label == "Trigger VIP")
            shared.push_back(Make(row));
    for (const Row& row : CurrencyRows())
        if (row.Label.starts_with("Add Customers Served ") || row.Label == "Add Managers Activated 100" ||
            row.Label.starts_with("Add Movies Shown ") || row.Label.starts_with("Add S. Customers Served "))
            shared.push_back(Make(row));
    return shared;
}

void GameDebugMenuData::BuildDebugMenu()
{
    m_Shared = MakeSharedButtons();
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
    if (SimManager::Instance() == nullptr)
        return;
    AddTab("Time Travel", &GameDebugMenuData::GetServerTime, TimeTravelRows());
    AddTab("Currency", {}, CurrencyRows());
    AddTab("Gameplay", {}, GameplayRows());
    AddTab("CONTROLS", &GameDebugMenuData::GetControlInfo, ControlRows());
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
    return rows;
}

std::vector<Row> GameDebugMenuData::ControlRows()
{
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
                            float& value = step.Acceleration ? camera->m_Acceleration : camera->m_Deceleration;
                            // The inertia values stop at 0.
                            value = value + step.Amount > 0.0f ? value + step.Amount : 0.0f;
                        }});
    return rows;
}

std::string GameDebugMenuData::GetControlInfo()
{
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
    if (Engine::PlayerPrefs::HasKey(EDITOR_PLAYER_PREF_STRATA_HOST_LABEL) &&
        Engine::PlayerPrefs::GetString(EDITOR_PLAYER_PREF_STRATA_HOST_LABEL) == serverLabel)
        return "*" + serverLabel;
    return serverLabel;
}

void GameDebugMenuData::UpdateStrataHost(const std::string& serverLabel, const std::string& server)
{
    Engine::PlayerPrefs::SetString(EDITOR_PLAYER_PREF_STRATA_HOST, server);
    Engine::PlayerPrefs::SetString(EDITOR_PLAYER_PREF_STRATA_HOST_LABEL, serverLabel);
}

std::string GameDebugMenuData::GetServerTime()
{
    static constexpr std::array<const char*, 12> MONTHS{"January", "February", "March",     "April",
                                                        "May",     "June",     "July",      "August",
                                                        "September", "October", "November", "December"};
    const std::time_t seconds = static_cast<std::time_t>(Call("GetRegistryServerTime").GetLong());
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    const int hour = utc.tm_hour % 12 == 0 ? 12 : utc.tm_hour % 12;
    char text[64];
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
        text += IsCredentialKey(key) ? std::string("\"") + REDACTED + "\"\n" : JSONToString(node.Get(key), indent + 1);
    }
    return text + Blanks(indent) + "}\n";
}

void GameDebugMenuData::DisplayTeamDoc()
{
    QSDK::JSONNode team;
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
    if (!GameDocuments::TryGetTeamDoc(team))
    {
        Engine::Debug::LogWarning("Save Team Doc: the team document cannot be read; nothing written");
        return false;
    }
    const std::string text = JSONToString(team, 0);
    const std::string path = Engine::Application::GetPersistentDataPath() + TEAM_DOC_FILE;
    // Owner-only from its creation; an existing file is replaced and its mode set again.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
    {
        Engine::Debug::LogWarning("Save Team Doc: " + path + " cannot be written");
        return false;
    }
    ::fchmod(fd, 0600);
    std::size_t written = 0;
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
    const QSDK::JSONNode rewards = Call("get_currency_data_json", currency, amount).GetJSONNode();
    EventManager::Raise(GameEvents::ShowRewardsEvent(rewards, true));
}

void GameDebugMenuData::AddTimeTravelAmount(const TimeSpan& ts)
{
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
