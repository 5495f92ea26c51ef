// The bundled game's world stations in the UI registry. The build office, the station unlock
// presentation and the purchase indicators find a world station at "Station/<station id>" (its first
// instance) or "Station/<station id>/<index>"; a station whose scene data repeats its id in its register
// keys would sit one level deeper, and a station bought in the office would then never be presented.

#include "support/PlayedGame.h"

#include "core/AnimationKey.h"
#include "hud/ManagersOffice.h"
#include "simulation/SimManager.h"
#include "stations/Station.h"
#include "ui/UIRegistry.h"

#include "Engine/GameObject.h"
#include "Engine/Resources.h"
#include "Engine/Transform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
TEST(BundledStationRegistryTest, EveryStationOfTheFirstMapIsFoundWhereTheOfficeLooksForIt)
{
    PlayTest::PlayedGame::Options options;
    options.Watch = false;
    PlayTest::PlayedGame game(options);
    ASSERT_TRUE(game.BootToFirstMap(120.0)) << game.Describe();
    game.Play(1.0);
    UIRegistry* registry = Engine::Resources::Load<UIRegistry>("ui/UIRegistry");
    ASSERT_NE(registry, nullptr);
    ASSERT_NE(game.Sim(), nullptr);
    int checked = 0;
    for (const Engine::WeakRef<Station>& entry : game.Sim()->GetAllStations())
    {
        const Station* station = entry.Get();
        if (station == nullptr || !station->GetGameObject()->GetActiveInHierarchy())
            continue;
        std::vector<AnimationKey> path{ManagersOffice::STATION, AnimationKey(station->GetStationID())};
        if (station->GetStationIndex() > 0)
            path.emplace_back(std::to_string(station->GetStationIndex()));
        const Engine::Transform* found = registry->GetObject(path);
        EXPECT_EQ(found, station->GetTransform())
            << station->GetStationID() << " " << station->GetStationIndex() << " is not at its path";
        ++checked;
    }
    EXPECT_GE(checked, 5);
}
} // namespace
