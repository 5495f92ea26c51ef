// The support desk on a booted game: the install at the cold boot with the build's settings, the
// metadata each screen is handed (team, support code, account age, amount spent and spender tag), and
// what the log never holds.

#include "support/BootTestSession.h"

#include "boot/BuildConfig.h"
#include "core/GameDocuments.h"
#include "core/ServerTime.h"
#include "platform/HelpShiftManager.h"
#include "qsdk/JSONNode.h"
#include "qsdk/Plugin.h"

#include "qsdkplugin/TestControl.h"

#include "Services/SupportDesk.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

namespace
{
using MarqueeTest::BootTestSession;
using Services::SupportDesk;

// The tag names the highest tier not above the amount, so a limit belongs to the tier it opens:
// 49.99 is still "spender_1" and 50 is already "spender_50".
TEST(SupportDeskTagTest, TheSpenderTagIsTheTierOfTheAmountSpent)
{
    // Most limits are tried from just below and at the limit itself. The last two cases are the
    // open ends: 250000 stays in the top tier, and a negative amount falls to "spender_0" like
    // zero.
    const std::vector<std::pair<double, const char*>> cases = {
        {0, "spender_0"},          {0.99, "spender_0"},       {1, "spender_1"},
        {49.99, "spender_1"},      {50, "spender_50"},        {99.99, "spender_50"},
        {100, "spender_100"},      {500, "spender_500"},      {999.99, "spender_500"},
        {1000, "spender_1000"},    {2500, "spender_2500"},    {4999, "spender_2500"},
        {5000, "spender_5000"},    {9999.99, "spender_5000"}, {10000, "spender_10000"},
        {250000, "spender_10000"}, {-3, "spender_0"},
    };
    // The amount is added to the message because the tag alone does not tell which of the cases in
    // a tier failed.
    for (const auto& [amount, tag] : cases)
        EXPECT_EQ(HelpShiftManager::SpenderTag(amount), tag) << amount;
}

// The desk is reached through static functions, so its state belongs to the process and not to the
// fixture. The helpers read the last screen shown and alter the team of the booted session.
class SupportDeskTest : public ::testing::Test
{
protected:
    // Reset on both sides of a test, so that neither install counts and requests nor a scripted
    // install result pass into or out of it.
    void SetUp() override { SupportDesk::Reset(); }
    void TearDown() override { SupportDesk::Reset(); }

    // Returns null when the last screen's configuration has no metadata entry or the entry holds
    // another type. The pointer leads into the desk's own record, so fetch it again after another
    // screen is shown or the desk is reset.
    static const SupportDesk::Metadata* ShownMetadata()
    {
        const SupportDesk::ConfigMap& config = SupportDesk::LastShown().Config;
        const auto found = config.find(HelpShiftManager::CUSTOM_METADATA);
        return found != config.end() ? std::get_if<SupportDesk::Metadata>(&found->second) : nullptr;
    }
    // Null stands for three cases: no metadata, no such key, or a value of a type other than T.
    // Asking for the exact type is therefore part of the check: an age stored as a double would
    // not be found as std::int32_t. Test for null before reading through the result.
    template <class T> static const T* Value(const char* key)
    {
        const SupportDesk::Metadata* metadata = ShownMetadata();
        if (metadata == nullptr)
            return nullptr;
        const auto found = metadata->find(key);
        return found != metadata->end() ? std::get_if<T>(&found->second) : nullptr;
    }
    // Looks for the part anywhere within a single line. An empty part is found in any line, so a
    // check that something is absent means something only for a text known not to be empty.
    static bool LogHolds(const BootTestSession& session, const std::string& part)
    {
        for (const Engine::LogLine& line : session.Log())
        {
            if (line.Text.find(part) != std::string::npos)
                return true;
        }
        return false;
    }
    // The team's "TotalRevenue" (none when negative) and, unless kept, no "Created", by a command.
    static void SetTeam(double revenue, bool keepCreated)
    {
        // The command is defined anew on each call and edits the team document in place. Popping
        // with a default makes it harmless to remove a key that is already gone.
        BootTestSession::RunScript("@qsdk.command('TestSupportDeskTeam')\n"
                                   "def _team(revenue, keep_created):\n"
                                   "    team = qsdk.team()\n"
                                   "    if revenue < 0:\n"
                                   "        team.pop('TotalRevenue', None)\n"
                                   "    else:\n"
                                   "        team['TotalRevenue'] = revenue\n"
                                   "    if not keep_created:\n"
                                   "        team.pop('Created', None)\n");
        QSDK::Plugin::CallQSDKFunction("TestSupportDeskTeam", revenue, keepCreated);
    }
    // The server clock moved so that the team is this many seconds old.
    static void MakeTeamThisOld(std::int64_t seconds)
    {
        // The age is counted from the document's creation time, so the team must still have its
        // "Created".
        const QSDK::JSONNode created = GameDocuments::GetTeamDoc().Get("Created");
        // A failed ASSERT leaves only this helper; the calling test goes on with the clock
        // unmoved.
        ASSERT_TRUE(created.IsNumber());
        const double target = created.GetDouble() + static_cast<double>(seconds);
        // The shift is the distance from the present server time to the target, so calls do not
        // add up: 36 hours and then 60 hours gives a team 60 hours old, not 96.
        QSDKTest_ShiftServerTime(target - QSDKTest_GetServerTime());
        // Drops the server time already cached, which would otherwise hide the moved clock from
        // the game.
        detail::ServerTimeCache::Reset();
    }
};

// Follows one session from before the boot to the second screen. The order matters: the refusals
// can be seen only before the boot installs the desk, and the log is searched last, when both
// screens have been shown.
TEST_F(SupportDeskTest, BeforeTheColdBootNothingIsShownThenTheDeskIsInstalledWithTheBuildsSettings)
{
    BootTestSession session;
    // Before the cold boot completes: the desk is not installed and shows nothing.
    HelpShiftManager::ShowFAQ();
    // Neither request may reach the desk, and asking for a screen must not trigger an install
    // either, hence the three zero counts.
    HelpShiftManager::ShowConversation();
    EXPECT_EQ(SupportDesk::FAQRequests(), 0);
    EXPECT_EQ(SupportDesk::ConversationRequests(), 0);
    EXPECT_EQ(SupportDesk::InstallCount(), 0);

    ASSERT_TRUE(session.BootToCompletion());
    ASSERT_TRUE(SupportDesk::IsInstalled());
    EXPECT_EQ(SupportDesk::InstallCount(), 1);
    // Kept for the end of the test, where the same key and domain are searched for in the log.
    const SupportDesk::Installation& installed = SupportDesk::Installed();
    EXPECT_EQ(installed.ApiKey, vantor::game::BuildConfig::HelpShiftApiKey());
    EXPECT_EQ(installed.Domain, vantor::game::BuildConfig::HelpShiftDomainName());
    EXPECT_EQ(installed.AppId, vantor::game::BuildConfig::HelpShiftAppId());
    EXPECT_EQ(installed.ApiKey.size(), 32u) << "the bundled configuration's key";

    // A team 36 hours old that spent 49.99.
    SetTeam(49.99, true);
    // Confirms that the command reached the document the game reads, before anything is concluded
    // from the metadata.
    ASSERT_DOUBLE_EQ(GameDocuments::GetTeamDoc().Get("TotalRevenue").GetDouble(), 49.99);
    MakeTeamThisOld(36 * 3600);
    HelpShiftManager::ShowFAQ();
    ASSERT_EQ(SupportDesk::FAQRequests(), 1);
    EXPECT_EQ(SupportDesk::LastShown().What, SupportDesk::Screen::FAQ);
    ASSERT_NE(ShownMetadata(), nullptr);
    ASSERT_NE(Value<std::string>(HelpShiftManager::TEAM_ID), nullptr);
    EXPECT_EQ(*Value<std::string>(HelpShiftManager::TEAM_ID), QSDK::Plugin::GetTeamId());
    // The expected code is asked from the script side, independently of the metadata.
    const std::string code = QSDK::Plugin::CallQSDKFunction("GetPrivateRecoveryCode").GetString();
    // An empty code would match any log line and spoil the last check of the test.
    ASSERT_FALSE(code.empty());
    ASSERT_NE(Value<std::string>(HelpShiftManager::SUPPORT_CODE), nullptr);
    EXPECT_EQ(*Value<std::string>(HelpShiftManager::SUPPORT_CODE), code);
    ASSERT_NE(Value<std::int32_t>(HelpShiftManager::ACCOUNT_AGE), nullptr);
    // Only whole days count: 36 hours are 129600 seconds, or 1.5 days of 86400, which gives 1.
    EXPECT_EQ(*Value<std::int32_t>(HelpShiftManager::ACCOUNT_AGE), 1);
    const double revenue = GameDocuments::GetTeamDoc().Get("TotalRevenue").GetDouble();
    ASSERT_NE(Value<double>(HelpShiftManager::TOTAL_IAP_AMOUNT), nullptr);
    EXPECT_DOUBLE_EQ(*Value<double>(HelpShiftManager::TOTAL_IAP_AMOUNT), revenue);
    ASSERT_NE(Value<std::vector<std::string>>(HelpShiftManager::TAGS), nullptr);
    // The spender tag is the only tag: 49.99 lies below the tier at 50, so the list is just
    // "spender_1".
    EXPECT_EQ(*Value<std::vector<std::string>>(HelpShiftManager::TAGS),
              std::vector<std::string>{HelpShiftManager::SpenderTag(revenue)});

    // Two days later the conversation carries the new age.
    MakeTeamThisOld(60 * 3600);
    // The metadata is built afresh for each screen: 60 hours after creation are 2.5 days, so the
    // age sent is now 2.
    HelpShiftManager::ShowConversation();
    EXPECT_EQ(SupportDesk::LastShown().What, SupportDesk::Screen::Conversation);
    ASSERT_NE(Value<std::int32_t>(HelpShiftManager::ACCOUNT_AGE), nullptr);
    EXPECT_EQ(*Value<std::int32_t>(HelpShiftManager::ACCOUNT_AGE), 2);

    // The screen's line names the keys, never a value; the install's line names neither key nor domain.
    EXPECT_TRUE(LogHolds(session, ">>>>>>>>>>>>>>>>>>>>>> showFAQ {"));
    // The key is followed directly by the separator, which shows that the line lists names without
    // their values.
    EXPECT_TRUE(LogHolds(session, "Support Code , "));
    EXPECT_TRUE(LogHolds(session, "HelpShift: installing the support desk"));
    EXPECT_FALSE(LogHolds(session, installed.ApiKey));
    EXPECT_FALSE(LogHolds(session, installed.Domain));
    EXPECT_FALSE(LogHolds(session, code));
}

// Two boots in separate blocks, so that the first session has ended before the desk is reset and
// the second one starts.
TEST_F(SupportDeskTest, AFailedInstallLeavesTheScreensShowingNothingAndAMissingCreationSkipsOnlyTheAge)
{
    {
        // Must come before the boot, because the install happens during it. The boot is still
        // expected to complete when the install fails.
        SupportDesk::ScriptInstall(false);
        BootTestSession session;
        ASSERT_TRUE(session.BootToCompletion());
        // The count is of attempts, so a failed install counts as one while IsInstalled stays
        // false.
        EXPECT_EQ(SupportDesk::InstallCount(), 1);
        EXPECT_FALSE(SupportDesk::IsInstalled());
        EXPECT_EQ(
            session.CountLog("HelpShift: the support desk could not be installed; its screens show nothing"),
            1);
        HelpShiftManager::ShowFAQ();
        EXPECT_EQ(SupportDesk::FAQRequests(), 0);
    }
    // SetUp runs once per test, not per block, so the scripted failure has to be cleared here for
    // the second boot to install the desk.
    SupportDesk::Reset();
    {
        BootTestSession session;
        ASSERT_TRUE(session.BootToCompletion());
        ASSERT_TRUE(SupportDesk::IsInstalled());
        // No "Created" and no "TotalRevenue": the age is not sent, the amount is 0.
        SetTeam(-1, false);
        // Without this check, a creation time left in place would make the missing age below look
        // like a fault of the metadata.
        ASSERT_FALSE(GameDocuments::GetTeamDoc().HasKey("Created"));
        HelpShiftManager::ShowFAQ();
        ASSERT_EQ(SupportDesk::LastShown().What, SupportDesk::Screen::FAQ);
        // Only the age is dropped; the screen still opens, and the amount and the tag are sent
        // with their values for nothing spent.
        EXPECT_EQ(Value<std::int32_t>(HelpShiftManager::ACCOUNT_AGE), nullptr);
        ASSERT_NE(Value<double>(HelpShiftManager::TOTAL_IAP_AMOUNT), nullptr);
        EXPECT_EQ(*Value<double>(HelpShiftManager::TOTAL_IAP_AMOUNT), 0.0);
        EXPECT_EQ(*Value<std::vector<std::string>>(HelpShiftManager::TAGS),
                  std::vector<std::string>{"spender_0"});
        EXPECT_EQ(
            session.CountLog("HelpShift: the team document has no \"Created\"; the account age is not sent"),
            1);
    }
}
} // namespace
