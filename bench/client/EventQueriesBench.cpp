// The per-frame queries of the live events (goal: under 200 ns a query) over 20 cached events.
//
// The bundled game is booted as the app boots it (tests/client/world/support/PlayedGame.h), the
// schedule replaced by 20 events, and the events manager's cache read. Each iteration asks the three
// queries the event header and buttons ask every frame, for one of the 20 keys in turn.

#include "support/PlayedGame.h"

#include "events/EventsManager.h"

#include "qsdkplugin/TestControl.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace
{
constexpr double BOOT_SECONDS = 120.0;
constexpr int EVENTS = 20;

void BM_EventQueries(benchmark::State& state)
{
    PlayTest::PlayedGame::Options options;
    options.Watch = false;
    PlayTest::PlayedGame game(options);
    if (!game.BootToFirstMap(BOOT_SECONDS))
    {
        state.SkipWithError(("the first map never came up " + game.Describe()).c_str());
        return;
    }
    const std::string schedule =
        "from features import events\n"
        "def _twenty():\n"
        "    return {'bench_%02d' % i: {'coming_soon': {'after_created': 0}, 'start': {'after_created': 60 * "
        "i},\n"
        "            'end': {'after_created': 86400 + 60 * i}, 'type': 'MidWeek' if i % 2 else 'Weekend',\n"
        "            'threshold_type': 'TotalEarnings', 'leaderboard_id': '', 'tuning': 'Map_Event_001',\n"
        "            'milestones': [{'threshold': 100 * (m + 1), 'reward_items': []} for m in range(i % 5 + "
        "1)]}\n"
        "            for i in range(" +
        std::to_string(EVENTS) +
        ")}\n"
        "events._entries = _twenty\n";
    if (QSDKTest_RunScript(schedule.c_str()) != 1)
    {
        state.SkipWithError("the schedule could not be replaced");
        return;
    }
    EventsManager::Initialize();
    std::vector<std::string> keys = EventsManager::GetAllActiveEventKeys(true);
    if (keys.size() != EVENTS)
    {
        state.SkipWithError(("the cache holds " + std::to_string(keys.size()) + " events").c_str());
        return;
    }
    std::size_t next = 0;
    for (auto _ : state)
    {
        const std::string& key = keys[next];
        next = next + 1 == keys.size() ? 0 : next + 1;
        benchmark::DoNotOptimize(EventsManager::TimeUntilEnd(key));
        benchmark::DoNotOptimize(EventsManager::TimeUntilStart(key));
        benchmark::DoNotOptimize(EventsManager::GetNumMilestones(key));
    }
    // Three queries an iteration.
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * 3);
    state.counters["ns_per_query"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 3,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_EventQueries)->Unit(benchmark::kNanosecond);
} // namespace
