// The bundled game played headless for half an hour of game time: booted as the app boots it from a
// fresh data folder, the first map's park with every station bought through the build office (the test
// grants the prices), seeded randomness (the harness's seed and two more), the player claiming every bus.
// Customers come by car, bus and teleporter, every station of the park serves, the balance rises by
// exactly what the SDK booked, and with the arrivals off everyone goes home and back into the pools
// within fifteen minutes, but for a laser-tag team left waiting for an opponent.

#include "support/PlayedGame.h"

#include "simulation/SimManager.h"
#include "stations/Station.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

using PlayTest::Arrival;
using PlayTest::PlayedGame;

namespace
{
constexpr double BOOT_SECONDS = 120.0;
constexpr double PLAY_SECONDS = 30.0 * 60.0;
// The visit to the build office: the purchases, the office's close and the unlock presentation.
constexpr double BUY_SECONDS = 120.0;
// Ten minutes and five more: a lone laser-tag team waits until one of the customers still out takes
// the other team, and a drive-in showing waits with it for any of its passengers.
constexpr double HOME_SECONDS = 15.0 * 60.0;

std::string Lines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += "\n  " + line;
    return text;
}

int Arrived(const PlayedGame& game, Arrival arrival)
{
    const auto found = game.Arrivals().find(arrival);
    return found != game.Arrivals().end() ? found->second : 0;
}

// The balance when the half hour starts, and what the SDK had booked by then.
struct Opening
{
    double m_Balance = 0.0;
    double m_Booked = 0.0;
};

// Boots the game, buys every station through the build office and plays half an hour.
Opening PlayHalfAnHour(PlayedGame& game)
{
    EXPECT_TRUE(game.BootToFirstMap(BOOT_SECONDS)) << "the first map never came up " << game.Describe();
    if (game.Sim() == nullptr)
        return {};
    const PlayedGame::OfficeVisit visit = game.BuyEveryStationInTheOffice(BUY_SECONDS);
    std::printf("play test: bought in the build office%s\n", Lines(visit.Bought).c_str());
    EXPECT_EQ(visit.Stuck, "") << game.Describe();
    EXPECT_TRUE(game.LockedStations().empty())
        << "the build office did not sell every station of the park; still locked:"
        << Lines(game.LockedStations());
    // The park serves while the player buys: the half hour's bookings are those after the visit.
    const Opening opening{PlayedGame::Balance(), game.BookedEarnings()};
    game.Play(PLAY_SECONDS);
    return opening;
}

// The half hour and the way home with the game's randomness (the engine's and the SDK's) seeded.
void PlayHalfAnHourAndSendEveryoneHome(std::uint32_t seed)
{
    SCOPED_TRACE("seed " + std::to_string(seed));
    PlayedGame::Options options;
    options.Seed = seed;
    PlayedGame game(options);
    const Opening opening = PlayHalfAnHour(game);
    ASSERT_NE(game.Sim(), nullptr);

    EXPECT_GT(Arrived(game, Arrival::Car), 0) << "no customer arrived by car; " << game.Describe();
    EXPECT_GT(Arrived(game, Arrival::Teleporter), 0)
        << "no customer arrived by teleporter; " << game.Describe();
    // The player claims every bus at its stop through the HUD's bus button and the popup's video claim.
    EXPECT_GT(game.BusesAtStop(), 0) << "no bus came to its stop; " << game.Describe();
    EXPECT_GT(game.BusesClaimed(), 0) << "no bus was claimed through its popup; " << game.Describe();
    EXPECT_GT(Arrived(game, Arrival::Bus), 0) << "no customer arrived by bus; " << game.Describe();

    // Every station type the park lists served: a customer served there (or seated, for a theater), a
    // booking under its id (sales with no customer: the alien display, whole cars), its cleaners at work
    // (a staff room) or a visitor coming out of it (a teleporter).
    std::map<std::string, int> served;
    for (const auto& entry : game.Sim()->GetAllStations())
        if (const Station* station = entry.Get())
            served[station->GetStationID()] += game.ServedAt(station) + (game.Visited(station) ? 1 : 0);
    for (const PlayTest::Booking& booking : game.Bookings())
        if (served.contains(booking.m_StationId))
            served[booking.m_StationId] += booking.m_Count;
    std::string summary;
    for (const auto& [id, count] : served)
        summary += "\n  " + id + " " + std::to_string(count);
    summary += "\n  buses at the stop: " + std::to_string(game.BusesAtStop()) +
               ", claimed: " + std::to_string(game.BusesClaimed());
    for (const auto& [kind, count] : game.Arrivals())
        summary +=
            "\n  arrived by " + std::string(PlayTest::ArrivalName(kind)) + ": " + std::to_string(count);
    std::printf("play test: served, seen or booked%s\n", summary.c_str());
    for (const auto& [id, count] : served)
        EXPECT_GT(count, 0) << id << " never served anyone in half an hour" << summary;

    // Paid: the balance rose by exactly what the SDK booked over the half hour.
    const double earned = game.BookedEarnings() - opening.m_Booked;
    EXPECT_GT(earned, 0.0);
    EXPECT_NEAR(PlayedGame::Balance() - opening.m_Balance, earned, 0.5) << summary;

    // Arrivals off: everyone goes home, every customer and car is back in its pool, the bus and the
    // VIP are gone. A laser-tag team waits for an opponent that can no longer come: its players (in
    // cover, in the only team with players, nobody queuing) wait, and so do the cars that wait for them
    // alone; nothing else may be left.
    game.StopArrivals();
    const double stopped = game.GameSeconds();
    const bool home = game.PlayUntil([&] { return game.StuckInThePark().empty(); }, HOME_SECONDS);
    EXPECT_TRUE(home) << "still out after " << HOME_SECONDS
                      << " s without arrivals:" << Lines(game.StuckInThePark())
                      << "\nwaiting in laser tag for an opponent:" << Lines(game.WaitingForAnOpponent());
    std::printf("play test: after %.0f s without arrivals, waiting in laser tag for an opponent%s\n",
                game.GameSeconds() - stopped, Lines(game.WaitingForAnOpponent()).c_str());
}

TEST(PlayTest, HalfAnHourOfTheFirstMapBringsEveryArrivalServesEveryStationPaysAndEndsWithEveryoneHome)
{
    PlayHalfAnHourAndSendEveryoneHome(PlayedGame::Options{}.Seed);
}

// Other seeds play other parks, and the arrivals stop at other moments: a teleporter pad may be
// warming up then, or a car or the bus be on its way in.
class PlayTestSeed : public testing::TestWithParam<std::uint32_t>
{
};

TEST_P(PlayTestSeed, HalfAnHourOfTheFirstMapBringsEveryArrivalServesEveryStationPaysAndEndsWithEveryoneHome)
{
    PlayHalfAnHourAndSendEveryoneHome(GetParam());
}

INSTANTIATE_TEST_SUITE_P(OtherSeeds, PlayTestSeed, testing::Values(5u, 8u),
                         [](const testing::TestParamInfo<std::uint32_t>& param)
                         { return "Seed" + std::to_string(param.param); });
} // namespace
