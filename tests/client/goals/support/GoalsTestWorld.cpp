/*
 * Prepares the world the goal tests run in and gives them actions that behave like the game's.
 * Copies of the bundled tuning are edited on disk once per process, and each fixture picks one of
 * them, or the bundled tuning, through its session options. SetUp leaves the goal services reset
 * but not started, so a test can change the team before it calls StartGoals. Buy and Upgrade
 * change the script's state first and raise the station event afterwards.
 */
#include "support/GoalsTestWorld.h"

#include "boot/QSDKCallbacks.h"
#include "core/GameEvents/StationEvents.h"
#include "goals/ActsManager.h"
#include "goals/GameStatsManager.h"
#include "goals/QuestManager.h"
#include "tuning/MapsTuning.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <iterator>
#include <unistd.h>
#include <utility>

namespace GoalsTest
{
namespace
{
std::filesystem::path MakeTuning(bool futureAwards)
{
    static std::atomic<int> counter{0};
    // The process id keeps test processes running side by side apart, and the counter separates
    // the folders made within one process.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("marquee-goals-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    std::filesystem::create_directories(folder);
    for (const auto& file : std::filesystem::directory_iterator(std::string(MARQUEE_PACKAGE_DIR) + "/tuning"))
        std::filesystem::copy_file(file.path(), folder / file.path().filename());
    // The bundled tuning may have put its own quests.json here already, and without overwriting
    // the copy would then throw.
    std::filesystem::copy_file(std::string(MARQUEE_SOURCE_DIR) + "/tests/client/goals/GoalsMap/quests.json",
                               folder / "quests.json", std::filesystem::copy_options::overwrite_existing);
    // No end-of-map presentation (so no future goals are pooled), and two feature thresholds above 0.
    std::ifstream in(folder / "game.json");
    // The extra parentheses around the first iterator make this a variable; without them the line
    // would declare a function.
    std::string game((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    for (const auto& [from, to] : {std::pair<std::string, std::string>{"\"EndOfMapPresentation\": true",
                                                                       "\"EndOfMapPresentation\": false"},
                                   {"\"BusService\": 0", "\"BusService\": 1"},
                                   {"\"CleaningService\": 0", "\"CleaningService\": 2"}})
    {
        // The search is for exact text, spacing included, and changes only the first match. If the
        // bundled file is worded differently, the check fails and that setting keeps its old
        // value.
        const std::size_t at = game.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos)
            game.replace(at, from.size(), to);
    }
    // The stream is a temporary, so the file is written out and closed when this statement ends.
    std::ofstream(folder / "game.json", std::ios::trunc) << game;
    if (futureAwards)
    {
        std::ifstream questsIn(folder / "quests.json");
        std::string quests((std::istreambuf_iterator<char>(questsIn)), std::istreambuf_iterator<char>());
        questsIn.close();
        const std::string from = "\"AwardFutureQuests\": false";
        const std::size_t at = quests.find(from);
        EXPECT_NE(at, std::string::npos);
        if (at != std::string::npos)
            quests.replace(at, from.size(), "\"AwardFutureQuests\": true");
        std::ofstream(folder / "quests.json", std::ios::trunc) << quests;
    }
    return folder;
}

// Runs in the opposite order to StartGoals, with the counters last.
void ResetGoals()
{
    ActsManager::ResetForTests();
    QuestManager::ResetForTests();
    GameStatsManager::ResetForTests();
}
} // namespace

MarqueeTest::ClientTestSession::Options GoalsWorld::GetSessionOptions() const
{
    MarqueeTest::ClientTestSession::Options options;
    // Made once per test process and removed when it ends.
    struct Folder
    {
        std::filesystem::path path;
        ~Folder()
        {
            // The error code overload does not throw on a failed removal, which matters in a
            // destructor that runs at process exit.
            std::error_code error;
            std::filesystem::remove_all(path, error);
        }
    };
    // Both folders are made on the first call, whichever is wanted, and later tests share them, so
    // a test must not write to its tuning folder.
    static const Folder tuning{MakeTuning(false)};
    static const Folder future{MakeTuning(true)};
    // With the bundled goals the folder option keeps its default, and FutureAwards has no effect.
    if (!BundledGoals())
        options.TuningFolder = (FutureAwards() ? future : tuning).path.string();
    // The game's own callbacks: the script's stats callback reaches the bus as the game hears it.
    options.Callbacks = &QSDKCallbacks::GetHostClass();
    return options;
}

void GoalsWorld::SetUp()
{
    ResetGoals();
    MapsTest::SetUp();
    // Takes no map id, so it has to follow the base SetUp, which makes Map_001 current.
    MapsTuning::SetCurrentMap();
}

void GoalsWorld::TearDown()
{
    ResetGoals();
    MapsTest::TearDown();
}

void GoalsWorld::StartGoals()
{
    GameStatsManager::Initialize();
    QuestManager::Initialize();
}

void GoalsWorld::SwitchMap(const std::string& mapID)
{
    // The script switches first, because the tuning and the goal services then read the map that
    // is current.
    Call("CommandSetCurrentMap", {mapID});
    MapsTuning::SetCurrentMap();
    StartGoals();
}

void GoalsWorld::Buy(const std::string& stationID)
{
    SetBalance(1e7, 1000);
    // Read before the purchase, the count is the index of the copy about to be bought: with one
    // Bar owned, the new one has index 1.
    const int before = GameStatsManager::GetStationCount(stationID);
    // A JSON result marks a purchase that went through. On any other result the helper returns
    // here and no event is raised.
    ASSERT_EQ(Call("CommandPurchaseStation", {stationID}).GetParamType(), QSDK::ParamType::JSONNode)
        << stationID;
    // Constructing the event also updates the stat counters, so it must come after the script has
    // the new copy.
    EventManager::Raise(
        GameEvents::UpdateStationEvent(stationID, before, "", nullptr, QSDK::JSONNode(), false), stationID);
}

// The index counts from 0 and names a copy already owned.
void GoalsWorld::Upgrade(const std::string& stationID, int index, const std::string& upgradeID)
{
    SetBalance(1e7, 1000);
    ASSERT_EQ(Call("CommandUpgradeStation", {stationID, index, upgradeID}).GetParamType(),
              QSDK::ParamType::JSONNode)
        << stationID << " " << upgradeID;
    EventManager::Raise(
        GameEvents::UpdateStationEvent(stationID, index, upgradeID, nullptr, QSDK::JSONNode(), false),
        stationID);
}

void GoalsWorld::Serve(int customers)
{
    // A missing counter starts at 0, so serving 5 and then 3 leaves 8. Only the team data changes;
    // no event is raised.
    RunCommand("data = team[team['ActiveMapData']['Data']].setdefault('SaveState', {})\n"
               "data['CustomersServed'] = int(data.get('CustomersServed', 0)) + " +
               std::to_string(customers));
}

double GoalsWorld::Balance(const std::string& currency)
{
    const QSDK::Param amount = Call("get_currency_by_type", {currency});
    // The script may return a whole number or a fraction, and each has its own getter.
    return amount.GetParamType() == QSDK::ParamType::Long ? static_cast<double>(amount.GetLong())
                                                          : amount.GetDouble();
}
} // namespace GoalsTest
