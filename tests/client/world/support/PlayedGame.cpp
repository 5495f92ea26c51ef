/*
 * Runs the whole client frame by frame on a fixed clock, plays it through taps, and records what
 * customers and stations do. Waiting, playing and tapping all go through Frame, which moves the
 * engine, the SDK's clock, the bus claim and the watching forward together. BootToFirstMap has to
 * succeed first, because it calls StartWatching, which seeds the park's randomness and installs
 * the script functions that buying and Bookings call. Stations are bought by tapping the office's
 * view, while upgrades go straight to the SDK's commands. The reports at the end tell who is still
 * in the park and who merely waits for an opponent.
 */
#include "support/PlayedGame.h"

#include "ScriptedPlayer.h"

#include "boot/ClientEntry.h"
#include "boot/DeveloperAutoBoot.h"
#include "tutorials/DeveloperAutoTutorial.h"
#include "boot/GameManager.h"
#include "core/Currency.h"
#include "core/GameEvents/CurrencyEvents.h"
#include "core/GameEvents/SimulationEvents.h"
#include "core/GameEvents/StationEvents.h"
#include "core/ServerTime.h"
#include "qsdk/Plugin.h"
#include "simulation/Customer.h"
#include "simulation/CustomerPool.h"
#include "simulation/SimManager.h"
#include "simulation/traffic/TrafficFlowBus.h"
#include "simulation/traffic/TrafficFlowCustomerVehicle.h"
#include "simulation/traffic/TrafficFlowParkingLot.h"
#include "simulation/traffic/VehiclePool.h"
#include "stations/Cleaner.h"
#include "stations/DriveIn.h"
#include "stations/LaserTag.h"
#include "stations/LaserTagBehaviour.h"
#include "stations/LaserTagWaypoint.h"
#include "stations/Station.h"
#include "stations/Teleporter.h"
#include "stations/Theater.h"
#include "tuning/maps/Map.h"

#include "qsdkplugin/ServerToServer.h"
#include "qsdkplugin/TestControl.h"

#include "OfficeBars.h"

#include "Engine/Application.h"
#include "Engine/Bundles/AssetBundleDownload.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/Random.h"
#include "Engine/Runtime.h"
#include "Engine/Screen.h"
#include "Engine/SceneManager.h"
#include "Engine/Transform.h"
#include "Services/Billing.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace PlayTest
{
namespace
{
// Passed to the engine's tick and to the server time shift alike, so sixty frames move both clocks
// by one second.
constexpr float FRAME = 1.0f / 60.0f;
// Real seconds a frame waits for a bundle transfer in flight (none when no transfer runs).
constexpr double TRANSFER_WAIT = 0.02;
// Frames between two looks for customers the pools made since (a pool may grow).
constexpr int POOL_SCAN_FRAMES = 60;
// Frames between two looks at the cleaners (a seat takes them longer to clean).
constexpr int CLEANER_SCAN_FRAMES = 10;
// The HUD's bus button, the bus service popup and its video claim (registry paths; the popup's view).
constexpr const char* BUS_HUD_BUTTON = "HUD/BusService";
constexpr const char* BUS_POPUP = "BusServiceDisplay";
constexpr const char* BUS_POPUP_CLAIM = "BusServiceDisplay/Video";
constexpr const char* QUEST_TOASTER_CLOSE = "QuestCompleteToaster/Close";
// The build office's list of bars (view path), and the share of its height one drag moves it.
constexpr const char* OFFICE_LIST = "ManagersOffice/Stations";
// Has to stay below one half, because a drag starts at the middle of the visible list and should
// end inside it: on a visible height of 1000 the finger goes from 500 to 900 or to 100.
constexpr float OFFICE_DRAG_SHARE = 0.4f;
// Frames the office's list takes to lay itself out after the push, a bar takes to show its purchase,
// and the presentation of the stations bought takes to come once the office has closed.
constexpr int OFFICE_LIST_FRAMES = 30;
// An upper limit, one second of game time; the wait ends earlier once the bar shows the purchase.
constexpr int PURCHASE_FRAMES = 60;
constexpr int PRESENTATION_FRAMES = 180;
constexpr const char* UNLOCK_PRESENTATION = "StationUnlockPresentation";

std::string MakeTemporaryFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "marquee-play-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot make a temporary folder");
    return pattern;
}

void RunScript(const std::string& source)
{
    // Only 1 counts as success. The error text may be null, which std::string cannot be built
    // from, hence the fallback text.
    if (QSDKTest_RunScript(source.c_str()) != 1)
    {
        const char* error = QSDKTest_LastError();
        throw std::runtime_error("script failed: " + std::string(error != nullptr ? error : "(no error text)"));
    }
}

const char* StateName(Customer::CustomerState state)
{
    // There is no default label, so a compiler with switch warnings on can point out a state added
    // to the enum but not here. A value outside the list gives "?".
    switch (state)
    {
    case Customer::CustomerState::WalkToEntrance: return "WalkToEntrance";
    case Customer::CustomerState::WalkToStation: return "WalkToStation";
    case Customer::CustomerState::StationBehaviour: return "StationBehaviour";
    case Customer::CustomerState::MoveToLine: return "MoveToLine";
    case Customer::CustomerState::JoinLine: return "JoinLine";
    case Customer::CustomerState::WaitInLine: return "WaitInLine";
    case Customer::CustomerState::DoAction: return "DoAction";
    case Customer::CustomerState::LeaveBuilding: return "LeaveBuilding";
    case Customer::CustomerState::WalkToCar: return "WalkToCar";
    case Customer::CustomerState::WalkToTeleporter: return "WalkToTeleporter";
    case Customer::CustomerState::WalkOffScreen: return "WalkOffScreen";
    case Customer::CustomerState::Despawn: return "Despawn";
    case Customer::CustomerState::MoveToBillboardPoster: return "MoveToBillboardPoster";
    case Customer::CustomerState::LookingAtBillBoardPoster: return "LookingAtBillBoardPoster";
    case Customer::CustomerState::MoveToSpecialDisplay: return "MoveToSpecialDisplay";
    }
    return "?";
}

std::string Where(const Engine::Transform* transform)
{
    // The precision counts significant digits, not decimals: 12.345 prints as 12.3, and 1234.5 as
    // 1.23e+03.
    const Engine::Vector3 p = transform->GetPosition();
    std::ostringstream text;
    text.precision(3);
    text << "at (" << p.x << ", " << p.y << ", " << p.z << ")";
    return text.str();
}

std::string StationName(const Station* station)
{
    // Null is allowed, for customers without a current station. The index after the id keeps
    // several stations of one kind apart, and LockedStations relies on that when names are
    // compared.
    return station == nullptr ? "no station"
                              : station->GetStationID() + " " + std::to_string(station->GetStationIndex());
}
} // namespace

const char* ArrivalName(Arrival arrival)
{
    switch (arrival)
    {
    case Arrival::Car: return "car";
    case Arrival::Bus: return "bus";
    case Arrival::Teleporter: return "teleporter";
    }
    return "?";
}

PlayedGame::PlayedGame(Options options) : m_Options(std::move(options))
{
    m_DataFolder = MakeTemporaryFolder();
    // Made absolute because the SDK gets it through the environment and the runtime through its
    // options; a relative path would depend on the working directory at the time each of them
    // reads it.
    const std::string package = std::filesystem::absolute(m_Options.Package.empty() ? MARQUEE_PACKAGE_DIR
                                                                                    : m_Options.Package)
                                    .lexically_normal()
                                    .string();
    // As the app: the SDK serves this package's tuning; its storage is the fresh folder.
    ::setenv("QSDK_PACKAGE_DIR", package.c_str(), 1);
    // The data folder, seed and frozen time are set before the runtime exists, so nothing in the
    // boot runs on the SDK's earlier settings. From here on this class moves server time only
    // through the shift in Frame.
    QSDKTest_SetDataFolder(m_DataFolder.c_str());
    QSDKTest_SetRandomSeed(m_Options.Seed);
    QSDKTest_FreezeServerTime(m_Options.ServerStart);
    detail::ServerTimeCache::Reset();

    Engine::RuntimeOptions runtime;
    runtime.PackagePath = package;
    runtime.DataPath = m_DataFolder;
    runtime.Clock = Engine::ClockMode::Fixed;
    m_Runtime = std::make_unique<Engine::Runtime>(runtime);
    // As the app: the platform store sells for this app and keeps its purchases in the fresh folder, and
    // its server's notices reach the backend through the SDK's server-to-server entry.
    Services::Billing::Reset();
    // Neither callback captures anything, so the store may keep them beyond the life of this
    // object.
    Services::Billing::SetDevice({m_DataFolder, Engine::Application::GetIdentifier(),
                                  [](const std::string& partner, const std::string& notice)
                                  { QSDKServer_Notify(partner.c_str(), notice.c_str()); },
                                  [](const std::string& line) { Engine::Debug::LogWarning(line); }});
    // Seeds the boot. StartWatching sets the same seed again for the park, since the boot draws a
    // varying amount from it.
    Engine::Random::InitState(static_cast<std::int32_t>(m_Options.Seed));
    Marquee::RegisterClient();
    DeveloperAutoBoot::Install();
    DeveloperAutoTutorial::Install();
    m_Runtime->Start();
}

PlayedGame::~PlayedGame()
{
    // The listener goes first because its callback holds this object. Quit needs a runtime that
    // still exists, the SDK is shut down after the runtime that uses it, and the data folder is
    // removed once both are gone.
    m_ServedHandle.Remove();
    if (m_Runtime != nullptr)
        Engine::Application::Quit();
    m_Runtime.reset();
    QSDKTest_Shutdown();
    std::error_code ignored;
    std::filesystem::remove_all(m_DataFolder, ignored);
}

SimManager* PlayedGame::Sim() const
{
    return SimManager::Instance();
}

bool PlayedGame::BootToFirstMap(double maxSeconds)
{
    // A false return means the time ran out. StartWatching has not run then, so Frame claims no
    // bus and records nothing, and the script functions for buying are not installed.
    const bool up = PlayUntil(
        []
        {
            const GameManager* manager = GameManager::Instance();
            return SimManager::Instance() != nullptr && manager != nullptr && manager->BootflowComplete;
        },
        maxSeconds);
    if (up)
        StartWatching();
    return up;
}

void PlayedGame::Frame()
{
    m_Runtime->Tick(FRAME);
    // As the app's fixed frames: a bundle transfer in flight gets a moment to bring its news.
    Engine::AssetBundleDownload::WaitForWorker(TRANSFER_WAIT);
    QSDKTest_ShiftServerTime(FRAME);
    m_GameSeconds += FRAME;
    ++m_Frames;
    // The claim's taps run frames through Driver, so Frame is entered again from here.
    // m_TappingBus makes the inner claim return at once, while the inner frames still move the
    // clocks and watch the park.
    if (m_Started)
        ClaimWaitingBus();
    if (m_Watching)
        Watch();
}

void PlayedGame::Play(double seconds)
{
    // The small allowance keeps rounding in the summed frame lengths from costing an extra frame.
    // Play(1.0) from zero runs 60 frames: 59 of them come to about 0.983 s, which is still short
    // of the end.
    const double end = m_GameSeconds + seconds - 1e-6;
    while (m_GameSeconds < end)
        Frame();
}

Marquee::Player::TapDriver PlayedGame::Driver()
{
    // The frames a tap or a drag takes are full frames of this game, with bus claims and watching
    // included. The driver holds this object, so it must not outlive it.
    return Marquee::Player::TapDriver(
        [this](int frames)
        {
            for (int i = 0; i < frames; ++i)
                Frame();
        });
}

bool PlayedGame::PlayUntil(const std::function<bool()>& condition, double maxSeconds)
{
    const double end = m_GameSeconds + maxSeconds;
    // The condition is asked before the time limit, so one that comes true on the last frame still
    // counts. If it holds from the start no frame runs, and with maxSeconds at zero it is still
    // asked once.
    while (!condition())
    {
        if (m_GameSeconds >= end)
            return false;
        Frame();
    }
    return true;
}

bool PlayedGame::PlayWith(Marquee::Player::ScriptedPlayer& player, const std::function<bool()>& condition,
                          double maxSeconds)
{
    // The player acts inside the condition, so it gets its turn before each frame. A failed player
    // also ends the wait with true, so the caller has to ask Failed() to tell the two endings
    // apart.
    return PlayUntil(
        [&]
        {
            player.OnFrame();
            return player.Failed() || condition();
        },
        maxSeconds);
}

// ---- watching ------------------------------------------------------------------------------------

void PlayedGame::StartWatching()
{
    // How long the boot took depends on the bundle reader's pace: the park's play starts from the seed.
    Engine::Random::InitState(static_cast<std::int32_t>(m_Options.Seed));
    m_Started = true;
    // The script side draws from its own random source, so seeding the engine alone would not make
    // a run repeatable.
    RunScript("from qsdk import runtime\nruntime.random_for_team().seed(" + std::to_string(m_Options.Seed) + ")\n");
    // The player's purse for buying: the prices of what is still to buy, so buying everything leaves the
    // balance as it was; an upgrade's next price before each upgrade.
    RunScript(R"(from features import economy, maps
@qsdk.function("PlayTest_GrantEveryStationPrice")
def _grant_every_station():
    team = qsdk.team()
    key = maps.current_tuning_key(team)
    total = {}
    for station_id, entry in maps.station_entries(key).items():
        costs = entry.get("Costs") or []
        last = min(len(costs), maps._maximum_count(entry, station_id))
        for index in range(len(maps._instances(team, station_id)), last):
            for currency, amount in (maps._price(costs[index], station_id) or {}).items():
                total[currency] = total.get(currency, 0.0) + amount
    economy.grant(team, total)
    return total
@qsdk.function("PlayTest_GrantUpgradePrice")
def _grant_upgrade(station_id, index, upgrade_id):
    prices = maps._upgrade_price(qsdk.team(), station_id, int(index), upgrade_id)
    if prices is not None:
        economy.grant(qsdk.team(), prices[0])
    return prices is not None
)");
    // The grant functions above are installed either way, because buying needs them. Without
    // watching, Bookings stays empty and ServedAt gives 0.
    if (!m_Options.Watch)
        return;
    m_Watching = true;
    m_ServedHandle = EventManager::AddListener<GameEvents::CostomerActionAtStation>(
        EventManager::EventDelegate<GameEvents::CostomerActionAtStation>(
            [this](const GameEvents::CostomerActionAtStation& e) { OnServed(e); }));
    // Every booking with what it earned, as the SDK answered it.
    RunScript(R"(import sys, types
from qsdk import runtime
rec = types.ModuleType("play_test_bookings")
rec.bookings = []
sys.modules["play_test_bookings"] = rec
_original = runtime.FUNCTIONS["CommandStationTransaction"]
def _booking(station_id, index, is_bus, is_special, count):
    answer = _original(station_id, index, is_bus, is_special, count)
    earned = float(((answer or {}).get("Currencies_Delta") or {}).get("Regular", 0.0))
    rec.bookings.append({"station": station_id, "index": int(index), "count": int(count), "earned": earned})
    return answer
runtime.FUNCTIONS["CommandStationTransaction"] = _booking
@qsdk.function("PlayTest_Bookings")
def _bookings():
    return rec.bookings
)");
    // Looks once right away, so customers who are already out are counted before the next frame.
    Watch();
}

void PlayedGame::OnServed(const GameEvents::CostomerActionAtStation& e)
{
    // The event carries a weak reference; a station destroyed in the meantime is not counted.
    if (const Station* station = e.m_Station.Get())
    {
        ++m_Served[station];
        m_Visited.insert(station);
    }
}

void PlayedGame::ClaimWaitingBus()
{
    if (m_TappingBus)
        return;
    const SimManager* sim = Sim();
    const TrafficFlowBus* bus = sim != nullptr ? sim->GetTrafficFlowBus() : nullptr;
    const bool waiting = bus != nullptr && bus->IsWaitingAtStop();
    // Acts only on the change from not waiting to waiting, so a bus that stands at the stop for
    // 300 frames counts once. The claim is armed here and stays armed over the following frames
    // until it succeeds or the bus leaves.
    if (waiting && !m_BusWaiting)
    {
        ++m_BusesAtStop;
        m_BusToClaim = m_Options.ClaimBuses;
    }
    m_BusWaiting = waiting;
    if (!m_BusToClaim)
        return;
    if (!waiting)
    {
        // Claimed (the popup closed and the passengers step out), or gone before the taps came.
        m_BusToClaim = false;
        if (bus != nullptr && bus->WasBusServiceClaimed())
            ++m_BusesClaimed;
        return;
    }
    // The popup's video claim once it takes a tap, else the HUD's bus button that opens it. The
    // questions read one capture of the view tree (a tap drops it).
    m_TappingBus = true;
    const Marquee::Player::TapDriver::FrameView frameView;
    const Marquee::Player::TapDriver driver = Driver();
    // One tap a call, asked from the last step back to the first: the claim itself, then whatever
    // covers the HUD, then the button that opens the popup. The next frame looks again. The Shown
    // check keeps the button from being tapped a second time while the popup is up but its claim
    // takes no tap yet.
    if (Marquee::Player::TapDriver::CheckRegistered(BUS_POPUP_CLAIM).Pressable)
        driver.TapRegistered(BUS_POPUP_CLAIM);
    else if (Marquee::Player::TapDriver::CheckRegistered(QUEST_TOASTER_CLOSE).Pressable)
        // A completed quest's toaster covers the HUD: the player puts it away first.
        driver.TapRegistered(QUEST_TOASTER_CLOSE);
    else if (Marquee::Player::TapDriver::CheckRegistered(BUS_HUD_BUTTON).Pressable &&
             !Marquee::Player::TapDriver::Shown(BUS_POPUP))
        driver.TapRegistered(BUS_HUD_BUTTON);
    // Cleared only after the taps and their frames are done; a flag left set would end every later
    // claim at the top of this method.
    m_TappingBus = false;
}

void PlayedGame::Watch()
{
    // Collects pooled customers whether active or not, so that a customer who comes out between
    // two scans is already in the list. The list holds weak references because an object may be
    // destroyed before the next scan.
    if (m_Customers.empty() || m_Frames % POOL_SCAN_FRAMES == 0)
    {
        m_Customers.clear();
        for (const CustomerPool* pool : Engine::FindObjectsOfType<CustomerPool>())
            for (Customer* customer : pool->GetGameObject()->GetComponentsInChildren<Customer>(true))
                m_Customers.emplace_back(customer);
    }
    for (const Engine::WeakRef<Customer>& weak : m_Customers)
    {
        Customer* customer = weak.Get();
        if (customer == nullptr)
            continue;
        const bool out = customer->GetGameObject()->GetActiveSelf();
        const Engine::InstanceID id = customer->GetInstanceID();
        if (!out)
        {
            // Pools use their objects again. Forgetting the id while the customer is inactive lets
            // its next outing count as a new arrival.
            m_Out.erase(id);
            continue;
        }
        // The insert succeeds only on the first frame of an outing, so each outing adds one
        // arrival however long the customer stays.
        if (m_Out.insert(id).second)
        {
            // The bus is asked first, so a bus customer who also has a teleporter counts as a bus
            // arrival. Whoever has neither counts as coming by car.
            const Arrival arrival = customer->GetIsBusCustomer()                  ? Arrival::Bus
                                    : customer->GetCustomerTeleporter() != nullptr ? Arrival::Teleporter
                                                                                   : Arrival::Car;
            ++m_Arrivals[arrival];
            if (const Station* teleporter = customer->GetCustomerTeleporter())
                m_Visited.insert(teleporter);
        }
        if (const Station* station = customer->GetCurrentStation())
            m_Visited.insert(station);
        // Having a theater is not enough, since a customer may still be on the way there; the
        // theater counts as visited once the customer sits.
        if (const Station* theater = customer->GetTheater())
            if (customer->GetIsSitting())
                m_Visited.insert(theater);
    }
    // A staff room serves the theaters: its cleaners at work. A drive-in serves the cars watching its
    // film (the booth books them).
    if (m_Frames % CLEANER_SCAN_FRAMES == 0)
    {
        for (const Cleaner* cleaner : Engine::FindObjectsOfType<Cleaner>())
            if (cleaner->GetState() == Cleaner::ECleanerState::CleanSeat && cleaner->GetStaffRoom() != nullptr)
                m_Visited.insert(cleaner->GetStaffRoom());
        if (const SimManager* sim = Sim())
            for (const DriveIn* driveIn : sim->GetDriveIns())
                if (driveIn->GetTheaterState() == DriveIn::TheaterState::MoviePlaying)
                    m_Visited.insert(driveIn);
    }
}

int PlayedGame::ServedAt(const Station* station) const
{
    // Looks up without inserting, so asking about a station nobody was served at gives 0 and
    // leaves the record as it is.
    const auto found = m_Served.find(station);
    return found != m_Served.end() ? found->second : 0;
}

const std::vector<Booking>& PlayedGame::Bookings() const
{
    // The list is rebuilt from the script's record on each call, so references into an earlier
    // result do not survive the next call. The script function behind it wraps
    // CommandStationTransaction: it passes the call on, notes station, index, count and the
    // Regular currency earned, and returns the answer unchanged. An answer without such a delta is
    // noted with 0.
    m_Bookings.clear();
    if (!m_Watching)
        return m_Bookings;
    const QSDK::JSONNode recorded = QSDK::Plugin::CallQSDKFunction("PlayTest_Bookings").GetJSONNode();
    for (std::int64_t i = 0, count = recorded.GetChildCount(); i < count; ++i)
    {
        const QSDK::JSONNode entry = recorded.Get(i);
        m_Bookings.push_back({entry.Get("station").GetString(), static_cast<int>(entry.Get("index").GetLong()),
                              static_cast<int>(entry.Get("count").GetLong()), entry.Get("earned").GetDouble()});
    }
    return m_Bookings;
}

double PlayedGame::BookedEarnings() const
{
    double sum = 0.0;
    for (const Booking& booking : Bookings())
        sum += booking.m_Earned;
    return sum;
}

double PlayedGame::Balance()
{
    return Currency::GetCurrency("Regular");
}

// ---- buying and stopping ---------------------------------------------------------------------------

std::vector<std::string> PlayedGame::LockedStations() const
{
    // A station under construction is left out, so one that is paid for but not finished counts as
    // bought when BuyEveryStationInTheOffice compares the lists.
    std::vector<std::string> locked;
    if (const SimManager* sim = Sim())
        for (const auto& entry : sim->GetAllStations())
            if (const Station* station = entry.Get();
                station != nullptr && !station->IsUnlocked() && !station->IsUnderConstruction())
                locked.push_back(StationName(station));
    return locked;
}

bool PlayedGame::DragOfficeListTowards(const std::string& registryPath)
{
    const Engine::UI::ViewTree view = Marquee::Player::TapDriver::View();
    const Engine::UI::ViewNode* list = view.Find(OFFICE_LIST);
    const Engine::UI::ViewNode* target = view.FindRegistered(registryPath);
    // False means that no drag was made. The buying loop uses that to try the next bar or to let a
    // frame pass.
    if (list == nullptr || target == nullptr)
        return false;
    // What a finger reaches of the list: the part of it on the screen, less a margin at each end.
    const float margin = target->ScreenRect.height;
    const float bottom = std::max(list->ScreenRect.y, 0.0f);
    const float top =
        std::min(list->ScreenRect.y + list->ScreenRect.height, static_cast<float>(Engine::Screen::GetHeight()));
    // The bar's middle decides. With a visible list from 0 to 1200 and a bar 200 high, the
    // reachable band is 200 to 1000: a middle at 150 drags the list up, one at 1100 drags it down,
    // and one at 600 drags nothing.
    const float y = target->ScreenRect.y + target->ScreenRect.height * 0.5f;
    // Screen y runs up: a finger moving up brings what lies below the view into it.
    if (y < bottom + margin)
        return DragOfficeList(1.0f);
    if (y > top - margin)
        return DragOfficeList(-1.0f);
    return false;
}

bool PlayedGame::DragOfficeList(float direction)
{
    const Engine::UI::ViewTree view = Marquee::Player::TapDriver::View();
    const Engine::UI::ViewNode* list = view.Find(OFFICE_LIST);
    if (list == nullptr)
        return false;
    const float bottom = std::max(list->ScreenRect.y, 0.0f);
    const float top =
        std::min(list->ScreenRect.y + list->ScreenRect.height, static_cast<float>(Engine::Screen::GetHeight()));
    // The list lies wholly off the screen, so there is no stretch of it a finger could touch.
    if (top <= bottom)
        return false;
    const Engine::Vector2 from{list->ScreenRect.x + list->ScreenRect.width * 0.5f, (bottom + top) * 0.5f};
    Driver().Drag(from, {from.x, from.y + direction * (top - bottom) * OFFICE_DRAG_SHARE});
    return true;
}

PlayedGame::OfficeVisit PlayedGame::BuyEveryStationInTheOffice(double maxSeconds)
{
    using Marquee::Player::OfficeBar;
    using Marquee::Player::OfficeBars;
    using Marquee::Player::TapDriver;
    using Marquee::Player::TapOutcome;
    // The visit runs as phases from Opening to Done, and each pass of the loop looks at the view
    // afresh before it acts. Stuck stays empty when the visit reaches Done; otherwise it names
    // what was being waited for and the last refusal. Bought comes from comparing the locked
    // stations before and after, so it is also filled when the visit stops half way.
    OfficeVisit visit;
    const std::vector<std::string> lockedBefore = LockedStations();
    // Grants per currency the costs from the number owned up to the maximum count or the end of
    // the cost list, whichever is lower. With four costs, a maximum of three and one station
    // owned, these are the costs at index 1 and 2. The script changes the balance inside the SDK,
    // so the event is raised here to tell the client's listeners.
    QSDK::Plugin::CallQSDKFunction("PlayTest_GrantEveryStationPrice");
    EventManager::Raise(GameEvents::CurrencyUpdated(Balance()));

    enum class Phase
    {
        Opening,
        Buying,
        Closing,
        Presenting,
        Done,
    };
    const TapDriver driver = Driver();
    Phase phase = Phase::Opening;
    int waited = 0;
    bool presented = false;
    std::string waitingFor;
    std::string refused;
    const auto tap = [&](const std::string& registryPath)
    {
        // Keeps the reason of the latest tap, so the Stuck text tells why the game would not go
        // on.
        const TapOutcome outcome = driver.TapRegistered(registryPath);
        refused = outcome.Reason;
        return outcome.Tapped;
    };
    // Counted in game seconds and asked between passes, so the frames of a tap or of a purchase
    // may run a little past it.
    const double end = m_GameSeconds + maxSeconds;
    while (phase != Phase::Done && m_GameSeconds < end)
    {
        // One capture of the view for the questions of this frame (a tap or a frame drops it).
        const TapDriver::FrameView frameView;
        // Noted so the end of the pass can tell whether a frame ran. A pass without one would
        // leave the game time standing still, and the time limit would never be reached.
        const int frames = m_Frames;
        switch (phase)
        {
        case Phase::Opening:
            waitingFor = "the build office to open from the HUD's build button";
            // A close button that takes a tap is the sign that the office is open and uncovered.
            // Only passes in that condition count towards the layout wait, so a quest toaster in
            // between pauses it.
            if (TapDriver::CheckRegistered(OfficeBars::OFFICE_CLOSE).Pressable)
            {
                // The list lays itself out over the frames after the push.
                if (++waited > OFFICE_LIST_FRAMES)
                    phase = Phase::Buying;
                Frame();
            }
            else if (TapDriver::CheckRegistered(QUEST_TOASTER_CLOSE).Pressable)
                tap(QUEST_TOASTER_CLOSE);
            else if (TapDriver::CheckRegistered(OfficeBars::BUILD_BUTTON).Pressable)
                tap(OfficeBars::BUILD_BUTTON);
            else
            {
                refused = TapDriver::CheckRegistered(OfficeBars::BUILD_BUTTON).Reason;
                Frame();
            }
            break;
        case Phase::Buying:
        {
            waitingFor = "a bar of the build office to take a tap on its price";
            if (!TapDriver::ShownRegistered(OfficeBars::OFFICE_CLOSE))
            {
                // The office is gone although something may still be for sale. Opening starts
                // over, with the layout wait at zero because the list is pushed anew.
                waited = 0;
                phase = Phase::Opening;
                break;
            }
            const std::vector<OfficeBar> forSale = OfficeBars::ForSale();
            if (forSale.empty())
            {
                phase = Phase::Closing;
                break;
            }
            // Bars out of view or covered take no tap, so the cheapest is picked among those that
            // can be bought right now, not among all that are for sale.
            std::vector<OfficeBar> pressable;
            for (const OfficeBar& bar : forSale)
                if (TapDriver::CheckRegistered(OfficeBars::BuyButton(bar)).Pressable)
                    pressable.push_back(bar);
            if (const std::optional<OfficeBar> cheapest = OfficeBars::Cheapest(pressable))
            {
                // Read before the tap, because ShowsPurchase needs the old count to see a change.
                // The result of the wait is not used: the next pass asks the bars again, and one
                // still for sale is simply tried again.
                const std::string countBefore = OfficeBars::Count(*cheapest);
                if (tap(OfficeBars::BuyButton(*cheapest)))
                    driver.FramesUntil([&] { return OfficeBars::ShowsPurchase(*cheapest, countBefore); },
                                       PURCHASE_FRAMES);
                break;
            }
            // What is left for sale lies out of the list's view, or something covers the office for now.
            refused = TapDriver::CheckRegistered(OfficeBars::BuyButton(forSale.front())).Reason;
            // The search stops at the first bar that causes a drag, so the list moves at most once
            // a pass. While the bus popup is up nothing is dragged and a frame runs instead, in
            // which ClaimWaitingBus can deal with it.
            if (TapDriver::Shown(BUS_POPUP) ||
                std::none_of(forSale.begin(), forSale.end(),
                             [&](const OfficeBar& bar) { return DragOfficeListTowards(OfficeBars::BuyButton(bar)); }))
                Frame();
            break;
        }
        case Phase::Closing:
            waitingFor = "the build office to close";
            if (!TapDriver::ShownRegistered(OfficeBars::OFFICE_CLOSE))
            {
                // The counter is used again for the presentation, so the frames counted while
                // opening must not carry over.
                waited = 0;
                phase = Phase::Presenting;
            }
            else if (const Engine::UI::TapCheck close = TapDriver::CheckRegistered(OfficeBars::OFFICE_CLOSE);
                     !close.Pressable)
            {
                // The list dragged up to its last bars reaches over the close: the player drags it back.
                refused = close.Reason;
                if (TapDriver::Shown(BUS_POPUP) || !DragOfficeList(-1.0f))
                    Frame();
            }
            else if (!tap(OfficeBars::OFFICE_CLOSE))
                Frame();
            break;
        case Phase::Presenting:
            // Closing the office presents each station bought there in turn.
            waitingFor = "the unlock presentation of the stations bought to end";
            // There are two ways out: a presentation was seen and is no longer shown, or none came
            // within 180 frames, which is three seconds. Remembering that one was seen keeps the
            // end of a long presentation from waiting out the limit.
            if (TapDriver::Shown(UNLOCK_PRESENTATION))
                presented = true;
            else if (presented || ++waited > PRESENTATION_FRAMES)
            {
                phase = Phase::Done;
                break;
            }
            Frame();
            break;
        case Phase::Done:
            break;
        }
        // A refused tap ran no frame: the game goes on all the same.
        if (m_Frames == frames && phase != Phase::Done)
            Frame();
    }
    if (phase != Phase::Done)
        visit.Stuck = "waiting for " + waitingFor + (refused.empty() ? "" : "; " + refused);
    const std::vector<std::string> lockedAfter = LockedStations();
    // Goes through the old list, so the bought stations are reported in the order in which they
    // were locked before.
    for (const std::string& station : lockedBefore)
        if (std::find(lockedAfter.begin(), lockedAfter.end(), station) == lockedAfter.end())
            visit.Bought.push_back(station);
    return visit;
}

int PlayedGame::UpgradeEveryStation()
{
    int levels = 0;
    SimManager* sim = Sim();
    const std::shared_ptr<MapsTuning::Map>& map = MapsTuning::CurrentMap();
    // Without a park or a current map there is nothing to upgrade, and the count of zero is
    // returned.
    if (sim == nullptr || map == nullptr)
        return levels;
    const QSDK::JSONNode stations = GameManager::GetTuning("maps").Get(map->MapTuningID()).Get("Stations");
    for (const auto& entry : sim->GetAllStations())
    {
        Station* station = entry.Get();
        if (station == nullptr || !station->IsUnlocked())
            continue;
        const std::string& id = station->GetStationID();
        const auto index = static_cast<std::int64_t>(station->GetStationIndex());
        for (const std::string& upgrade : stations.Get(id).Get("Upgrades").GetKeys())
        {
            // Each round grants the price of the next level just before buying it. The grant
            // answers false once the station has no further price for this upgrade, which ends the
            // loop.
            while (QSDK::Plugin::CallQSDKFunction(QSDK::Param("PlayTest_GrantUpgradePrice"), QSDK::Param(id),
                                                  QSDK::Param(index), QSDK::Param(upgrade))
                       .GetBool())
            {
                const QSDK::JSONNode answer =
                    QSDK::Plugin::CallQSDKFunction(QSDK::Param("CommandUpgradeStation"), QSDK::Param(id),
                                                   QSDK::Param(index), QSDK::Param(upgrade))
                        .GetJSONNode();
                // A null answer means no level was gained. The price would be the same in the next
                // round, so without this break the loop could grant it forever.
                if (answer == nullptr)
                    break;
                // The command went to the SDK directly, past the client's own upgrade screen, so
                // the event has to be raised here for the station to learn of its new level. It is
                // raised under the station's id.
                EventManager::Raise(GameEvents::UpdateStationEvent(id, station->GetStationIndex(), upgrade, nullptr,
                                                                   QSDK::JSONNode(), false),
                                    id);
                ++levels;
            }
        }
    }
    return levels;
}

void PlayedGame::StopArrivals()
{
    SimManager* sim = Sim();
    if (sim == nullptr)
        return;
    // The map may have no parking lot. Spawning is turned off and the next spawn dropped, so no
    // car that was already due follows. Customers already inside are left alone, and so is the
    // bus.
    if (TrafficFlowParkingLot* lot = sim->GetTrafficFlowParkingLot())
    {
        lot->SetCanSpawnCustomerVehicles(false);
        lot->ClearNextSpawn();
    }
    for (Teleporter* teleporter : sim->GetTeleporters())
        teleporter->SetCanSpawnCustomer(false);
}

// ---- reports -------------------------------------------------------------------------------------

std::vector<std::string> PlayedGame::OutInThePark() const
{
    return Out(false);
}

std::vector<std::string> PlayedGame::StuckInThePark() const
{
    return Out(true);
}

std::set<const Customer*> PlayedGame::OpponentWaiters() const
{
    std::set<const Customer*> waiters;
    for (const LaserTag* arena : Engine::FindObjectsOfType<LaserTag>())
    {
        // An arena counts only when it can't start by itself: no match runs, one team has ready
        // players, the other has none, and nobody stands in line to fill it.
        if (arena->IsMatchInProgress() || arena->AreTeamsEmpty() || arena->BothTeamsHavePlayers() ||
            !arena->ArePlayersReady() || !arena->AreLinesEmpty())
            continue;
        for (const int team : {1, 2})
            for (const LaserTagBehaviour* player : arena->GetTeam(team).GetPlayers())
            {
                const Customer* customer = player->GetCustomer();
                const LaserTagWaypoint* cover = player->CoverWaypoint();
                // The customer must be playing this very behaviour, and the cover point must name
                // the same player in return. Someone still walking to a cover, or already leaving,
                // is therefore no waiter and stays in the stuck report.
                if (customer != nullptr && customer->GetActiveStationBehaviour() == player &&
                    cover != nullptr && cover->GetOccupyingPlayer() == player)
                    waiters.insert(customer);
            }
    }
    return waiters;
}

std::vector<std::string> PlayedGame::WaitingForAnOpponent() const
{
    std::vector<std::string> waiting;
    for (const Customer* customer : OpponentWaiters())
    {
        // The set holds customers only, so the behaviour is looked up again for its team. If the
        // cast fails, team 0 is printed.
        const auto* player = dynamic_cast<const LaserTagBehaviour*>(customer->GetActiveStationBehaviour());
        waiting.push_back(customer->GetName() + " (" + StationName(customer->GetCurrentStation()) +
                          ", team " + std::to_string(player != nullptr ? player->GetTeam() : 0) + ", " +
                          Where(customer->GetTransform()) + ")");
    }
    return waiting;
}

namespace
{
// A customer in the park that still belongs to the car: out of the car and not gone another way.
bool IsOutOf(const Person* passenger, const TrafficFlowCustomerVehicle* car)
{
    // The cast gives null for an empty seat and for a person who is not a customer, and both count
    // as not out. The vehicle check leaves out a customer who no longer belongs to this car.
    const auto* customer = dynamic_cast<const Customer*>(passenger);
    return customer != nullptr && customer->GetGameObject()->GetActiveSelf() &&
           customer->GetTrafficFlowVehicle() == car;
}

// Every passenger of the cars that is still out is a waiter, and at least one is out.
bool WaitsOnlyFor(const std::vector<const TrafficFlowCustomerVehicle*>& cars,
                  const std::set<const Customer*>& waiters)
{
    // Stays false for an empty list and for cars with nobody out. Such a car isn't held up by a
    // waiter, so Out goes on to report it.
    bool any = false;
    for (const TrafficFlowCustomerVehicle* car : cars)
        for (const auto& member : car->GetCustomersInVehicle())
            if (IsOutOf(member.Get(), car))
            {
                // A single passenger who is out for another reason settles it: the car is then not
                // waiting for waiters alone.
                if (!waiters.contains(dynamic_cast<const Customer*>(member.Get())))
                    return false;
                any = true;
            }
    return any;
}
} // namespace

std::vector<std::string> PlayedGame::Out(bool excludeWaiters) const
{
    // When waiters are not excluded the set stays empty. That also switches off the exceptions for
    // cars below, so OutInThePark lists every active car.
    const std::set<const Customer*> waiters =
        excludeWaiters ? OpponentWaiters() : std::set<const Customer*>{};
    std::vector<std::string> out;
    for (const CustomerPool* pool : Engine::FindObjectsOfType<CustomerPool>())
        for (const Customer* customer : pool->GetGameObject()->GetComponentsInChildren<Customer>(true))
            if (customer->GetGameObject()->GetActiveSelf() && !waiters.contains(customer))
                out.push_back(customer->GetName() + " (" + StateName(customer->GetCurrentState()) + ", " +
                              StationName(customer->GetCurrentStation()) + ", " +
                              Where(customer->GetTransform()) + ")");
    // All active cars are gathered before any is judged, because the drive-in check below has to
    // look at the other cars holding a ticket.
    std::vector<const TrafficFlowCustomerVehicle*> cars;
    for (const VehiclePool* pool : Engine::FindObjectsOfType<VehiclePool>())
        for (const TrafficFlowCustomerVehicle* car :
             pool->GetGameObject()->GetComponentsInChildren<TrafficFlowCustomerVehicle>(true))
            if (car->GetGameObject()->GetActiveSelf())
                cars.push_back(car);
    const SimManager* sim = Sim();
    for (const TrafficFlowCustomerVehicle* car : cars)
    {
        // Only a parked car can be excused; one that is driving is always reported.
        if (!waiters.empty() && car->IsParked())
        {
            if (WaitsOnlyFor({car}, waiters))
                continue;
            // A drive-in's showing waits for every ticket car's people: its cars wait for the waiters
            // when they are all it waits for.
            const DriveIn* holder = nullptr;
            if (sim != nullptr)
                for (const DriveIn* driveIn : sim->GetDriveIns())
                    if (driveIn->HoldsTicket(car))
                        holder = driveIn;
            if (holder != nullptr && holder->GetTheaterState() == DriveIn::TheaterState::WaitingForPeople)
            {
                std::vector<const TrafficFlowCustomerVehicle*> ticketCars;
                for (const TrafficFlowCustomerVehicle* other : cars)
                    if (holder->HoldsTicket(other))
                        ticketCars.push_back(other);
                // Takes the ticket cars together. Say car A has nobody out and car B has one
                // waiter out: A alone fails the first check, but for A and B together the only one
                // out is the waiter, so A is excused as well.
                if (WaitsOnlyFor(ticketCars, waiters))
                    continue;
            }
        }
        out.push_back("car " + car->GetName() + " (" + (car->IsParked() ? "parked" : "driving") + ", " +
                      Where(car->GetTransform()) + ")");
    }
    if (sim != nullptr)
    {
        // The bus and the VIP visit are reported in both modes; waiting for an opponent excuses
        // neither. An empty list therefore means that no customer, car, bus or VIP is left to wait
        // for.
        if (sim->IsBusActive())
            out.push_back("the bus (" + Where(sim->GetTrafficFlowBus()->GetTransform()) + ")");
        if (sim->IsVipActive())
            out.push_back("the VIP visit");
    }
    return out;
}

std::string PlayedGame::Describe() const
{
    // Builds one line for a failure message, with the time in six decimals, for example "after
    // 12.500000 s of game time". Locked stations are marked, and "no park" stands in for the list
    // while no SimManager exists.
    std::string text = "after " + std::to_string(m_GameSeconds) + " s of game time; scenes:";
    for (int index = 0; index < Engine::SceneManager::GetSceneCount(); ++index)
        text += " " + Engine::SceneManager::GetSceneAt(index).GetName();
    if (const SimManager* sim = Sim())
    {
        text += "; stations:";
        for (const auto& entry : sim->GetAllStations())
            if (const Station* station = entry.Get())
                text += " " + StationName(station) + (station->IsUnlocked() ? "" : " (locked)");
    }
    else
    {
        text += "; no park";
    }
    return text;
}
} // namespace PlayTest
