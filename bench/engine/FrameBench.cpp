// Frame cost of the engine loop: many small behaviours ticked per frame (goal: 5,000 behaviours
// in under 0.5 ms a frame), and a frame with routines waiting.

#include "Engine/Behaviour.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/Runtime.h"
#include "Engine/Time.h"
#include "Engine/Transform.h"

#include <benchmark/benchmark.h>

namespace
{
class Walker : public Engine::Behaviour
{
public:
    float m_Distance = 0.0f;

protected:
    void Update() override { m_Distance += Engine::Time::GetDeltaTime(); }
};

Engine::Coroutine Wait(float seconds)
{
    for (;;)
    {
        co_await Engine::WaitForSeconds{seconds};
    }
}

void BM_TickBehaviours(benchmark::State& state)
{
    Engine::Debug::SetConsoleOutput(false);
    Engine::Runtime runtime;
    const int count = static_cast<int>(state.range(0));
    Engine::Transform* root = Engine::GameObject::Create("Root")->GetTransform();
    for (int i = 0; i < count; ++i)
    {
        Engine::GameObject::Create("Walker", i % 2 == 0 ? root : nullptr)->AddComponent<Walker>();
    }
    runtime.Tick(1.0f / 60.0f); // Start runs once
    for (auto _ : state)
    {
        runtime.Tick(1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_TickBehaviours)->Arg(5000)->Unit(benchmark::kMicrosecond);

void BM_TickWaitingRoutines(benchmark::State& state)
{
    Engine::Debug::SetConsoleOutput(false);
    Engine::Runtime runtime;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i)
    {
        auto* walker = Engine::GameObject::Create("Waiter")->AddComponent<Walker>();
        walker->StartCoroutine(Wait(0.5f + static_cast<float>(i % 10) * 0.1f));
    }
    for (auto _ : state)
    {
        runtime.Tick(1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_TickWaitingRoutines)->Arg(1000)->Unit(benchmark::kMicrosecond);
} // namespace

namespace
{
// A fresh runtime per test must stay cheap: make one, fill a small scene, end it.
void BM_RuntimeLifetime(benchmark::State& state)
{
    Engine::Debug::SetConsoleOutput(false);
    for (auto _ : state)
    {
        Engine::Runtime runtime;
        for (int i = 0; i < 100; ++i)
        {
            Engine::GameObject::Create("Walker")->AddComponent<Walker>();
        }
        runtime.Tick(1.0f / 60.0f);
    }
}
BENCHMARK(BM_RuntimeLifetime)->Unit(benchmark::kMicrosecond);
} // namespace
