// The scripted player of `marquee --autoplay`, run over the played game's own frames: it plays the
// bundled game through its UI only and the game confirms each step.

#include "support/PlayedGame.h"

#include "ScriptedPlayer.h"
#include "core/Currency.h"
#include "offers/PiggyBankManager.h"
#include "platform/LocalNotificationManager.h"
#include "tutorials/TutorialManager.h"

#include "qsdk/Plugin.h"
#include "tuning/MapsTuning.h"
#include "tuning/maps/Manager.h"
#include "tuning/maps/Map.h"
#include "tuning/maps/Station.h"

#include "qsdkplugin/TestControl.h"

#include "Engine/Application.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace
{
// The device's clock two days after the run's server start: the team is old enough to be asked for
// notifications, whatever the machine's own clock says.
struct DeviceClockAfterStart
{
    DeviceClockAfterStart()
    {
        Vantor::LocalNotifications::LocalNotificationManager::SetDeviceClock(
            []
            { return static_cast<std::int64_t>(Marquee::Player::ScriptedPlayer::SERVER_START) + 2 * 86400; });
    }
    ~DeviceClockAfterStart()
    {
        Vantor::LocalNotifications::LocalNotificationManager::SetDeviceClock(nullptr);
    }
};

// The scripted player is the only one to tap: the played game claims no bus of its own.
// The player's last lines: a failure's message shows where it stood (a printed vector stops at 32).
std::string LastLines(const std::vector<std::string>& lines, std::size_t count = 25)
{
    std::string text;
    for (std::size_t i = lines.size() > count ? lines.size() - count : 0; i < lines.size(); ++i)
        text += lines[i] + "\n";
    return text;
}

PlayTest::PlayedGame::Options PlayerOnly()
{
    PlayTest::PlayedGame::Options options;
    options.ClaimBuses = false;
    return options;
}

TEST(ScriptedPlayTest, TheScriptedPlayerClaimsTheVideoMultiplierByTapsAndSeesTheRateChange)
{
    const DeviceClockAfterStart clock;
    PlayTest::PlayedGame game(PlayerOnly());
    ASSERT_TRUE(game.BootToFirstMap(120.0)) << game.Describe();
    std::vector<std::string> lines;
    // What the map owned of each station when the player opened the build office.
    std::map<std::string, std::int64_t> ownedAtOffice;
    Marquee::Player::ScriptedPlayer player(
        game.Driver(),
        [&](const std::string& line)
        {
            lines.push_back(line);
            if (line.find("tapped the HUD's build button") != std::string::npos)
                for (const auto& [id, station] : MapsTuning::CurrentMap()->Stations())
                    ownedAtOffice[id] = station->GetCount();
        });
    ASSERT_TRUE(game.PlayWith(
        player, [&] { return player.Done(); }, 300.0));
    ASSERT_TRUE(player.Done()) << player.Failure();
    EXPECT_EQ(player.Count("video multiplier claims"), 1);
    EXPECT_EQ(player.Count("upgrades bought"), 1);
    // A new player reads the welcome tutorial's six popups before anything else, and the popups of
    // the tutorial that follows the first upgrade as they come.
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "marquee: player: the park is the player's own (6 tutorial popups read)"),
              lines.end());
    EXPECT_GE(player.Count("tutorial popups"), 7);
    // From the options, the inbox's gift: claimed once, its premium in the team.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "marquee: player: inbox message gift_welcome claimed (x25)"), 1)
        << ::testing::PrintToString(lines);
    EXPECT_EQ(
        player.SummaryLines(),
        (std::vector<std::string>{
            "marquee: player: VIP visits claimed 0", "marquee: player: acts claimed 0",
            "marquee: player: assistants bought 0", "marquee: player: buses claimed 0",
            "marquee: player: challenge runs claimed 0",
            "marquee: player: cleaning services claimed 0", "marquee: player: collectibles bought 0",
            "marquee: player: daily rewards claimed 0", "marquee: player: event milestones claimed 0",
            "marquee: player: events completed 0",
            "marquee: player: franchise rewards collected 0",
            "marquee: player: manager powers activated 1",
            "marquee: player: managers assigned 1", "marquee: player: managers hired 1",
            "marquee: player: managers promoted 1", "marquee: player: notification prompts answered 1",
            "marquee: player: offer button visits 0",
            "marquee: player: offers declined 0", "marquee: player: offline earnings claimed 0",
            "marquee: player: options screens opened 1", "marquee: player: piggy banks bought 0",
            "marquee: player: piggy banks opened 0", "marquee: player: quests claimed 0",
            "marquee: player: stations bought 1", "marquee: player: stats screens read 1",
            "marquee: player: tutorial popups " + std::to_string(player.Count("tutorial popups")),
            "marquee: player: upgrades bought 1", "marquee: player: video multiplier claims 1",
            "marquee: player: links opened " + std::to_string(Engine::Application::GetOpenedURLs().size()),
            "marquee: player: maps completed 0"}));
    // The manager promoted in manager info stands one level up in the team.
    EXPECT_EQ(QSDK::Plugin::CallQSDKFunction(QSDK::Param("GetManagerStat"), QSDK::Param("mgr_ava"))
                  .GetJSONNode()
                  .Get("level")
                  .GetLong(),
              2);
    // The manager the reward screen presented is owned, and the manager the slot's panel showed stands
    // at the station the office sold, as the team holds it.
    const auto presented = std::find_if(lines.begin(), lines.end(), [](const std::string& line)
                                        { return line.find("marquee: player: the reward screen presents ") == 0; });
    ASSERT_NE(presented, lines.end()) << ::testing::PrintToString(lines);
    bool presentedOwned = false;
    for (const auto& entry : MapsTuning::CurrentMap()->Managers())
        if (entry.second != nullptr && entry.second->Owned() &&
            presented->find("presents " + entry.second->Title() + ",") != std::string::npos)
            presentedOwned = true;
    EXPECT_TRUE(presentedOwned) << *presented;
    const auto assigned = std::find_if(lines.begin(), lines.end(), [](const std::string& line)
                                       { return line.find("marquee: player: assigned ") == 0; });
    ASSERT_NE(assigned, lines.end()) << ::testing::PrintToString(lines);
    const std::string assignedID =
        assigned->substr(std::string("marquee: player: assigned ").size(),
                         assigned->find(" to ") - std::string("marquee: player: assigned ").size());
    const MapsTuning::Manager* hired = MapsTuning::CurrentMap()->GetManager(assignedID);
    ASSERT_NE(hired, nullptr) << *assigned;
    EXPECT_TRUE(hired->Owned());
    const std::size_t toAt = assigned->find(" to ") + 4;
    const std::string stationID = assigned->substr(toAt, assigned->find(';') - toAt);
    EXPECT_EQ(QSDK::Plugin::CallQSDKFunction(QSDK::Param("GetStationManager"), QSDK::Param(stationID),
                                             QSDK::Param(std::int64_t{0}))
                  .GetString(),
              assignedID);
    EXPECT_NE(assigned->find("the panel shows " + hired->Title()), std::string::npos) << *assigned;
    // The station bought in the build office is one more owned in the game's map.
    // "bought <station id> for <price text>", the price as the bar showed it.
    const std::string boughtPrefix = "marquee: player: bought ";
    const auto bought = std::find_if(lines.begin(), lines.end(),
                                     [&](const std::string& line) {
                                         return line.rfind(boughtPrefix, 0) == 0 &&
                                                line.find(" for ") != std::string::npos;
                                     });
    ASSERT_NE(bought, lines.end()) << ::testing::PrintToString(lines);
    const std::size_t priceAt = bought->find(" for ");
    const std::string boughtID = bought->substr(boughtPrefix.size(), priceAt - boughtPrefix.size());
    EXPECT_TRUE(Marquee::Player::ScriptedPlayer::AmountOf(bought->substr(priceAt + 5)).has_value())
        << *bought;
    ASSERT_NE(ownedAtOffice.find(boughtID), ownedAtOffice.end()) << boughtID;
    ASSERT_NE(MapsTuning::CurrentMap()->GetStation(boughtID), nullptr);
    EXPECT_EQ(MapsTuning::CurrentMap()->GetStation(boughtID)->GetCount(), ownedAtOffice[boughtID] + 1);
    // The first act's goals lie within that play: the player claims its three quests from the goals screen,
    // then the act, watches the presentation and closes the reward screen.
    ASSERT_TRUE(game.PlayWith(
        player,
        [&]
        {
            return player.Count("acts claimed") == 1 &&
                   std::find(lines.begin(), lines.end(), "marquee: player: closed the reward screen") !=
                       lines.end();
        },
        240.0))
        << LastLines(lines) << "\n"
        << Marquee::Player::TapDriver::View().ToString();
    ASSERT_FALSE(player.Failed()) << player.Failure();
    EXPECT_EQ(player.Count("quests claimed"), 3);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "marquee: player: claimed act Act_Opening"), lines.end());
    for (const char* quest : {"Q_Washroom", "Q_TheaterScreen", "Q_TheaterUpgrades"})
        EXPECT_TRUE(
            QSDK::Plugin::CallQSDKFunction(QSDK::Param("IsQuestCompleted"), QSDK::Param(quest)).GetBool())
            << quest;
    EXPECT_EQ(QSDK::Plugin::CallQSDKFunction(QSDK::Param("GetClaimedActsCount")).GetLong(), 1);
    ASSERT_GE(lines.size(), 4u);
    for (const std::string& line : lines)
        EXPECT_EQ(line.rfind("marquee: player: ", 0), 0u) << line;
}

TEST(ScriptedPlayTest, TheScriptedPlayerBuysAnUpgradeThroughTheStationScreenAndTheHeaderFollowsTheSDK)
{
    const DeviceClockAfterStart clock;
    PlayTest::PlayedGame game(PlayerOnly());
    ASSERT_TRUE(game.BootToFirstMap(120.0)) << game.Describe();
    std::vector<std::string> lines;
    double balanceBefore = -1.0;
    Marquee::Player::ScriptedPlayer player(game.Driver(),
                                           [&](const std::string& line)
                                           {
                                               lines.push_back(line);
                                               if (line.find("selected the upgrade") != std::string::npos)
                                                   balanceBefore = PlayTest::PlayedGame::Balance();
                                           });
    ASSERT_TRUE(game.PlayWith(
        player, [&] { return player.Done(); }, 300.0));
    ASSERT_TRUE(player.Done()) << player.Failure();
    EXPECT_EQ(player.Count("upgrades bought"), 1);
    const auto bought = std::find_if(lines.begin(), lines.end(),
                                     [](const std::string& line)
                                     { return line.find("marquee: player: upgraded MovieTheater 0 ") == 0; });
    ASSERT_NE(bought, lines.end()) << ::testing::PrintToString(lines);
    EXPECT_NE(bought->find(" to level "), std::string::npos) << *bought;
    // The header shows the SDK's balance after the purchase (the player read it before tapping).
    const std::optional<double> shown = Marquee::Player::ScriptedPlayer::AmountOf(
        Marquee::Player::TapDriver::TextAt(Marquee::Player::ScriptedPlayer::BALANCE_LABEL));
    ASSERT_TRUE(shown.has_value());
    EXPECT_NEAR(*shown, PlayTest::PlayedGame::Balance(), 0.01 + PlayTest::PlayedGame::Balance() * 1e-6);
    EXPECT_GE(balanceBefore, 0.0);
}

TEST(ScriptedPlayTest, TheScriptedPlayerStartsTheTheatersManagerPowerByItsSignAndTheHeaderShowsTheSDKsRate)
{
    PlayTest::PlayedGame game(PlayerOnly());
    ASSERT_TRUE(game.BootToFirstMap(120.0)) << game.Describe();
    std::vector<std::string> lines;
    double rateBefore = -1.0;
    const auto sdkRate = []
    {
        return QSDK::Plugin::CallQSDKFunction(QSDK::Param("GetProductionRateData"))
            .GetJSONNode()
            .Get("map")
            .GetDouble();
    };
    Marquee::Player::ScriptedPlayer player(
        game.Driver(),
        [&](const std::string& line)
        {
            lines.push_back(line);
            // The header's rate the player read before its tap.
            if (const std::size_t read = line.find("the header's rate read ");
                line.find("tapped the power sign") != std::string::npos && read != std::string::npos)
                rateBefore = Marquee::Player::ScriptedPlayer::AmountOf(line.substr(read + 23)).value_or(-1.0);
        });
    ASSERT_TRUE(game.PlayWith(
        player, [&] { return player.Done(); }, 300.0));
    ASSERT_TRUE(player.Done()) << player.Failure();
    EXPECT_EQ(player.Count("manager powers activated"), 1);
    // The power runs in the SDK, and the header shows the SDK's rate with it.
    EXPECT_TRUE(QSDK::Plugin::CallQSDKFunction(QSDK::Param("IsStationPowerActive"),
                                               QSDK::Param("MovieTheater"), QSDK::Param(std::int64_t{0}))
                    .GetBool());
    const std::optional<double> shown = Marquee::Player::ScriptedPlayer::AmountOf(
        Marquee::Player::TapDriver::TextAt(Marquee::Player::ScriptedPlayer::RATE_LABEL));
    ASSERT_TRUE(shown.has_value());
    EXPECT_GE(rateBefore, 0.0);
    EXPECT_GT(*shown, rateBefore);
    EXPECT_NEAR(*shown, sdkRate(), 0.01 + sdkRate() * 1e-6) << ::testing::PrintToString(lines);
}

TEST(ScriptedPlayTest, AfterItsStepsThePlayerClaimsTheWaitingBusThroughItsPopupAndTheBusBringsPassengers)
{
    const DeviceClockAfterStart clock;
    PlayTest::PlayedGame game(PlayerOnly());
    ASSERT_TRUE(game.BootToFirstMap(120.0)) << game.Describe();
    std::vector<std::string> lines;
    Marquee::Player::ScriptedPlayer player(game.Driver(), [&](const std::string& line) { lines.push_back(line); });
    ASSERT_TRUE(game.PlayWith(
        player, [&] { return player.Done(); }, 300.0));
    ASSERT_TRUE(player.Done()) << player.Failure();
    // The next bus is due at once: the backend's clock moves past the bus interval.
    QSDKTest_ShiftServerTime(240.0);
    ASSERT_TRUE(game.PlayWith(
        player, [&] { return player.Count("buses claimed") > 0; }, 300.0))
        << ::testing::PrintToString(lines);
    ASSERT_FALSE(player.Failed()) << player.Failure();
    // The daily reward's reward screen shows an offer as it closes, and the goals screen's close the starter
    // offer (once a session); the player closes both to reach the bus button.
    EXPECT_EQ(player.Count("daily rewards claimed"), 1) << ::testing::PrintToString(lines);
    EXPECT_EQ(player.Count("offers declined"), 2) << ::testing::PrintToString(lines);
    const auto claim = std::find_if(lines.begin(), lines.end(), [](const std::string& line)
                                    { return line.find("claimed the waiting bus by video: ") != std::string::npos; });
    ASSERT_NE(claim, lines.end());
    EXPECT_NE(claim->find("+6"), std::string::npos) << *claim << ": the map's passengers";
    EXPECT_TRUE(game.PlayUntil([&] { return game.Arrivals().contains(PlayTest::Arrival::Bus); }, 60.0))
        << "the claimed bus lets its passengers out; " << game.Describe();
}
// After its steps the player buys what the HUD advertises to it: the piggy bank, from its toaster through
// the store's item and the bank's popup, and the assistant of the offer button's assistant turn, which
// the store shows in its popup and the player's premium affords. The game confirms both.
TEST(ScriptedPlayTest, AfterItsStepsThePlayerBuysThePiggyBankFromItsToasterAndTheAssistantTheOfferButtonShows)
{
    const DeviceClockAfterStart clock;
    PlayTest::PlayedGame game(PlayerOnly());
    ASSERT_TRUE(game.BootToFirstMap(120.0)) << game.Describe();
    std::vector<std::string> lines;
    Marquee::Player::ScriptedPlayer player(game.Driver(), [&](const std::string& line) { lines.push_back(line); });
    ASSERT_TRUE(game.PlayWith(
        player, [&] { return player.Done(); }, 300.0));
    ASSERT_TRUE(player.Done()) << player.Failure();
    // The bank sells from its first gem on, and the player holds the premium any assistant costs; the
    // header shows it as after any grant.
    ASSERT_EQ(QSDKTest_RunScript("from features import piggy_bank, economy\n"
                                 "piggy_bank.BANKS['piggy_gems']['MinPurchasable'] = 0\n"
                                 "@qsdk.command(queue=False)\n"
                                 "def PlayTest_GrantPremium():\n"
                                 "    economy.grant(qsdk.team(), {'Premium': 1000})\n"
                                 "    return 1\n"),
              1)
        << QSDKTest_LastError();
    ASSERT_EQ(QSDK::Plugin::CallQSDKFunction(QSDK::Param("PlayTest_GrantPremium")).GetLong(), 1);
    Currency::RaiseCurrencyEvents(QSDK::JSONNode());
    // The offer button shows once the daily-rewards tutorial is complete, which the bundled game plays
    // on the second map only: completed here as the tutorial runner completes it.
    TutorialManager::Instance().MarkTutorialComplete("Tutorial_DailyRewards");
    TutorialManager::Instance().FinishTutorial("Tutorial_DailyRewards");
    const auto bankStarted = []
    { return PiggyBankManager::Instance().GetBankState("piggy_gems").Get("StartedAt").GetLong(); };
    const std::int64_t startedBefore = bankStarted();
    const auto beforePurchases = static_cast<std::int64_t>(QSDKTest_GetServerTime());
    ASSERT_TRUE(game.PlayWith(
        player,
        [&] { return player.Count("piggy banks bought") == 1 && player.Count("assistants bought") == 1; },
        900.0))
        << LastLines(lines);
    ASSERT_FALSE(player.Failed()) << player.Failure();
    EXPECT_EQ(player.Count("piggy banks opened"), 1) << LastLines(lines);

    // "piggy bank piggy_gems <amount>/600 opened", then the purchase: the premium grew by what the bank
    // held, and the bank started again.
    const std::string openedPrefix = "marquee: player: piggy bank piggy_gems ";
    const auto opened = std::find_if(lines.begin(), lines.end(), [&](const std::string& line)
                                     { return line.rfind(openedPrefix, 0) == 0 && line.ends_with("/600 opened"); });
    ASSERT_NE(opened, lines.end()) << LastLines(lines);
    const long held = std::stol(opened->substr(openedPrefix.size()));
    EXPECT_GT(held, 0) << *opened;
    const std::string boughtPrefix = "marquee: player: bought piggy bank piggy_gems for ";
    const auto bought = std::find_if(lines.begin(), lines.end(), [&](const std::string& line)
                                     { return line.rfind(boughtPrefix, 0) == 0; });
    ASSERT_NE(bought, lines.end()) << LastLines(lines);
    const std::size_t premiumAt = bought->find(": premium ");
    ASSERT_NE(premiumAt, std::string::npos) << *bought;
    const std::size_t arrow = bought->find(" -> ", premiumAt);
    ASSERT_NE(arrow, std::string::npos) << *bought;
    const std::optional<double> before =
        Marquee::Player::ScriptedPlayer::AmountOf(bought->substr(premiumAt + 10, arrow - premiumAt - 10));
    const std::optional<double> after = Marquee::Player::ScriptedPlayer::AmountOf(bought->substr(arrow + 4));
    ASSERT_TRUE(before && after) << *bought;
    EXPECT_GE(*after - *before, static_cast<double>(held)) << *bought << ": the bank's gems, at least";
    EXPECT_LT(startedBefore, beforePurchases);
    EXPECT_GE(bankStarted(), beforePurchases) << "the bought bank starts again";

    // The assistant turn: the store opened at the assistant's section under its popup, bought through the
    // confirmation; the team owns it.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line)
                            { return line.starts_with("marquee: player: the offer button opened the store at "
                                                      "Assistants ("); }))
        << LastLines(lines);
    const auto assistant = std::find_if(lines.begin(), lines.end(), [](const std::string& line)
                                        { return line.starts_with("marquee: player: bought the assistant "); });
    ASSERT_NE(assistant, lines.end()) << LastLines(lines);
    int owned = 0;
    for (const char* type : {"Banker", "Ad_Pass", "Market_Guru", "Franchise_Assistant"})
        owned += QSDK::Plugin::CallQSDKFunction(QSDK::Param("HasAssistant"), QSDK::Param(type)).GetBool() ? 1 : 0;
    EXPECT_EQ(owned, 1) << *assistant;
    // Both visits leave the store closed, and the player's watch goes on.
    EXPECT_FALSE(Marquee::Player::TapDriver::Shown("Store/Close"));
}

} // namespace
