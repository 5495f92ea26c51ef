// The station screen of the bundled game, booted as the app boots it and played by the scripted
// player up to its station screen: what the bundled content puts on it.

#include "support/PlayedGame.h"

#include "ScriptedPlayer.h"
#include "tuning/MapsTuning.h"
#include "tuning/maps/Map.h"
#include "tuning/maps/Station.h"
#include "world/MapLoader.h"
#include "world/SpriteLookupAssetLookup.h"

#include "Engine/Debug.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// The game is booted and played until the scripted player reports, in its own log line, which
// upgrade it selected. That name is then the expected value for the bar's icon. The last part
// leaves the screen and checks the icon lookups for the whole map, including stations the player
// did not open.
TEST(StationScreenPlayedTest, TheUpgradeButtonsAndTheBarShowEachUpgradesIconAndTextsFromTheBundle)
{
    std::vector<std::string> errors;
    const Engine::Debug::ListenerID listener = Engine::Debug::AddLogListener(
        [&](const std::string& text, const std::string&, Engine::LogType type)
        {
            // A missing localization id is collected whatever its log type. The messages are not
            // failed on here; the checks further down search them for the texts they care about.
            if (type == Engine::LogType::Error || text.find("Missing localization id") != std::string::npos)
                errors.push_back(text);
        });
    PlayTest::PlayedGame game(PlayTest::PlayedGame::Options{});
    ASSERT_TRUE(game.BootToFirstMap(120.0)) << game.Describe();
    std::string selected;
    Marquee::Player::ScriptedPlayer player(game.Driver(),
                                           [&](const std::string& line)
                                           {
                                               const std::string action = "selected the upgrade ";
                                               if (const std::size_t at = line.find(action);
                                                   at != std::string::npos)
                                                   selected = line.substr(at + action.size());
                                           });
    ASSERT_TRUE(game.PlayWith(
        player, [&] { return !selected.empty(); }, 300.0));
    ASSERT_FALSE(selected.empty()) << player.Failure();
    // The text after the action words may go on past the id, so it is cut at the first space:
    // "Sign for 50" would become "Sign". Without a space, find gives npos and the whole text
    // stays.
    selected = selected.substr(0, selected.find(' '));

    const Engine::UI::ViewTree view = Marquee::Player::TapDriver::View();
    // Each shown button (its registry path ends with its upgrade id) shows the icon of its upgrade.
    int shown = 0;
    // Stations differ in how many upgrades they list, so slots that are absent or hidden are
    // skipped. The count of shown ones keeps the loop from passing without having compared
    // anything.
    for (int i = 0; i < 8; ++i)
    {
        const std::string button = "StationDisplay/Upgrades/Content/Upgrade" + std::to_string(i);
        const Engine::UI::ViewNode* node = view.Find(button);
        const Engine::UI::ViewNode* icon = view.Find(button + "/Icon");
        if (node == nullptr || icon == nullptr || !node->Visible)
            continue;
        ++shown;
        // The id is what follows the last slash: "StationDisplay/Upgrade/TestStand/Sign" gives
        // "Sign".
        const std::string upgrade = node->RegistryPath.substr(node->RegistryPath.rfind('/') + 1);
        EXPECT_EQ(icon->Sprite, upgrade) << node->RegistryPath;
    }
    EXPECT_GE(shown, 2) << view.ToString();
    // The station's title and the upgrade's texts are in the string table.
    EXPECT_TRUE(std::none_of(errors.begin(), errors.end(),
                             [](const std::string& line)
                             { return line.find("Missing localization id: MovieTheater") != std::string::npos; }))
        << ::testing::PrintToString(errors);
    // Calling rfind with position 0 tests for a prefix, so the title may carry more text after the
    // name.
    EXPECT_EQ(Marquee::Player::TapDriver::TextAt("StationDisplay/Title").rfind("Movie Theater", 0), 0u)
        << Marquee::Player::TapDriver::TextAt("StationDisplay/Title");
    const Engine::UI::ViewNode* barIcon = view.Find("StationDisplay/Bar/Icon");
    ASSERT_NE(barIcon, nullptr);
    EXPECT_EQ(barIcon->Sprite, selected) << "the bar shows the selected upgrade's icon";
    EXPECT_TRUE(std::none_of(errors.begin(), errors.end(),
                             [](const std::string& line)
                             { return line.find("Missing icon for Upgrade") != std::string::npos; }))
        << ::testing::PrintToString(errors);

    // Every upgrade of every station of the map has its icon in the lookups the map load filled.
    SpriteLookupAssetLookup* lookups =
        MapLoader::Instance() != nullptr ? MapLoader::Instance()->m_StationUpgradeIconsAssetLookup.Get() : nullptr;
    ASSERT_NE(lookups, nullptr);
    for (const auto& [stationID, station] : MapsTuning::CurrentMap()->Stations())
        for (const auto& [upgradeID, upgrade] : station->Upgrades())
        {
            (void)upgrade;
            // The station's table is looked up first and the icon in it second. The conditions
            // below stop at the first failure, so the table pointer is not used unless it was
            // found, and the weak reference must still lead to a live sprite.
            SpriteLookup* icons = nullptr;
            Engine::WeakRef<Engine::World::Sprite> icon;
            EXPECT_TRUE(lookups->TryGetValue(stationID, icons) && icons != nullptr &&
                        icons->TryGetValue(upgradeID, icon) && icon.Get() != nullptr)
                << stationID << " " << upgradeID;
        }
    Engine::Debug::RemoveLogListener(listener);
}
} // namespace
