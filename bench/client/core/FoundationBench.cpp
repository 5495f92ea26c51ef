// Event bus raise cost and the Updater tick over many objects.
#include "core/EventManager.h"
#include "core/Updateable.h"
#include "core/Updater.h"

#include "Engine/Behaviour.h"
#include "Engine/GameObject.h"
#include "Engine/Runtime.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

// Every allocation of the process is counted, so a benchmark can show that its loop allocates nothing.
// The replaced operators pair malloc with free; the compiler cannot see that through the inlining.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace
{
// It only grows: a benchmark reads it just before and after its timed loop and reports the
// difference, so set-up allocations stay out. It is atomic because any thread may allocate.
std::atomic<std::uint64_t> g_Allocations{0};
}

// The default array and nothrow forms of new forward here and are counted too; over-aligned new
// and direct malloc calls are not.
void* operator new(std::size_t size)
{
    g_Allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would be taken for a failed allocation, so an empty request
    // asks for one byte.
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
struct Tick final : EventManager::BaseEvent
{
    int m_Value = 1;
};

// The first onChannel of the ten listeners join the given channel and the rest the fallback one:
// with "S1" and 5, listeners 0 to 4 join "S1" and 5 to 9 the other.
void RaiseWithTenListeners(benchmark::State& state, const char* channel, int onChannel)
{
    long long sum = 0;
    std::vector<EventManager::EventListenerHandle> handles;
    for (int i = 0; i < 10; ++i)
    {
        handles.push_back(EventManager::AddListener<Tick>([&sum](const Tick& e) { sum += e.m_Value; },
                                                          i < onChannel ? channel : ""));
    }
    const Tick record;
    const std::uint64_t before = g_Allocations.load();
    for (auto _ : state)
    {
        EventManager::Raise(record, channel);
        benchmark::DoNotOptimize(sum);
    }
    // kAvgIterations divides by the iteration count: 2,000 allocations over 1,000 raises read as
    // 2.
    state.counters["allocs_per_raise"] = benchmark::Counter(
        static_cast<double>(g_Allocations.load() - before), benchmark::Counter::kAvgIterations);
    // The listeners hold a reference to the local sum, and the library may call this function
    // several times, so they must be gone before it returns.
    for (const auto& handle : handles)
    {
        handle.Remove();
    }
}

void BM_RaiseTenListenersDefaultChannel(benchmark::State& state)
{
    RaiseWithTenListeners(state, "", 10);
}
BENCHMARK(BM_RaiseTenListenersDefaultChannel);

void BM_RaiseTenListenersStationChannel(benchmark::State& state)
{
    RaiseWithTenListeners(state, "S1", 5);
}
BENCHMARK(BM_RaiseTenListenersStationChannel);

// Listeners that are methods of engine components (each call first checks that its owner lives).
class Hearer final : public Engine::Behaviour
{
public:
    void OnTick(const Tick& e) { m_Sum += e.m_Value; }
    long long m_Sum = 0;
};

void BM_RaiseTenComponentListeners(benchmark::State& state)
{
    // Declared before the handles, so it is destroyed after them; the components the listeners
    // call live in it.
    Engine::Runtime runtime;
    std::vector<EventManager::EventListenerHandle> handles;
    for (int i = 0; i < 10; ++i)
    {
        auto* hearer = Engine::GameObject::Create("Hearer")->AddComponent<Hearer>();
        handles.push_back(EventManager::AddListener(hearer, &Hearer::OnTick));
    }
    const Tick record;
    const std::uint64_t before = g_Allocations.load();
    for (auto _ : state)
    {
        EventManager::Raise(record);
    }
    state.counters["allocs_per_raise"] = benchmark::Counter(
        static_cast<double>(g_Allocations.load() - before), benchmark::Counter::kAvgIterations);
    // Removed while the runtime still stands, so that no listener outlives its component into the
    // next run.
    for (const auto& handle : handles)
    {
        handle.Remove();
    }
}
BENCHMARK(BM_RaiseTenComponentListeners);

class Mover final : public Updateable
{
public:
    void OnUpdate() override { m_Position += 0.5f; }
    float m_Position = 0.0f;
};

void BM_UpdaterTick(benchmark::State& state)
{
    Engine::Runtime runtime;
    Updater* updater = Updater::Instance();
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i)
    {
        updater->RegisterForUpdate(Engine::GameObject::Create("Mover")->AddComponent<Mover>());
    }
    // One tick outside the measurement, so that allocations made only on the first tick are not
    // counted.
    updater->Tick();
    const std::uint64_t before = g_Allocations.load();
    for (auto _ : state)
    {
        updater->Tick();
    }
    state.counters["allocs_per_tick"] = benchmark::Counter(static_cast<double>(g_Allocations.load() - before),
                                                           benchmark::Counter::kAvgIterations);
    // Read from the updater instead of repeating count, so a mover that is not active shows as a
    // figure below 5,000.
    state.counters["objects"] = static_cast<double>(updater->GetActiveCount());
}
BENCHMARK(BM_UpdaterTick)->Arg(5000)->Unit(benchmark::kMicrosecond);
} // namespace
