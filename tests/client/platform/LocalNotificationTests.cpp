// The local notifications library on a booted game with a tuning of its own: the minimum time and the
// cooldown spacing, the entries' fields as the platform receives them, the switches, the prompt's
// timeline on the device's clock, focus, and scheduling before the start.

#include "support/BootTestSession.h"
#include "support/FolderCopy.h"

#include "core/GameDocuments.h"
#include "platform/LocalNotificationManager.h"
#include "qsdk/JSONNode.h"
#include "qsdk/Plugin.h"

#include "qsdkplugin/TestControl.h"

#include "Services/LocalNotifications.h"

#include "Engine/Application.h"
#include "Engine/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace
{
using MarqueeTest::BootTestSession;
using std::chrono::seconds;
using Vantor::LocalNotifications::LocalNotificationManager;
using Vantor::LocalNotifications::LocalNotificationPresentationType;

// Boots a whole game on a copied tuning folder that carries this text as its
// local_notifications.json, then starts the notification manager again with a text lookup and a
// device clock that belong to the fixture. The tests act on LocalNotificationManager's static
// state and read the result twice: as delays from the manager, and as absolute fire times and
// fields from Services::LocalNotifications. The switches and prompt answers live in PlayerPrefs.
// Time stands still until a test assigns m_Now, so the expected delays and the one-second prompt
// boundaries are exact.
constexpr const char* TUNING = R"({
  "Settings": {"notificationCooldown": 600, "minNotificationTime": 3600, "firstPromptWaitTime": 86400,
               "rePromptWaitTime": 259200, "enabledByDefaultAndroid": true},
  "ActiveNotifications": ["Soon", "Later", "Unlisted", "Repeating"],
  "Notifications": {
    "Soon": {"time": 0, "channel": "default", "titleID": "SOON_TITLE", "messageID": "SOON_TEXT",
             "color": "255 0 0 255", "smallIcon": "small", "largeIcon": "large", "badgeNumber": 3,
             "enabledByDefault": true},
    "Later": {"time": 7200, "timeOffset": -600, "channel": "quiet", "titleID": "LATER_TITLE",
              "messageID": "LATER_TEXT", "color": "", "enabledByDefault": true},
    "Repeating": {"time": 3600, "isRepeating": true, "ignoreCooldown": true, "channel": "default",
                  "titleID": "R", "messageID": "R", "color": "1 2 3", "enabledByDefault": true}
  },
  "Channels": {
    "default": {"displayNameID": "CHANNEL_NAME", "descriptionID": "CHANNEL_DESC", "presentationType": "Panel",
                "lights": true, "vibrate": true},
    "quiet": {"displayNameID": "QUIET_NAME", "descriptionID": "QUIET_DESC", "presentationType": "statusbaronly"},
    "odd": {"displayNameID": "ODD", "descriptionID": "ODD", "presentationType": "Loud"}
  }
})";

class LocalNotificationTest : public ::testing::Test
{
protected:
    // The tuning has to be complete before the session is made, because the boot reads it. The
    // team's creation time can only be read once the boot is done, and the clock is installed
    // before the manager starts again so that its start already sees test time. A failed ASSERT
    // here makes googletest skip the test body but still run TearDown.
    void SetUp() override
    {
        m_Tuning = std::make_unique<MarqueeTest::FolderCopy>(std::string(MARQUEE_PACKAGE_DIR) + "/tuning");
        BootTestSession::WithoutTutorials(m_Tuning->Path());
        m_Tuning->Write("local_notifications.json", TUNING);
        BootTestSession::Options options;
        // The lambda runs during the session's start, so it reaches the folder through the member,
        // which outlives the session.
        options.BeforeStart = [this] { QSDKTest_SetTuningFolder(m_Tuning->Path().c_str()); };
        m_Session = std::make_unique<BootTestSession>(options);
        ASSERT_TRUE(m_Session->BootToCompletion());
        const QSDK::JSONNode created = GameDocuments::GetTeamDoc().Get("Created");
        ASSERT_TRUE(created.IsNumber());
        m_Created = static_cast<std::int64_t>(created.GetDouble());
        m_Now = m_Created;
        // The clock reads the member on each call, so assigning m_Now in a test moves the device's
        // time at once.
        Services::LocalNotifications::SetDeviceClock([this] { return m_Now; });
        Reinitialize();
    }
    // The session ends while its tuning folder still exists and is still selected; only then is
    // the override dropped. The copy itself goes last, with the fixture's members.
    void TearDown() override
    {
        m_Session.reset();
        QSDKTest_SetTuningFolder(nullptr);
    }

    // The lookup puts "text:" before the id, so an expected "text:SOON_TITLE" proves that the
    // title went through the lookup and was not passed on raw. With the default empty set no
    // listener decides, and an entry's own "time" counts.
    static void Reinitialize(const LocalNotificationManager::ListenerSet& listeners = {})
    {
        LocalNotificationManager::Initialize([](const std::string& id) { return "text:" + id; }, listeners);
    }
    // Gives plain seconds in scheduling order, not in order of firing: 7800 scheduled before 7200
    // stays in front of it.
    static std::vector<std::int64_t> Delays()
    {
        std::vector<std::int64_t> delays;
        for (const seconds delay : LocalNotificationManager::ScheduledDelays())
            delays.push_back(delay.count());
        return delays;
    }

    std::unique_ptr<MarqueeTest::FolderCopy> m_Tuning;
    std::unique_ptr<BootTestSession> m_Session;
    // Seconds of the team's "Created" value, the moment from which the first prompt wait is
    // counted.
    std::int64_t m_Created = 0;
    std::int64_t m_Now = 0;
};

// One row of the spacing table: Requested goes in from left to right, and Fired holds the
// resulting delay at the same position.
struct Spacing
{
    const char* Case;
    std::vector<std::pair<std::int64_t, bool>> Requested; // delay, ignoreCooldown
    std::vector<std::int64_t> Fired;
};

// With a minimum of 3600 s and a cooldown of 600 s, a delay closer than 600 s to one already
// scheduled moves to that one's delay plus 600.
TEST_F(LocalNotificationTest, DelaysAreHeldToTheMinimumTimeAndSpacedByTheCooldown)
{
    // The one-pass row, traced: 3750 is 50 s from 3700 and moves to 4300, which is 500 s from 3800
    // and moves on to 4400. In the last row 4900 is 100 s from 5000 and moves to 5600, which is
    // already 1100 s clear of 4500.
    const std::vector<Spacing> cases = {
        {"delay 0 waits the minimum time", {{0, false}}, {3600}},
        {"equal delays fire one cooldown apart", {{7200, false}, {7200, false}}, {7200, 7800}},
        {"exactly one cooldown apart is not moved", {{7200, false}, {7800, false}}, {7200, 7800}},
        {"exactly one cooldown before an earlier one is not moved",
         {{7800, false}, {7200, false}},
         {7800, 7200}},
        {"ignoreCooldown is not moved", {{7200, false}, {7200, true}}, {7200, 7200}},
        {"later ones keep their distance from an ignoring one", {{7200, true}, {7300, false}}, {7200, 7800}},
        {"one pass in scheduling order", {{3700, true}, {3800, true}, {3750, false}}, {3700, 3800, 4400}},
        {"a moved delay is not compared again with passed ones",
         {{5000, true}, {4500, true}, {4900, false}},
         {5000, 4500, 5600}},
    };
    for (const Spacing& row : cases)
    {
        SCOPED_TRACE(row.Case);
        // Without this a row would be spaced against the delays left by the row before it, and the
        // ids checked below would not begin at 0.
        LocalNotificationManager::ClearNotifications();
        // Adjusting and scheduling alternate one by one, since a delay is only spaced against
        // notifications that are already scheduled. Adjusting the whole row first would find
        // nothing to keep away from.
        for (const auto& [delay, ignore] : row.Requested)
            LocalNotificationManager::ScheduleNotification(
                "default", LocalNotificationManager::AdjustTimeSpan(seconds(delay), ignore), false, "T", "M",
                Engine::Color32{}, "", "", 0);
        EXPECT_EQ(Delays(), row.Fired);
        const auto scheduled = Services::LocalNotifications::Scheduled();
        // Fatal on purpose: the loop below indexes row.Fired by the platform's list, so a longer
        // list would read past its end.
        ASSERT_EQ(scheduled.size(), row.Fired.size());
        for (std::size_t i = 0; i < scheduled.size(); ++i)
        {
            // Ids count up from 0 in scheduling order, and the fire time is the device clock plus
            // the adjusted delay.
            EXPECT_EQ(scheduled[i].Id, static_cast<std::int32_t>(i));
            EXPECT_DOUBLE_EQ(scheduled[i].FireTime, static_cast<double>(m_Now + row.Fired[i]));
        }
    }
}

// Runs in two stages: first the entries alone decide, then listeners take over two of the ids.
TEST_F(LocalNotificationTest, TheSetIsScheduledFromTheEntriesAndTheirChannels)
{
    // The channels exist before anything is scheduled, because starting the manager registers
    // them. That includes "odd", whose presentation type is unknown.
    const auto channels = Services::LocalNotifications::Channels();
    ASSERT_EQ(channels.size(), 3u);
    // An unknown id records a failure and hands back a default channel, so the remaining
    // expectations still run and report.
    auto channel = [&](const std::string& id)
    {
        for (const auto& c : channels)
            if (c.Id == id)
                return c;
        ADD_FAILURE() << "no channel " << id;
        return Services::LocalNotifications::Channel{};
    };
    EXPECT_EQ(channel("default").Name, "text:CHANNEL_NAME");
    EXPECT_EQ(channel("default").Description, "text:CHANNEL_DESC");
    // "Panel" maps to 4 and "statusbaronly", written in lower case, to 2. The unknown "Loud" of
    // the channel "odd" ends at 4 as well, with a log line.
    EXPECT_EQ(channel("default").Importance, 4);
    EXPECT_TRUE(channel("default").Lights);
    EXPECT_TRUE(channel("default").Vibration);
    EXPECT_EQ(channel("quiet").Importance, 2);
    EXPECT_FALSE(channel("quiet").Lights);
    EXPECT_EQ(channel("odd").Importance, 4);
    // Once at the boot's start and once at the test's.
    EXPECT_EQ(m_Session->CountLog("channel \"odd\" has the presentation type \"Loud\""), 2);

    LocalNotificationManager::EnableAllNotifications();
    LocalNotificationManager::ScheduleNotifications();
    // "Unlisted" has no entry and is skipped; "Repeating" ignores the cooldown; "timeOffset" is only
    // added to a listener's delay.
    EXPECT_EQ(Delays(), (std::vector<std::int64_t>{3600, 7200, 3600}));
    EXPECT_EQ(m_Session->CountLog("active notification \"Unlisted\" has no entry"), 1);
    // The order is that of "ActiveNotifications". "Soon" has time 0 and is held to 3600; "Later"
    // at 7200 is far enough away to stay.
    const auto scheduled = Services::LocalNotifications::Scheduled();
    ASSERT_EQ(scheduled.size(), 3u);
    EXPECT_EQ(scheduled[0].Title, "text:SOON_TITLE");
    EXPECT_EQ(scheduled[0].Body, "text:SOON_TEXT");
    EXPECT_EQ(scheduled[0].Colour, (Services::LocalNotifications::Colour32{255, 0, 0, 255}));
    EXPECT_EQ(scheduled[0].SmallIcon, "small");
    EXPECT_EQ(scheduled[0].LargeIcon, "large");
    EXPECT_EQ(scheduled[0].BadgeNumber, 3);
    // A one-off notification has the interval 0, while "Repeating" repeats at its own "time",
    // 3600.
    EXPECT_EQ(scheduled[0].RepeatInterval, 0);
    EXPECT_EQ(scheduled[1].Channel, "quiet");
    EXPECT_EQ(scheduled[1].Colour, (Services::LocalNotifications::Colour32{127, 127, 127, 255}));
    EXPECT_EQ(scheduled[2].RepeatInterval, 3600);
    EXPECT_EQ(scheduled[2].Colour, (Services::LocalNotifications::Colour32{127, 127, 127, 255}));

    // A second schedule replaces the first rather than adding to it.
    LocalNotificationManager::ScheduleNotifications();
    EXPECT_EQ(Services::LocalNotifications::Scheduled().size(), 3u);
    // A listener decides for its id; the offset is added to its delay.
    Reinitialize(
        {{"Later",
          [](const QSDK::JSONNode& entry) { LocalNotificationManager::ScheduleNotification(entry, 9000); }},
         {"Later", [](const QSDK::JSONNode&) { ADD_FAILURE() << "the first listener of an id stays"; }},
         {"Soon", [](const QSDK::JSONNode&) {}}});
    LocalNotificationManager::ScheduleNotifications();
    // "Later" asks for 9000 and its offset of -600 makes that 8400. The listener of "Soon" does
    // nothing, so "Soon" is missing altogether, and "Repeating" has no listener and falls back to
    // its entry's 3600.
    EXPECT_EQ(Delays(), (std::vector<std::int64_t>{8400, 3600}));
}

TEST_F(LocalNotificationTest, ColoursAndPresentationTypesReadAsTheTuningMeans)
{
    const Engine::Color32 grey{127, 127, 127, 255};
    // A colour needs four numbers from 0 to 255 with single spaces between them. One bad part
    // discards the whole text: "0 0 256 0" becomes grey and is not clamped, and the double space
    // in "255  0 0 255" is not skipped.
    const std::vector<std::pair<const char*, Engine::Color32>> colours = {
        {"", grey},
        {"   ", grey},
        {"255 0 0 255", {255, 0, 0, 255}},
        {"0 128 255 10", {0, 128, 255, 10}},
        {"1 2 3", grey},
        {"0 0 256 0", grey},
        {"255  0 0 255", grey},
        {"a b c d", grey},
        {"-1 0 0 0", grey},
    };
    for (const auto& [text, expected] : colours)
        EXPECT_EQ(LocalNotificationManager::DeserializeColor32(text), expected) << '"' << text << '"';
    using Type = LocalNotificationPresentationType;
    // Case does not matter, but the whole name has to match: "Status" is not taken for
    // StatusBarOnly, and an empty text gives no type.
    EXPECT_EQ(LocalNotificationManager::ParsePresentationType("Panel"), Type::Panel);
    EXPECT_EQ(LocalNotificationManager::ParsePresentationType("SOUND"), Type::Sound);
    EXPECT_EQ(LocalNotificationManager::ParsePresentationType("statusBarOnly"), Type::StatusBarOnly);
    EXPECT_EQ(LocalNotificationManager::ParsePresentationType("Status"), std::nullopt);
    EXPECT_EQ(LocalNotificationManager::ParsePresentationType(""), std::nullopt);
}

// The coupling between the switches runs one way: turning a single one on raises the master, while
// turning one off leaves the master as it was, whether off or on.
TEST_F(LocalNotificationTest, OneSwitchTurnedOnTurnsTheMasterOnAndOneTurnedOffLeavesIt)
{
    LocalNotificationManager::NotificationsEnabled(false);
    LocalNotificationManager::SetIsNotificationEnabled("Soon", false);
    EXPECT_FALSE(LocalNotificationManager::NotificationsEnabled());
    LocalNotificationManager::SetIsNotificationEnabled("Soon", true);
    EXPECT_TRUE(LocalNotificationManager::NotificationsEnabled());
    EXPECT_TRUE(LocalNotificationManager::GetIsNotificationEnabled("Soon"));
    LocalNotificationManager::SetIsNotificationEnabled("Soon", false);
    EXPECT_TRUE(LocalNotificationManager::NotificationsEnabled());
    EXPECT_FALSE(LocalNotificationManager::GetIsNotificationEnabled("Soon"));
    // The master switch off schedules nothing, and the player's own switches stay.
    LocalNotificationManager::NotificationsEnabled(false);
    LocalNotificationManager::ScheduleNotifications();
    EXPECT_TRUE(Services::LocalNotifications::Scheduled().empty());
    // A switch is stored under the notification's own id. This test never touches "Later", so
    // reading 1 instead of the default -1 shows that its stored value survived the master going
    // off.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("Later", -1), 1);
}

// Walks one timeline with a first wait of 86400 s and a re-prompt wait of 259200 s, checking the
// second before each wait ends and the second on which it ends.
TEST_F(LocalNotificationTest, ThePromptFollowsTheFirstWaitThenEveryDeclineThenTheReWait)
{
    // The expected moments below contain no zone offset. A wait that compared local time with UTC
    // would end five hours off and miss them.
    Services::LocalNotifications::SetZoneOffset(-5 * 3600);
    LocalNotificationManager::NotificationsEnabled(false);
    // With no last prompt stored, the wait is counted from the team's creation.
    Engine::PlayerPrefs::DeleteKey(LocalNotificationManager::LAST_PROMPT);
    m_Now = m_Created + 86400 - 1;
    EXPECT_FALSE(LocalNotificationManager::ShouldDisplayPrompt("Soon"));
    m_Now = m_Created + 86400;
    EXPECT_TRUE(LocalNotificationManager::ShouldDisplayPrompt("Soon"));
    LocalNotificationManager::OnDeclineNotificationPrompt("Soon");
    // The clock does not move between the three declines, so the re-prompt wait starts at this
    // moment whichever of them it is counted from.
    const std::int64_t answered = m_Now;
    EXPECT_FALSE(LocalNotificationManager::ShouldDisplayPrompt("Soon"));
    // Declining one notification does not delay the others: "Later" may be asked about in the same
    // second, and only "Soon" is held back.
    EXPECT_TRUE(LocalNotificationManager::ShouldDisplayPrompt("Later"));
    LocalNotificationManager::OnDeclineNotificationPrompt("Later");
    EXPECT_TRUE(LocalNotificationManager::ShouldDisplayPrompt("Repeating"));
    LocalNotificationManager::OnDeclineNotificationPrompt("Repeating");
    // Every notification declined ("Unlisted" has no entry and is never asked): the re-prompt wait.
    m_Now = answered + 259200 - 1;
    EXPECT_FALSE(LocalNotificationManager::ShouldDisplayPrompt("Soon"));
    m_Now = answered + 259200;
    EXPECT_TRUE(LocalNotificationManager::ShouldDisplayPrompt("Soon"));
    // The prompt's state is kept under the id plus "Prompt"; 0 instead of the default -1 shows
    // that the key exists at this point.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("LaterPrompt", -1), 0);
    EXPECT_FALSE(LocalNotificationManager::ShouldDisplayPrompt("Unlisted"));
    // Accepting turns it on: nothing is left to ask.
    LocalNotificationManager::OnAcceptNotificationPrompt("Soon");
    EXPECT_FALSE(LocalNotificationManager::ShouldDisplayPrompt("Soon"));
}

TEST_F(LocalNotificationTest, AfterTheShutdownTheFirstPromptWaitsFromTheCreationOfTheTeamLoadedThen)
{
    LocalNotificationManager::NotificationsEnabled(false);
    Engine::PlayerPrefs::DeleteKey(LocalNotificationManager::LAST_PROMPT);
    // The manager stays down for the rest of the test, so ShouldDisplayPrompt has to answer
    // without a creation time kept from its last start.
    LocalNotificationManager::Shutdown();
    // The team read next was made ten days after the one the manager started with.
    const std::int64_t created = m_Created + 10 * 86400;
    BootTestSession::RunScript("@qsdk.command('TestSetCreated')\n"
                               "def _set_created(when):\n"
                               "    qsdk.team()['Created'] = when\n");
    QSDK::Plugin::CallQSDKFunction("TestSetCreated", static_cast<double>(created));
    // Confirms that the changed value reaches the client's document, since the two boundary checks
    // below mean nothing without it.
    ASSERT_EQ(static_cast<std::int64_t>(GameDocuments::GetTeamDoc().Get("Created").GetDouble()), created);
    // Counted from the old creation time, the first wait would have been over ten days before this
    // moment and the prompt would already show.
    m_Now = created + 86400 - 1;
    EXPECT_FALSE(LocalNotificationManager::ShouldDisplayPrompt("Soon"));
    m_Now = created + 86400;
    EXPECT_TRUE(LocalNotificationManager::ShouldDisplayPrompt("Soon"));
}

TEST_F(LocalNotificationTest, FocusLossSchedulesAndFocusGainClears)
{
    LocalNotificationManager::EnableAllNotifications();
    Engine::Application::RaiseFocus(false);
    EXPECT_EQ(Services::LocalNotifications::Scheduled().size(), 3u);
    // At 3600 s "Soon" and "Repeating" are due together, while "Later" waits until 7200, hence two
    // shown.
    m_Now += 3600;
    EXPECT_EQ(Services::LocalNotifications::Shown().size(), 2u);
    Engine::Application::RaiseFocus(true);
    EXPECT_TRUE(Services::LocalNotifications::Scheduled().empty());
    EXPECT_TRUE(Services::LocalNotifications::Shown().empty());
    // With the master switch off focus changes do nothing.
    LocalNotificationManager::NotificationsEnabled(false);
    Engine::Application::RaiseFocus(false);
    EXPECT_TRUE(Services::LocalNotifications::Scheduled().empty());
    Engine::Application::RaiseFocus(true);
}

TEST_F(LocalNotificationTest, BeforeTheStartNothingIsScheduledAndFocusIsIgnored)
{
    // All switches are on before the shutdown, so an empty schedule below can only come from the
    // manager not running.
    LocalNotificationManager::EnableAllNotifications();
    LocalNotificationManager::Shutdown();
    // The entry comes from the game's documents, which stay readable while the manager is down.
    const QSDK::JSONNode entry =
        GameDocuments::GetTuning("local_notifications").Get("Notifications").Get("Soon");
    EXPECT_EQ(LocalNotificationManager::ScheduleNotification(entry), -1);
    EXPECT_EQ(LocalNotificationManager::ScheduleNotification(entry, 100), -1);
    EXPECT_EQ(LocalNotificationManager::ScheduleNotification("default", seconds(100), false, "T", "M",
                                                             Engine::Color32{}, "", "", 0),
              -1);
    LocalNotificationManager::ScheduleNotifications();
    Engine::Application::RaiseFocus(false);
    EXPECT_TRUE(Services::LocalNotifications::Scheduled().empty());
    Engine::Application::RaiseFocus(true);
    Reinitialize();
    // The entry refused above is accepted once the manager runs again and gets the first id, 0.
    EXPECT_EQ(LocalNotificationManager::ScheduleNotification(entry), 0);
}
} // namespace
