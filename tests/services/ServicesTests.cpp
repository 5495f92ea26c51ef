#include "Services/Attribution.h"
#include "Services/GamesServiceSignIn.h"
#include "Services/HostedAnalytics.h"
#include "Services/LocalNotifications.h"
#include "Services/SocialLogin.h"
#include "Services/TrackingConsent.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace
{
using namespace Services;

TEST(HostedAnalyticsTest, TheDependencyCheckAnswersOnAWorkerThreadByDefault)
{
    HostedAnalytics::Reset();
    // Both values are written by the worker thread and read by this one, hence the atomics.
    std::atomic<bool> onOtherThread{false};
    std::atomic<int> answers{0};
    const std::thread::id caller = std::this_thread::get_id();
    HostedAnalytics::CheckAndFixDependenciesAsync(
        [&](HostedAnalytics::DependencyStatus status)
        {
            onOtherThread = std::this_thread::get_id() != caller;
            EXPECT_EQ(status, HostedAnalytics::DependencyStatus::Available);
            ++answers;
        });
    // The callback holds references to the locals above, so the worker must be done before they
    // are read and before they go out of scope.
    HostedAnalytics::WaitForWorker();
    EXPECT_TRUE(onOtherThread);
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(HostedAnalytics::CheckCount(), 1);
    HostedAnalytics::Reset();
}

TEST(HostedAnalyticsTest, EventsKeepTheirTypedParametersInOrderInMemoryAndInTheDataFolder)
{
    HostedAnalytics::Reset();
    // The process id keeps test runs at the same time apart. The folder is still cleared first,
    // because ids are reused and old lines would upset the line count below.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("hosted-analytics-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    HostedAnalytics::SetDataFolder(folder.string());
    HostedAnalytics::SetUserId("team-7");
    HostedAnalytics::LogEvent("ftue_start");
    // The values are given their exact types because the type is part of what is recorded: the
    // file names them string, int and double.
    HostedAnalytics::LogEvent(
        "station_upgraded",
        {{"station", std::string("bar \"2\"")}, {"level", std::int64_t{4}}, {"multiplier", 1.5}});
    const std::vector<HostedAnalytics::LoggedEvent> expected{
        {"ftue_start", {}},
        {"station_upgraded",
         {{"station", std::string("bar \"2\"")}, {"level", std::int64_t{4}}, {"multiplier", 1.5}}}};
    EXPECT_EQ(HostedAnalytics::Events(), expected);
    EXPECT_EQ(HostedAnalytics::UserId(), "team-7");

    std::ifstream file(folder / "analytics" / "hosted_events.jsonl");
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);)
        lines.push_back(line);
    // Two events give three lines, since setting the user id writes a line of its own first. The
    // station event is therefore at index 2, while Events() holds the two events only.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].find("\"user_id\""), std::string::npos) << lines[0];
    // The quotes inside the value must be escaped in the file, or the line would not be valid
    // JSON.
    EXPECT_NE(lines[2].find(R"({"name": "station", "type": "string", "value": "bar \"2\""})"),
              std::string::npos)
        << lines[2];
    EXPECT_NE(lines[2].find(R"("type": "int", "value": 4)"), std::string::npos) << lines[2];
    EXPECT_NE(lines[2].find(R"("type": "double", "value": 1.5)"), std::string::npos) << lines[2];
    HostedAnalytics::Reset();
    std::filesystem::remove_all(folder);
}

TEST(HostedAnalyticsTest, AManualCheckAnswersTheScriptedResultOnTheCallersThread)
{
    HostedAnalytics::Reset();
    // Manual delivery holds the callback back until CompletePendingCheck, which runs it on the
    // calling thread; a plain variable is enough for the result.
    HostedAnalytics::ScriptDependencyCheck(HostedAnalytics::DependencyStatus::UnavailableUpdating,
                                           HostedAnalytics::Delivery::Manual);
    // Starts with a status other than the scripted one, so a callback that came too early would
    // show in the first check.
    HostedAnalytics::DependencyStatus seen = HostedAnalytics::DependencyStatus::Available;
    HostedAnalytics::CheckAndFixDependenciesAsync([&](HostedAnalytics::DependencyStatus status)
                                                  { seen = status; });
    EXPECT_EQ(seen, HostedAnalytics::DependencyStatus::Available);
    EXPECT_TRUE(HostedAnalytics::CompletePendingCheck());
    EXPECT_EQ(seen, HostedAnalytics::DependencyStatus::UnavailableUpdating);
    // The pending check was used up by the first completion, so there is nothing left to answer.
    EXPECT_FALSE(HostedAnalytics::CompletePendingCheck());
    EXPECT_STREQ(HostedAnalytics::DependencyStatusName(seen), "UnavailableUpdating");
    HostedAnalytics::LogEvent("a");
    // LoggedEvents gives the names alone, without the parameters that Events carries.
    EXPECT_EQ(HostedAnalytics::LoggedEvents(), std::vector<std::string>{"a"});
    HostedAnalytics::Reset();
    EXPECT_TRUE(HostedAnalytics::LoggedEvents().empty());
}

TEST(SocialLoginTest, ALoginSignsInWithTheScriptedTokenAndPermissions)
{
    SocialLogin::Reset();
    EXPECT_FALSE(SocialLogin::IsLoggedIn());
    // The second flag is what the callback sees as Cancelled. Such a login signs nobody in and
    // leaves the token empty.
    SocialLogin::ScriptLogin({false, true, ""});
    bool cancelled = false;
    SocialLogin::Login({"public_profile"},
                       [&](const SocialLogin::LoginResult& r) { cancelled = r.Cancelled; });
    EXPECT_TRUE(cancelled);
    EXPECT_FALSE(SocialLogin::IsLoggedIn());
    EXPECT_EQ(SocialLogin::AccessToken(), "");

    SocialLogin::ScriptLogin({true, false, ""}, "token-1", "user-1");
    // A null callback is accepted. The permissions come from the ones asked for in this login, so
    // email is held and friends is not.
    SocialLogin::Login({"public_profile", "email"}, nullptr);
    EXPECT_TRUE(SocialLogin::IsLoggedIn());
    EXPECT_EQ(SocialLogin::AccessToken(), "token-1");
    EXPECT_TRUE(SocialLogin::HasPermissions({"email"}));
    EXPECT_FALSE(SocialLogin::HasPermissions({"friends"}));
    SocialLogin::Logout();
    EXPECT_EQ(SocialLogin::AccessToken(), "");
    // The cancelled attempt counts as well, and logging out does not lower the number.
    EXPECT_EQ(SocialLogin::LoginCount(), 2);
    SocialLogin::Reset();
}

TEST(GamesServiceSignInTest, CodesAreOnlyForTheSignedInPlayerAndNeverRepeat)
{
    GamesServiceSignIn::Reset();
    // The starting text tells a callback that delivered an empty code from one that was not called
    // at all.
    std::string code = "unset";
    GamesServiceSignIn::RequestServerAuthCode([&](const std::string& c) { code = c; });
    EXPECT_EQ(code, "");
    // With a failing sign-in scripted, Authenticate leaves the player signed out; the script has
    // to be changed before the second try can succeed.
    GamesServiceSignIn::ScriptSignIn(false);
    GamesServiceSignIn::Authenticate(nullptr);
    EXPECT_FALSE(GamesServiceSignIn::IsAuthenticated());
    GamesServiceSignIn::ScriptSignIn(true);
    GamesServiceSignIn::Authenticate(nullptr);
    std::string first, second;
    GamesServiceSignIn::RequestServerAuthCode([&](const std::string& c) { first = c; });
    GamesServiceSignIn::RequestServerAuthCode([&](const std::string& c) { second = c; });
    EXPECT_FALSE(first.empty());
    EXPECT_NE(first, second);
    GamesServiceSignIn::Reset();
}

TEST(AttributionTest, ReportsOnlyOnceStartedAndWhileTrackingIsNotStopped)
{
    Attribution::Reset();
    Attribution::Event("before_start");
    EXPECT_FALSE(Attribution::IsTracking());
    Attribution::Start("key", "secret");
    EXPECT_TRUE(Attribution::IsTracking());
    Attribution::Event("tracked");
    Attribution::StopAllTracking();
    Attribution::Event("stopped");
    Attribution::AdRevenue(
        {"IronSource", "USD", 0.25, "id", "unit", "auction", "network", "placement", "type"});
    EXPECT_EQ(Attribution::Events(), std::vector<std::string>{"tracked"});
    EXPECT_TRUE(Attribution::AdRevenues().empty());
    // The three are the event before the start, the event after the stop and the ad revenue
    // report. Dropped reports are counted but not kept for later.
    EXPECT_EQ(Attribution::DroppedReports(), 3);
    // A later start keeps the switches, as the SDK keeps them on the device.
    Attribution::Start("key", "secret");
    EXPECT_TRUE(Attribution::IsAllTrackingStopped());
    Attribution::Reset();
}

TEST(TrackingConsentTest, ThePromptAnswersTheScriptedStatus)
{
    TrackingConsent::Reset();
    TrackingConsent::ScriptAnswer(TrackingConsent::Status::Authorized);
    // Starts as a different status, so the check below proves that the callback ran.
    TrackingConsent::Status seen = TrackingConsent::Status::NotDetermined;
    TrackingConsent::RequestAuthorization([&](TrackingConsent::Status s) { seen = s; });
    EXPECT_EQ(seen, TrackingConsent::Status::Authorized);
    EXPECT_EQ(TrackingConsent::GetStatus(), TrackingConsent::Status::Authorized);
    EXPECT_EQ(TrackingConsent::RequestCount(), 1);
    TrackingConsent::Reset();
}

namespace
{
// A notification of the given id, channel, texts and fire time, the rest left at its defaults.
LocalNotifications::Notification Note(std::int32_t id, std::string channel, std::string title, std::string body,
                                      double fireTime)
{
    LocalNotifications::Notification note;
    note.Id = id;
    note.Channel = std::move(channel);
    note.Title = std::move(title);
    note.Body = std::move(body);
    note.FireTime = fireTime;
    return note;
}
} // namespace

TEST(LocalNotificationsTest, ANewScheduleOfAnIdReplacesTheOld)
{
    LocalNotifications::Reset();
    LocalNotifications::CreateChannel("default", "Notifications");
    // Creating a channel with an id already in use renames it and adds no second one.
    LocalNotifications::CreateChannel("default", "Renamed");
    ASSERT_EQ(LocalNotifications::Channels().size(), 1u);
    EXPECT_EQ(LocalNotifications::Channels()[0].Name, "Renamed");
    LocalNotifications::Schedule(Note(1, "default", "A", "a", 100.0));
    LocalNotifications::Schedule(Note(2, "default", "B", "b", 200.0));
    // Scheduling id 1 again leaves B at 200 and then A2 at 300. The new entry does not keep the
    // first place of the one it replaces, so A2 is found at index 1.
    LocalNotifications::Schedule(Note(1, "default", "A2", "a2", 300.0));
    ASSERT_EQ(LocalNotifications::Scheduled().size(), 2u);
    EXPECT_EQ(LocalNotifications::Scheduled()[1].Title, "A2");
    LocalNotifications::Cancel(2);
    EXPECT_EQ(LocalNotifications::Scheduled().size(), 1u);
    LocalNotifications::CancelAll();
    EXPECT_TRUE(LocalNotifications::Scheduled().empty());
    LocalNotifications::ScriptPermission(false);
    // Starts as true, so only a callback with the scripted refusal can turn it to false.
    bool granted = true;
    LocalNotifications::RequestPermission([&](bool g) { granted = g; });
    EXPECT_FALSE(granted);
    LocalNotifications::Reset();
}
TEST(LocalNotificationsTest, FireTimesFollowTheDeviceLocalClockAndClearAllRemovesShownOnes)
{
    LocalNotifications::Reset();
    std::int64_t now = 1'000'000;
    // The clock reads the local variable by reference, so the test moves time simply by changing
    // it; the variable must outlive its use by the service.
    LocalNotifications::SetDeviceClock([&] { return now; });
    LocalNotifications::SetZoneOffset(3600);
    LocalNotifications::CreateChannel("events", "Events", "Live events", 3, true, false);
    ASSERT_EQ(LocalNotifications::Channels().size(), 1u);
    EXPECT_EQ(LocalNotifications::Channels()[0].Importance, 3);
    EXPECT_TRUE(LocalNotifications::Channels()[0].Lights);
    EXPECT_FALSE(LocalNotifications::Channels()[0].Vibration);
    // The fire time of 0.0 in the note is replaced by the device time plus zone offset plus delay:
    // 1,000,000 + 3,600 + 60 = 1,003,660. The last argument asks for repeats, which use the delay
    // as their interval, so the second note repeats every 600 seconds and this one has interval 0.
    LocalNotifications::ScheduleIn(Note(0, "events", "Soon", "s", 0.0), 60, false);
    LocalNotifications::ScheduleIn(Note(1, "events", "Later", "l", 0.0), 600, true);
    const auto scheduled = LocalNotifications::Scheduled();
    ASSERT_EQ(scheduled.size(), 2u);
    EXPECT_DOUBLE_EQ(scheduled[0].FireTime, 1'000'000.0 + 3600 + 60);
    EXPECT_EQ(scheduled[0].RepeatInterval, 0);
    EXPECT_EQ(scheduled[1].RepeatInterval, 600);
    EXPECT_TRUE(LocalNotifications::Shown().empty());
    // The local time is now 1,003,660, exactly the first note's fire time, and that already counts
    // as shown. The second is due at 1,004,200 and stays out of the list.
    now += 60;
    ASSERT_EQ(LocalNotifications::Shown().size(), 1u);
    EXPECT_EQ(LocalNotifications::Shown()[0].Title, "Soon");
    // Clears both kinds at once: the note already shown and the repeating one still waiting.
    LocalNotifications::CancelAll();
    EXPECT_TRUE(LocalNotifications::Shown().empty());
    EXPECT_TRUE(LocalNotifications::Scheduled().empty());
    LocalNotifications::Reset();
}
} // namespace
