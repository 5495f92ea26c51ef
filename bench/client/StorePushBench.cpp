// The store pushed with the bundled layout until its first drawn frame (goal: under 16 ms). The bundled
// game is booted as the app boots it (tests/client/world/support/PlayedGame.h); each iteration shows the
// store's screen id at its Default section (the screen's first push creates it) and runs the frame the
// push happens in, which draws the store's first frame. Waiting for the push-in, closing the store and
// waiting for its layer are not timed.

#include "support/PlayedGame.h"

#include "store/EStoreSection.h"
#include "ui/IScreenHandler.h"
#include "ui/ScreenBase.h"
#include "ui/ScreenIDObject.h"

#include "Engine/Resources.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
bool StoreIdle(const ScreenIDObject* id)
{
    const ScreenBase* screen = id->Reference();
    const IScreenHandler* layer = screen != nullptr ? screen->ScreenHandler() : nullptr;
    return layer == nullptr || (layer->ActiveScreen() != screen && !screen->IsTransitioning());
}

bool StoreShown(const ScreenIDObject* id)
{
    const ScreenBase* screen = id->Reference();
    const IScreenHandler* layer = screen != nullptr ? screen->ScreenHandler() : nullptr;
    return layer != nullptr && layer->ActiveScreen() == screen && screen->IsPushed() &&
           !screen->IsTransitioning();
}

void BM_PushTheStoreUntilItsFirstFrame(benchmark::State& state)
{
    PlayTest::PlayedGame::Options options;
    options.Watch = false;
    const auto game = std::make_unique<PlayTest::PlayedGame>(options);
    if (!game->BootToFirstMap(120.0))
    {
        state.SkipWithError("the first map never came up");
        return;
    }
    game->Play(1.0);
    ScreenIDObject* id = Engine::Resources::Load<ScreenIDObject>("ui/ids/Store");
    if (id == nullptr)
    {
        state.SkipWithError("no store screen id");
        return;
    }
    for (auto _ : state)
    {
        id->Show({Store::EStoreSection::Default});
        game->Frame();
        state.PauseTiming();
        if (!game->PlayUntil([id] { return StoreShown(id); }, 10.0))
        {
            state.SkipWithError("the store was not shown");
            break;
        }
        id->Reference()->Close();
        if (!game->PlayUntil([id] { return StoreIdle(id); }, 10.0))
        {
            state.SkipWithError("the store did not close");
            break;
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PushTheStoreUntilItsFirstFrame)->Unit(benchmark::kMicrosecond)->Iterations(30);
} // namespace
