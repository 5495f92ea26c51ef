// The cloud-save page of the options: the teams linked to the player's signed-in accounts, and the
// recovery of one of them, through the page's prefab on the main scene's canvas.

#include "support/BootTestSession.h"
#include "support/NativeAnalytics.h"

#include "boot/FacebookManager.h"
#include "boot/GameManager.h"
#include "boot/GooglePlayManager.h"
#include "boot/OptionsCloudSave.h"
#include "boot/SaveBar.h"
#include "qsdk/Plugin.h"
#include "ui/ButtonBase.h"
#include "ui/ConfirmPopup.h"
#include "ui/IScreenHandler.h"
#include "ui/OkPopup.h"
#include "ui/SaveBarList.h"
#include "ui/ScreenManager.h"

#include "Services/SocialLogin.h"

#include "Engine/GameObject.h"
#include "Engine/Resources.h"
#include "Engine/SceneManager.h"
#include "Engine/Transform.h"
#include "Engine/UI/Text.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace
{
using MarqueeTest::BootTestSession;

// Shared at namespace level because the plugin takes plain function pointers, which cannot capture
// a fixture. Empty means that no answer has come yet.
std::string s_OtherTeam;

void OnOtherTeamCreated(std::int32_t isSuccess, const char*, const char* teamId)
{
    // A failure stores the text "failed" rather than leaving the string empty, so a wait for a
    // non-empty value ends either way and the later steps fail on a wrong team instead of a
    // timeout.
    s_OtherTeam = isSuccess != 0 && teamId != nullptr ? teamId : "failed";
}

void OnOtherTeamRequest(std::int32_t, const char*) {}

// The layer the page lives on, as the options screen's layer would be.
class PageLayer final : public IScreenHandler
{
public:
    explicit PageLayer(ScreenBase* page) : m_Page(page) {}

    ScreenBase* ActiveScreen() const override { return m_Page.Get(); }
    ::TouchBlocker* TouchBlocker() const override { return nullptr; }
    bool IsHandlerFor(const ScreenIDObject*) const override { return false; }
    void InstantiateScreen(ScreenIDObject*) override {}
    bool PushOver(IScreenPushBackInitializer*, ScreenIDObject*, ScreenInitInfo) override { return false; }
    // Drops the screen ID and the flag and forwards to the overload below, so both forms of Push
    // bring in the same page.
    bool Push(ScreenIDObject*, bool, ScreenInitInfo info) override { return Push(nullptr, std::move(info)); }
    bool Push(ScreenIDObject*, ScreenInitInfo info) override
    {
        // The counter rises when the page calls back, not when Push is called, which lets a test
        // tell a requested push from a finished one.
        m_Page.Get()->Push([this](ScreenBase*) { ++PushedIn; }, false, info);
        return true;
    }
    bool Pop(ScreenBase*) override
    {
        m_Page.Get()->Pop([this](ScreenBase*) { ++PoppedOut; }, false);
        return true;
    }

    int PushedIn = 0;
    int PoppedOut = 0;

private:
    // Held weakly: the page belongs to the scene and can be destroyed while the layer still
    // exists.
    Engine::WeakRef<ScreenBase> m_Page;
};

// Boots a whole session and puts the page's prefab under the screen manager, with PageLayer as its
// handler. Tests first arrange accounts and teams, then call Open, since the page asks for its
// list while it opens.
class CloudSaveTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        MarqueeTest::NativeAnalytics::Reset();
        m_Session = std::make_unique<BootTestSession>();
        ASSERT_TRUE(m_Session->BootToCompletion());
        // Boot completion comes before the boot scene has gone, so the set-up also waits for that
        // scene to unload before it looks for the screen manager.
        ASSERT_TRUE(m_Session->PumpUntil(
            [] { return !Engine::SceneManager::GetSceneByName("BootflowScene").IsValid(); }));
        // Taken before a test creates a second team, so it stays the reference for the device's
        // own team.
        m_Team = m_Session->Manager().TeamID();
        ASSERT_NE(ScreenManager::Instance(), nullptr);
        const Engine::GameObject* prefab =
            Engine::Resources::Load<Engine::GameObject>("ui/prefabs/OptionsCloudSave");
        ASSERT_NE(prefab, nullptr);
        Engine::GameObject* page =
            Engine::Instantiate(prefab, ScreenManager::Instance()->GetGameObject()->GetTransform());
        m_Page = page->GetComponent<OptionsCloudSave>();
        ASSERT_NE(m_Page.Get(), nullptr);
        m_Layer = std::make_unique<PageLayer>(m_Page.Get());
        // The page gets a raw pointer to the layer, which therefore has to outlive the page.
        // TearDown destroys them in that order.
        m_Page.Get()->SetReference(m_Layer.get());
    }
    void TearDown() override
    {
        // The page may already be gone here, as after a recovery that rebooted the game. When it
        // is still there it is destroyed at once, while the session and the layer it points to
        // exist.
        if (m_Page.Get() != nullptr)
            Engine::DestroyImmediate(m_Page.Get()->GetGameObject());
        m_Session.reset();
        m_Layer.reset();
        GooglePlayManager::Reset();
        MarqueeTest::NativeAnalytics::Reset();
    }

    // A team stored with the backend that the player's accounts also link to this device.
    std::string LinkTeamOfAnotherDevice()
    {
        s_OtherTeam.clear();
        QSDK::Plugin::CreateTeam(&OnOtherTeamCreated, &OnOtherTeamRequest);
        EXPECT_TRUE(m_Session->PumpUntil([] { return !s_OtherTeam.empty(); }));
        // Makes the device's own team the current one again after the creation of the other, so
        // that the page marks m_Team and not the new team.
        QSDK::Plugin::SetTeamId(m_Team);
        QSDK::Plugin::AddKeychainTeamId(s_OtherTeam);
        // On its own device the player linked that team to the same social account.
        BootTestSession::RunScript(
            "@qsdk.function\n"
            "def TestLinkSocialAccount(team_id, token):\n"
            "    from features import team_recovery\n"
            "    from qsdk import backend\n"
            "    return backend.link_account(team_recovery.SOCIAL,\n"
            "                                team_recovery.social_account(token), team_id)\n");
        // The script function hands back the result of link_account, so a true answer shows that
        // the backend accepted the link before a test relies on it.
        EXPECT_TRUE(
            QSDK::Plugin::CallQSDKFunction("TestLinkSocialAccount", s_OtherTeam, "social-token").GetBool());
        return s_OtherTeam;
    }

    // Pushes the page and runs frames until it is in and its list has answered.
    void Open()
    {
        m_Layer->Push(nullptr, {});
        ASSERT_TRUE(m_Session->PumpUntil(
            [&]
            {
                // Two conditions have to hold: the push has called back and the loading object is
                // hidden. A page without a loading object counts as answered, so the wait then
                // depends on the push alone.
                const Engine::GameObject* loading = m_Page.Get()->m_CloudSaveLoading.Get();
                return m_Layer->PushedIn > 0 && (loading == nullptr || !loading->GetActiveSelf());
            }));
    }

    // Does no range check of its own. Callers make sure that the row exists, by the list's count
    // or by the teams they put in.
    SaveBar* Row(int index) { return m_Page.Get()->m_SaveBarList.Get()->Item(index); }

    // Gives null both when there is no screen manager and when the top screen is of another type,
    // so it can be polled until the wanted popup is on top.
    template <class T> T* ShownPopup()
    {
        ScreenManager* screens = ScreenManager::Instance();
        return screens != nullptr ? dynamic_cast<T*>(screens->TopScreen()) : nullptr;
    }

    int Recorded(const std::string& name) const
    {
        return static_cast<int>(MarqueeTest::NativeAnalytics::RecordedEvents(name).size());
    }

    std::unique_ptr<BootTestSession> m_Session;
    std::unique_ptr<PageLayer> m_Layer;
    Engine::WeakRef<OptionsCloudSave> m_Page;
    std::string m_Team;
};

TEST_F(CloudSaveTest, WithNoAccountSignedInNothingIsAskedAndTheListIsHidden)
{
    Open();
    EXPECT_EQ(m_Page.Get()->RequestCount(), 0);
    EXPECT_FALSE(m_Page.Get()->m_SavesObject.Get()->GetActiveSelf());
    EXPECT_EQ(Recorded("CloudSaveEnabled"), 0);
}

// Signed in to the social login: both label refreshes ask for the linked teams; the device's own team
// has its marker, a disabled button and no last-use line, another team a live row.
TEST_F(CloudSaveTest, TheLinkedTeamsAreListedWithTheDevicesOwnTeamMarked)
{
    const std::string other = LinkTeamOfAnotherDevice();
    // The login links the device's team too.
    FacebookManager::AttemptLogin(nullptr, false);
    Open();
    EXPECT_EQ(m_Page.Get()->RequestCount(), 2) << "each label refresh fills the list";
    EXPECT_TRUE(m_Page.Get()->m_SavesObject.Get()->GetActiveSelf());
    // Stops the test before rows 0 and 1 are read if the list is shorter than two.
    ASSERT_GE(m_Page.Get()->m_SaveBarList.Get()->Count(), 2);

    // The order of the backend's answer is not assumed. If row 0 is not the device's team, row 1
    // is taken as such, and the checks on the other row's ID and on IsCurrentTeam catch a wrong
    // pick.
    SaveBar* own = Row(0)->Team().id == m_Team ? Row(0) : Row(1);
    SaveBar* theirs = own == Row(0) ? Row(1) : Row(0);
    EXPECT_EQ(theirs->Team().id, other);
    EXPECT_TRUE(own->IsCurrentTeam());
    EXPECT_TRUE(own->m_Active.Get()->GetActiveSelf());
    EXPECT_FALSE(own->m_Button.Get()->Interactive());
    EXPECT_FALSE(own->m_UpdatedLabel.Get()->GetGameObject()->GetActiveSelf());
    EXPECT_FALSE(theirs->m_Active.Get()->GetActiveSelf());
    EXPECT_TRUE(theirs->m_Button.Get()->Interactive());
    EXPECT_TRUE(theirs->m_UpdatedLabel.Get()->GetGameObject()->GetActiveSelf());
    // Looks for the date inside the label instead of comparing the whole text, so wording around
    // it does not matter.
    EXPECT_NE(own->m_CreatedLabel.Get()->GetText().find(SaveBar::FormatShortDateTime(own->Team().created)),
              std::string::npos)
        << own->m_CreatedLabel.Get()->GetText();
    // One event is expected although the list was requested twice: the event must not follow the
    // number of refreshes.
    ASSERT_EQ(Recorded("CloudSaveEnabled"), 1);
    const auto enabled = MarqueeTest::NativeAnalytics::RecordedEvents("CloudSaveEnabled");
    ASSERT_EQ(enabled.size(), 1u);
    EXPECT_EQ(enabled[0].Instance, "Facebook");
    EXPECT_EQ(enabled[0].Parameter("save_source"), "settings_menu");
}

// Another team's row: confirmation, the recovery behind the loading popup, the page closes, and once
// it is out the game reboots into the recovered team.
TEST_F(CloudSaveTest, RecoveringATeamRebootsIntoItOnceThePageIsOut)
{
    const std::string other = LinkTeamOfAnotherDevice();
    // The login links the device's team too.
    FacebookManager::AttemptLogin(nullptr, false);
    Open();
    SaveBar* theirs = Row(0)->Team().id == other ? Row(0) : Row(1);
    ASSERT_EQ(theirs->Team().id, other);

    theirs->OnSelected();
    ASSERT_TRUE(m_Session->PumpUntil([&] { return ShownPopup<ConfirmPopup>() != nullptr; }));
    m_Session->PumpFrames(30);
    ShownPopup<ConfirmPopup>()->OnYes();
    // The recovery and the page's closing both take frames. The reboot starts only once the page
    // is out, so the boot reason is read after this wait.
    ASSERT_TRUE(m_Session->PumpUntil([&] { return m_Layer->PoppedOut > 0; }));
    ASSERT_EQ(Recorded("CloudSaveRecovery"), 1);
    EXPECT_EQ(MarqueeTest::NativeAnalytics::RecordedEvents("CloudSaveRecovery")
                  .back()
                  .Parameter("accounts_sined_in"),
              "Facebook");
    EXPECT_EQ(GameManager::CurrentBootReason(), GameManager::BootReason::TeamRecovery);
    ASSERT_TRUE(m_Session->BootToCompletion());
    EXPECT_EQ(m_Session->Manager().TeamID(), other);
}

// A recovery the backend refuses shows the failure popup; the page stays and nothing reboots.
TEST_F(CloudSaveTest, AFailedRecoveryKeepsTheCurrentTeam)
{
    // Signs in at the service directly. The rows of this test are supplied by hand below, so no
    // linked team is needed.
    Services::SocialLogin::Login({"public_profile"}, nullptr);
    Open();
    GameManager::LinkedTeam current;
    current.id = m_Team;
    GameManager::LinkedTeam unknown;
    unknown.id = "team-unknown";
    unknown.code = "not a code";
    // Feeds the answer in as if the request had returned. The second entry becomes row 1, with an
    // ID and code the backend does not know.
    m_Page.Get()->OnCallComplete(true, {current, unknown});
    // Start-up has its own boot lines in the log; clearing them makes the zero count below speak
    // for the time after the recovery attempt.
    m_Session->ClearLog();
    // Goes straight to the confirmed step, without the popup that OnSelected opens first.
    Row(1)->OnConfirm();
    ASSERT_TRUE(m_Session->PumpUntil([&] { return ShownPopup<OkPopup>() != nullptr; }));
    EXPECT_EQ(m_Layer->PoppedOut, 0);
    EXPECT_FALSE(m_Page.Get()->Recovered());
    EXPECT_EQ(m_Session->CountLog("Boot flow: start"), 0);
    EXPECT_EQ(QSDK::Plugin::GetTeamId(), m_Team);
}

TEST(SaveBarTest, TheShortDateAndTimeForm)
{
    const char* zone = std::getenv("TZ");
    // Copied because setenv may invalidate the pointer from getenv. Afterwards the pointer itself
    // is only compared with null.
    const std::string saved = zone != nullptr ? zone : "";
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    // Hour 0 is written as 12 AM, and day and month carry no leading zero.
    EXPECT_EQ(SaveBar::FormatShortDateTime(0.0), "1/1/1970 12:00 AM");
    // The first number is a midnight in UTC; 13 hours and 5 minutes later is 13:05, written as
    // 1:05 PM with the minutes padded to two digits.
    EXPECT_EQ(SaveBar::FormatShortDateTime(1767225600.0 + 13 * 3600 + 5 * 60), "1/1/2026 1:05 PM");
    // An unset variable is removed again rather than set to an empty string, which is a different
    // state for the process.
    if (zone != nullptr)
        ::setenv("TZ", saved.c_str(), 1);
    else
        ::unsetenv("TZ");
    ::tzset();
}
} // namespace
