// Account linking on a booted game: the social login's connect (at every answer and again at cold
// boot), the games-service sign-in's connect with its server authorisation code, the backend's links
// as the linked-team lookup answers them, the profile picture, and what never reaches a log.

#include "support/BootTestSession.h"

#include "boot/FacebookManager.h"
#include "boot/GameCenterManager.h"
#include "boot/GameManager.h"
#include "boot/GooglePlayManager.h"

#include "Services/GamesServiceSignIn.h"
#include "Services/SocialLogin.h"

#include "Engine/Sprite.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{
using MarqueeTest::BootTestSession;
using Services::GamesServiceSignIn;
using Services::SocialLogin;

// ClientLogHolds looks for this as a plain substring, so it must be a text that no ordinary log
// line contains.
constexpr const char* TOKEN = "linked-account-token";

// The scripted services and GooglePlayManager keep static state that outlives a test, so it is
// reset on both sides of each one. The session is made by Boot() and not by SetUp(), which lets a
// test script the services before the game starts.
class AccountLinkingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SocialLogin::Reset();
        GamesServiceSignIn::Reset();
        GooglePlayManager::Reset();
    }
    void TearDown() override
    {
        // The session goes first, so that the game is gone before the services it uses are reset.
        m_Session.reset();
        SocialLogin::Reset();
        GamesServiceSignIn::Reset();
        GooglePlayManager::Reset();
    }
    void Boot()
    {
        m_Session = std::make_unique<BootTestSession>();
        // The spies are set once the session exists but before the boot is pumped to its end, so
        // that connects made while booting are recorded too.
        BootTestSession::Spy("CommandConnectFacebook");
        BootTestSession::Spy("ForcePostBulkCommands");
        BootTestSession::Spy("CommandConnectGoogleGameServices");
        ASSERT_TRUE(m_Session->BootToCompletion());
        m_Team = m_Session->Manager().TeamID();
    }
    // The team ids the backend links to these credentials.
    std::vector<std::string> Linked(const std::string& gamesCode, const std::string& socialToken)
    {
        // The callback writes to these locals by reference, so the frames are pumped until it has
        // answered. A value in success marks that an answer came, be it true or false.
        std::optional<bool> success;
        std::vector<std::string> ids;
        GameManager::GetLinkedTeams(gamesCode, socialToken, "",
                                    [&](bool ok, const std::vector<GameManager::LinkedTeam>& teams)
                                    {
                                        success = ok;
                                        for (const GameManager::LinkedTeam& team : teams)
                                            ids.push_back(team.id);
                                    });
        EXPECT_TRUE(m_Session->PumpUntil([&] { return success.has_value(); }));
        return ids;
    }
    // These are the backend's records, where the spy lines are looked up with their arguments.
    // ClientLogHolds reads the session's own log instead, which is the one that must stay free of
    // credentials.
    static std::string Logs() { return BootTestSession::GetRecords("logs"); }
    // The client's log, less the test's own spy lines (which print the arguments).
    bool ClientLogHolds(const std::string& part) const
    {
        for (const Engine::LogLine& line : m_Session->Log())
        {
            // With a start position of 0, rfind can match only at the beginning of the line, so
            // this is a prefix test. Without the skip, the spies' printed arguments would count as
            // a leak.
            if (line.Text.rfind("[QSDK] spy ", 0) == 0)
                continue;
            if (line.Text.find(part) != std::string::npos || line.StackTrace.find(part) != std::string::npos)
                return true;
        }
        return false;
    }

    std::unique_ptr<BootTestSession> m_Session;
    std::string m_Team;
};

TEST_F(AccountLinkingTest, AColdBootWithTheSocialLoginLoggedInConnectsItsTokenAndForcesAPost)
{
    // The SDK kept the player's login from an earlier run.
    SocialLogin::ScriptSession(TOKEN, {FacebookManager::READ_PERMISSION});
    Boot();
    const std::string logs = Logs();
    // The spy prints its arguments as a list, so the text looked for is: spy
    // CommandConnectFacebook ['linked-account-token'].
    const std::size_t connect = logs.find(std::string("spy CommandConnectFacebook ['") + TOKEN + "']");
    const std::size_t post = logs.find("spy ForcePostBulkCommands ['CommandConnectFacebook']");
    // Both positions must be real before they are compared: npos is the largest size_t, so a
    // missing post would pass the order check below.
    ASSERT_NE(connect, std::string::npos) << logs;
    ASSERT_NE(post, std::string::npos) << logs;
    EXPECT_LT(connect, post) << "the post follows the connect";
    // The forced post goes out at the SDK's next frame.
    m_Session->PumpFrames(2);
    EXPECT_NE(BootTestSession::GetRecords("posts").find("ForcePostBulkCommands CommandConnectFacebook"),
              std::string::npos)
        << BootTestSession::GetRecords("posts");
    EXPECT_EQ(Linked("", TOKEN), std::vector<std::string>{m_Team});
    // Another account is linked to nothing.
    EXPECT_TRUE(Linked("", "someone-else").empty());
    // The profile picture was asked for at 128 x 128.
    ASSERT_FALSE(SocialLogin::GraphQueries().empty());
    EXPECT_EQ(SocialLogin::GraphQueries().back(), "me/picture?type=square&height=128&width=128");
    EXPECT_FALSE(ClientLogHolds(TOKEN));
}

TEST_F(AccountLinkingTest, ACancelledLoginSendsTheEmptyTokenAndTheBackendsLinkStays)
{
    Boot();
    // This also shows that a connect found later in the test comes from a login attempt and not
    // from the boot.
    EXPECT_EQ(Logs().find("spy CommandConnectFacebook"), std::string::npos) << "logged out: no connect";
    SocialLogin::ScriptLogin({true, false, ""}, TOKEN, "user-1");
    FacebookManager::AttemptLogin(nullptr, false);
    // The link must exist before the cancelled login, or the last check of the test would have
    // nothing to lose.
    ASSERT_EQ(Linked("", TOKEN), std::vector<std::string>{m_Team});

    FacebookManager::AttemptLogout(nullptr);
    SocialLogin::ScriptLogin({false, true, ""});
    m_Session->ClearLog();
    bool done = false;
    FacebookManager::AttemptLogin([&] { done = true; }, false);
    // No frame is pumped in between: the callback runs within AttemptLogin, for a cancelled login
    // as well.
    EXPECT_TRUE(done);
    EXPECT_EQ(m_Session->CountLog("[Facebook] User cancelled login"), 1);
    // The quotes with nothing between them tell this connect from the earlier one, which carried
    // TOKEN.
    EXPECT_NE(Logs().find("spy CommandConnectFacebook ['']"), std::string::npos);
    // A failed login sends the same.
    SocialLogin::ScriptLogin({false, false, "network"});
    FacebookManager::AttemptLogin(nullptr, false);
    // A failure is logged in the same words as a cancel, and the log was not cleared since, so the
    // count goes from 1 to 2.
    EXPECT_EQ(m_Session->CountLog("[Facebook] User cancelled login"), 2);
    // The empty credential linked nothing and undid nothing.
    EXPECT_EQ(Linked("", TOKEN), std::vector<std::string>{m_Team});
    EXPECT_FALSE(ClientLogHolds(TOKEN));
}

TEST_F(AccountLinkingTest, TheGamesServiceSignInConnectsTheCodeAndPlayerThenAsksForAFreshCode)
{
    GamesServiceSignIn::ScriptPlayer("player-77", "Ada");
    Boot();
    std::optional<std::pair<bool, bool>> answer;
    const auto signIn = [&]
    {
        // Cleared before each call, so that the answer of an earlier sign-in cannot pass for this
        // one's.
        answer.reset();
        GooglePlayManager::SignIn([&](bool success, bool signedIn) { answer = {success, signedIn}; });
    };
    // A failed sign-in sends nothing.
    GamesServiceSignIn::ScriptSignIn(false);
    signIn();
    EXPECT_EQ(answer, std::make_optional(std::make_pair(false, false)));
    EXPECT_EQ(Logs().find("spy CommandConnectGoogleGameServices"), std::string::npos);

    GamesServiceSignIn::ScriptSignIn(true);
    // Taken just before the sign-in, so that the check below counts the requests of this sign-in
    // alone.
    const int requests = GamesServiceSignIn::ServerAuthCodeRequests();
    signIn();
    EXPECT_EQ(answer, std::make_optional(std::make_pair(true, true)));
    const std::string logs = Logs();
    const std::size_t connect =
        logs.find("spy CommandConnectGoogleGameServices ['games-auth-1.player-77', 'player-77']");
    EXPECT_NE(connect, std::string::npos) << logs;
    EXPECT_EQ(GamesServiceSignIn::ServerAuthCodeRequests(), requests + 1) << "a fresh code is asked for";
    EXPECT_EQ(GooglePlayManager::GetUserDisplayName(), "Ada");
    // The fresh code finds the linked team; the code never reached the client's log.
    const std::optional<std::string> fresh = GooglePlayManager::ConsumeServerAuthCode();
    // Stops here when there is no code, since the next line dereferences it.
    ASSERT_TRUE(fresh.has_value());
    EXPECT_EQ(Linked(*fresh, ""), std::vector<std::string>{m_Team});
    EXPECT_FALSE(ClientLogHolds("games-auth-"));
    // A code issued to another player finds nothing.
    EXPECT_TRUE(Linked("games-auth-9.player-78", "").empty());

    // Signed in: SignIn signs out and answers (true, false).
    signIn();
    EXPECT_EQ(answer, std::make_optional(std::make_pair(true, false)));
    EXPECT_FALSE(GooglePlayManager::IsUserLoggedIn());
    // The other platform's game center: an inert stub.
    std::optional<std::pair<bool, bool>> center;
    GameCenterManager::SignIn([&](bool success, bool signedIn) { center = {success, signedIn}; });
    EXPECT_EQ(center, std::make_optional(std::make_pair(true, false)));
}

TEST_F(AccountLinkingTest, AStartSignsInSilentlyOnlyWhereTheServiceRemembersTheSession)
{
    Boot();
    EXPECT_FALSE(GooglePlayManager::IsUserLoggedIn());
    // The boot made its own silent attempt, which fails because the service remembers no session;
    // it is logged once and connects nothing.
    EXPECT_EQ(m_Session->CountLog("GooglePlayManager: the sign-in failed"), 1);
    EXPECT_EQ(Logs().find("spy CommandConnectGoogleGameServices"), std::string::npos);

    // Signed in once: the next start signs in without a prompt and connects again.
    GooglePlayManager::SignIn(nullptr);
    ASSERT_TRUE(GooglePlayManager::IsUserLoggedIn());
    // Signs out at the service itself and not through the manager, so the login seen after the
    // restart has to come from the remembered session.
    GamesServiceSignIn::SignOut();
    GamesServiceSignIn::ScriptRememberedSession(true);
    m_Session->StopProcess();
    m_Session->StartProcess();
    // Set before the boot is pumped to its end, as in Boot(), because the connect is made during
    // the start.
    BootTestSession::Spy("CommandConnectGoogleGameServices");
    ASSERT_TRUE(m_Session->BootToCompletion());
    EXPECT_TRUE(GooglePlayManager::IsUserLoggedIn());
    // Matches only the beginning of the code, since its number depends on how many were issued
    // before.
    EXPECT_NE(Logs().find("spy CommandConnectGoogleGameServices ['games-auth-"), std::string::npos)
        << "connected again at the start";
    EXPECT_TRUE(GooglePlayManager::ConsumeServerAuthCode().has_value()) << "a fresh code was asked for";
}

TEST_F(AccountLinkingTest, TheServerAuthCodeIsHandedOutOnceThenNoneUntilTheFreshOneArrives)
{
    Boot();
    GooglePlayManager::SignIn(nullptr);
    ASSERT_TRUE(GooglePlayManager::IsUserLoggedIn());
    // Handing out a code makes the manager ask for the next one. Holding the answers back keeps
    // that request open, so the second call finds no code.
    GamesServiceSignIn::ScriptHoldServerAuthCodes(true);
    const std::optional<std::string> first = GooglePlayManager::ConsumeServerAuthCode();
    ASSERT_TRUE(first.has_value());
    EXPECT_FALSE(GooglePlayManager::ConsumeServerAuthCode().has_value());
    GamesServiceSignIn::DeliverServerAuthCodes();
    std::optional<std::string> later;
    // The held code has been delivered by now, so the callback gets it within this call and no
    // frame needs pumping.
    GooglePlayManager::ConsumeServerAuthCode(true,
                                             [&](const std::optional<std::string>& code) { later = code; });
    ASSERT_TRUE(later.has_value());
    EXPECT_NE(*later, *first);
}

// Asking with permissions refuses only a token that is there and lacks the read permission: a
// token with just "email" gives false, an empty token gives true, and a token with READ_PERMISSION
// gives true.
TEST_F(AccountLinkingTest, LoggedInWithPermissionsCountsASessionWithoutATokenAsGranted)
{
    Boot();
    EXPECT_FALSE(FacebookManager::IsLoggedIn(false));
    SocialLogin::ScriptSession(TOKEN, {"email"});
    EXPECT_TRUE(FacebookManager::IsLoggedIn(false));
    EXPECT_FALSE(FacebookManager::IsLoggedIn(true)) << "the token lacks public_profile";
    SocialLogin::ScriptSession("", {});
    EXPECT_TRUE(FacebookManager::IsLoggedIn(true)) << "no current token";
    SocialLogin::ScriptSession(TOKEN, {FacebookManager::READ_PERMISSION});
    EXPECT_TRUE(FacebookManager::IsLoggedIn(true));
}

TEST_F(AccountLinkingTest, TheProfilePictureIsKeptOnlyWhenItIsAtLeast128Square)
{
    Boot();
    EXPECT_EQ(FacebookManager::GetProfileSprite(), nullptr);
    struct Case
    {
        const char* Name;
        SocialLogin::PictureResult Answer;
        bool Kept;
    };
    // The order matters: a kept picture stays for later logins, so the refused cases must come
    // before the accepted one or their null checks would fail.
    const Case cases[] = {
        {"too small", {true, "", 64, 64}, false},
        {"an error", {false, "graph error", 0, 0}, false},
        {"128 x 128", {true, "", 128, 128}, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        SocialLogin::ScriptPicture(c.Answer);
        // Cleared for each case, so that the count below covers this login only.
        m_Session->ClearLog();
        FacebookManager::AttemptLogin(nullptr, false);
        Engine::Sprite* sprite = FacebookManager::GetProfileSprite();
        if (!c.Kept)
        {
            EXPECT_EQ(sprite, nullptr);
            // The size line belongs to a picture that arrived but is too small; a failed request
            // has no size to report. The text below names 64 x 64, so another refused size in the
            // table would need its own text.
            if (c.Answer.Success)
            {
                EXPECT_EQ(m_Session->CountLog(
                              "[Facebook] the profile picture of 64 x 64 is smaller than 128 x 128; "
                              "it is not used"),
                          1);
            }
            continue;
        }
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->GetRect().width, 128.0f);
        EXPECT_EQ(sprite->GetRect().height, 128.0f);
        EXPECT_EQ(sprite->GetPivot().x, 0.0f);
        EXPECT_EQ(sprite->GetPivot().y, 0.0f);
    }
    // A smaller picture later leaves the kept one.
    Engine::Sprite* kept = FacebookManager::GetProfileSprite();
    // The height of 128 is enough but the width of 32 is not, so this shows that both sides must
    // reach the minimum.
    SocialLogin::ScriptPicture({true, "", 32, 128});
    FacebookManager::AttemptLogin(nullptr, false);
    // Compares pointers: the very same sprite must remain, not an equal one made anew.
    EXPECT_EQ(FacebookManager::GetProfileSprite(), kept);
    EXPECT_EQ(m_Session->CountLog(
                  "[Facebook] the profile picture of 32 x 128 is smaller than 128 x 128; it is not used"),
              1);
}
} // namespace
