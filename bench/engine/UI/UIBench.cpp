// UI canvas costs: a layout rebuild of a 200-row vertical list (goal: under 100 us), a hit test over
// 1,000 graphics (goal: under 20 us), and the canvas update that refreshes the draw list after a change.

#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/Runtime.h"
#include "Engine/Screen.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/HorizontalOrVerticalLayoutGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/LayoutElement.h"
#include "Engine/UI/LayoutRebuilder.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/RegisterTypes.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace
{
using Engine::UI::RectTransform;

RectTransform* MakeCanvas()
{
    Engine::Screen::SetResolution(1080, 1920);
    RectTransform* canvas = RectTransform::Create("Canvas");
    canvas->GetGameObject()->AddComponent<Engine::UI::Canvas>();
    return canvas;
}

// A list of rows as a screen has them: each row an image with a layout element.
void BM_RebuildVerticalList(benchmark::State& state)
{
    Engine::Debug::SetConsoleOutput(false);
    Engine::Runtime runtime;
    Engine::UI::RegisterTypes();
    RectTransform* list = RectTransform::Create("List", MakeCanvas());
    list->SetSizeDelta({800.0f, 10000.0f});
    auto* layout = list->GetGameObject()->AddComponent<Engine::UI::VerticalLayoutGroup>();
    layout->SetSpacing(4.0f);
    layout->SetChildForceExpandHeight(false);
    const int rows = static_cast<int>(state.range(0));
    for (int i = 0; i < rows; ++i)
    {
        RectTransform* row = RectTransform::Create("Row" + std::to_string(i), list);
        row->GetGameObject()->AddComponent<Engine::UI::Image>();
        row->GetGameObject()->AddComponent<Engine::UI::LayoutElement>()->SetPreferredHeight(40.0f + (i % 3));
    }
    Engine::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(list);
    int top = 0;
    for (auto _ : state)
    {
        // A changed padding moves every row, so each rebuild places all of them anew.
        top = 1 - top;
        layout->SetPadding({0, 0, top, 0});
        Engine::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(list);
    }
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_RebuildVerticalList)->Arg(200)->Unit(benchmark::kMicrosecond);

// 1,000 overlapping graphics in a 40 x 25 grid; a tap in the middle of the grid.
struct GridOfGraphics
{
    explicit GridOfGraphics(int count)
    {
        Engine::Debug::SetConsoleOutput(false);
        Engine::UI::RegisterTypes();
        Root = MakeCanvas();
        for (int i = 0; i < count; ++i)
        {
            RectTransform* cell = RectTransform::Create("Cell" + std::to_string(i), Root);
            cell->SetAnchorMin({0, 0});
            cell->SetAnchorMax({0, 0});
            cell->SetPivot({0, 0});
            cell->SetSizeDelta({40.0f, 60.0f});
            cell->SetAnchoredPosition(
                {static_cast<float>(i % 40) * 27.0f, static_cast<float>(i / 40) * 76.0f});
            cell->GetGameObject()->AddComponent<Engine::UI::Image>();
        }
        Engine::UI::Canvas::ForceUpdateCanvases();
    }
    Engine::Runtime Runtime;
    RectTransform* Root = nullptr;
};

void BM_HitTestGraphics(benchmark::State& state)
{
    GridOfGraphics grid(static_cast<int>(state.range(0)));
    std::vector<Engine::UI::RaycastResult> hits;
    for (auto _ : state)
    {
        Engine::UI::EventSystem::RaycastAll({540.0f, 960.0f}, hits);
        benchmark::DoNotOptimize(hits.data());
    }
    state.counters["hits"] = static_cast<double>(hits.size());
}
BENCHMARK(BM_HitTestGraphics)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The draw list rebuilt after a change (what the first raycast after a UI change pays).
void BM_RefreshDrawList(benchmark::State& state)
{
    GridOfGraphics grid(static_cast<int>(state.range(0)));
    for (auto _ : state)
    {
        Engine::UI::Canvas::ForceUpdateCanvases();
    }
}
BENCHMARK(BM_RefreshDrawList)->Arg(1000)->Unit(benchmark::kMicrosecond);
} // namespace
