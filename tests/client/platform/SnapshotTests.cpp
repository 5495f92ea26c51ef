// The game-state snapshot on a booted game (the first map's scene holds the snapshotter): the boot
// shot and the interval on game time, then a snapshotter of the test's own over the same game for
// the counting rules, read back from the hosted analytics events it sent.

#include "support/ReportedGame.h"

#include "core/EventManager.h"
#include "core/GameEvents/SimulationEvents.h"
#include "core/GameEvents/StationEvents.h"
#include "core/GameEvents/UIEvents.h"
#include "managers/ManagerBoostHandlerReference.h"
#include "offers/FranchiseManager.h"
#include "platform/AnalyticsSnapshotter.h"
#include "qsdk/Plugin.h"
#include "simulation/SimManager.h"
#include "stations/DriveInTicketBooth.h"
#include "stations/Station.h"
#include "stations/TicketBooth.h"
#include "tuning/MapsTuning.h"
#include "tuning/maps/Map.h"
#include "tuning/maps/Station.h"

#include "Engine/GameObject.h"
#include "Engine/Resources.h"

#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace
{
using MarqueeTest::ReportedGame;
using Services::HostedAnalytics;

// Reads the package's own game.json and changes the snapshot interval in its text, so the tests
// boot with the remaining tuning as bundled. With 600 and franchise set, the entry becomes
// "AnalyticsSnapshotInterval": 600, "FranchiseActive": true.
std::string BundledGameTuning(int interval, bool franchise = false)
{
    std::ifstream in(std::string(MARQUEE_PACKAGE_DIR) + "/tuning/game.json");
    std::stringstream text;
    text << in.rdbuf();
    std::string game = text.str();
    // The match is on text, not on parsed JSON: the entry must be written with exactly one space
    // after the colon.
    const std::string key = "\"AnalyticsSnapshotInterval\": ";
    const std::size_t at = game.find(key);
    // Without the key the text goes back unchanged, and neither the interval nor the franchise
    // flag is applied.
    if (at == std::string::npos)
        return game;
    // The replaced span ends before the comma, which stays to separate the new text from the next
    // entry. The entry therefore must not be the last one in its object.
    const std::size_t end = game.find(',', at);
    game.replace(at, end - at,
                 key + std::to_string(interval) + (franchise ? ", \"FranchiseActive\": true" : ""));
    return game;
}

// The snapshots sent since the mark, each as its parameters by name.
std::vector<std::map<std::string, std::int64_t>> Snapshots(std::size_t mark = 0)
{
    std::vector<std::map<std::string, std::int64_t>> shots;
    const std::vector<HostedAnalytics::LoggedEvent> events = HostedAnalytics::Events();
    // The mark is an index into all logged events, not a count of snapshots. Callers take it from
    // Events().size(), so it holds as long as the list just grows in between.
    for (std::size_t i = mark; i < events.size(); ++i)
    {
        if (events[i].Name != "snapshot")
            continue;
        std::map<std::string, std::int64_t> values;
        for (const HostedAnalytics::Parameter& parameter : events[i].Parameters)
        {
            // Parameters that are not 64-bit integers are dropped, so a test looking for one finds
            // it absent. If a name came twice in one event, emplace would keep the first value.
            if (const auto* number = std::get_if<std::int64_t>(&parameter.Value))
                values.emplace(parameter.Name, *number);
        }
        shots.push_back(values);
    }
    return shots;
}

// Each test picks its own interval, so the game is booted by the test through Boot and not in a
// common set-up. The counting tests then make a second snapshotter and shoot by hand, with an
// interval of 600 seconds that keeps timed shots out of the way.
class SnapshotTest : public ::testing::Test
{
protected:
    void Boot(int interval, bool franchise = false)
    {
        m_Game.emplace(ReportedGame::Mode::Ready, std::map<std::string, std::string>{
                                                      {"game.json", BundledGameTuning(interval, franchise)}});
        // Passing true lets the search find an inactive object as well. That matters for an
        // interval of 1, where the snapshotter's object is switched off and would otherwise never
        // end the wait.
        m_Game->Session().PumpUntil(
            [] { return Engine::FindObjectOfType<AnalyticsSnapshotter>(true) != nullptr; });
    }
    // A snapshotter of the test's own, made now over the booted game.
    AnalyticsSnapshotter* MakeSnapshotter()
    {
        Engine::GameObject* holder = Engine::GameObject::Create("TestSnapshotter");
        AnalyticsSnapshotter* snapshotter = holder->AddComponent<AnalyticsSnapshotter>();
        // This component is made in code and not loaded with a scene, so the boost handler
        // reference is set here by hand.
        snapshotter->m_ManagerBoostHandler = Engine::Resources::Load<ManagerBoostHandlerReference>(
            ManagerBoostHandlerReference::RESOURCE_PATH);
        return snapshotter;
    }
    // Sends one snapshot now and answers what it sent.
    static std::map<std::string, std::int64_t> Shoot(AnalyticsSnapshotter& snapshotter)
    {
        // The mark is taken right before sending, so shots that the scene's own snapshotter sent
        // earlier are left out.
        const std::size_t mark = HostedAnalytics::Events().size();
        snapshotter.SendSnapshot();
        const auto shots = Snapshots(mark);
        EXPECT_EQ(shots.size(), 1u);
        // EXPECT_EQ does not stop the function, so the empty case needs its own answer: front() on
        // an empty vector is undefined.
        return shots.empty() ? std::map<std::string, std::int64_t>{} : shots.front();
    }
    // The body is Python pasted into the function after the team line, so each of its lines needs
    // four spaces of indentation and a closing newline. The command keeps one name; a later call
    // defines it anew with the new body and runs it at once.
    static void RunCommand(const std::string& body)
    {
        MarqueeTest::BootTestSession::RunScript("@qsdk.command('TestSnapshotCommand')\n"
                                                "def _command():\n"
                                                "    team = qsdk.team()\n" +
                                                body);
        QSDK::Plugin::CallQSDKFunction("TestSnapshotCommand");
    }

    // Empty until Boot has run, so a test must call Boot before it uses the game.
    std::optional<ReportedGame> m_Game;
};

TEST_F(SnapshotTest, AnIntervalOfTwoSendsTheBootShotThenOneEveryTwoSecondsOfGameTime)
{
    Boot(2);
    AnalyticsSnapshotter* scene = Engine::FindObjectOfType<AnalyticsSnapshotter>();
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(scene->Running());
    // The boot shot went out once the manager boost handler was there.
    ASSERT_TRUE(m_Game->Session().PumpUntil([] { return !Snapshots().empty(); }, 120));
    // Marked after the boot shot, so that the counts below are of interval shots alone.
    const std::size_t mark = HostedAnalytics::Events().size();
    m_Game->Session().AdvanceSeconds(1.0f);
    // One second is shorter than the interval of two, so at most one shot can fall into it,
    // whatever the phase.
    EXPECT_LE(Snapshots(mark).size(), 1u);
    m_Game->Session().AdvanceSeconds(5.05f);
    const std::size_t sent = Snapshots(mark).size();
    // The mark now lies 6.05 seconds back. Shots two seconds apart fall into that span three
    // times, or four times if the first came within the first 0.05 seconds.
    EXPECT_GE(sent, 3u);
    EXPECT_LE(sent, 4u);
    // Each names the currencies and the counters.
    const auto last = Snapshots(mark).back();
    for (const char* key :
         {AnalyticsSnapshotter::CURRENCY_REGULAR, AnalyticsSnapshotter::EARNINGS_RATE,
          AnalyticsSnapshotter::NUM_CUSTOMERS_VISITED, AnalyticsSnapshotter::NUM_REGULAR_UPGRADES_AVAILABLE})
        EXPECT_TRUE(last.contains(key)) << key;
}

TEST_F(SnapshotTest, AnIntervalOfOneSendsNothing)
{
    Boot(1);
    AnalyticsSnapshotter* scene = Engine::FindObjectOfType<AnalyticsSnapshotter>(true);
    ASSERT_NE(scene, nullptr);
    // The interval of 1 switches off the whole object, which is why the search above has to
    // include inactive ones.
    EXPECT_FALSE(scene->GetGameObject()->GetActiveSelf());
    m_Game->Session().AdvanceSeconds(4.0f);
    // No mark is given, so this covers everything since the start, the boot shot included.
    EXPECT_TRUE(Snapshots().empty());
}

TEST_F(SnapshotTest, TheCountersSeatsAndRejectionsFollowTheirEventsAndStartAgainAfterEachShot)
{
    Boot(600);
    AnalyticsSnapshotter* snapshotter = MakeSnapshotter();
    ASSERT_TRUE(snapshotter->Running());
    // Before any seat count: the extremes.
    auto shot = Shoot(*snapshotter);
    // The minimum starts at the largest 32-bit value and the maximum at the smallest, so that the
    // first count seen would replace both. Reading a shot with [] inserts 0 for a missing key;
    // where presence itself matters, the tests use contains, and before any [] on that key.
    EXPECT_EQ(shot[AnalyticsSnapshotter::MIN_NUM_SEATS_AVAILABLE], std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(shot[AnalyticsSnapshotter::MAX_NUM_SEATS_AVAILABLE], std::numeric_limits<std::int32_t>::min());
    // After a shot both restart at the last count seen: none yet, 0.
    shot = Shoot(*snapshotter);
    EXPECT_EQ(shot[AnalyticsSnapshotter::MIN_NUM_SEATS_AVAILABLE], 0);
    EXPECT_EQ(shot[AnalyticsSnapshotter::MAX_NUM_SEATS_AVAILABLE], 0);

    const SimManager* sim = Engine::FindObjectOfType<SimManager>();
    ASSERT_NE(sim, nullptr);
    Engine::WeakRef<Station> booth;
    Engine::WeakRef<Station> other;
    for (const Engine::WeakRef<Station>& station : sim->GetAllStations())
    {
        Station* s = station.Get();
        // Either kind of booth will do. A reference whose station is gone gives null from both
        // casts and so counts as no booth, which is why the branch for the other station tests for
        // null again.
        const bool isBooth =
            dynamic_cast<TicketBooth*>(s) != nullptr || dynamic_cast<DriveInTicketBooth*>(s) != nullptr;
        if (isBooth && booth.Get() == nullptr)
            booth = station;
        else if (s != nullptr && !isBooth && other.Get() == nullptr)
            other = station;
    }
    ASSERT_NE(booth.Get(), nullptr);
    ASSERT_NE(other.Get(), nullptr);
    // The counts 7, 3 and 5 give the maximum, a lower value and the last one seen. The range had
    // restarted at 0, so the next shot shows 0 to 7 and not 3 to 7, and the shot after that starts
    // from 5.
    EventManager::Raise(GameEvents::UpdateTicketCount(7));
    EventManager::Raise(GameEvents::UpdateTicketCount(3));
    EventManager::Raise(GameEvents::UpdateTicketCount(5));
    // The flag chooses the counter: true adds to the seat rejections, false to the ticket booth's.
    // One against two makes a swap of the counters visible.
    EventManager::Raise(GameEvents::CustomerRejected(booth, true));
    EventManager::Raise(GameEvents::CustomerRejected(booth, false));
    EventManager::Raise(GameEvents::CustomerRejected(booth, false));
    // At a station that is no ticket booth: no counter.
    EventManager::Raise(GameEvents::CustomerRejected(other, true));
    EventManager::Raise(GameEvents::CustomerRejected(other, false));
    EventManager::Raise(GameEvents::CustomerSpawned());
    EventManager::Raise(GameEvents::CustomerSpawned());
    EventManager::Raise(GameEvents::SpecialCustomerSpawned());
    EventManager::Raise(GameEvents::NoParking());
    // An interaction is counted under its own key, which becomes the name of the snapshot
    // parameter. Two raises therefore give that key the value 2.
    EventManager::Raise(GameEvents::UIInteractionEvent(GameEvents::UIInteractionEvent::VIEW_OPTIONS));
    EventManager::Raise(GameEvents::UIInteractionEvent(GameEvents::UIInteractionEvent::VIEW_OPTIONS));
    shot = Shoot(*snapshotter);
    EXPECT_EQ(shot[AnalyticsSnapshotter::MIN_NUM_SEATS_AVAILABLE], 0)
        << "the range since the last shot, from 0";
    EXPECT_EQ(shot[AnalyticsSnapshotter::MAX_NUM_SEATS_AVAILABLE], 7);
    EXPECT_EQ(shot[AnalyticsSnapshotter::NUM_CUSTOMERS_REJECTED_SEATS], 1);
    EXPECT_EQ(shot[AnalyticsSnapshotter::NUM_CUSTOMERS_REJECTED_TICKETBOOTH], 2);
    EXPECT_EQ(shot[AnalyticsSnapshotter::NUM_CUSTOMERS_VISITED], 2);
    EXPECT_EQ(shot[AnalyticsSnapshotter::NUM_SPECIAL_CUSTOMERS_VISITED], 1);
    EXPECT_EQ(shot[AnalyticsSnapshotter::NUM_CARS_REJECTED], 1);
    EXPECT_EQ(shot[std::string(GameEvents::UIInteractionEvent::VIEW_OPTIONS)], 2);
    // A new game runs no video multiplier: exactly 1 adds no key.
    EXPECT_FALSE(shot.contains(AnalyticsSnapshotter::VID_BOOST_EARNINGS_MULTIPLIER));
    // No franchised map yet.
    EXPECT_EQ(shot[AnalyticsSnapshotter::FRANCHISE_UNCLAIMED_MAPS], 0);

    // Everything starts again; the seats from the last count.
    shot = Shoot(*snapshotter);
    EXPECT_EQ(shot[AnalyticsSnapshotter::MIN_NUM_SEATS_AVAILABLE], 5);
    EXPECT_EQ(shot[AnalyticsSnapshotter::MAX_NUM_SEATS_AVAILABLE], 5);
    EXPECT_EQ(shot[AnalyticsSnapshotter::NUM_CUSTOMERS_REJECTED_TICKETBOOTH], 0);
    EXPECT_EQ(shot[AnalyticsSnapshotter::NUM_CUSTOMERS_VISITED], 0);
    // The fixed counters return as 0 after a shot, but an interaction key disappears until it is
    // raised again.
    EXPECT_FALSE(shot.contains(std::string(GameEvents::UIInteractionEvent::VIEW_OPTIONS)));
}

TEST_F(SnapshotTest, ADuplicateKeyKeepsItsFirstValueWarnsOnceAndTheShotStillGoesOut)
{
    Boot(600);
    AnalyticsSnapshotter* snapshotter = MakeSnapshotter();
    // 4321 differs from the 3 interactions raised next, so the value in the shot tells which of
    // the two sources won.
    RunCommand("    team['Currencies']['Regular'] = 4321\n");
    // A UI key equal to a currency key arrives first.
    for (int i = 0; i < 3; ++i)
        EventManager::Raise(GameEvents::UIInteractionEvent(AnalyticsSnapshotter::CURRENCY_REGULAR));
    // Clearing the log confines the count of warnings below to this one shot.
    m_Game->Session().ClearLog();
    auto shot = Shoot(*snapshotter);
    // The interaction count is entered before the currency, so 3 stays and the balance 4321 is
    // turned away.
    EXPECT_EQ(shot[AnalyticsSnapshotter::CURRENCY_REGULAR], 3);
    EXPECT_EQ(m_Game->Session().CountLog("AnalyticsSnapshotter: the key \"Currency-Regular\" is in the "
                                         "snapshot already; its first value is kept"),
              1);
    EXPECT_TRUE(shot.contains(AnalyticsSnapshotter::NUM_PREMIUM_UPGRADES_AVAILABLE)) << "the rest still sent";
    // The next shot is whole again.
    shot = Shoot(*snapshotter);
    // The shot before cleared the interaction counts, so the currency has the key to itself again.
    EXPECT_EQ(shot[AnalyticsSnapshotter::CURRENCY_REGULAR], 4321);
}

TEST_F(SnapshotTest, OnlyFranchisedMapsWhoseCooldownHasRunOutCountAsUnclaimedGold)
{
    Boot(600, true);
    // With the feature off the counts below would say nothing about cooldowns, so the test stops
    // here in that case.
    ASSERT_TRUE(FranchiseManager::Instance().IsEnabled());
    AnalyticsSnapshotter* snapshotter = MakeSnapshotter();
    // The first map's reward is ready; the second's still cools down for an hour.
    // Both maps complete, so franchised.
    RunCommand("    from features import map_select\n"
               "    for m in ('Map_001', 'Map_002'):\n"
               "        kind, main, _needs = map_select._shape(m)\n"
               "        team.setdefault(kind, {}).setdefault(m, {}).setdefault('completed', {})"
               ".update({g: 1 for g in (main or [])})\n"
               "    team['Franchise'] = {'Map_001': {'next_reward': qsdk.now() - 10},\n"
               "                         'Map_002': {'next_reward': qsdk.now() + 3600}}\n");
    // The second map has to be franchised and still cooling down. Then its absence from the first
    // shot can be put down to the cooldown and not to an incomplete map.
    ASSERT_TRUE(FranchiseManager::Instance().IsMapFranchised("Map_002"));
    ASSERT_GT(FranchiseManager::Instance().GetCooldown("Map_002"), 0);
    // The rewards are read from the manager, so the expected balances follow the tuning instead of
    // fixed numbers.
    const std::int64_t first = FranchiseManager::Instance().GetReward("Map_001").Get("Franchise").GetLong();
    const std::int64_t second = FranchiseManager::Instance().GetReward("Map_002").Get("Franchise").GetLong();
    ASSERT_GT(first, 0);
    auto shot = Shoot(*snapshotter);
    EXPECT_EQ(shot[AnalyticsSnapshotter::FRANCHISE_UNCLAIMED_MAPS], 1);
    EXPECT_EQ(shot[AnalyticsSnapshotter::FRANCHISE_UNCLAIMED_BALANCE], first);
    // Once its cooldown has run out too (exactly 0 counts as ready).
    RunCommand("    team['Franchise']['Map_002']['next_reward'] = qsdk.now()\n");
    shot = Shoot(*snapshotter);
    EXPECT_EQ(shot[AnalyticsSnapshotter::FRANCHISE_UNCLAIMED_MAPS], 2);
    EXPECT_EQ(shot[AnalyticsSnapshotter::FRANCHISE_UNCLAIMED_BALANCE], first + second);
}

TEST_F(SnapshotTest, OnlyAffordableUpgradesBelowTheirMaximumAndNotLockedAreCounted)
{
    Boot(600);
    AnalyticsSnapshotter* snapshotter = MakeSnapshotter();
    // Both currencies are emptied, since a new game's starting balance could already pay for
    // something.
    RunCommand("    team['Currencies']['Regular'] = 0\n    team['Currencies']['Premium'] = 0\n");
    auto shot = Shoot(*snapshotter);
    EXPECT_EQ(shot[AnalyticsSnapshotter::NUM_REGULAR_UPGRADES_AVAILABLE], 0) << "nothing affordable";
    EXPECT_EQ(shot[AnalyticsSnapshotter::NUM_PREMIUM_UPGRADES_AVAILABLE], 0);

    // Premium stays at 0 while Regular becomes 10 to the power of 15, so the upgrades counted next
    // are those Regular can buy.
    RunCommand("    team['Currencies']['Regular'] = 10 ** 15\n");
    shot = Shoot(*snapshotter);
    // This count is the baseline for the next step, so between the two shots nothing but the one
    // upgrade may change.
    const std::int64_t rich = shot[AnalyticsSnapshotter::NUM_REGULAR_UPGRADES_AVAILABLE];
    EXPECT_GT(rich, 0);

    // One upgrade bought to its maximum leaves the count one lower.
    MarqueeTest::BootTestSession::RunScript(
        "@qsdk.function\n"
        "def TestMaxOneUpgrade():\n"
        "    from features import maps\n"
        "    team = qsdk.team()\n"
        "    tuning_key = maps.current_tuning_key(team)\n"
        "    for sid, instances in (maps.map_data(team).get('Stations') or {}).items():\n"
        "        entry = maps.station_entries(tuning_key).get(sid) or {}\n"
        "        for uid, upgrade in maps._upgrades(entry).items():\n"
        "            if instances and isinstance(instances[0], dict) and uid in instances[0]:\n"
        "                _, top = maps._level_range(upgrade, maps._upgrade_what(tuning_key, sid, uid))\n"
        "                if int(instances[0][uid]) < top:\n"
        "                    return [sid, uid, top]\n"
        "    return []\n");
    // The script function only looks for a target: the first upgrade below its top level on a
    // station's first instance, answered as station, upgrade and top level. It answers an empty
    // list if there is none, and the size check then stops the test before Get is used.
    const QSDK::JSONNode target = QSDK::Plugin::CallQSDKFunction("TestMaxOneUpgrade").GetJSONNode();
    ASSERT_EQ(target.GetChildCount(), 3);
    // The answer is written into the Python text: the ids as quoted keys, the top level as a
    // number. Index 0 is the same first instance the search looked at.
    RunCommand("    maps_data = team[team['ActiveMapData']['Data']]\n"
               "    maps_data['Stations']['" +
               target.Get(0).GetString() + "'][0]['" + target.Get(1).GetString() +
               "'] = " + std::to_string(target.Get(2).GetLong()) + "\n");
    shot = Shoot(*snapshotter);
    EXPECT_EQ(shot[AnalyticsSnapshotter::NUM_REGULAR_UPGRADES_AVAILABLE], rich - 1) << "at its maximum";

    // The bundled first map runs no act locks: every instance answers none.
    for (const auto& [stationID, station] : MapsTuning::CurrentMap()->Stations())
    {
        // The null test stands in the loop condition, so a station without tuning is passed over
        // before GetCount is called.
        for (std::int64_t index = 0; station != nullptr && index < station->GetCount(); ++index)
            EXPECT_EQ(QSDK::Plugin::CallQSDKFunction("GetUpgradeLocksWithActs", stationID, index)
                          .GetJSONNode()
                          .GetChildCount(),
                      0)
                << stationID << " " << index;
    }
    // Every upgrade locked behind an act: none counts.
    MarqueeTest::BootTestSession::RunScript(
        "@qsdk.function\n"
        "def GetUpgradeLocksWithActs(station_id, index):\n"
        "    from features import maps\n"
        "    entry = maps.station_entries(maps.current_tuning_key(qsdk.team())).get(station_id) or {}\n"
        "    return {uid: 1 for uid in maps._upgrades(entry)}\n");
    // The script has replaced the function asked above with one that locks each upgrade of the
    // station behind act 1. The money is untouched, so the fall from one below the baseline to 0
    // comes from the locks alone.
    shot = Shoot(*snapshotter);
    EXPECT_EQ(shot[AnalyticsSnapshotter::NUM_REGULAR_UPGRADES_AVAILABLE], 0) << "locked behind acts";
}
} // namespace
