// Switching the collectibles screen to a tab of 60 cells (goal: under 8 ms). The bundled game is booted
// from a package copy whose collectibles tuning unlocks the feature at once and lists 60 more levelled
// cars (tests/client/world/support/PlayedGame.h); the script's "GetGlobalUpgradesData" answers 20 owned,
// 20 listed and 20 locked of them. The screen is opened as the HUD opens it; each iteration switches it
// to the global upgrades tab, which destroys the old cells and builds the 60 anew from a fresh answer.

#include "support/PlayedGame.h"

#include "../../tests/client/boot/support/FolderCopy.h"

#include "collectibles/CollectibleItem.h"
#include "collectibles/CollectiblesPopup.h"
#include "ui/ScreenIDObject.h"

#include "Engine/GameObject.h"
#include "Engine/Resources.h"

#include "qsdkplugin/TestControl.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace
{
constexpr int CELLS = 60;

std::string CarID(int i)
{
    return "Car_Bench_" + std::to_string(100 + i);
}

std::unique_ptr<MarqueeTest::FolderCopy> PackageWithCars()
{
    auto package = std::make_unique<MarqueeTest::FolderCopy>(MARQUEE_PACKAGE_DIR);
    const std::string path = package->Path() + "/tuning/collectibles.json";
    std::stringstream read;
    read << std::ifstream(path).rdbuf();
    std::string text = read.str();
    // Unlocked by the first check: no condition set to meet.
    const std::string conditions = "\"UnlockConditions\": [";
    const std::size_t start = text.find(conditions);
    const std::size_t end = text.find(']', start);
    text.replace(start, end - start + 1, "\"UnlockConditions\": []");
    std::string added;
    for (int i = 0; i < CELLS; ++i)
        added += "\"" + CarID(i) +
                 "\": {\"type\": \"Levelled\", \"catagory\": \"Cars\", \"item_id\": \"Car_Hearse\", "
                 "\"multipliers\": [1.1, 1.2], \"copies\": [2, 4], \"stat\": \"Value\", \"stations\": [\"All\"], "
                 "\"icon_render\": \"Car_Hearse\", \"desc_id\": \"GU_CAR_DESC\"},\n";
    const std::string items = "\"Items\": {";
    text.insert(text.find(items, text.find("\"global_upgrades\"")) + items.size(), "\n" + added);
    std::ofstream(path, std::ios::trunc) << text;
    return package;
}

std::string AnswerScript()
{
    std::string groups[3];
    for (int i = 0; i < CELLS; ++i)
    {
        std::string& group = groups[i * 3 / CELLS];
        group += (group.empty() ? "" : ", ") + std::string("'") + CarID(i) + "': {'level': " +
                 std::to_string(i < CELLS / 3 ? 1 : 0) + ", 'cur_progress': 1, 'required_progress': 2}";
    }
    return "import qsdk\n@qsdk.function\ndef GetGlobalUpgradesData(*a):\n"
           "    return {'Owned': {'Cars': {" + groups[0] + "}}, 'Listed': {'Cars': {" + groups[1] +
           "}}, 'Locked': {'Cars': {" + groups[2] + "}}, 'OwnedCount': 20, 'TotalCount': 60, "
           "'Stats': {'earnings_rate_delta': 1500, 'customer_rate_delta': 12}}\n";
}

void BM_CollectiblesTabOf60Cells(benchmark::State& state)
{
    const std::unique_ptr<MarqueeTest::FolderCopy> package = PackageWithCars();
    PlayTest::PlayedGame::Options options;
    options.Watch = false;
    options.Package = package->Path();
    PlayTest::PlayedGame game(options);
    if (!game.BootToFirstMap(120.0))
    {
        state.SkipWithError("the first map never came up");
        return;
    }
    if (QSDKTest_RunScript(AnswerScript().c_str()) != 1)
    {
        state.SkipWithError("the script's answer could not be set");
        return;
    }
    auto* id = Engine::Resources::Load<ScreenIDObject>("ui/ids/Collectables");
    if (id == nullptr)
    {
        state.SkipWithError("no collectibles screen id");
        return;
    }
    id->ShowNew(false);
    CollectiblesPopup* screen = nullptr;
    game.PlayUntil([&] { return (screen = id->GetScreen<CollectiblesPopup>()) != nullptr && screen->IsPushed(); },
                   10.0);
    if (screen == nullptr || !screen->IsPushed())
    {
        state.SkipWithError("the collectibles screen did not open");
        return;
    }
    std::size_t cells = 0;
    for (auto _ : state)
    {
        screen->SetActivePanel(CollectiblesPopup::Link_GLOBALUPGRADES);
        cells = CollectiblesPopup::CellsOf(screen->m_CarUpgradesGrid.Get()).size();
        state.PauseTiming();
        // The destroyed cells go at the frame's end, as in play.
        game.Frame();
        state.ResumeTiming();
    }
    state.counters["cells"] = static_cast<double>(cells);
}
BENCHMARK(BM_CollectiblesTabOf60Cells)->Unit(benchmark::kMillisecond);
} // namespace
