// The managers' per-frame and list work on the bundled game with many managers (goals: the powers
// service's frame with 50 managers under 10 us when no countdown ends; sorting a grid of 200 cards
// under 200 us; filling the managers screen's grid with 200 managers under 2 ms).
//
// The bundled game is booted from a package copy whose tuning adds managers of every rarity and power
// (tests/client/world/support/PlayedGame.h); the team is granted them with the SDK's grant command, some
// are put at the bought stations with their powers started, so that the countdowns are real ones.

#include "support/PlayedGame.h"

#include "../../tests/client/boot/support/FolderCopy.h"

#include "managers/ManagerBoostHandler.h"
#include "managers/ManagerCellPooledGrid.h"
#include "managers/ManagerWidgetNew.h"
#include "managers/NewManagersOffice.h"
#include "qsdk/Param.h"
#include "qsdk/Plugin.h"
#include "tuning/maps/Manager.h"
#include "tuning/maps/Map.h"
#include "tuning/maps/Station.h"
#include "ui/ScreenIDObject.h"
#include "ui/ScreenManager.h"

#include "Engine/GameObject.h"
#include "Engine/Resources.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace
{
constexpr double BOOT_SECONDS = 120.0;
// The visit to the build office that buys every station: its taps, its close and the unlock presentation.
constexpr double BUY_SECONDS = 120.0;

std::string ManagerID(int i)
{
    std::string id = std::to_string(i);
    return "mgr_bench_" + std::string(3 - std::min<std::size_t>(3, id.size()), '0') + id;
}

// A package copy whose managers tuning holds `count` more managers.
std::unique_ptr<MarqueeTest::FolderCopy> PackageWithManagers(int count)
{
    auto package = std::make_unique<MarqueeTest::FolderCopy>(MARQUEE_PACKAGE_DIR);
    const std::string path = package->Path() + "/tuning/managers.json";
    std::stringstream read;
    read << std::ifstream(path).rdbuf();
    std::string text = read.str();
    const char* rarities[] = {"Common", "Rare", "Legendary", "Mythic"};
    const char* powers[] = {"speed_boost", "value_boost", "capacity_boost"};
    const char* prefs[] = {"\"Movies\"", "\"Food\", \"Indoor\"", "\"Outdoor\"", "\"All\""};
    std::string added;
    for (int i = 0; i < count; ++i)
        added += "\"" + ManagerID(i) + "\": {\"PortraitID\": \"portrait_ava\", \"Power\": \"" +
                 powers[i % 3] + "\", \"Prefs\": [" + prefs[i % 4] + "], \"Rarity\": \"" + rarities[i % 4] +
                 "\", \"Voice\": \"Female\", \"Prefab\": \"Manager_Ava\"},\n";
    const std::string anchor = "\"Managers\": {";
    text.insert(text.find(anchor) + anchor.size(), "\n" + added);
    // The map lists the managers of "PreSorted".
    std::string listed;
    for (int i = 0; i < count; ++i)
        listed += "\"" + ManagerID(i) + "\", ";
    const std::string order = "\"PreSorted\": [";
    text.insert(text.find(order) + order.size(), listed);
    std::ofstream(path, std::ios::trunc) << text;
    return package;
}

struct ManagedGame
{
    std::unique_ptr<MarqueeTest::FolderCopy> Package;
    std::unique_ptr<PlayTest::PlayedGame> Game;
};

ManagedGame BootWithManagers(benchmark::State& state, int count)
{
    ManagedGame managed;
    managed.Package = PackageWithManagers(count);
    PlayTest::PlayedGame::Options options;
    options.Watch = false;
    options.Package = managed.Package->Path();
    managed.Game = std::make_unique<PlayTest::PlayedGame>(options);
    if (!managed.Game->BootToFirstMap(BOOT_SECONDS))
    {
        state.SkipWithError("the first map never came up");
        managed.Game.reset();
        return managed;
    }
    for (int i = 0; i < count; ++i)
        QSDK::Plugin::CallQSDKFunction(QSDK::Param("CommandGrantManager"), QSDK::Param(ManagerID(i)));
    managed.Game->Play(0.5);
    return managed;
}

void BM_PowersServiceFrameWith50Managers(benchmark::State& state)
{
    constexpr int MANAGERS = 50;
    ManagedGame managed = BootWithManagers(state, MANAGERS);
    if (managed.Game == nullptr)
        return;
    if (const std::string stuck = managed.Game->BuyEveryStationInTheOffice(BUY_SECONDS).Stuck; !stuck.empty())
    {
        state.SkipWithError(("the build office sold not every station: " + stuck).c_str());
        return;
    }
    const std::shared_ptr<MapsTuning::Map> map = MapsTuning::CurrentMap();
    // Some managers stand at the bought stations with their powers running.
    int placed = 0;
    for (const auto& entry : map->Stations())
    {
        if (placed >= MANAGERS || entry.second == nullptr)
            continue;
        MapsTuning::Manager* manager = map->GetManager(ManagerID(placed));
        manager->AssignManager(entry.second->StationID(), 0, false);
        QSDK::Plugin::CallQSDKFunction(
            QSDK::Param("CommandActivateManagerPower"), QSDK::Param(manager->ManagerID()),
            QSDK::Param(static_cast<std::int64_t>(PlayTest::PlayedGame::Options{}.ServerStart)),
            QSDK::Param("World"));
        ++placed;
    }
    managed.Game->Play(0.5);
    // The service's frame is one countdown check per manager: the same handlers over the same managers.
    std::vector<std::unique_ptr<ManagerBoostHandler::BoostHandler>> handlers;
    for (int i = 0; i < MANAGERS; ++i)
        handlers.push_back(
            std::make_unique<ManagerBoostHandler::BoostHandler>(*map->GetManager(ManagerID(i))));
    for (auto _ : state)
        for (const auto& handler : handlers)
            handler->Update();
    int running = 0;
    for (const auto& handler : handlers)
        running += handler->BoostRunning() ? 1 : 0;
    state.counters["managers"] = MANAGERS;
    state.counters["powers_running"] = running;
}
BENCHMARK(BM_PowersServiceFrameWith50Managers)->Unit(benchmark::kMicrosecond);

void BM_SortGridOf200Cards(benchmark::State& state)
{
    constexpr int MANAGERS = 200;
    ManagedGame managed = BootWithManagers(state, MANAGERS);
    if (managed.Game == nullptr)
        return;
    if (const std::string stuck = managed.Game->BuyEveryStationInTheOffice(BUY_SECONDS).Stuck; !stuck.empty())
    {
        state.SkipWithError(("the build office sold not every station: " + stuck).c_str());
        return;
    }
    const std::shared_ptr<MapsTuning::Map> map = MapsTuning::CurrentMap();
    // Every other manager gets one level up for the level rule; a few stand at stations.
    for (int i = 0; i < MANAGERS; i += 2)
        QSDK::Plugin::CallQSDKFunction(QSDK::Param("CommandGrantManager"), QSDK::Param(ManagerID(i)));
    int placed = 0;
    for (const auto& entry : map->Stations())
        if (entry.second != nullptr && placed < MANAGERS)
            map->GetManager(ManagerID(placed++ * 7 % MANAGERS))
                ->AssignManager(entry.second->StationID(), 0, false);
    std::vector<MapsTuning::Manager*> managers;
    for (int i = 0; i < MANAGERS; ++i)
        managers.push_back(map->GetManager(ManagerID(i)));
    std::mt19937 random(27);
    std::shuffle(managers.begin(), managers.end(), random);
    Engine::GameObject* object = Engine::GameObject::Create("BenchGrid");
    auto* grid = object->AddComponent<ManagerCellPooledGrid>();
    const MapsTuning::Station* sortStation = map->GetStation("MovieTheater");
    for (auto _ : state)
    {
        state.PauseTiming();
        grid->Clear();
        for (MapsTuning::Manager* manager : managers)
            grid->Add(manager, sortStation, 0, {}, {}, false, {});
        state.ResumeTiming();
        grid->Sort(true, sortStation);
    }
    state.counters["cards"] = grid->InitializerCount();
    Engine::DestroyImmediate(object);
}
BENCHMARK(BM_SortGridOf200Cards)->Unit(benchmark::kMicrosecond);
} // namespace

namespace
{
// The managers screen, opened as the HUD's button opens it, filling its grid with 200 owned managers:
// the work of the push (the widget's set-up and the fill with its sort and the cards in view).
void BM_FillManagersGridWith200Managers(benchmark::State& state)
{
    constexpr int MANAGERS = 200;
    ManagedGame managed = BootWithManagers(state, MANAGERS);
    if (managed.Game == nullptr)
        return;
    ScreenIDObject* id = Engine::Resources::Load<ScreenIDObject>("ui/ids/NewManagersOffice");
    ScreenManager* screens = ScreenManager::Instance();
    if (id == nullptr || screens == nullptr)
    {
        state.SkipWithError("no managers screen");
        return;
    }
    screens->PushNewFullScreen(id, true);
    managed.Game->Play(1.0);
    NewManagersOffice* office = id->GetScreen<NewManagersOffice>();
    ManagerWidgetNew* widget = office != nullptr ? office->Widget() : nullptr;
    if (widget == nullptr)
    {
        state.SkipWithError("the managers screen did not open");
        return;
    }
    for (auto _ : state)
    {
        widget->Initialize(nullptr, 0, nullptr, true);
        widget->PopulateManagers();
    }
    state.counters["cards"] = static_cast<double>(widget->Initializers().size());
}
BENCHMARK(BM_FillManagersGridWith200Managers)->Unit(benchmark::kMicrosecond);
} // namespace
