// A standard popup pushed and popped on the game's screen canvas with its fade: the work of one frame
// while the popup and its fade animate (goal: under 50 us a frame).

#include "boot/GameManager.h"
#include "ui/ScreenBase.h"
#include "ui/ScreenHandler.h"
#include "ui/ScreenIDObject.h"
#include "ui/ScreenManager.h"
#include "ui/UITypes.h"

#include "Engine/GameObject.h"
#include "Engine/Resources.h"
#include "Engine/Runtime.h"
#include "Engine/Screen.h"
#include "Engine/UI/EventSystem.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <unistd.h>

namespace
{
class PopupWorld
{
public:
    PopupWorld()
    {
        m_Data = std::filesystem::temp_directory_path() / ("marquee-ui-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_Data);
        Engine::RuntimeOptions options;
        options.PackagePath = MARQUEE_PACKAGE_DIR;
        options.DataPath = m_Data.string();
        m_Runtime = std::make_unique<Engine::Runtime>(options);
        m_Runtime->Start();
        RegisterUITypes();
        Engine::Screen::SetResolution(1080, 1920);
        Engine::GameObject::Create("GameManager")->AddComponent<GameManager>()->BootflowComplete = true;
        Engine::GameObject::Create("EventSystem")->AddComponent<Engine::UI::EventSystem>();
        Engine::Instantiate(Engine::Resources::Load<Engine::GameObject>("ui/prefabs/ScreenCanvas"));
        m_Screens = ScreenManager::Instance();
        m_Layer = dynamic_cast<ScreenHandler*>(m_Screens->GenericPopups());
        // Made once, as the game makes it at its first use.
        m_Screens->ConfirmPopupID()->ScreenReference();
        m_Runtime->AdvanceFrames(2);
    }
    ~PopupWorld()
    {
        m_Runtime.reset();
        std::error_code error;
        std::filesystem::remove_all(m_Data, error);
    }

    ScreenBase* Active() const { return m_Layer->ActiveScreen(); }
    bool Settled() const
    {
        const ScreenBase* active = Active();
        return active == nullptr || (active->IsPushed() && !active->IsTransitioning());
    }
    void Tick() { m_Runtime->Tick(1.0f / 60.0f); }
    void Show() { m_Screens->ShowConfirmPopup("Buy the bar?", "It costs 250.", nullptr, nullptr, false); }
    // Frames (closing a shown popup, or showing one) until the layer rests in the wanted state.
    void SettleUntil(bool shown)
    {
        while (!Settled() || (Active() != nullptr) != shown)
        {
            if (Settled() && Active() != nullptr && !shown)
            {
                Active()->Close();
            }
            else if (Settled() && Active() == nullptr && shown)
            {
                Show();
            }
            Tick();
        }
    }

    // One frame of a popup that is pushed in, then popped out, again and again.
    void Frame()
    {
        ScreenBase* active = m_Layer->ActiveScreen();
        if (active == nullptr)
        {
            m_Screens->ShowConfirmPopup("Buy the bar?", "It costs 250.", nullptr, nullptr, false);
        }
        else if (active->IsPushed() && !active->IsTransitioning())
        {
            active->Close();
        }
        m_Runtime->Tick(1.0f / 60.0f);
    }

private:
    std::filesystem::path m_Data;
    std::unique_ptr<Engine::Runtime> m_Runtime;
    ScreenManager* m_Screens = nullptr;
    ScreenHandler* m_Layer = nullptr;
};

void BM_PopupPushAndPopFrame(benchmark::State& state)
{
    PopupWorld world;
    for (auto _ : state)
    {
        world.Frame();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PopupPushAndPopFrame)->Unit(benchmark::kMicrosecond);

// The frame in which the popup is shown (the push, its fade turned on, the first animation frame).
void BM_PopupPushFrame(benchmark::State& state)
{
    PopupWorld world;
    for (auto _ : state)
    {
        state.PauseTiming();
        world.SettleUntil(false);
        state.ResumeTiming();
        world.Show();
        world.Tick();
    }
}
BENCHMARK(BM_PopupPushFrame)->Unit(benchmark::kMicrosecond);

// The frame in which the shown popup is closed (the pop, the fade turned off).
void BM_PopupPopFrame(benchmark::State& state)
{
    PopupWorld world;
    for (auto _ : state)
    {
        state.PauseTiming();
        world.SettleUntil(true);
        state.ResumeTiming();
        world.Active()->Close();
        world.Tick();
    }
}
BENCHMARK(BM_PopupPopFrame)->Unit(benchmark::kMicrosecond);
} // namespace
