// The quest records' share of a station purchase or upgrade (goal: one UpdateStationEvent with 40 active
// quest records listening, under 20 us).
//
// The bundled game is booted as the app boots it (tests/client/world/support/PlayedGame.h), and 40 station
// quests on the movie theater are made, of the kinds the tuning uses, with goals out of reach so that
// each stays active and listening. BM_UpdateStationQuests raises one kept UpdateStationEvent for the
// theater each iteration: the 40 records re-count their progress from the stat counters' mirror.
// BM_UpdateStationEventWithMirror makes the record each iteration, as the station screen does, so the
// mirror's own update (a read of the script's station data) is counted too.

#include "support/PlayedGame.h"

#include "core/EventManager.h"
#include "core/GameEvents/StationEvents.h"
#include "goals/StationQuestData.h"
#include "qsdk/JSONNode.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr double BOOT_SECONDS = 120.0;
constexpr int QUESTS = 40;
constexpr const char* STATION = "MovieTheater";

const char* const CONDITIONS[] = {
    R"({"stat": "upgradeLevel", "station_id": "MovieTheater", "count": 3, "upgradeConditions": {"Seats": 900}})",
    R"({"stat": "upgradeCount", "station_id": "MovieTheater", "count": 2,
        "upgradeConditions": {"keys": ["Seats", "Screen"], "totalCount": 900}})",
    R"({"stat": "owned", "station_id": "MovieTheater", "count": 900})",
    R"({"stat": "totalUpgradeOwned", "station_id": "MovieTheater", "count": 900})",
};

std::unique_ptr<PlayTest::PlayedGame> Boot(benchmark::State& state)
{
    PlayTest::PlayedGame::Options options;
    options.Watch = false;
    auto game = std::make_unique<PlayTest::PlayedGame>(options);
    if (!game->BootToFirstMap(BOOT_SECONDS))
    {
        state.SkipWithError(("the first map never came up " + game->Describe()).c_str());
        return nullptr;
    }
    return game;
}

std::vector<std::unique_ptr<StationQuestData>> MakeQuests()
{
    std::vector<std::unique_ptr<StationQuestData>> quests;
    const QSDK::JSONNode rewards = QSDK::JSONNode::ParseJSON(R"([{"type": "currencies", "value": {"Regular": 1}}])");
    for (int i = 0; i < QUESTS; ++i)
        quests.push_back(std::make_unique<StationQuestData>(
            "Bench_" + std::to_string(i), QSDK::JSONNode::ParseJSON(CONDITIONS[i % 4]), rewards, "QUEST_DESC"));
    return quests;
}

bool AllListening(const std::vector<std::unique_ptr<StationQuestData>>& quests)
{
    for (const auto& quest : quests)
        if (quest->m_conditionsSatisfied)
            return false;
    return true;
}

void BM_UpdateStationQuests(benchmark::State& state)
{
    const auto game = Boot(state);
    if (!game)
        return;
    auto quests = MakeQuests();
    const GameEvents::UpdateStationEvent update(STATION, 0, "Seats", nullptr, nullptr, false);
    for (auto _ : state)
        EventManager::Raise(update, STATION);
    if (!AllListening(quests))
        state.SkipWithError("a quest completed and stopped listening");
    for (auto& quest : quests)
        quest->Dispose();
    state.counters["quests"] = QUESTS;
}
BENCHMARK(BM_UpdateStationQuests)->Unit(benchmark::kMicrosecond);

void BM_UpdateStationEventWithMirror(benchmark::State& state)
{
    const auto game = Boot(state);
    if (!game)
        return;
    auto quests = MakeQuests();
    for (auto _ : state)
        EventManager::Raise(GameEvents::UpdateStationEvent(STATION, 0, "Seats", nullptr, nullptr, false), STATION);
    if (!AllListening(quests))
        state.SkipWithError("a quest completed and stopped listening");
    for (auto& quest : quests)
        quest->Dispose();
    state.counters["quests"] = QUESTS;
}
BENCHMARK(BM_UpdateStationEventWithMirror)->Unit(benchmark::kMicrosecond);
} // namespace
