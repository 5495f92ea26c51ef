// The game's notification listeners on a booted new game whose Banker gives no offline time: every one
// of the fourteen notifications active and switched on, and what each listener finds due.

#include "support/BootTestSession.h"
#include "support/FolderCopy.h"

#include "platform/LocalNotificationListeners.h"
#include "platform/LocalNotificationManager.h"

#include "qsdkplugin/TestControl.h"

#include "Services/LocalNotifications.h"

#include "Engine/Application.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{
using MarqueeTest::BootTestSession;
using Vantor::LocalNotifications::LocalNotificationManager;

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    const std::size_t at = text.find(from);
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

TEST(LocalNotificationListenersTest, TheSmallestPositiveValueIgnoresEverythingNotAboveZero)
{
    const std::vector<std::pair<std::vector<std::int64_t>, std::int64_t>> cases = {
        {{}, -1}, {{0, -5}, -1}, {{300, 120}, 120}, {{-1, 0, 7}, 7}, {{120, 300, 120}, 120},
    };
    for (const auto& [candidates, expected] : cases)
        EXPECT_EQ(LocalNotificationListeners::SmallestPositive(candidates), expected);
}

TEST(LocalNotificationListenersTest, ANewGameSchedulesWhatIsDueHeldToTheMinimumTimeAndSpaced)
{
    MarqueeTest::FolderCopy tuning(std::string(MARQUEE_PACKAGE_DIR) + "/tuning");
    BootTestSession::WithoutTutorials(tuning.Path());
    tuning.Write("assistants.json", Replaced(ReadFile(tuning.Path() + "/assistants.json"),
                                             "\"base_power\": 7200", "\"base_power\": 0"));
    // Live events unlocked from the first boot (the bundled game unlocks them after the first act).
    const std::string game = ReadFile(tuning.Path() + "/game.json");
    const std::size_t events = game.find("\"Events\": [");
    ASSERT_NE(events, std::string::npos);
    tuning.Write("game.json", game.substr(0, events) + "\"Events\": []" +
                                  game.substr(game.find(']', events) + 1));
    std::string notifications = ReadFile(tuning.Path() + "/local_notifications.json");
    std::string all;
    for (const auto& [id, listener] : LocalNotificationListeners::Listeners())
        all += (all.empty() ? "\"" : ", \"") + id + "\"";
    const std::size_t from = notifications.find("\"ActiveNotifications\"");
    const std::size_t to = notifications.find(']', from);
    ASSERT_NE(from, std::string::npos);
    notifications.replace(from, to + 1 - from, "\"ActiveNotifications\": [" + all + "]");
    tuning.Write("local_notifications.json", notifications);
    BootTestSession::Options options;
    options.BeforeStart = [&] { QSDKTest_SetTuningFolder(tuning.Path().c_str()); };
    {
        BootTestSession session(options);
        ASSERT_TRUE(session.BootToCompletion());
        EXPECT_EQ(LocalNotificationListeners::EventStartedDelay(false), -1);
        // The event opens 300 s after the first boot; the server clock runs on through the boot itself
        // (seconds of it in a slow build).
        const std::int64_t untilStart = LocalNotificationListeners::EventStartedDelay(true);
        EXPECT_LE(untilStart, 300);
        EXPECT_GE(untilStart, 290);
        ASSERT_EQ(LocalNotificationListeners::Listeners().size(), 14u);

        // "GetMaxOfflineTimer" answers 0, no boost runs, nothing is built; the bundled first showtime event
        // opens 300 s after the first boot, and no event is joined.
        EXPECT_EQ(LocalNotificationListeners::OfflineEarningsDelay(), 0);
        EXPECT_EQ(LocalNotificationListeners::EarningBoostDelay(), 0);
        // The calendar's first reward is claimable at once; no franchised map cools down.
        EXPECT_EQ(LocalNotificationListeners::DailyRewardDelay(), 0);
        EXPECT_EQ(LocalNotificationListeners::FranchiseRewardDelay(), -1);
        for (const bool midWeek : {false, true})
        {
            EXPECT_EQ(LocalNotificationListeners::EventReminderDelay(midWeek, -3600), -1);
            EXPECT_EQ(LocalNotificationListeners::EventRewardDelay(midWeek), -1);
            EXPECT_EQ(LocalNotificationListeners::EventEndedDelay(midWeek), -1);
        }

        LocalNotificationManager::EnableAllNotifications();
        Engine::Application::RaiseFocus(false);
        const auto scheduled = Services::LocalNotifications::Scheduled();
        ASSERT_FALSE(scheduled.empty());
        EXPECT_EQ(scheduled[0].Title, "Your park is full of cash");
        // The offline earnings at "minNotificationTime" of the bundled tuning; the next sales offer and the
        // big-ticket event's start (300 s, held to the minimum time too) each keep the cooldown (3600 s) from
        // the ones before them.
        ASSERT_EQ(scheduled.size(), 3u);
        EXPECT_EQ(scheduled[1].Title, "A new offer is here");
        EXPECT_EQ(scheduled[2].Title, "A big-ticket event started");
        const auto delays = LocalNotificationManager::ScheduledDelays();
        ASSERT_EQ(delays.size(), 3u);
        EXPECT_EQ(delays[0].count(), 1800);
        for (std::size_t i = 1; i < delays.size(); ++i)
            for (std::size_t j = 0; j < i; ++j)
                EXPECT_GE(std::chrono::abs(delays[i] - delays[j]).count(), 3600) << i << " against " << j;
        const std::vector<std::string> notDue = {
            "Your boost has ended",      "Your daily reward is ready", "Construction finished",
            "Franchise gold is waiting", "Showtime ends soon",         "An event reward is ready",
            "Showtime has ended",        "Big-ticket event ends soon", "A big-ticket reward is ready",
            "The big-ticket event ended"};
        for (const auto& notification : scheduled)
            EXPECT_EQ(std::count(notDue.begin(), notDue.end(), notification.Title), 0) << notification.Title;
        Engine::Application::RaiseFocus(true);
        EXPECT_TRUE(Services::LocalNotifications::Scheduled().empty());
    }
    QSDKTest_SetTuningFolder(nullptr);
}
} // namespace
