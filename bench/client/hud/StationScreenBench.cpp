// The station upgrade screen on the game-screen fixture (the main scene's screen canvas and HUD over
// the station screen test map), for a stand with eight upgrades of a hundred levels each:
//
// - BM_StationScreenPush: the frame in which the screen of the stand is pushed, as a tap on the stand
//   pushes it (goal: under 1 ms of work), beside BM_StationScreenIdleFrame, the same park's frame
//   without a push;
// - BM_StationScreenPurchase: one purchase from the price button's click to the refreshed screen
//   (the script's check, the balance, rate and station events, the bar, stats and ring refreshed, and
//   the frame after it, in which the other buttons follow the balance), without the command itself
//   (goal: under 300 us). Each iteration also sends "CommandUpgradeStation" alone, through the same
//   bridge, for an upgrade the screen does not buy, after idle frames and that upgrade's check as the
//   screen sends its own, and takes that time off (counter "command_us");
// - BM_StationScreenPurchaseScriptShare: the same with every script function timed inside the SDK,
//   for the counter "other_script_us": the part of the measured time spent inside the stand-in SDK's
//   other script functions (the check, the balances, the stats). The timing itself costs a little on
//   every call, which is why the goal's figure is the first one's.
//
// Between iterations (not measured) the screen is closed and let settle, or the double-tap guard is
// let pass (and, for a purchase, the command sent alone).

#include "support/GameScreenWorld.h"

#include "hud/StationDisplay.h"
#include "hud/UpgradeBar.h"
#include "hud/UpgradeButton.h"
#include "qsdk/Param.h"
#include "qsdk/Plugin.h"
#include "stations/Station.h"
#include "store/PurchaseButton.h"
#include "tuning/MapsTuning.h"
#include "tuning/maps/Map.h"
#include "tuning/maps/Station.h"
#include "tuning/maps/Upgrade.h"
#include "ui/ScreenIDObject.h"

#include "Engine/GameObject.h"
#include "Engine/Resources.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

// Under callgrind run with --collect-atstart=no, only the timed part of a purchase and the command
// sent alone are counted: the instructions of a purchase less its command are the total less twice
// those of the bench's own "CommandUpgradeStation" call.
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define MARQUEE_COUNT_TIMED_PART() CALLGRIND_TOGGLE_COLLECT
#else
#define MARQUEE_COUNT_TIMED_PART()
#endif

namespace
{
const std::vector<std::string> UPGRADES{"Sign",    "Counters", "Lights", "Speakers",
                                        "Awnings", "Benches",  "Posters", "Plants"};
constexpr int LEVELS = 100;

class StationScreenWorld final : public ParkTest::GameScreenWorld
{
public:
    StationScreenWorld()
    {
        m_Overlay = std::filesystem::temp_directory_path() /
                    ("marquee-station-screen-bench-" + std::to_string(::getpid()));
        WriteOverlay();
    }
    ~StationScreenWorld() override
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_Overlay, ignored);
    }

    void TestBody() override {}

    bool Start(bool timeScript = false)
    {
        SetUp();
        if (HasFatalFailure() || FindStation("TestStand", 0) == nullptr)
            return false;
        RunCommand("team.setdefault('Currencies', {})['Regular'] = 1e12");
        if (!timeScript)
            return true;
        // The script's own time in each function, summed inside the SDK; a function called by another
        // one is inside its caller's time.
        RunScript(R"(import time
from qsdk import runtime
_spent = [0]
_inside = [False]
def _timed(function):
    def timed(*args):
        if _inside[0]:
            return function(*args)
        _inside[0] = True
        start = time.perf_counter_ns()
        try:
            return function(*args)
        finally:
            _spent[0] += time.perf_counter_ns() - start
            _inside[0] = False
    return timed
for _name in list(runtime.FUNCTIONS):
    runtime.FUNCTIONS[_name] = _timed(runtime.FUNCTIONS[_name])
@qsdk.function("Bench_ScriptNanoseconds")
def _script_nanoseconds():
    return _spent[0]
)");
        return true;
    }
    void Stop() { TearDown(); }

    static ScreenIDObject* ScreenID() { return Engine::Resources::Load<ScreenIDObject>("ui/ids/StationDisplay"); }
    static StationDisplay* Screen() { return ScreenID()->GetScreen<StationDisplay>(); }

    // As the stand's world tap pushes it.
    static void Push()
    {
        ScreenID()->ShowNew(false, {std::string("StationID"), std::string("TestStand"),
                                    std::string("StationIndex"), std::int32_t{0}});
    }
    bool PushAndSettle()
    {
        Push();
        return UntilShown("StationDisplay", 300);
    }
    // Lets the push end, closes the screen and lets its pop end.
    bool CloseAndSettle()
    {
        if (!UntilShown("StationDisplay", 300))
            return false;
        Screen()->Close();
        return FramesUntil([] { return !Screen()->IsPushed() && !Screen()->IsTransitioning(); }, 300);
    }

    // The screen lists that many upgrade buttons.
    static bool Shows(std::size_t buttons)
    {
        return Screen()->GetGameObject()->GetComponentsInChildren<UpgradeButton>(false).size() == buttons;
    }
    void Frame() { RunFrames(1); }
    void Frames(int count) { RunFrames(count); }
    bool Select(const std::string& upgrade)
    {
        return TapRegistered("StationDisplay/Upgrade/TestStand/" + upgrade);
    }
    // Nanoseconds the script's functions have spent so far, each measured inside the SDK (0 unless
    // started to time them).
    static double ScriptNanoseconds(bool timed)
    {
        return timed ? QSDK::Plugin::CallQSDKFunction("Bench_ScriptNanoseconds").GetDouble() : 0.0;
    }
    static const MapsTuning::Upgrade* Upgrade(const std::string& upgradeID)
    {
        const std::unique_ptr<MapsTuning::Upgrade>* found =
            MapsTuning::CurrentMap()->GetStation("TestStand")->Upgrades().Find(upgradeID);
        return found != nullptr ? found->get() : nullptr;
    }

private:
    void WriteOverlay()
    {
        nlohmann::json upgrades = nlohmann::json::object();
        for (const std::string& upgrade : UPGRADES)
        {
            nlohmann::json levels = nlohmann::json::array();
            for (int level = 0; level < LEVELS; ++level)
                levels.push_back(nlohmann::json::array({{{"Regular", 1 + level}}, {{"value", 0.01}}}));
            upgrades[upgrade] = nlohmann::json::array({nlohmann::json::array({0, LEVELS}), levels});
        }
        const nlohmann::json maps{{"Map_StationTest", {{"Stations", {{"TestStand", {{"Upgrades", upgrades}}}}}}}};
        const nlohmann::json visuals{{"TestStand", {{"UpgradeOrder", UPGRADES}}}};
        const nlohmann::json kinds{{"TestStand", {{"Upgrades", UPGRADES}}}};
        std::filesystem::create_directories(m_Overlay / "tuning");
        std::ofstream(m_Overlay / "tuning" / "maps.json") << maps.dump(1);
        std::ofstream(m_Overlay / "tuning" / "station_visuals.json") << visuals.dump(1);
        std::ofstream(m_Overlay / "tuning" / "stations.json") << kinds.dump(1);
    }

    Options GetOptions() const override
    {
        Options options = GameScreenWorld::GetOptions();
        options.m_Overlays.push_back(std::string(MARQUEE_SOURCE_DIR) + "/tests/client/hud/StationScreenMap");
        options.m_Overlays.push_back(m_Overlay.string());
        options.m_Scene = "StationScreenMap";
        return options;
    }

    std::filesystem::path m_Overlay;
};

void BM_StationScreenIdleFrame(benchmark::State& state)
{
    StationScreenWorld world;
    if (!world.Start())
    {
        state.SkipWithError("the station screen map did not come up");
        return;
    }
    world.Frames(60);
    for (auto _ : state)
        world.Frame();
    state.SetLabel("a frame of the park and the HUD, no screen moving");
    world.Stop();
}
BENCHMARK(BM_StationScreenIdleFrame)->Unit(benchmark::kMicrosecond);

void BM_StationScreenPush(benchmark::State& state)
{
    StationScreenWorld world;
    if (!world.Start() || !world.PushAndSettle() || !world.Shows(UPGRADES.size()) || !world.CloseAndSettle())
    {
        state.SkipWithError("the station screen did not open and close");
        return;
    }
    for (auto _ : state)
    {
        StationScreenWorld::Push();
        world.Frame();
        state.PauseTiming();
        if (StationScreenWorld::Screen()->StationID() != "TestStand" || !world.CloseAndSettle())
        {
            state.ResumeTiming();
            state.SkipWithError("the station screen did not push or close");
            break;
        }
        state.ResumeTiming();
    }
    state.counters["upgrade_buttons"] = static_cast<double>(UPGRADES.size());
    state.SetLabel("the push call and its frame");
    world.Stop();
}
BENCHMARK(BM_StationScreenPush)->Unit(benchmark::kMicrosecond)->Iterations(300);

void Purchase(benchmark::State& state, bool timeScript)
{
    StationScreenWorld world;
    if (!world.Start(timeScript) || !world.PushAndSettle())
    {
        state.SkipWithError("the station screen did not open");
        return;
    }
    // The screen buys levels of the first upgrades; the command alone is timed on the last ones.
    std::size_t upgrade = 0;
    std::size_t alone = UPGRADES.size() - 1;
    int bought = 0;
    double commandTotal = 0.0;
    double scriptTotal = 0.0;
    for (auto _ : state)
    {
        StationDisplay* screen = StationScreenWorld::Screen();
        // The next upgrade once the selected one is at its last level.
        if (screen->SelectedUpgrade()->Upgrade()->GetCurrentLevel(0) >= LEVELS &&
            (++upgrade >= alone || !world.Select(UPGRADES[upgrade])))
        {
            state.SkipWithError("every level is bought");
            break;
        }
        // The same command through the same bridge, alone, on an upgrade the screen does not buy, in the
        // state the screen sends its own in: after idle frames and the check of that upgrade.
        const MapsTuning::Upgrade* other = StationScreenWorld::Upgrade(UPGRADES[alone]);
        if (other->GetCurrentLevel(0) >= LEVELS && (--alone <= upgrade))
        {
            state.SkipWithError("every level is bought");
            break;
        }
        world.Frames(24);
        QSDK::Plugin::CallQSDKFunction(QSDK::Param("CanUpgradeStation"), QSDK::Param("TestStand"),
                                       QSDK::Param(std::int64_t{0}), QSDK::Param(UPGRADES[alone]));
        const double commandBefore = StationScreenWorld::ScriptNanoseconds(timeScript);
        const auto commandStart = std::chrono::steady_clock::now();
        MARQUEE_COUNT_TIMED_PART();
        QSDK::Plugin::CallQSDKFunction(QSDK::Param("CommandUpgradeStation"), QSDK::Param("TestStand"),
                                       QSDK::Param(std::int64_t{0}), QSDK::Param(UPGRADES[alone]));
        MARQUEE_COUNT_TIMED_PART();
        const auto commandEnd = std::chrono::steady_clock::now();
        const double commandScript = StationScreenWorld::ScriptNanoseconds(timeScript) - commandBefore;

        // Past the double-tap guard.
        world.Frames(24);
        PurchaseButton* price = screen->m_UpgradeBar.Get()->m_UpgradeButton.Get();
        const std::int64_t before = screen->SelectedUpgrade()->Upgrade()->GetCurrentLevel(0);
        const double scriptBefore = StationScreenWorld::ScriptNanoseconds(timeScript);
        const auto start = std::chrono::steady_clock::now();
        MARQUEE_COUNT_TIMED_PART();
        price->OnPurchase();
        world.Frame();
        MARQUEE_COUNT_TIMED_PART();
        const auto end = std::chrono::steady_clock::now();
        const double script = StationScreenWorld::ScriptNanoseconds(timeScript) - scriptBefore;
        if (screen->SelectedUpgrade()->Upgrade()->GetCurrentLevel(0) != before + 1)
        {
            state.SkipWithError("the purchase bought no level");
            break;
        }
        const double command = std::chrono::duration<double, std::nano>(commandEnd - commandStart).count();
        const double total = std::chrono::duration<double, std::nano>(end - start).count();
        ++bought;
        commandTotal += command;
        scriptTotal += std::max(0.0, script - commandScript);
        state.SetIterationTime(std::max(0.0, total - command) * 1e-9);
    }
    state.counters["levels_bought"] = bought;
    state.counters["command_us"] = bought > 0 ? commandTotal / bought * 1e-3 : 0.0;
    // Of what is measured, the time spent inside the script's other functions (the check, the
    // balances, the stats) of the stand-in SDK.
    if (timeScript)
        state.counters["other_script_us"] = bought > 0 ? scriptTotal / bought * 1e-3 : 0.0;
    state.SetLabel(timeScript ? "as above, with the script's functions timed"
                              : "click to refreshed screen, less the command");
    world.Stop();
}

void BM_StationScreenPurchase(benchmark::State& state)
{
    Purchase(state, false);
}
BENCHMARK(BM_StationScreenPurchase)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(300);

void BM_StationScreenPurchaseScriptShare(benchmark::State& state)
{
    Purchase(state, true);
}
BENCHMARK(BM_StationScreenPurchaseScriptShare)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime()
    ->Iterations(300);
} // namespace
