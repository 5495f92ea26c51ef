// Pushing map selection with ten maps in tuning (goal: under 2 ms of work in the push frame): the
// bundled game booted as the app boots it, from a package copy whose map list names ten maps. Each
// iteration is the push as the global menu makes it (its list filled: one panel per map with the
// script's map data, the coming-soon panel, the layout) and the frame it happens in; the pop that follows
// is not timed.

#include "support/FolderCopy.h"
#include "support/PlayedGame.h"

#include "ui/ScreenIDObject.h"
#include "ui/TheaterSelect.h"

#include "Engine/Resources.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>

namespace
{
void BM_PushMapSelectionWithTenMaps(benchmark::State& state)
{
    MarqueeTest::FolderCopy package(MARQUEE_PACKAGE_DIR);
    const std::string path = package.Path() + "/tuning/game.json";
    std::stringstream text;
    text << std::ifstream(path).rdbuf();
    std::string game = text.str();
    // The bundled list is found whatever its layout; it must still name the two bundled maps.
    const std::regex list(R"re("maps"\s*:\s*\[\s*"Map_001"\s*,\s*"Map_002"\s*,\s*"Map_Custom"\s*\])re");
    std::smatch found;
    if (!std::regex_search(game, found, list))
    {
        state.SkipWithError("the bundled map list changed");
        return;
    }
    std::string maps = R"("maps": ["Map_001", "Map_002")";
    for (int i = 3; i <= 10; ++i)
        maps += ", \"Map_" + std::string(i < 10 ? "00" : "0") + std::to_string(i) + "\"";
    game.replace(static_cast<std::size_t>(found.position(0)), static_cast<std::size_t>(found.length(0)),
                 maps + "]");
    std::ofstream(path, std::ios::trunc) << game;

    PlayTest::PlayedGame::Options options;
    options.Package = package.Path();
    options.Watch = false;
    PlayTest::PlayedGame game_(options);
    if (!game_.BootToFirstMap(120.0))
    {
        state.SkipWithError("the first map never came up");
        return;
    }
    game_.Play(5.0);
    auto* id = Engine::Resources::Load<ScreenIDObject>("ui/ids/TheaterSelect");
    if (id == nullptr)
    {
        state.SkipWithError("map selection is not bundled");
        return;
    }
    // The screen is made by its first push; the pushes measured are those of a made screen.
    id->ShowNew(true);
    game_.Play(1.0);
    if (auto* screen = id->GetScreen<TheaterSelect>())
        screen->Close();
    game_.Play(1.0);
    std::size_t panels = 0;
    for (auto _ : state)
    {
        id->ShowNew(true);
        game_.Frame();
        state.PauseTiming();
        auto* screen = id->GetScreen<TheaterSelect>();
        panels = screen != nullptr ? screen->Panels().size() : 0;
        game_.Play(1.0);
        if (screen != nullptr)
            screen->Close();
        game_.Play(1.0);
        state.ResumeTiming();
    }
    state.counters["panels"] = static_cast<double>(panels);
}
BENCHMARK(BM_PushMapSelectionWithTenMaps)->Unit(benchmark::kMillisecond)->Iterations(20);
} // namespace
