// The bundled game played from a copy of its package whose tuning holds a value the game cannot use: a
// pool of a billion people, a walking speed of 0 or below, cars of nobody, a station earning 1e300 a
// service, a capacity given as a word, and a set of the other checked entries at once. Each bad entry is
// logged once (root, entry and value), however many readers and stations read it; the park goes on with
// the default or the nearest usable value: customers arrive and are served, the balance rises by exactly
// what was booked and stays a sane number, and no error (no script traceback) is logged.

#include "support/FolderCopy.h"
#include "support/PlayedGame.h"

#include "simulation/SimManager.h"
#include "stations/Station.h"

#include "Engine/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

using PlayTest::Arrival;
using PlayTest::PlayedGame;

namespace
{
// Handed to BootToFirstMap, whose false result ends the test before anything is played.
constexpr double BOOT_SECONDS = 120.0;
// Long enough for each case's checks to have something to count: more than 20 people served in
// all, and in the cases that look for them a drive-in booking or a ticket sale.
constexpr double PLAY_SECONDS = 240.0;
// "Regular" one service can earn at most (the game rules' MAX_SERVICE_VALUE).
constexpr double MAX_SERVICE_VALUE = 1e9;

// One change of a bundled tuning file: the text `from` (which must be there) becomes `to`.
struct Edit
{
    // Name of a file in the package's tuning folder, such as gameplay.json.
    const char* File;
    // Matched literally, spacing included, and only its first occurrence is replaced, so it has to
    // hold enough of the line to pick out one entry.
    const char* From;
    const char* To;
};

// One run of the test: the edits that spoil the package, the warnings they must cause and the
// check of what the park used instead. Name also becomes the last part of the test's name.
struct BadTuningCase
{
    const char* Name;
    // Applied in order, each to the file as the edit before left it, so several edits of one file
    // add up as long as no edit removes the text a later one looks for.
    std::vector<Edit> Edits;
    // The log lines the bad entries give, each exactly once.
    std::vector<std::string> Lines;
    // What the game used instead, seen in the played park.
    std::function<void(const PlayedGame&)> Check;
};

// GoogleTest finds this by argument lookup when it prints the parameter; without it a failure
// would show the struct's raw bytes.
void PrintTo(const BadTuningCase& c, std::ostream* out)
{
    *out << c.Name;
}

// A file that cannot be opened gives an empty string, which the caller notices because the text to
// replace is then not found.
std::string ReadFile(const std::string& path)
{
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Adds up the people served at every station with this ID, since several stations may share one;
// null entries are skipped, and an unknown ID gives 0.
int Served(const PlayedGame& game, const std::string& stationId)
{
    int served = 0;
    for (const auto& entry : game.Sim()->GetAllStations())
        if (const Station* station = entry.Get(); station != nullptr && station->GetStationID() == stationId)
            served += game.ServedAt(station);
    return served;
}

int ServedEverywhere(const PlayedGame& game)
{
    int served = 0;
    for (const auto& entry : game.Sim()->GetAllStations())
        if (const Station* station = entry.Get())
            served += game.ServedAt(station);
    return served;
}

// The first station with this ID, or null if the park has none, so callers assert on the result
// before using it.
const Station* FindStation(const PlayedGame& game, const std::string& stationId)
{
    for (const auto& entry : game.Sim()->GetAllStations())
        if (const Station* station = entry.Get(); station != nullptr && station->GetStationID() == stationId)
            return station;
    return nullptr;
}

// Expected lines are searched for as parts of a logged line, upper and lower case kept apart. A
// line that ends at "; " leaves the value used open. Numbers stand as the log prints them, not as
// the edit writes them: 1e9 in gameplay.json is expected as 1000000000.0, while 1e300 in
// stations.json is expected as 1e+300.
const BadTuningCase CASES[] = {
    {"APoolOfABillionPeople",
     {{"gameplay.json", R"("MaxTotalPeople": 48)", R"("MaxTotalPeople": 1e9)"}},
     {R"(Tuning "gameplay" "people"."MaxTotalPeople" is 1000000000.0, above 10000; 10000 is used)"},
     [](const PlayedGame& game)
     {
         // The pool holds the most the park can use, not the scene's 48 nor a billion.
         EXPECT_GT(game.Sim()->GetNumberCustomersAvailable(), 48);
         // Together with the check above, this tells the capped value from the fallback: a pool of
         // 48 would mean the entry had been dropped instead of limited.
         EXPECT_LE(game.Sim()->GetNumberCustomersAvailable(), static_cast<int>(SimManager::CUSTOMER_POOL_SIZE.High));
     }},
    {"AWalkingSpeedOfZero",
     {{"gameplay.json", R"("WalkingSpeed": 3.5)", R"("WalkingSpeed": 0)"}},
     {R"(Tuning "gameplay" "people"."WalkingSpeed" is 0, below 0.5; 3.5 is used)"},
     [](const PlayedGame& game) { EXPECT_EQ(game.Sim()->GetCustomerWalkSpeed(), 3.5f); }},
    {"ANegativeWalkingSpeed",
     {{"gameplay.json", R"("WalkingSpeed": 3.5)", R"("WalkingSpeed": -2)"}},
     {R"(Tuning "gameplay" "people"."WalkingSpeed" is -2, below 0.5; 3.5 is used)"},
     [](const PlayedGame& game) { EXPECT_EQ(game.Sim()->GetCustomerWalkSpeed(), 3.5f); }},
    {"CarsOfNobody",
     {{"gameplay.json", R"("PeoplePerCar": [[1, 40], [2, 40], [3, 20]])", R"("PeoplePerCar": [[0, 100]])"}},
     {R"(Tuning "gameplay" "cars"."PeoplePerCar"[0][0] is 0, below 1; 1 is used)"},
     [](const PlayedGame& game)
     {
         EXPECT_GT(game.Arrivals().count(Arrival::Car), 0u) << "no customer came by car";
         // Counted because the loop below passes without checking anything if no booking came from
         // the drive-in booth.
         int carBookings = 0;
         for (const PlayTest::Booking& booking : game.Bookings())
             if (booking.m_StationId == "DriveInTicketBooth")
             {
                 // The only row of the edited table is [0, 100], whose 0 people are raised to 1,
                 // so every car brings exactly one person.
                 EXPECT_EQ(booking.m_Count, 1) << "a car of one";
                 ++carBookings;
             }
         EXPECT_GT(carBookings, 0) << "no drive-in car was booked";
     }},
    {"AServiceWorthTenToThe300",
     {{"stations.json", R"("duration": 1.0, "value": 5.0,)", R"("duration": 1.0, "value": 1e300,)"}},
     {R"(tuning "stations" TicketBooth BaseStats.value is 1e+300, above 1000000000; 1000000000 is used)"},
     [](const PlayedGame& game)
     {
         int tickets = 0;
         for (const PlayTest::Booking& booking : game.Bookings())
             if (booking.m_StationId == "TicketBooth")
             {
                 // Compared exactly: a booking of 2 must earn 2e9, a whole number that a double
                 // holds without rounding.
                 EXPECT_EQ(booking.m_Earned, MAX_SERVICE_VALUE * booking.m_Count);
                 tickets += booking.m_Count;
             }
         EXPECT_GT(tickets, 0) << "no ticket was sold";
         // At 1e9 a service it would take a million services to get here. Below 1e15 neighbouring
         // doubles are at most 0.125 apart, finer than the 0.5 the test allows between balance and
         // bookings.
         EXPECT_LT(PlayedGame::Balance(), 1e15);
     }},
    {"ACapacityOfFour",
     {{"stations.json", R"("capacity": 1, "line_capacity": 6)", R"("capacity": "four", "line_capacity": 6)"}},
     {R"(tuning "stations" TicketBooth BaseStats.capacity is "four", not a whole number; 1 is used)"},
     [](const PlayedGame& game)
     {
         const Station* booth = FindStation(game, "TicketBooth");
         ASSERT_NE(booth, nullptr);
         // 1 is also what the file held before the edit, so it is the expected log line that shows
         // the word was read and refused.
         EXPECT_EQ(booth->GetMaxActive(), 1);
         // Stands in the same entry as the bad capacity and must keep its own value: one unusable
         // number does not discard its neighbours.
         EXPECT_EQ(booth->GetMaxPerLine(), 6);
         EXPECT_GT(Served(game, "TicketBooth"), 0) << "the ticket booth never sold a ticket";
     }},
    {"TheOtherEntriesOfTheSameReaders",
     {{"gameplay.json", R"("MaxTotalCars": 12)", R"("MaxTotalCars": 1e6)"},
      {"gameplay.json", R"("MinSpawnTime": 1.0)", R"("MinSpawnTime": -4, "TrafficFlowVehicleSpeed": 0)"},
      {"gameplay.json", R"("cleaners": {"WalkingSpeed": 4.0, "MoveTime": [1.0, 2.0]})",
       R"("cleaners": {"WalkingSpeed": "fast", "MoveTime": [5, 1]})"},
      {"gameplay.json", R"("EscalatorSpeeds": [2, 3, 4])", R"("EscalatorSpeeds": [0, 3, 4])"},
      {"gameplay.json", R"("theater": {"StartTime": 20,)",
       R"("theater": {"StartTime": -5, "capactiyModifier": 1e9,)"},
      {"gameplay.json", R"("drivethru": {"chance": 0.3,)", R"("drivethru": {"chance": 5,)"},
      {"gameplay.json", R"("arcade": {"prizeTimer": 2.0})", R"("arcade": {"prizeTimer": 1e7})"},
      {"stations.json", R"("duration": 4.0, "value": 4.0, "capacity": 1, "line_capacity": 4)",
       R"("duration": 1e12, "value": -4.0, "capacity": 0, "line_capacity": 4)"}},
     {R"(Tuning "gameplay" "cars"."MaxTotalCars" is 1000000.0, above 500; 500 is used)",
      R"(Tuning "gameplay" "cars"."MinSpawnTime" is -4, below 0; 0.65 is used)",
      R"(Tuning "gameplay" "cars"."TrafficFlowVehicleSpeed" is 0, below 0.5; )",
      R"(Tuning "gameplay" "cleaners"."WalkingSpeed" is "fast", not a number; 3.5 is used)",
      R"(Tuning "gameplay" "cleaners"."MoveTime" is [5,1], not two ascending numbers of seconds; )",
      R"(Tuning "gameplay" "theater"."StartTime" is -5, below 0; )",
      R"(Tuning "gameplay" "theater"."capactiyModifier" is 1000000000.0, above 10; 1 is used)",
      R"(Tuning "gameplay" "drivethru"."chance" is 5, above 1; 0.2 is used)",
      R"(Tuning "gameplay" "EscalatorSpeeds"[0] is 0, below 0.5; 2 is used)",
      R"(Tuning "gameplay" "arcade"."prizeTimer" is 10000000.0, above 3600; )",
      R"(tuning "stations" ConcessionStand BaseStats.duration is 1000000000000, above 3600; 3600 is used)",
      R"(tuning "stations" ConcessionStand BaseStats.value is -4, below 0; 0 is used)",
      R"(tuning "stations" ConcessionStand BaseStats.capacity is 0, below 1; 1 is used)"},
     [](const PlayedGame& game)
     {
         // The fallback of 3.5, not the 4.0 that the edit replaced in the file.
         EXPECT_EQ(game.Sim()->GetCleanerWalkSpeed(), 3.5f);
         EXPECT_FLOAT_EQ(game.Sim()->GetDriveThruChance(), 0.2f);
         const Station* stand = FindStation(game, "ConcessionStand");
         ASSERT_NE(stand, nullptr);
         EXPECT_EQ(stand->GetMaxActive(), 1);
         // 1e12 is limited to 3600 seconds, longer than the 240 played, so the stand is judged by
         // its settings and not by its sales.
         EXPECT_FLOAT_EQ(stand->GetActionTime(), 3600.0f);
     }},
};

// Adds nothing to the base; it only ties the parameter type to the test's name.
class BadTuningPlayTest : public ::testing::TestWithParam<BadTuningCase>
{
};

// Spoils a copy of the package, boots and plays it, then checks the log, the number served and the
// money before the case's own check.
TEST_P(BadTuningPlayTest, IsLoggedOnceAndTheParkGoesOnWithTheDefault)
{
    const BadTuningCase& c = GetParam();
    // The edits go into this copy, so the bundled tuning stays as it is for the other cases.
    // Declared before the game, it also outlives it.
    MarqueeTest::FolderCopy package(MARQUEE_PACKAGE_DIR);
    for (const Edit& edit : c.Edits)
    {
        const std::string path = package.Path() + "/tuning/" + edit.File;
        std::string text = ReadFile(path);
        // A tuning file that has changed stops the case here; otherwise the park would run on good
        // values and the missing warnings would point to the wrong cause.
        const std::size_t at = text.find(edit.From);
        ASSERT_NE(at, std::string::npos) << edit.File << " no longer holds " << edit.From;
        text.replace(at, std::string(edit.From).size(), edit.To);
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the next edit reads the file or the game starts.
        std::ofstream(path, std::ios::trunc) << text;
    }

    // Has to exist before the game, because tuning may be read, and warned about, as early as the
    // boot.
    Engine::LogCapture log;
    PlayedGame::Options options;
    options.Package = package.Path();
    PlayedGame game(options);
    ASSERT_TRUE(game.BootToFirstMap(BOOT_SECONDS)) << game.Describe();
    // Taken after the boot and before play, so the difference at the end covers only what was
    // earned while playing.
    const double opening = PlayedGame::Balance();
    game.Play(PLAY_SECONDS);

    for (const std::string& expected : c.Lines)
    {
        // Both 0 and 2 are failures: the first means the bad entry went unnoticed, the second that
        // another reader warned of it again.
        int found = 0;
        for (const Engine::LogLine& line : log.GetLines())
            if (line.Type == Engine::LogType::Warning && line.Text.find(expected) != std::string::npos)
                ++found;
        EXPECT_EQ(found, 1) << "logged " << found << " times: " << expected;
    }
    for (const Engine::LogLine& line : log.GetLines())
    {
        // Warnings are left out because the bad entries are expected to cause them; a traceback is
        // searched for in lines of every type, warnings included.
        const bool error = line.Type == Engine::LogType::Error || line.Type == Engine::LogType::Exception ||
                           line.Type == Engine::LogType::Assert;
        EXPECT_FALSE(error) << line.Text;
        EXPECT_EQ(line.Text.find("Traceback"), std::string::npos) << line.Text;
    }

    EXPECT_GT(ServedEverywhere(game), 20) << "the park served hardly anyone; " << game.Describe();
    EXPECT_TRUE(std::isfinite(PlayedGame::Balance()));
    // Money that was booked but not paid in, or paid in but not booked, shows here; the half unit
    // leaves room for rounding in the sums.
    EXPECT_NEAR(PlayedGame::Balance() - opening, game.BookedEarnings(), 0.5);
    c.Check(game);
}

// The case's Name ends the test's name, so it must be unique and hold only letters, digits and
// underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Tuning, BadTuningPlayTest, ::testing::ValuesIn(CASES),
                         [](const ::testing::TestParamInfo<BadTuningCase>& param)
                         { return param.param.Name; });
} // namespace
