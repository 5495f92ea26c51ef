// The analytics sink's own events, each built with the library's typed factory or a named event, and
// the opportunity id's text.

#include "support/BootTestSession.h"
#include "support/NativeAnalytics.h"

#include "boot/BuildConfig.h"
#include "core/Guid.h"
#include "platform/Analytics.h"
#include "platform/vtganalytics/Corvid.h"
#include "qsdk/Plugin.h"

#include "Services/HostedAnalytics.h"

#include "Engine/Application.h"

#include "Engine/GameObject.h"
#include "Engine/Runtime.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
using MarqueeTest::NativeAnalytics;

// The bytes stand in the order in which the text shows them, so no group is swapped when the id is
// printed.
const Guid kOpportunity(std::array<std::uint8_t, 16>{0x3f, 0x2b, 0x8c, 0x1e, 0x5d, 0x7a, 0x4e, 0x90, 0x8b,
                                                     0x1c, 0x0a, 0x9d, 0x2e, 0x6f, 0x4b, 0x3c});
const std::string kOpportunityText = "3f2b8c1e-5d7a-4e90-8b1c-0a9d2e6f4b3c";

// Wakes the plugin and adds the sink, but does not call Initialize: these tests need only the
// methods that build events. The sink's start is covered by the second fixture below.
class AnalyticsSinkTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        NativeAnalytics::Reset();
        m_Runtime = std::make_unique<Engine::Runtime>();
        m_Runtime->Start();
        // Comes before the sink is made, so the library is already awake when the first event is
        // sent.
        VTGAnalytics::Corvid::onWake({});
        m_Sink = Engine::GameObject::Create("Analytics")->AddComponent<Analytics>();
    }
    void TearDown() override
    {
        m_Runtime.reset();
        NativeAnalytics::Reset();
    }

    std::unique_ptr<Engine::Runtime> m_Runtime;
    // Borrowed from the game object and not deleted here; it must not be used once the runtime has
    // been reset.
    Analytics* m_Sink = nullptr;
};

// Printing gives lower case, while parsing takes upper case as well. The refused texts are an
// empty one, one without hyphens, one that is a digit short and one whose last character is not a
// hex digit.
TEST(GuidTest, TextIsTheLowerCaseHyphenatedFormAndParsesBack)
{
    EXPECT_EQ(kOpportunity.ToString(), kOpportunityText);
    EXPECT_EQ(Guid().ToString(), "00000000-0000-0000-0000-000000000000");
    EXPECT_EQ(Guid::Parse("3F2B8C1E-5D7A-4E90-8B1C-0A9D2E6F4B3C"), kOpportunity);
    for (const char* bad : {"", "3f2b8c1e5d7a4e908b1c0a9d2e6f4b3c", "3f2b8c1e-5d7a-4e90-8b1c-0a9d2e6f4b3",
                            "3f2b8c1e-5d7a-4e90-8b1c-0a9d2e6f4b3g"})
        EXPECT_FALSE(Guid::Parse(bad).has_value()) << bad;
    // Two new ids must differ from each other; their actual values cannot be predicted.
    EXPECT_NE(Guid::NewGuid(), Guid::NewGuid());
}

// Sends one event per case and compares the factory that built it, its text and the arguments the
// factory received. The order inside the text counts: a watched video puts the id before the
// transaction, a passed one puts it after.
TEST_F(AnalyticsSinkTest, EachSinkEventHasItsFactoryAndItsPartsInOrder)
{
    using Items = std::vector<Analytics::TransactionData>;
    struct Case
    {
        const char* What;
        std::function<void(Analytics&)> Send;
        const char* Factory;
        std::string Shape;
        // Null marks the events built by newEvent, which have no typed arguments to compare; the
        // loop skips the check for them.
        nlohmann::json Arguments;
    };
    const Case cases[] = {
        {"tutorial start", [](Analytics& a) { a.FTUEStart("ftue_intro"); }, "newEvent",
         "TutorialStarted(ftue_intro)", nullptr},
        {"tutorial step",
         [](Analytics& a) { a.FTUEStep("tap_bar", "ftue_intro"); },
         "ftueStep",
         "ftue_step(tap_bar) ftue_label=\"ftue_intro\"",
         {{"stepName", "tap_bar"}}},
        {"tutorial complete",
         [](Analytics& a) { a.FTUEComplete("ftue_intro"); },
         "tutorialComplete",
         "tutorial_complete(ftue_intro)",
         {{"tutorialName", "ftue_intro"}}},
        {"video opportunity",
         [](Analytics& a) { a.RewardedVideoOpportunity("boost_2x", true, kOpportunity); },
         "advertisementOpportunity",
         "advertisement_opportunity(boost_2x) opportunity_uuid=\"" + kOpportunityText + "\"",
         {{"placementName", "boost_2x"},
          {"adType", "rewarded_video"},
          {"adFill", true},
          {"adNetwork", "ironSource"}}},
        {"video failed: never filled",
         [](Analytics& a) { a.RewardedVideoFailed("boost_2x", kOpportunity); },
         "advertisementFailed",
         "advertisement_failed(boost_2x) opportunity_uuid=\"" + kOpportunityText + "\"",
         {{"placementName", "boost_2x"}, {"adType", "rewarded_video"}, {"adFill", false}}},
        {"video watched: the id before the transaction",
         [](Analytics& a) { a.RewardedVideoComplete("boost_2x", "Premium", 5, 25, false, kOpportunity); },
         "advertisementComplete",
         "advertisement_complete(boost_2x) opportunity_uuid=\"" + kOpportunityText +
             "\" [T currency/Premium 5 25]",
         {{"placementName", "boost_2x"}, {"adType", "rewarded_video"}}},
        {"video passed: the transaction before the id",
         [](Analytics& a) { a.RewardedVideoComplete("boost_2x", "Premium", 5, 25, true, kOpportunity); },
         "newEvent",
         "AdvertisementPassed(boost_2x) [T currency/Premium 5 25] opportunity_uuid=\"" + kOpportunityText +
             "\"",
         nullptr},
        {"non-currency video passed",
         [](Analytics& a)
         { a.NonCurrencyRewardedVideoComplete("skip", "skip_minutes", 30, true, kOpportunity); },
         "newEvent",
         "AdvertisementPassed(skip) skip_minutes=30 opportunity_uuid=\"" + kOpportunityText + "\"", nullptr},
        {"purchase without items",
         [](Analytics& a) { a.IAPPurchased("gem_pack_1", 499, {}); },
         "purchaseIap",
         "purchase_iap(gem_pack_1)",
         {{"sku", "gem_pack_1"}, {"amount", 499}}},
        {"purchase with items",
         [](Analytics& a) {
             // A transaction is written as category/item, change, balance, so {"Currency",
             // "Premium", 500, 620} becomes [T Currency/Premium 500 620]. The transactions follow
             // the order of the list.
             a.IAPPurchased("gem_pack_1", 499,
                            Items{{"Currency", "Premium", 500, 620}, {"Item", "poster_3", 2, 2}});
         },
         "purchaseIap",
         "purchase_iap(gem_pack_1) [T Currency/Premium 500 620] [T Item/poster_3 2 2]",
         {{"sku", "gem_pack_1"}, {"amount", 499}}},
        {"piggy bank: the balance cut to 32 bits",
         [](Analytics& a) {
             // The balance is 2^32 + 7. Its low 32 bits are 7, which is what the event carries.
             a.IAPPiggyBankPurchased("piggy", 299, Items{{"Currency", "Premium", 80, 80}}, 0x100000007LL);
         },
         "purchaseIap",
         "purchase_iap(piggy) piggy_bank_balance=7 [T Currency/Premium 80 80]",
         {{"sku", "piggy"}, {"amount", 299}}},
        {"drop card",
         [](Analytics& a)
         {
             // The grant 0x1FFFFFFFF has all of its low 32 bits set, so cut to a signed 32-bit
             // number it reads -1. The two flags are sent as texts: the first as "true", the
             // second, being false, as "interrupted". All parameters come before the transaction.
             a.IAPDropCardPurchased("drop_card", 999, Items{{"Currency", "Premium", 100, 150}}, 100,
                                    0x1FFFFFFFFLL, 30, true, false);
         },
         "purchaseIap",
         "purchase_iap(drop_card) repurchase_bonus=100 daily_premium_grant=-1 daily_premium_count=30 "
         "previous_drop_card_active=\"true\" premium_collection_requirement=\"interrupted\" [T "
         "Currency/Premium 100 150]",
         {{"sku", "drop_card"}, {"amount", 999}}},
        {"empty snapshot still names the map", [](Analytics& a) { a.SendSnapshot({}); }, "newEvent",
         "Snapshot(none) Map=\"\"", nullptr},
        {"snapshot entries in order",
         [](Analytics& a) {
             // The map's name leads even when it is empty, followed by the entries in the order
             // given, not sorted by name.
             a.SendSnapshot({{"Regular", 12}, {"Premium", 3}});
         },
         "newEvent", "Snapshot(none) Map=\"\" Regular=12 Premium=3", nullptr},
    };
    for (const Case& c : cases)
    {
        // Forgets the event of the case before, so exactly one is expected each time. The sink is
        // kept and can go on sending after the reset.
        NativeAnalytics::Reset();
        c.Send(*m_Sink);
        const auto events = NativeAnalytics::RecordedEvents();
        // Stops the test unless there is one event, because the next checks read events[0].
        ASSERT_EQ(events.size(), 1u) << c.What;
        EXPECT_EQ(events[0].Factory, c.Factory) << c.What;
        EXPECT_EQ(NativeAnalytics::OrderedShape(events[0]), c.Shape) << c.What;
        if (!c.Arguments.is_null())
        {
            EXPECT_EQ(events[0].Arguments, c.Arguments) << c.What;
        }
        EXPECT_EQ(events[0].RepeatCount, 1u) << c.What;
    }
}

// The sink's start at a boot: the build configuration's analytics entries, the packed version, the
// team as the user, and the hosted service's set-up once it is ready (or not at all after its error).
class AnalyticsSinkStartTest : public ::testing::Test
{
protected:
    // Runs a full boot with the given outcome of the hosted service, wipes what the boot recorded,
    // and then starts a second sink whose effects the tests read. It returns void because the
    // ASSERT macros can only be used in such functions.
    void Boot(Services::HostedAnalytics::DependencyStatus hosted)
    {
        MarqueeTest::BootTestSession::Options options;
        // The outcome must be scripted before the boot asks for it. It is delivered from a worker
        // thread, so it may arrive at any moment during or after the boot.
        options.BeforeStart = [hosted]
        {
            Services::HostedAnalytics::ScriptDependencyCheck(
                hosted, Services::HostedAnalytics::Delivery::WorkerThread);
        };
        m_Session = std::make_unique<MarqueeTest::BootTestSession>(options);
        ASSERT_TRUE(m_Session->BootToCompletion());
        // The boot can complete while the hosted service is still undecided, so frames are run
        // until the manager knows the outcome. Starting the sink earlier would leave the result to
        // timing.
        ASSERT_TRUE(m_Session->PumpUntil(
            [this] { return m_Session->Manager().FirebaseStatus() != Status::NotInitialized; }));
        // What the boot itself handed over is forgotten: only the sink's start counts below.
        Services::HostedAnalytics::Reset();
        // Forgets the library start made by the boot; without it the expected "count" of 1 would
        // not hold.
        NativeAnalytics::Reset();
        // The boot also started the event catalogue's own sink, whose lines are already in the log.
        m_ErrorStateLinesOfTheBoot = m_Session->CountLog(ERROR_STATE);
        // Set before Initialize, which packs this text as the game version. The first test expects
        // makeVersion(3, 7, 12) in the init record.
        Engine::Application::SetVersion("3.7.12");
        Engine::GameObject::Create("Analytics")->AddComponent<Analytics>()->Initialize();
        // Gives the sink two more frames, so its set-up of the hosted service need not finish
        // inside Initialize for the tests to see it.
        m_Session->PumpFrames(2);
    }
    void TearDown() override { m_Session.reset(); }

    using Status = GameManager::FirebaseInitStatus;
    // Compared with the log's text, so it has to change together with the message in the sink.
    static constexpr const char* ERROR_STATE = "Analytics: the hosted analytics service is in an error state";
    std::unique_ptr<MarqueeTest::BootTestSession> m_Session;
    // The log cannot be wiped like the records, so the lines already there are counted and the
    // test checks the difference.
    int m_ErrorStateLinesOfTheBoot = 0;
};

TEST_F(AnalyticsSinkStartTest, TheLibraryStartsWithTheBuildsEntriesAndTheTeamReachesTheReadyHostedService)
{
    Boot(Services::HostedAnalytics::DependencyStatus::Available);
    const std::string teamId = QSDK::Plugin::GetTeamId();
    // An empty team id would equal an unset user id, and the comparisons below would then prove
    // nothing.
    ASSERT_FALSE(teamId.empty());
    const nlohmann::json records = NativeAnalytics::Records();
    // The whole init record is compared, so an entry added to it has to be added here too. The
    // schema version 65792 is 1.1.0 packed: 65536 + 256. The key appears only as the flag
    // apiKeyGiven.
    const nlohmann::json expected = {{"count", 1},
                                     {"appId", vantor::game::BuildConfig::CorvidAppId()},
                                     {"apiKeyGiven", true},
                                     {"hostName", vantor::game::BuildConfig::CorvidHostName()},
                                     {"gameVersion", VTGAnalytics::Corvid::makeVersion(3, 7, 12)},
                                     {"schemaVersion", 65792},
                                     {"postPeriod", 10.0},
                                     {"heartBeatPeriod", 30.0},
                                     {"postBatchSize", 10},
                                     {"verbose", true},
                                     {"compress", true},
                                     {"devStream", false}};
    EXPECT_EQ(records["init"], expected);
    EXPECT_EQ(records["userId"], teamId);

    EXPECT_EQ(Services::HostedAnalytics::UserId(), teamId);
    // Five minutes in milliseconds, 300000.
    EXPECT_EQ(Services::HostedAnalytics::SessionTimeoutMs(), 5 * 60 * 1000);
    // The value is the opposite of the development flag and is sent as text: a development build
    // sends "false".
    const std::vector<std::pair<std::string, std::string>> properties{
        {"production_user", vantor::game::BuildConfig::IsDevBuild() ? "false" : "true"}};
    EXPECT_EQ(Services::HostedAnalytics::UserProperties(), properties);

    // The keys of the build configuration go to their SDKs only.
    for (const std::string& key :
         {vantor::game::BuildConfig::CorvidApiKey(), vantor::game::BuildConfig::SingularApiKey(),
          vantor::game::BuildConfig::SingularSecret()})
    {
        // An empty text is found in every line, so with an empty key the search below would fail
        // without saying anything about the log.
        ASSERT_FALSE(key.empty());
        for (const Engine::LogLine& line : m_Session->Log())
            EXPECT_EQ(line.Text.find(key), std::string::npos) << line.Text;
    }
}

// With the hosted service in error, the sink still starts the library and gives it the team id,
// and leaves the hosted service alone.
TEST_F(AnalyticsSinkStartTest, AfterTheHostedServicesErrorOnlyTheLibraryKnowsThePlayer)
{
    Boot(Services::HostedAnalytics::DependencyStatus::UnavailableOther);
    // Makes sure the scripted outcome led to the error state; otherwise the empty values below
    // could simply mean that the service was not ready yet.
    ASSERT_EQ(m_Session->Manager().FirebaseStatus(), Status::Error);
    EXPECT_EQ(NativeAnalytics::Records()["userId"], QSDK::Plugin::GetTeamId());
    EXPECT_EQ(Services::HostedAnalytics::UserId(), "");
    // 0 is the value after the reset in Boot, so it shows that the sink set no timeout.
    EXPECT_EQ(Services::HostedAnalytics::SessionTimeoutMs(), 0);
    EXPECT_TRUE(Services::HostedAnalytics::UserProperties().empty());
    // The sink started by the test adds exactly one line to those of the boot.
    EXPECT_EQ(m_Session->CountLog(ERROR_STATE), m_ErrorStateLinesOfTheBoot + 1);
}
} // namespace
