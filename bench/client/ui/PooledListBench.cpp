// A pooled list of 10,000 rows scrolled by one row a frame: the rows that enter the window are
// written into the pool's items and everything else stays (goal: under 50 us a frame, and no
// allocation once the pool is warm).

#include "boot/GameManager.h"
#include "core/ItemInitializer.h"
#include "ui/PooledList.h"
#include "ui/UITypes.h"
#include "ui/WidgetTypes.h"

#include "Engine/Behaviour.h"
#include "Engine/GameObject.h"
#include "Engine/Runtime.h"
#include "Engine/Screen.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <unistd.h>

// Every allocation of the process is counted, so the benchmark can show that its frames allocate
// nothing. The replaced operators pair malloc with free; the compiler cannot see that through the
// inlining.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace
{
std::atomic<std::uint64_t> g_Allocations{0};
}

void* operator new(std::size_t size)
{
    g_Allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size == 0 ? 1 : size))
    {
        return memory;
    }
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept
{
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}

namespace
{
using Engine::UI::RectTransform;

constexpr int kRows = 10000;
constexpr float kPitch = 50.0f; // rows 40 high, 10 apart

class Row final : public Engine::Behaviour
{
public:
    int m_Row = -1;
};

class RowInitializer final : public ItemInitializer<Row>
{
public:
    explicit RowInitializer(int row) : m_Row(row) {}
    void Initialize(Row& item) override { item.m_Row = m_Row; }

private:
    int m_Row;
};

class RowList final : public PooledList<Row>
{
};

class ListWorld
{
public:
    ListWorld()
    {
        m_Data =
            std::filesystem::temp_directory_path() / ("marquee-list-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_Data);
        Engine::RuntimeOptions options;
        options.PackagePath = MARQUEE_PACKAGE_DIR;
        options.DataPath = m_Data.string();
        m_Runtime = std::make_unique<Engine::Runtime>(options);
        m_Runtime->Start();
        RegisterUITypes();
        RegisterWidgetTypes();
        Engine::Screen::SetResolution(1080, 1920);
        Engine::GameObject::Create("GameManager")->AddComponent<GameManager>()->BootflowComplete = true;

        RectTransform* root = RectTransform::Create("Canvas");
        root->GetGameObject()->AddComponent<Engine::UI::Canvas>();
        RectTransform* window = RectTransform::Create("Window", root);
        window->SetSizeDelta({600, 1000});
        m_Content = RectTransform::Create("Content", window);
        m_Content->SetAnchorMin({0.5f, 1.0f});
        m_Content->SetAnchorMax({0.5f, 1.0f});
        m_Content->SetPivot({0.5f, 1.0f});
        m_Content->SetSizeDelta({600, 0});
        m_List = m_Content->GetGameObject()->AddComponent<RowList>();
        m_List->m_Window = window;
        m_List->m_Spacing = kPitch - 40.0f;
        for (int i = 0; i < 24; ++i)
        {
            RectTransform* item = RectTransform::Create("Row" + std::to_string(i), m_Content);
            item->SetAnchorMin({0, 1});
            item->SetAnchorMax({0, 1});
            item->SetPivot({0, 1});
            item->SetSizeDelta({580, 40});
            m_List->m_List.emplace_back(item->GetGameObject()->AddComponent<Row>());
            item->GetGameObject()->SetActive(false);
        }
        m_List->m_Prefab = m_List->m_List.front();
        for (int r = 0; r < kRows; ++r)
        {
            m_List->Add(std::make_unique<RowInitializer>(r));
        }
        m_List->ResetList();
        m_Runtime->AdvanceFrames(2);
    }
    ~ListWorld()
    {
        m_Runtime.reset();
        std::error_code error;
        std::filesystem::remove_all(m_Data, error);
    }

    // One frame: the content moves up by one row (back to the top at the end), the scroll view's
    // value-changed binding refreshes the list, and the frame runs. Answers the allocations of the
    // list's own refresh.
    std::uint64_t Frame()
    {
        m_Row = m_Row + 1 < kRows - 30 ? m_Row + 1 : 0;
        m_Content->SetAnchoredPosition({0, kPitch * static_cast<float>(m_Row)});
        const std::uint64_t before = g_Allocations.load();
        m_List->OnScroll();
        const std::uint64_t refresh = g_Allocations.load() - before;
        m_Runtime->Tick(1.0f / 60.0f);
        return refresh;
    }

    // The same frame with the list still: what the engine's frame costs on its own.
    void IdleFrame() { m_Runtime->Tick(1.0f / 60.0f); }

private:
    std::filesystem::path m_Data;
    std::unique_ptr<Engine::Runtime> m_Runtime;
    RectTransform* m_Content = nullptr;
    RowList* m_List = nullptr;
    int m_Row = 0;
};

void BM_PooledListScrollOneRowPerFrame(benchmark::State& state)
{
    ListWorld world;
    for (int i = 0; i < 120; ++i)
    {
        world.Frame(); // warm-up: every pool item written once, caches grown
    }
    const std::uint64_t before = g_Allocations.load();
    std::uint64_t refresh = 0;
    for (auto _ : state)
    {
        refresh += world.Frame();
    }
    // The whole frame's (the engine's canvas update of the moved rectangles included) and the
    // list's own.
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(g_Allocations.load() - before), benchmark::Counter::kAvgIterations);
    state.counters["list_allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(refresh), benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PooledListScrollOneRowPerFrame)->Unit(benchmark::kMicrosecond);

void BM_PooledListIdleFrame(benchmark::State& state)
{
    ListWorld world;
    for (int i = 0; i < 120; ++i)
    {
        world.Frame();
    }
    const std::uint64_t before = g_Allocations.load();
    for (auto _ : state)
    {
        world.IdleFrame();
    }
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(g_Allocations.load() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PooledListIdleFrame)->Unit(benchmark::kMicrosecond);
} // namespace
