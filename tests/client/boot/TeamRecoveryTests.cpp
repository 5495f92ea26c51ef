#include "support/BootTestSession.h"
#include "support/EventRecorder.h"

#include "boot/FacebookManager.h"
#include "boot/GameManager.h"
#include "core/GameEvents/BootEvents.h"
#include "qsdk/Plugin.h"

#include "Services/SocialLogin.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{
using MarqueeTest::BootTestSession;

// Empty while no answer has come, "failed" for a refusal, otherwise the new team's id. It is at
// file level because the plugin takes plain function pointers, which cannot carry a capture.
std::string s_OtherTeam;

void OnOtherTeamCreated(std::int32_t isSuccess, const char*, const char* teamId)
{
    // The && binds tighter than the ?:, so a success without an id also becomes "failed" and a
    // null pointer never reaches the string.
    s_OtherTeam = isSuccess != 0 && teamId != nullptr ? teamId : "failed";
}

void OnOtherTeamRequest(std::int32_t, const char*) {}

// The private code the backend gives a team (as the cloud-save page would show it).
std::string PrivateCode(const std::string& teamId)
{
    // RunScript hands back no value, so the script logs the code and the lines below pick it out
    // of the records. The id goes between single quotes as it is and must hold no quote or
    // backslash.
    BootTestSession::RunScript("import importlib\n"
                               "recovery = importlib.import_module('features.team_recovery')\n"
                               "qsdk.log('private code of " +
                               teamId + ": ' + recovery.private_code('" + teamId + "'))\n");
    const std::string records = BootTestSession::GetRecords("logs");
    const std::string marker = "private code of " + teamId + ": ";
    // The last match is taken because the same team's code may have been logged before in this
    // run.
    const std::size_t at = records.rfind(marker);
    if (at == std::string::npos)
        return "";
    // The code runs up to the double quote that closes the JSON string: from `private code of T1:
    // ABCD"` this returns ABCD.
    const std::size_t start = at + marker.size();
    return records.substr(start, records.find('"', start) - start);
}

class TeamRecoveryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Session = std::make_unique<BootTestSession>();
        ASSERT_TRUE(m_Session->BootToCompletion());
        m_Team = m_Session->Manager().TeamID();
    }
    void TearDown() override { m_Session.reset(); }

    // A team stored with the backend that this device does not hold (made on another device).
    std::string MakeTeamOfAnotherDevice()
    {
        // An id left from an earlier call would end the wait below at once.
        s_OtherTeam.clear();
        QSDK::Plugin::CreateTeam(&OnOtherTeamCreated, &OnOtherTeamRequest);
        EXPECT_TRUE(m_Session->PumpUntil([] { return !s_OtherTeam.empty(); }));
        // Puts the SDK back on the team the fixture booted with, so a later change of team can
        // only come from the recovery under test.
        QSDK::Plugin::SetTeamId(m_Team);
        return s_OtherTeam;
    }

    // Gives three outcomes: true, false, or empty when no answer came within the frames PumpUntil
    // allows. An empty optional equals neither true nor false, so a missing answer fails either
    // expectation.
    std::optional<bool> Recover(const std::string& code)
    {
        std::optional<bool> answer;
        GameManager::RecoverTeamByPrivateCode(code, [&answer](bool recovered) { answer = recovered; });
        m_Session->PumpUntil([&] { return answer.has_value(); });
        return answer;
    }

    std::unique_ptr<BootTestSession> m_Session;
    std::string m_Team;
};

TEST_F(TeamRecoveryTest, APrivateCodeMovesTheDeviceToThatTeamAtTheNextBoot)
{
    const std::string other = MakeTeamOfAnotherDevice();
    ASSERT_NE(other, "failed");
    ASSERT_NE(other, m_Team);
    EXPECT_EQ(Recover(PrivateCode(other)), true);

    // Made after the fixture's first boot, so the single event expected below belongs to the
    // reboot.
    MarqueeTest::EventRecorder<GameEvents::WarmBootCompleteEvent> warm;
    m_Session->Manager().Reboot(GameManager::BootReason::TeamRecovery, false);
    ASSERT_TRUE(m_Session->BootToCompletion());
    EXPECT_EQ(warm.Count(), 1u);
    EXPECT_EQ(m_Session->Manager().TeamID(), other);

    // The device keeps the recovered team across a restart.
    m_Session->Restart();
    ASSERT_TRUE(m_Session->BootToCompletion());
    EXPECT_EQ(m_Session->Manager().TeamID(), other);
}

TEST_F(TeamRecoveryTest, AWrongCodeRecoversNothingAndTheCurrentTeamStays)
{
    const std::string other = MakeTeamOfAnotherDevice();
    std::string mistyped = PrivateCode(other);
    // Changes only the last character, and always to a different one: a final 'A' becomes 'B', and
    // anything else becomes 'A'.
    mistyped.back() = mistyped.back() == 'A' ? 'B' : 'A';
    EXPECT_EQ(Recover(mistyped), false);
    EXPECT_EQ(Recover("not a code"), false);
    EXPECT_GE(m_Session->CountLog("QSDKStrataRequest Error:RecoverTeamByPrivateCode UnknownRecoveryCode"), 1);
    m_Session->Manager().Reboot(GameManager::BootReason::TeamRecovery, false);
    ASSERT_TRUE(m_Session->BootToCompletion());
    EXPECT_EQ(m_Session->Manager().TeamID(), m_Team);
}

TEST_F(TeamRecoveryTest, LinkedTeamsNeedASignedInAccountAndAreNeverLoggedWithTheirCodes)
{
    std::optional<bool> success;
    std::vector<GameManager::LinkedTeam> teams;
    const auto ask = [&](const std::string& socialToken)
    {
        // Without the reset, the second and third questions would see the previous answer and stop
        // waiting immediately.
        success.reset();
        GameManager::GetLinkedTeams("", socialToken, "",
                                    [&](bool ok, const std::vector<GameManager::LinkedTeam>& linked)
                                    {
                                        success = ok;
                                        teams = linked;
                                    });
        m_Session->PumpUntil([&] { return success.has_value(); });
    };
    ask("");
    EXPECT_EQ(success, false);
    EXPECT_TRUE(teams.empty());

    // Signed in but never connected: no team is linked to the account yet.
    Services::SocialLogin::Login({"public_profile"}, nullptr);
    ask(Services::SocialLogin::AccessToken());
    ASSERT_EQ(success, true);
    EXPECT_TRUE(teams.empty());
    // The game's login connects the account to the team.
    FacebookManager::AttemptLogin(nullptr, false);
    ask(Services::SocialLogin::AccessToken());
    ASSERT_EQ(success, true);
    ASSERT_EQ(teams.size(), 1u);
    EXPECT_EQ(teams[0].id, m_Team);
    EXPECT_GT(teams[0].created, 0.0);
    EXPECT_EQ(m_Session->CountLog("GetLinkedTeams: 1 linked teams [" + m_Team + "]"), 1);
    // An empty text is found in every line, so the count below says something only for a code that
    // is not empty.
    ASSERT_FALSE(teams[0].code.empty());
    EXPECT_EQ(m_Session->CountLog(teams[0].code), 0) << "a private recovery code reached the log";
    // Comes after the log count because PrivateCode itself logs the code through the SDK.
    EXPECT_EQ(teams[0].code, PrivateCode(m_Team));
}
} // namespace
