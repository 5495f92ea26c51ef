// One park camera frame with 300 selectable objects and one tap (goal: under 50 us): the tap's pointer
// events through the event system into the shared touch list, the camera handler's frame, the ray cast
// of the selection (a person, a station and a manager's figure stacked under the finger, the rest
// spread over the map) and the camera's render record.

#include "world/CameraHandler.h"
#include "world/InputHandler.h"
#include "world/InputUIToWorld.h"
#include "world/WorldViewTypes.h"

#include "Engine/GameObject.h"
#include "Engine/Navigation/NavigationTypes.h"
#include "Engine/Resources.h"
#include "Engine/Runtime.h"
#include "Engine/Screen.h"
#include "Engine/Transform.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/PointerInput.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/RegisterTypes.h"
#include "Engine/World/BoxCollider.h"
#include "Engine/World/Camera.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>

namespace
{
// Builds a scene of selectable boxes, times runtime ticks over it, and checks the result as well
// as the speed. MakeSelector places the boxes, a selected BenchSelector raises this shared
// counter, and the benchmark compares the total with the number of iterations once the loop ends.
int g_Selections = 0;

class BenchSelector final : public Engine::Behaviour, public IWorldSelector
{
public:
    bool CanSelect() const override { return true; }
    int Priority() const override { return m_Priority; }
    void OnWorldSelect() override { ++g_Selections; }
    int m_Priority = CameraHandler::WORLD_SELECT_PRIORITY_STATION;
};

void MakeSelector(Engine::Vector3 at, int priority)
{
    Engine::GameObject* go = Engine::GameObject::Create("Selectable");
    go->GetTransform()->SetPosition(at);
    go->AddComponent<Engine::World::BoxCollider>()->SetSize({1.0f, 1.0f, 1.0f});
    go->AddComponent<BenchSelector>()->m_Priority = priority;
}

void BM_CameraFrameWithATap(benchmark::State& state)
{
    // The process id keeps the data folders of benchmarks running at the same time apart.
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("marquee-camera-bench-" + std::to_string(::getpid()));
    Engine::Navigation::RegisterTypes();
    Engine::UI::RegisterTypes();
    RegisterWorldViewTypesOnly();
    Engine::RuntimeOptions options;
    options.PackagePath = MARQUEE_PACKAGE_DIR;
    options.DataPath = data.string();
    {
        // The runtime lives in this inner scope so that it is destroyed before its data folder is
        // removed below.
        Engine::Runtime runtime(options);
        Engine::Screen::SetResolution(1080, 2340);
        // One InputHandler is given to both the full-screen element and the camera handler; it is
        // the link that carries touches from the UI to the camera.
        auto* input = Engine::Resources::Load<InputHandler>("World/InputHandler");

        Engine::GameObject::Create("EventSystem")->AddComponent<Engine::UI::EventSystem>();
        Engine::UI::RectTransform* canvas = Engine::UI::RectTransform::Create("UIRoot");
        canvas->GetGameObject()->AddComponent<Engine::UI::Canvas>();
        Engine::UI::RectTransform* element = Engine::UI::RectTransform::Create("InputUIToWorld", canvas);
        // Anchors from 0 to 1 with no size delta stretch the element over the whole canvas, so the
        // tap lands on it.
        element->SetAnchorMin({0.0f, 0.0f});
        element->SetAnchorMax({1.0f, 1.0f});
        element->SetSizeDelta({0.0f, 0.0f});
        // Inactive while it is put together, so m_InputHandler is already set when the element
        // becomes active. The camera rig below is built the same way.
        element->GetGameObject()->SetActive(false);
        element->GetGameObject()->AddComponent<Engine::UI::Image>();
        element->GetGameObject()->AddComponent<InputUIToWorld>()->m_InputHandler = input;
        element->GetGameObject()->SetActive(true);

        Engine::GameObject* rig = Engine::GameObject::Create("CameraRig");
        rig->SetActive(false);
        Engine::GameObject* eye = Engine::GameObject::Create("Main Camera", rig->GetTransform());
        eye->GetTransform()->SetLocalPosition({0.0f, 30.0f, -30.0f});
        eye->GetTransform()->SetLocalEulerAngles({45.0f, 0.0f, 0.0f});
        auto* camera = eye->AddComponent<Engine::World::Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(10.0f);
        rig->AddComponent<CameraHandler>()->m_InputHandler = input;
        rig->SetActive(true);

        // Three stacked under the finger, the rest in a grid over the map.
        const Engine::Vector3 forward = eye->GetTransform()->GetForward();
        const Engine::Vector3 origin = eye->GetTransform()->GetPosition();
        // Points along the eye's forward axis all project to the screen's centre, (540, 1170) at
        // 1080 x 2340, which is where the tap goes.
        MakeSelector(origin + forward * 30.0f, CameraHandler::WORLD_SELECT_PRIORITY_PERSON);
        MakeSelector(origin + forward * 35.0f, CameraHandler::WORLD_SELECT_PRIORITY_STATION);
        MakeSelector(origin + forward * 40.0f, CameraHandler::WORLD_SELECT_PRIORITY_MANAGER);
        // 297 and the three above make 300. Columns run from x = -28.5 to 28.5 in steps of 3; the
        // extra 1.5 puts the nearest ones at -1.5 and 1.5, so their unit-wide boxes end at -1 and
        // 1 and stay clear of the centre ray at x = 0.
        for (int i = 0; i < 297; ++i)
            MakeSelector({static_cast<float>(i % 20) * 3.0f - 30.0f + 1.5f, 0.5f,
                          static_cast<float>(i / 20) * 3.0f - 25.0f},
                         i % 3);
        // Runs the scene's first frames outside the timing, and before the counter is zeroed.
        runtime.AdvanceFrames(3);

        const bool tap = state.range(0) != 0;
        g_Selections = 0;
        for (auto _ : state)
        {
            // Queued before the tick, which dispatches it.
            if (tap)
                Engine::UI::PointerInput::Tap({540.0f, 1170.0f});
            runtime.Tick(1.0f / 60.0f);
        }
        // With taps, 1000 iterations must give 1000 selections, although three boxes lie under the
        // finger; without taps, none. A mismatch fails the run instead of reporting a time for the
        // wrong work.
        if (g_Selections != (tap ? static_cast<int>(state.iterations()) : 0))
            state.SkipWithError("a tap did not select exactly once");
    }
    // With an error code passed in, a failed removal does not throw.
    std::error_code error;
    std::filesystem::remove_all(data, error);
}
// Argument 1: a tap in every frame; 0: the same frame without one (what the tap adds).
BENCHMARK(BM_CameraFrameWithATap)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);
} // namespace
