// The quest records' share of a station purchase or upgrade (goal: one UpdateStationEvent with 40 active
// quest records listening, under 20 us).
//
// A client session on a new team of the bundled game (tests/client/qsdk/support/ClientTestSession.h) with
// the stat counters' mirror read, and 40 station quests on the movie theater, of the kinds the tuning
// uses, with goals out of reach so that each stays active and listening. No park is loaded, so only the
// goal services hear the record. BM_UpdateStationQuests raises one kept UpdateStationEvent for the theater
// each iteration: the 40 records re-count their progress from the mirror (the run with 0 quests is the
// raise alone). BM_UpdateStationEventWithMirror makes the record each
// iteration, as the station screen does, so the mirror's own update (a read of the script's station
// data) is counted too.

#include "support/ClientTestSession.h"

#include "core/EventManager.h"
#include "core/GameEvents/StationEvents.h"
#include "goals/GameStatsManager.h"
#include "goals/StationQuestData.h"
#include "qsdk/JSONNode.h"

#include <benchmark/benchmark.h>

#include <exception>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int QUESTS = 40;
constexpr const char* STATION = "MovieTheater";

const char* const CONDITIONS[] = {
    R"({"stat": "upgradeLevel", "station_id": "MovieTheater", "count": 3, "upgradeConditions": {"Seats": 900}})",
    R"({"stat": "upgradeCount", "station_id": "MovieTheater", "count": 2,
        "upgradeConditions": {"keys": ["Seats", "Screen"], "totalCount": 900}})",
    R"({"stat": "owned", "station_id": "MovieTheater", "count": 900})",
    R"({"stat": "totalUpgradeOwned", "station_id": "MovieTheater", "count": 900})",
};

std::unique_ptr<MarqueeTest::ClientTestSession> Start(benchmark::State& state)
{
    try
    {
        auto session = std::make_unique<MarqueeTest::ClientTestSession>();
        GameStatsManager::Initialize();
        return session;
    }
    catch (const std::exception& e)
    {
        state.SkipWithError((std::string("no session: ") + e.what()).c_str());
        return nullptr;
    }
}

std::vector<std::unique_ptr<StationQuestData>> MakeQuests(int count)
{
    std::vector<std::unique_ptr<StationQuestData>> quests;
    const QSDK::JSONNode rewards =
        QSDK::JSONNode::ParseJSON(R"([{"type": "currencies", "value": {"Regular": 1}}])");
    for (int i = 0; i < count; ++i)
        quests.push_back(std::make_unique<StationQuestData>("Bench_" + std::to_string(i),
                                                            QSDK::JSONNode::ParseJSON(CONDITIONS[i % 4]),
                                                            rewards, "QUEST_DESC"));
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
    const auto session = Start(state);
    if (!session)
        return;
    auto quests = MakeQuests(static_cast<int>(state.range(0)));
    const GameEvents::UpdateStationEvent update(STATION, 0, "Seats", nullptr, nullptr, false);
    for (auto _ : state)
        EventManager::Raise(update, STATION);
    if (!AllListening(quests))
        state.SkipWithError("a quest completed and stopped listening");
    for (auto& quest : quests)
        quest->Dispose();
    state.counters["quests"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_UpdateStationQuests)->Arg(0)->Arg(QUESTS)->Unit(benchmark::kMicrosecond);

void BM_UpdateStationEventWithMirror(benchmark::State& state)
{
    const auto session = Start(state);
    if (!session)
        return;
    auto quests = MakeQuests(static_cast<int>(state.range(0)));
    for (auto _ : state)
        EventManager::Raise(GameEvents::UpdateStationEvent(STATION, 0, "Seats", nullptr, nullptr, false),
                            STATION);
    if (!AllListening(quests))
        state.SkipWithError("a quest completed and stopped listening");
    for (auto& quest : quests)
        quest->Dispose();
    state.counters["quests"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_UpdateStationEventWithMirror)->Arg(0)->Arg(QUESTS)->Unit(benchmark::kMicrosecond);
} // namespace
