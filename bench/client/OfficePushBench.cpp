// The build office pushed with 30 stations (goal: under 2 ms of work in the push frame). The bundled
// game is booted as the app boots it (tests/client/world/support/PlayedGame.h) from a copy of its
// package whose station order lists every one of the first map's 30 stations, so the office fills 30
// bars. Each iteration is the push (init info read, list filled, bars refreshed with their script
// questions) and the frame it happens in; closing the office and waiting for its layer is not timed.
// The park's frame without the office is measured beside it.

#include "support/PlayedGame.h"

#include "hud/ManagersOffice.h"
#include "hud/StationBar.h"
#include "tuning/MapsTuning.h"
#include "tuning/maps/Map.h"
#include "ui/IScreenHandler.h"
#include "ui/ScreenBase.h"
#include "ui/ScreenIDObject.h"
#include "ui/ScreenManager.h"

#include "Engine/GameObject.h"
#include "Engine/Resources.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <unistd.h>
#include <string>

namespace
{
constexpr const char* EVERY_STATION =
    R"("StationOrder": ["MovieTheater", "Bar", "Washroom", "DriveIn", "GiftShop", "TicketBooth", "StaffRoom",)"
    R"( "Alien_Teleporter", "AlienSpa", "SpaceStation", "MonsterPettingZoo", "AlienTheater", "Arcade", "Karaoke",)"
    R"( "PettingZoo", "HedgeMaze", "Fishing", "TargetRange", "BumperCars", "Trampoline", "Buffet", "LaserTag",)"
    R"( "BoatBattle", "BowlingAlley", "DriveThru", "DeluxeTheater", "ConcessionStand", "DriveInTicketBooth",)"
    R"( "TechTower", "VIPService"])";

// The built package copied to a temporary folder, its station order replaced; removed at the end.
class PackageWithEveryStation
{
public:
    PackageWithEveryStation()
    {
        m_Path = std::filesystem::temp_directory_path() /
                 ("marquee-office-bench-" + std::to_string(static_cast<long>(::getpid())));
        std::filesystem::remove_all(m_Path);
        std::filesystem::copy(MARQUEE_PACKAGE_DIR, m_Path, std::filesystem::copy_options::recursive);
        const std::filesystem::path visuals = m_Path / "tuning" / "station_visuals.json";
        std::ifstream in(visuals);
        std::ostringstream text;
        text << in.rdbuf();
        std::string json = text.str();
        const std::size_t from = json.find("\"StationOrder\"");
        const std::size_t to = from == std::string::npos ? from : json.find(']', from);
        if (to != std::string::npos)
        {
            json.replace(from, to + 1 - from, EVERY_STATION);
            std::ofstream(visuals, std::ios::trunc) << json;
            m_Ready = true;
        }
    }
    ~PackageWithEveryStation()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_Path, ignored);
    }
    std::string Path() const { return m_Path.string(); }
    bool Ready() const { return m_Ready; }

private:
    std::filesystem::path m_Path;
    bool m_Ready = false;
};

bool OfficeIdle(const ScreenIDObject* id)
{
    const ScreenBase* screen = id->Reference();
    const IScreenHandler* layer = screen != nullptr ? screen->ScreenHandler() : nullptr;
    return layer == nullptr || (layer->ActiveScreen() == nullptr && !screen->IsTransitioning());
}

bool OfficeShown(const ScreenIDObject* id)
{
    const ScreenBase* screen = id->Reference();
    const IScreenHandler* layer = screen != nullptr ? screen->ScreenHandler() : nullptr;
    return layer != nullptr && layer->ActiveScreen() == screen && screen->IsPushed() &&
           !screen->IsTransitioning();
}

std::unique_ptr<PlayTest::PlayedGame> BootWithEveryStation(benchmark::State& state,
                                                           const PackageWithEveryStation& package)
{
    if (!package.Ready())
    {
        state.SkipWithError("the package's station order could not be replaced");
        return nullptr;
    }
    PlayTest::PlayedGame::Options options;
    options.Watch = false;
    options.Package = package.Path();
    auto game = std::make_unique<PlayTest::PlayedGame>(options);
    if (!game->BootToFirstMap(120.0))
    {
        state.SkipWithError("the first map never came up");
        return nullptr;
    }
    game->Play(1.0);
    return game;
}

void BM_PushTheOfficeWith30Stations(benchmark::State& state)
{
    const PackageWithEveryStation package;
    const std::unique_ptr<PlayTest::PlayedGame> game = BootWithEveryStation(state, package);
    if (game == nullptr)
        return;
    ScreenIDObject* id = Engine::Resources::Load<ScreenIDObject>("ui/ids/ManagersOffice");
    ScreenManager* screens = ScreenManager::Instance();
    if (id == nullptr || screens == nullptr)
    {
        state.SkipWithError("no office screen id or screen manager");
        return;
    }
    int bars = 0;
    for (auto _ : state)
    {
        screens->PushNewFullScreen(id, false);
        game->Frame();
        state.PauseTiming();

        if (!game->PlayUntil([id] { return OfficeShown(id); }, 10.0))
        {
            state.SkipWithError("the office was not shown");
            break;
        }
        bars = 0;
        for (const StationBar* bar : Engine::FindObjectsOfType<StationBar>())
            bars += bar->GetGameObject()->GetActiveInHierarchy() ? 1 : 0;
        id->Reference()->Close();
        if (!game->PlayUntil([id] { return OfficeIdle(id); }, 10.0))
        {
            state.SkipWithError("the office did not close");
            break;
        }
        state.ResumeTiming();
    }
    state.counters["bars"] = static_cast<double>(bars);
    if (bars != 30)
        state.SkipWithError("the office did not list 30 stations");
}
BENCHMARK(BM_PushTheOfficeWith30Stations)->Unit(benchmark::kMicrosecond)->Iterations(50);

void BM_ParkFrameWithoutTheOffice(benchmark::State& state)
{
    const PackageWithEveryStation package;
    const std::unique_ptr<PlayTest::PlayedGame> game = BootWithEveryStation(state, package);
    if (game == nullptr)
        return;
    for (auto _ : state)
        game->Frame();
}
BENCHMARK(BM_ParkFrameWithoutTheOffice)->Unit(benchmark::kMicrosecond)->Iterations(50);
} // namespace
