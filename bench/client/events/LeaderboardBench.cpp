// The leaderboard screen's pooled list with a board of 1,000 entries, in the bundled game booted as the
// app boots it (tests/client/world/support/PlayedGame.h):
// - the refill a result makes: one row description per entry, then ResetList and Reposition (goal:
//   under 2 ms);
// - a frame that scrolls the list by one row: the scroll view's value-changed binding (OnScroll) that
//   writes the rows entering the window (goal: under 50 us).

#include "support/PlayedGame.h"

#include "events/LeaderboardDisplay.h"

#include "qsdk/JSONNode.h"
#include "ui/LeaderboardEntry.h"
#include "ui/LeaderboardEntryInitializer.h"
#include "ui/LeaderboardEntryPooledList.h"
#include "ui/ScreenIDObject.h"

#include "Engine/Resources.h"
#include "Engine/UI/RectTransform.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace
{
constexpr double BOOT_SECONDS = 120.0;
constexpr int ENTRIES = 1000;

std::string Board()
{
    std::string json = "[";
    for (int i = 0; i < ENTRIES; ++i)
        json += (i > 0 ? "," : "") + std::string("{\"id\":\"bot_") + std::to_string(i) + "\",\"rank\":" +
                std::to_string(i) + ",\"user_data\":{\"name\":\"Player " + std::to_string(i) +
                "\",\"score\":" + std::to_string(5'000'000 - 37 * i) + "}}";
    return json + "]";
}

void Refill(LeaderboardEntryPooledList& list, const QSDK::JSONNode& entries)
{
    list.BeginRefill();
    for (int i = 0; i < ENTRIES; ++i)
        list.Add(std::make_unique<LeaderboardEntryInitializer>(entries.Get(static_cast<std::int64_t>(i)),
                                                               std::string(LeaderboardDisplay::EVENT_THRESHOLD_EARNINGS)));
    list.ResetList();
    list.Reposition();
    list.EndRefill();
}

// The booted game's leaderboard list, or null (the state then says why).
LeaderboardEntryPooledList* BootedList(PlayTest::PlayedGame& game, benchmark::State& state)
{
    if (!game.BootToFirstMap(BOOT_SECONDS))
    {
        state.SkipWithError(("the first map never came up " + game.Describe()).c_str());
        return nullptr;
    }
    auto* id = Engine::Resources::Load<ScreenIDObject>("ui/ids/LeaderboardDisplay");
    auto* screen = id != nullptr ? dynamic_cast<LeaderboardDisplay*>(id->Reference()) : nullptr;
    LeaderboardEntryPooledList* list = screen != nullptr ? screen->Entries() : nullptr;
    if (list == nullptr)
        state.SkipWithError("the leaderboard screen was not made");
    return list;
}

PlayTest::PlayedGame::Options Quiet()
{
    PlayTest::PlayedGame::Options options;
    options.Watch = false;
    return options;
}

void BM_LeaderboardRefill1000(benchmark::State& state)
{
    PlayTest::PlayedGame game(Quiet());
    LeaderboardEntryPooledList* list = BootedList(game, state);
    if (list == nullptr)
        return;
    const QSDK::JSONNode entries = QSDK::JSONNode::ParseJSON(Board());
    for (auto _ : state)
        Refill(*list, entries);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * ENTRIES);
}
BENCHMARK(BM_LeaderboardRefill1000)->Unit(benchmark::kMillisecond);

void BM_LeaderboardScrollOneRowPerFrame(benchmark::State& state)
{
    PlayTest::PlayedGame game(Quiet());
    LeaderboardEntryPooledList* list = BootedList(game, state);
    if (list == nullptr)
        return;
    Refill(*list, QSDK::JSONNode::ParseJSON(Board()));
    auto* content = list->GetGameObject()->GetComponent<Engine::UI::RectTransform>();
    const float pitch = list->ChildHeight();
    int row = 0;
    for (auto _ : state)
    {
        row = row + 1 < ENTRIES - 20 ? row + 1 : 0;
        content->SetAnchoredPosition({0, pitch * static_cast<float>(row)});
        list->OnScroll();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LeaderboardScrollOneRowPerFrame)->Unit(benchmark::kMicrosecond);
} // namespace
