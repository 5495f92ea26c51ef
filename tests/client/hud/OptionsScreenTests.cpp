// The options screen, its sub-pages and the notification prompt on the game-screen fixture: the
// options reached through the hamburger menu and the global menu, the prompt through the screen
// manager, everything pressed through the hit test; what they keep is read back from the stored
// preferences, the platform stand-ins and the analytics events.

#include "support/GameScreenWorld.h"

#include "boot/GameOptions.h"
#include "core/EventManager.h"
#include "core/GameDocuments.h"
#include "core/GameEvents/BootEvents.h"
#include "core/GameEvents/OfferEvents.h"
#include "hud/OptionsDisplay.h"
#include "hud/OptionsNotificationToggle.h"
#include "platform/HelpShiftManager.h"
#include "platform/LocalNotificationManager.h"
#include "qsdk/JSONNode.h"
#include "ui/LocalizationManager.h"
#include "ui/ScreenManager.h"
#include "ui/Toggle.h"

#include "Services/LocalNotifications.h"
#include "Services/SupportDesk.h"

#include "Engine/Application.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/PlayerPrefs.h"
#include "Engine/Transform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
using Vantor::LocalNotifications::LocalNotificationManager;

// Each id doubles as a stored preference key: its on/off value is read under the id itself, and
// the mark of a declined prompt under the id with "Prompt" added, as in
// "NotificationOfflineEarningsPrompt".
constexpr const char* OFFLINE = "NotificationOfflineEarnings";
constexpr const char* BOOST = "NotificationEarningBoost";

// Shared fixture for the options tests. It puts the device clock under the test's control through
// m_Now, collects the log from the end of SetUp on, and offers helpers that reach a screen the way
// a player does.
class OptionsScreenTest : public ParkTest::GameScreenWorld
{
protected:
    void SetUp() override
    {
        Services::LocalNotifications::Reset();
        Services::SupportDesk::Reset();
        // The prompt keeps the team's creation time for the process: this case's team is another.
        LocalNotificationManager::Shutdown();
        // A failed ASSERT in the base SetUp only returns from that function, hence the check after
        // it: the steps below need a running world.
        GameScreenWorld::SetUp();
        if (HasFatalFailure())
            return;
        // The options are reached after the cold boot, which installs the support desk.
        HelpShiftManager::Instance();
        // The manager is created before the event goes out, so it already exists when the cold
        // boot completes.
        EventManager::Raise(GameEvents::ColdBootCompleteEvent());
        // Read after the base SetUp, once the team document can be asked. Without a numeric
        // "Created" the count starts from 0.
        const QSDK::JSONNode created = GameDocuments::GetTeamDoc().Get("Created");
        // Two days after the team was made: the first prompt is due.
        m_Now = (created.IsNumber() ? static_cast<std::int64_t>(created.GetDouble()) : 0) + 2 * 86400;
        // The lambda reads m_Now at every call, so a test moves the clock simply by assigning the
        // field. It captures this, so it must be taken out again before the fixture dies.
        LocalNotificationManager::SetDeviceClock([this] { return m_Now; });
        // Only the text is kept. Lines logged while the world was starting are not in m_Log,
        // because the listener is added last.
        m_LogListener = Engine::Debug::AddLogListener(
            [this](const std::string& text, const std::string&, Engine::LogType) { m_Log.push_back(text); });
    }
    // The world goes first, while the clock and the listener it may still use are in place. Both
    // hold this and must be gone before the fixture is destroyed. GoogleTest runs TearDown after a
    // failed SetUp too, in which case m_LogListener can still be 0.
    void TearDown() override
    {
        GameScreenWorld::TearDown();
        LocalNotificationManager::SetDeviceClock(nullptr);
        Engine::Debug::RemoveLogListener(m_LogListener);
    }

    // Through the hamburger, the global menu's options button.
    void OpenOptions()
    {
        // The hamburger is tapped only when the menu button is not on show, so a second visit in
        // the same test works whether the menu was left open or closed.
        if (!Shown("HUD/SideButtons/SideButtons/Menu/Panel/Reel"))
        {
            ASSERT_TRUE(TapRegistered("HUD/Hamburger"));
            RunFrames(20);
        }
        ASSERT_TRUE(TapRegistered("HUD/Menu/Reel"));
        ASSERT_TRUE(UntilShown("GlobalMenu")) << ViewText();
        ASSERT_TRUE(TapRegistered("GlobalMenu/Options"));
        ASSERT_TRUE(UntilShown("Options")) << ViewText();
        // UntilShown returns as soon as the screen counts as shown; the extra frames let the
        // opening settle before the next tap.
        RunFrames(30);
    }
    // The one name serves twice: as the prefix of the registered close button and as the screen
    // id. It must match both, as "Options" does. A failed ASSERT ends only this helper, not the
    // calling test.
    void Close(const std::string& idName)
    {
        ASSERT_TRUE(TapRegistered(idName + "/Close"));
        ASSERT_TRUE(FramesUntil([&] { return !ScreenShown(idName); }, 240));
        RunFrames(60);
    }
    // Takes a path in the object tree, not a registered tap path: the music switch is read at
    // "Options/Content/MusicRow/Music" but tapped at "Options/Music". The result is null when the
    // object is missing or carries no Toggle.
    static Toggle* Switch(const std::string& path)
    {
        Engine::GameObject* object = Find(path);
        return object != nullptr ? object->GetComponent<Toggle>() : nullptr;
    }
    // Searches every line since SetUp for a part of its text. The list is not cleared between
    // steps, so a match proves that the line was logged, not when.
    bool Logged(const std::string& part) const
    {
        return std::any_of(m_Log.begin(), m_Log.end(),
                           [&](const std::string& line) { return line.find(part) != std::string::npos; });
    }
    // True means only that the manager agreed to show the prompt. The screen appears over the next
    // frames, so callers wait with UntilShown before they tap.
    bool ShowPrompt(const std::string& id)
    {
        return ScreenManager::Instance()->TryShowLocalNotificationPrompt(id);
    }
    // The bundled "ActiveNotifications", in order.
    static std::vector<std::string> ActiveIds()
    {
        std::vector<std::string> ids;
        const QSDK::JSONNode active =
            QSDK::JSONNode::GetJSONTuningRoot("local_notifications").Get("ActiveNotifications");
        // The node is tested in the loop condition, so a missing or non-array list gives an empty
        // result. Tests that loop over the ids need their own check that there are some.
        for (int i = 0; active != nullptr && active.IsArray() && i < active.GetChildCount(); ++i)
            ids.push_back(active.Get(i).GetString());
        return ids;
    }

    // The device time in seconds since 1970, on the same scale as the team's "Created".
    std::int64_t m_Now = 0;
    std::vector<std::string> m_Log;
    Engine::Debug::ListenerID m_LogListener = 0;
};

TEST_F(OptionsScreenTest, MusicSoundAndTipsAreStoredAndShownAsStoredAtTheNextVisit)
{
    OpenOptions();
    // A first start: every switch on.
    for (const char* row : {"MusicRow/Music", "SoundRow/Sound", "TipsRow/Tips"})
    {
        SCOPED_TRACE(row);
        ASSERT_NE(Switch(std::string("Options/Content/") + row), nullptr);
        EXPECT_TRUE(Switch(std::string("Options/Content/") + row)->On());
    }
    // Sound is left alone on purpose, to show that a tap changes its own preference and not its
    // neighbour's.
    ASSERT_TRUE(TapRegistered("Options/Music"));
    ASSERT_TRUE(TapRegistered("Options/Tips"));
    RunFrames(5);
    // The default of -1 tells a stored 0 from a key that was not written. Sound uses 1 instead: it
    // was not tapped, so an absent key is as good as a stored on.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(GameOptions::MUSIC_PREFS, -1), 0);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(GameOptions::SOUND_PREFS, 1), 1);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(GameOptions::TIPS_PREFS, -1), 0);
    ASSERT_TRUE(Engine::PlayerPrefs::Save());
    Close("Options");

    // The stored values are what the next visit shows, and a second tap stores on again.
    OpenOptions();
    EXPECT_FALSE(Switch("Options/Content/MusicRow/Music")->On());
    EXPECT_TRUE(Switch("Options/Content/SoundRow/Sound")->On());
    EXPECT_FALSE(Switch("Options/Content/TipsRow/Tips")->On());
    ASSERT_TRUE(TapRegistered("Options/Music"));
    RunFrames(5);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(GameOptions::MUSIC_PREFS, -1), 1);
}

// The same fixture with one more overlay directory. It is appended to the base's list, so overlays
// the base already has are kept.
class MessagingOffTest : public OptionsScreenTest
{
protected:
    Options GetOptions() const override
    {
        Options options = OptionsScreenTest::GetOptions();
        options.m_Overlays.push_back(std::string(MARQUEE_SOURCE_DIR) + "/tests/client/hud/MessagingOff");
        return options;
    }
};

TEST_F(MessagingOffTest, WithoutMessagingTheInboxRowIsHiddenAndNoUnreadCheckIsAsked)
{
    // Recording has to start before the options open, since the check would be raised on the way
    // in.
    Bus().Record<GameEvents::CheckUnreadMessageEvent>();
    OpenOptions();
    EXPECT_FALSE(Shown("Options/Content/Inbox"));
    EXPECT_EQ(Bus().Records<GameEvents::CheckUnreadMessageEvent>().size(), 0u);
}

TEST_F(OptionsScreenTest, HelpRestoreAndTheLinksGoToTheirServices)
{
    OpenOptions();
    ASSERT_TRUE(TapRegistered("Options/Help"));
    EXPECT_EQ(Services::SupportDesk::FAQRequests(), 1);
    // From here on the support desk refuses, so the second tap on Help takes the failure path and
    // leaves a log line.
    Services::SupportDesk::ScriptAnswer(false);
    ASSERT_TRUE(TapRegistered("Options/Help"));
    EXPECT_TRUE(Logged("HelpShift: the FAQ could not be opened"));
    ASSERT_TRUE(TapRegistered("Options/Restore"));
    EXPECT_TRUE(Logged("Transactions restored. True")) << ::testing::PrintToString(m_Log);
    // SetUp does not clear the list of opened addresses, so the test counts from its present
    // length.
    const std::size_t opened = Engine::Application::GetOpenedURLs().size();
    ASSERT_TRUE(TapRegistered("Options/Privacy"));
    ASSERT_TRUE(TapRegistered("Options/Terms"));
    const std::vector<std::string>& urls = Engine::Application::GetOpenedURLs();
    // Fatal, because the next lines index up to opened + 1 and would read past the end of a
    // shorter list.
    ASSERT_EQ(urls.size(), opened + 2);
    EXPECT_EQ(urls[opened], "https://marquee.example/privacy");
    EXPECT_EQ(urls[opened + 1], "https://marquee.example/terms");
}

// Lays other link texts over the bundled ones through an overlay. The test loads the language
// again so that they take effect.
class UnsafeLinksTest : public OptionsScreenTest
{
protected:
    Options GetOptions() const override
    {
        Options options = OptionsScreenTest::GetOptions();
        options.m_Overlays.push_back(std::string(MARQUEE_SOURCE_DIR) + "/tests/client/hud/UnsafeLinks");
        return options;
    }
};

TEST_F(UnsafeLinksTest, LinkTextsTheBackendTurnedIntoOtherAddressesAreNotOpened)
{
    // The backend's texts laid over the table, as at a boot's end.
    LocalizationManager::Instance()->LoadLanguage("english");
    OpenOptions();
    const std::size_t opened = Engine::Application::GetOpenedURLs().size();
    ASSERT_TRUE(TapRegistered("Options/Privacy"));
    ASSERT_TRUE(TapRegistered("Options/Terms"));
    EXPECT_EQ(Engine::Application::GetOpenedURLs().size(), opened);
    // The log lines prove that both taps reached the link check. An unchanged address count alone
    // would also pass if the taps had hit nothing.
    EXPECT_TRUE(Logged("the link OPTIONS_PRIVACY_URL is not an https address"));
    EXPECT_TRUE(Logged("the link OPTIONS_TERMS_URL is not an https address"));
    // The screen stays usable.
    ASSERT_TRUE(TapRegistered("Options/Help"));
    EXPECT_EQ(Services::SupportDesk::FAQRequests(), 1);
}

TEST(OptionsLinkTest, OnlyHttpsAddressesWithAHostAreOpened)
{
    struct Case
    {
        const char* Address;
        bool Opens;
    };
    const Case cases[] = {
        {"https://marquee.example/privacy", true},
        {"HTTPS://marquee.example", true},
        {"http://marquee.example", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"https:///etc/passwd", false},
        {"file:///data/prefs", false},
        {"OPTIONS_PRIVACY_URL", false},
        {"https://marquee.example/a b", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OptionsDisplay::IsSecureAddress(c.Address), c.Opens) << c.Address;
}

TEST_F(OptionsScreenTest, TheSubPagesOpenFromTheOptionsAndReturnToThem)
{
    Bus().Record<GameEvents::CheckUnreadMessageEvent>();
    OpenOptions();
    // The cloud-save page, which no way led to before.
    ASSERT_TRUE(TapRegistered("Options/CloudSave"));
    ASSERT_TRUE(UntilShown("OptionsCloudSave")) << ViewText();
    ASSERT_TRUE(TapRegistered("OptionsCloudSave/Close"));
    ASSERT_TRUE(UntilShown("Options")) << ViewText();
    RunFrames(30);
    // What's new: the text named by tuning.
    ASSERT_TRUE(TapRegistered("Options/WhatsNew"));
    ASSERT_TRUE(UntilShown("OptionsWhatsNew"));
    // Compared with the localized text rather than a literal, so the wording can change without
    // touching the test.
    EXPECT_EQ(TextAt("OptionsWhatsNew/Label"), LocalizationManager::Get("WHATS_NEW_TEXT"));
    ASSERT_TRUE(TapRegistered("OptionsWhatsNew/Close"));
    ASSERT_TRUE(UntilShown("Options"));
}

TEST_F(OptionsScreenTest, NotificationRowsFollowTheActiveListAndTurnTheMasterSwitchOnButNeverOff)
{
    OpenOptions();
    ASSERT_TRUE(TapRegistered("Options/Notifications"));
    ASSERT_TRUE(UntilShown("OptionsNotifications")) << ViewText();
    RunFrames(10);
    // One row per active id, in order, each with its own registry path and its tuned name; all off
    // while the master switch is off.
    EXPECT_EQ(TextAt("OptionsNotifications/Rows/NotificationOfflineEarnings/Label"), "Offline earnings");
    EXPECT_EQ(TextAt("OptionsNotifications/Rows/NotificationEarningBoost/Label"), "Earning boosts");
    EXPECT_FALSE(Switch("OptionsNotifications/Rows/NotificationOfflineEarnings/Switch")->On());
    EXPECT_FALSE(LocalNotificationManager::NotificationsEnabled());
    // The platform will refuse permission, yet the checks below expect both switches on: the
    // player's choice is stored apart from what the platform allows.
    Services::LocalNotifications::ScriptPermission(false);
    ASSERT_TRUE(TapRegistered(std::string("OptionsNotifications/Switch/") + OFFLINE));
    RunFrames(2);
    EXPECT_TRUE(LocalNotificationManager::NotificationsEnabled());
    EXPECT_TRUE(LocalNotificationManager::GetIsNotificationEnabled(OFFLINE));
    // One tap stores two things, the master switch and this id's own 1.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(OFFLINE, -1), 1);
    // Turning it off leaves the master switch on.
    ASSERT_TRUE(TapRegistered(std::string("OptionsNotifications/Switch/") + OFFLINE));
    RunFrames(2);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(OFFLINE, -1), 0);
    EXPECT_TRUE(LocalNotificationManager::NotificationsEnabled());
    // Rebuilt at each visit: no row left over from the last one.
    ASSERT_TRUE(TapRegistered("OptionsNotifications/Close"));
    ASSERT_TRUE(UntilShown("Options"));
    RunFrames(30);
    ASSERT_TRUE(TapRegistered("Options/Notifications"));
    ASSERT_TRUE(UntilShown("OptionsNotifications"));
    RunFrames(10);
    // Every bundled notification has its row.
    const std::vector<std::string> ids = ActiveIds();
    // Keeps the loops below from passing on an empty list.
    ASSERT_GE(ids.size(), 4u);
    Engine::Transform* rows = Find("OptionsNotifications/Rows")->GetTransform();
    // Exact, not a minimum: rows left from the first visit would make the count too high.
    ASSERT_EQ(rows->GetChildCount(), static_cast<int>(ids.size()));
    for (const std::string& id : ids)
        EXPECT_NE(Find("OptionsNotifications/Rows/" + id + "/Switch"), nullptr) << id;
    for (const char* id : {"NotificationDailyReward", "NotificationConstructionCompleted"})
        EXPECT_NE(std::find(ids.begin(), ids.end(), id), ids.end()) << id;
    // Offline earnings has a stored 0 and stays off. Earning boosts was not touched, yet shows on
    // now that the master switch is on, so an id without a stored value counts as on. On the first
    // visit the master switch alone held the rows off.
    EXPECT_FALSE(Switch("OptionsNotifications/Rows/NotificationOfflineEarnings/Switch")->On());
    EXPECT_TRUE(Switch("OptionsNotifications/Rows/NotificationEarningBoost/Switch")->On());
}

// Turning on is an answer in itself. The prompt has to close and store the choice although the
// platform says no, otherwise a refusal would leave the player stuck on the screen.
TEST_F(OptionsScreenTest, ThePromptsTurnOnClosesOnceThePlatformAnswersEvenWhenItRefuses)
{
    Services::LocalNotifications::ScriptPermission(false);
    ASSERT_TRUE(ShowPrompt(OFFLINE));
    ASSERT_TRUE(UntilShown("LocalNotificationsPrompt")) << ViewText();
    EXPECT_EQ(TextAt("NotificationsDisplay/Description"), "Get a reminder when your earnings are waiting.");
    ASSERT_TRUE(TapRegistered("NotificationPrompt/TurnOn"));
    EXPECT_TRUE(FramesUntil([] { return !ScreenShown("LocalNotificationsPrompt"); }, 240));
    EXPECT_TRUE(LocalNotificationManager::NotificationsEnabled());
    EXPECT_TRUE(LocalNotificationManager::GetIsNotificationEnabled(OFFLINE));
    EXPECT_FALSE(Services::LocalNotifications::HasPermission());
    // The answer's time is kept whole, in ticks.
    const std::int64_t ticks =
        LocalNotificationManager::TICKS_AT_1970 + m_Now * LocalNotificationManager::TICKS_PER_SECOND;
    // The clock stands still during the test, so the answer's time is exactly m_Now. The value is
    // kept as a string and compared digit for digit, so any rounding on the way would show.
    EXPECT_EQ(Engine::PlayerPrefs::GetString(LocalNotificationManager::LAST_PROMPT), std::to_string(ticks));
    // Nothing to ask any more for that notification.
    EXPECT_FALSE(ShowPrompt(OFFLINE));
}

// Walks through the whole cycle of declining. A declined id is held back by its own mark, other
// ids remain due at the same clock time, and only when all active ids are marked does the wait
// since the last answer decide.
TEST_F(OptionsScreenTest, AskingAgainAndTheBackKeyDeclineAndTheWaitStartsOverOnceEveryPromptWasDeclined)
{
    ASSERT_TRUE(ShowPrompt(OFFLINE));
    ASSERT_TRUE(UntilShown("LocalNotificationsPrompt"));
    ASSERT_TRUE(TapRegistered("NotificationPrompt/AskAgain"));
    EXPECT_TRUE(FramesUntil([] { return !ScreenShown("LocalNotificationsPrompt"); }, 240));
    RunFrames(60);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(std::string(OFFLINE) + "Prompt", 0), 1);
    EXPECT_FALSE(LocalNotificationManager::NotificationsEnabled());
    // The declined prompt waits; the other one is still due, and the back key declines it.
    EXPECT_FALSE(ShowPrompt(OFFLINE));
    ASSERT_TRUE(ShowPrompt(BOOST));
    ASSERT_TRUE(UntilShown("LocalNotificationsPrompt"));
    // Called on the top screen directly, so this covers the prompt's own answer to the back key
    // and not the key input.
    ScreenManager::Instance()->TopScreen()->OnAndroidBack();
    EXPECT_TRUE(FramesUntil([] { return !ScreenShown("LocalNotificationsPrompt"); }, 240));
    RunFrames(60);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(std::string(BOOST) + "Prompt", 0), 1);
    // The other notifications are declined the same way, each on its own prompt.
    for (const std::string& id : ActiveIds())
    {
        if (id == OFFLINE || id == BOOST)
            continue;
        SCOPED_TRACE(id);
        // The clock has not moved since the first answer, so this also shows that one declined
        // prompt does not delay the next id.
        ASSERT_TRUE(ShowPrompt(id));
        ASSERT_TRUE(UntilShown("LocalNotificationsPrompt"));
        ASSERT_TRUE(TapRegistered("NotificationPrompt/AskAgain"));
        ASSERT_TRUE(FramesUntil([] { return !ScreenShown("LocalNotificationsPrompt"); }, 240));
        RunFrames(60);
    }
    // Every prompt declined: none until "rePromptWaitTime" (three days) after the last answer.
    m_Now += 3 * 86400 - 1;
    // One second short, at 259199 of 259200 seconds: still refused.
    EXPECT_FALSE(ShowPrompt(OFFLINE));
    m_Now += 1;
    // At exactly 259200 seconds the prompt is due, so the limit is inclusive.
    EXPECT_TRUE(ShowPrompt(OFFLINE));
    // Asking about one id cleared the mark of another, so the new round starts for the whole list.
    // The default of -1 shows that a 0 was really stored.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(std::string(BOOST) + "Prompt", -1), 0);
}

TEST_F(OptionsScreenTest, APlayerWhoNeverAnsweredIsFirstAskedOnceTheTeamIsOldEnough)
{
    // "firstPromptWaitTime" is one day after the team's creation.
    const QSDK::JSONNode created = GameDocuments::GetTeamDoc().Get("Created");
    // Without a real creation time the limits below would be counted from nothing.
    ASSERT_TRUE(created.IsNumber());
    const auto teamCreated = static_cast<std::int64_t>(created.GetDouble());
    // One second before the day is over, 86399 of 86400. The next step moves to exactly one day,
    // which already counts as old enough. ShouldDisplayPrompt is asked directly, so no screen
    // opens between the two checks.
    m_Now = teamCreated + 86400 - 1;
    EXPECT_FALSE(LocalNotificationManager::ShouldDisplayPrompt(OFFLINE));
    m_Now = teamCreated + 86400;
    EXPECT_TRUE(LocalNotificationManager::ShouldDisplayPrompt(OFFLINE));
}

TEST_F(OptionsScreenTest, ANotificationWithoutTuningIsNotPromptedAndItsPromptStillAnswers)
{
    EXPECT_FALSE(ShowPrompt("NotificationNowhere"));
    EXPECT_TRUE(Logged("no prompt for \"NotificationNowhere\""));
    // Pushed all the same, the prompt says so and still takes its answer.
    OpenScreen("LocalNotificationsPrompt", {std::string("NotificationNowhere")}, false);
    ASSERT_TRUE(UntilShown("LocalNotificationsPrompt"));
    EXPECT_TRUE(Logged("the notification \"NotificationNowhere\" has no \"descriptionID\""));
    // Without a description of its own the prompt falls back to the default text instead of an
    // empty line.
    EXPECT_EQ(TextAt("NotificationsDisplay/Description"),
              LocalizationManager::Get("NOTIFICATIONS_PROMPT_DEFAULT"));
    ASSERT_TRUE(TapRegistered("NotificationPrompt/AskAgain"));
    EXPECT_TRUE(FramesUntil([] { return !ScreenShown("LocalNotificationsPrompt"); }, 240));
    // The decline is stored under the id as given, tuned or not.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("NotificationNowherePrompt", 0), 1);
}
} // namespace
