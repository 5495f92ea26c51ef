// The backend's checks of the platform store's receipts: a real-money order is granted once, to one
// team, only for a receipt the store signed for this app and an active product it sells; every other
// submission is refused for good with a reason, or (network down) answered "not now" and left open. Each
// case asserts the premium balance, the receipt ledger and whether the game confirmed the purchase. The
// billing stand-in plays the store, StoreClient the game's side of the contract.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <memory>

#include "SdkFixture.h"
#include "StoreClient.h"
#include "qsdkplugin/ServerToServer.h"

namespace QSDKTestSupport
{
namespace
{

namespace fs = std::filesystem;
using Services::Billing;

// The premium a new team has once the tuning is loaded. The cases build on it: a granted
// gems_small adds 80, so 25 + 80 = 105 stands for exactly one grant, and 185 would mean a second
// one.
constexpr double StartingPremium = 25;

// The lambdas in Cases are not members of the test, so what they use has to be public here: the
// names taken over from SdkFixture as well as the restart and balance helpers.
class ReceiptFixture : public SdkFixture
{
public:
    // For the cases' steps.
    using SdkFixture::CreateTeam;
    using SdkFixture::m_Dir;
    using SdkFixture::Pump;

protected:
    // The order matters: the base fixture first, then a start on the built package, then the
    // tuning, and the team last. A team made before the tuning would lack the balances the cases
    // count from.
    void SetUp() override
    {
        SdkFixture::SetUp();
        StartBuilt();
        Receive(Call("RetrieveTuning")); // a new team starts with the tuning's balances
        m_Team = CreateTeam();
    }

public:
    // Shuts down before starting, so it can be called while the SDK runs and also after a test has
    // already shut it down. The seed is set again at each start, so a restart begins from the same
    // random state.
    void StartBuilt()
    {
        QSDKTest_Shutdown();
        QSDKTest_SetRandomSeed(1234);
        Start(BuiltPackageArchive());
    }
    // The process ends and starts again on the same data folder: the SDK and the store start afresh and
    // the team is loaded as the boot loads it.
    void RestartAll(std::unique_ptr<StoreClient>& store)
    {
        // The old client goes before the SDK it talks to is shut down, and the new one is made
        // after the team is loaded. The new client is not initialized here: the caller does that,
        // and only then is an open purchase submitted again.
        store.reset();
        StartBuilt();
        LoadTeam(m_Team);
        store = std::make_unique<StoreClient>(m_Dir.string());
    }
    // Makes a team the active one in the order of the boot: id, tuning, documents, command queue.
    // It leaves m_Team alone, so a test can also use it to switch back to the first team after
    // making a second.
    void LoadTeam(const std::string& team)
    {
        _QSDK_SetTeamId(team.c_str());
        Receive(Call("RetrieveTuning"));
        Receive(Call("RetrieveTeamDocs", {Str(team)}));
        _QSDK_StrataBulkCommandQueue_Initialize();
    }

public:
    // Reads the active team, which need not be m_Team: after a case calls CreateTeam this is the
    // new team's balance.
    double Premium() { return Team()["Currencies"]["Premium"].get<double>(); }
    // What the ledger holds of an order ({} when nothing), read by a backend rule.
    Json Ledger(const std::string& orderId)
    {
        Json entry;
        m_Host.functions["TakeLedger"] = [&](const std::vector<Value>& args)
        {
            entry = Json::parse(args.at(0).text);
            return Undefined();
        };
        // The result leaves the script through the host function set above, so entry is filled
        // when Run returns. "or {}" turns a missing order into an empty object, on which the
        // callers' value() gives defaults; on a JSON null it would throw. The id is pasted into a
        // quoted Python string and so must not hold a quote.
        Run("import json\nfrom qsdk import backend\n"
            "qsdk.host.call('TakeLedger', json.dumps(backend.ledger_order('" +
            orderId + "') or {}))\n");
        return entry;
    }
    std::string LastOrder() { return Billing::Orders().empty() ? "" : Billing::Orders().back().OrderId; }
    // The result refers into store.answers and is good only until that list changes or the store
    // goes. An answer without "Receipts", as after a network failure, gives the static null
    // instead, which outlives the call.
    const Json& LastReceipt(const StoreClient& store)
    {
        static const Json none;
        if (store.answers.empty() || !store.answers.back().answer.contains("Receipts"))
            return none;
        return store.answers.back().answer["Receipts"][0];
    }

    // The team SetUp made. It stays the first team even when a test makes another active; TeamId()
    // gives the active one.
    std::string m_Team;
};

// One row of the table: act runs first, then the test body compares the other fields with what is
// left. act gets the unique_ptr itself, not the client, because some cases replace the client.
struct ReceiptCase
{
    const char* name;
    // Buys, replays, refunds, restarts ... through the store and the game's side.
    std::function<void(ReceiptFixture&, std::unique_ptr<StoreClient>&)> act;
    double premium;     // the team's premium afterwards (25 to start)
    const char* status; // "Receipts"[0]."Status" of the last answer, "" for none
    const char* reason; // its "Reason" ("" when granted)
    bool ledgerGranted; // the ledger holds the order as granted to this team
    bool ledgerVoided;
    size_t pendingAfter; // store records not confirmed
};

// googletest finds this by argument lookup, so it has to stay in the namespace of ReceiptCase.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const ReceiptCase& c, std::ostream* out)
{
    *out << c.name;
}

class ReceiptCasesTest : public ReceiptFixture, public ::testing::WithParamInterface<ReceiptCase>
{
};

// The answer comes one frame after the submission, which a test below pins down, so after two
// frames it is in store->answers.
void BuyOnce(ReceiptFixture& test, std::unique_ptr<StoreClient>& store, const char* product = "gems_small")
{
    store->Buy(product);
    test.Pump(2);
}

// The refused rows expect 0 records pending as well: a refusal for good is confirmed to the store
// just like a grant, so the store does not deliver that order again.
const ReceiptCase Cases[] = {
    {"Valid", [](ReceiptFixture& t, auto& store) { BuyOnce(t, store); }, 105, "Granted", "", true, false, 0},
    {"ReplayedToTheSameTeam",
     [](ReceiptFixture& t, auto& store)
     {
         BuyOnce(t, store);
         // Delivers an order that is already granted and confirmed. The balance has to stay at
         // 105, and the last answer is the one compared, so it reads "AlreadyGranted", not the
         // first "Granted".
         Billing::Replay(Billing::Orders().back().OrderId);
         t.Pump(2);
     },
     105, "AlreadyGranted", "", true, false, 0},
    {"ReplayedToAnotherTeam",
     [](ReceiptFixture& t, auto& store)
     {
         BuyOnce(t, store);
         const std::string order = Billing::Orders().back().OrderId;
         // The new team becomes the active one, so the 25 expected is its balance, while the first
         // team keeps its 105. The ledger entry names the first team, hence ledgerGranted is false
         // here.
         t.CreateTeam();
         Billing::Replay(order);
         t.Pump(2);
     },
     StartingPremium, "Refused", "OtherTeam", false, false, 0},
    {"ForgedSignature",
     [](ReceiptFixture& t, auto& store)
     {
         // Queued before the purchase, since it shapes the next one the store hands out.
         Billing::QueueAnswer({Billing::Answer::BadSignature});
         BuyOnce(t, store);
     },
     StartingPremium, "Refused", "BadSignature", false, false, 0},
    {"DamagedRecord",
     [](ReceiptFixture& t, auto& store)
     {
         Billing::QueueAnswer({Billing::Answer::TruncatedReceipt});
         BuyOnce(t, store);
     },
     StartingPremium, "Refused", "DamagedReceipt", false, false, 0},
    {"ProductTheCatalogLacks",
     [](ReceiptFixture& t, auto& store)
     {
         // Initializes a second time, as the test body asked the store for gems_small alone. The
         // store then sells a product the backend's catalog does not know.
         store->Initialize({"gems_small", "gems_unknown"});
         BuyOnce(t, store, "gems_unknown");
     },
     StartingPremium, "Refused", "UnknownProduct", false, false, 0},
    {"InactiveProduct",
     [](ReceiptFixture& t, auto& store)
     {
         store->Initialize({"gems_legacy"});
         BuyOnce(t, store, "gems_legacy");
     },
     StartingPremium, "Refused", "InactiveProduct", false, false, 0},
    {"ProductPaidWithPremium",
     [](ReceiptFixture& t, auto& store)
     {
         store->Initialize({"cash_small"});
         BuyOnce(t, store, "cash_small");
     },
     StartingPremium, "Refused", "NotRealMoney", false, false, 0},
    {"ProductWhoseCostHoldsMoreThanUSD",
     [](ReceiptFixture& t, auto& store)
     {
         // Gets the same reason as a product paid with premium: a cost that holds anything besides
         // USD does not count as real money.
         store->Initialize({"gems_founder_pack"});
         BuyOnce(t, store, "gems_founder_pack");
     },
     StartingPremium, "Refused", "NotRealMoney", false, false, 0},
    {"AnotherAppsPurchase",
     [](ReceiptFixture& t, auto& store)
     {
         // Reset first: a plain assignment would build the new client while the old one is still
         // alive, and two would share the folder for a moment.
         store.reset();
         store = std::make_unique<StoreClient>(t.m_Dir.string(), "com.other.app");
         store->Initialize({"gems_small"});
         BuyOnce(t, store);
     },
     StartingPremium, "Refused", "WrongPackage", false, false, 0},
    {"RefundedBeforeTheSubmission",
     [](ReceiptFixture& t, auto& store)
     {
         // Refunds between the purchase and its submission, so the order is voided before any
         // grant: the ledger shows it voided but with no team.
         store->beforeSubmit = [](const Billing::PurchaseRecord& record) { Billing::Refund(record.OrderId); };
         BuyOnce(t, store);
     },
     StartingPremium, "Refused", "Voided", false, true, 0},
    {"RefundedAfterTheGrant",
     [](ReceiptFixture& t, auto& store)
     {
         BuyOnce(t, store);
         // The refund does not take the premium back: the balance stays 105 and the revenue 0.99.
         // The ledger entry is then both granted and voided, and the replay is answered "Voided"
         // rather than "AlreadyGranted".
         Billing::Refund(Billing::Orders().back().OrderId);
         Billing::Replay(Billing::Orders().back().OrderId);
         t.Pump(2);
     },
     105, "Refused", "Voided", true, true, 0},
    {"NetworkDownDuringTheSubmissionThenARestart",
     [](ReceiptFixture& t, auto& store)
     {
         // No later step turns the network on again; the case counts on the restart for that.
         QSDKTest_SetNetworkDown(1);
         BuyOnce(t, store);
         EXPECT_FALSE(store->answers.at(0).success);
         // The default is the failing value, so an answer that lacks "Definitive" does not pass.
         // The check of refusals in the test body uses false for the same reason.
         EXPECT_FALSE(store->answers.at(0).answer.value("Definitive", true))
             << "a network failure is not for good";
         EXPECT_EQ(Billing::Pending().size(), 1u) << "never confirmed without an answer of the backend";
         EXPECT_EQ(t.Premium(), StartingPremium);
         t.RestartAll(store);
         // There is no second Buy: initializing the new client is what brings the pending record
         // back for submission, and that one purchase gives the 105.
         store->Initialize({"gems_small"});
         t.Pump(2);
     },
     105, "Granted", "", true, false, 0},
};

TEST_P(ReceiptCasesTest, EachOrderIsGrantedAtMostOnceAndConfirmedOnlyAfterAnAnswerForGood)
{
    const ReceiptCase& c = GetParam();
    auto store = std::make_unique<StoreClient>(m_Dir.string());
    store->Initialize({"gems_small"});
    ASSERT_TRUE(store->initialized);
    c.act(*this, store);

    EXPECT_EQ(Premium(), c.premium);
    // An ASSERT, because the lines below read answers.back().
    ASSERT_FALSE(store->answers.empty()) << "the backend answered every submission";
    const Json& receipt = LastReceipt(*store);
    EXPECT_EQ(receipt.value("Status", ""), c.status) << store->answers.back().answer.dump();
    EXPECT_EQ(receipt.value("Reason", ""), c.reason);
    if (std::string(c.status) == "Refused")
    {
        EXPECT_TRUE(receipt.value("Definitive", false));
    }
    if (std::string(c.status) == "Granted")
    {
        ASSERT_TRUE(receipt["Grants"].is_array());
        EXPECT_EQ(receipt["Grants"][0]["Currencies"]["Premium"], 80);
        EXPECT_EQ(store->answers.back().answer["CurrencyData"]["Currencies"]["Premium"], c.premium);
    }
    const Json entry = Ledger(LastOrder());
    // The second half is needed because an order without an entry gives "" for its team, which
    // would equal an empty TeamId() and pass for a grant.
    EXPECT_EQ(entry.value("Team", "") == TeamId() && !entry.value("Team", "").empty(), c.ledgerGranted)
        << entry.dump();
    EXPECT_EQ(entry.value("Voided", false), c.ledgerVoided);
    EXPECT_EQ(Billing::Pending().size(), c.pendingAfter);
    // gems_small counts 0.99 once: a replay to the same team leaves it at 0.99, and the second
    // team of the replay case has 0.
    EXPECT_EQ(Team().value("TotalRevenue", 0.0), c.ledgerGranted && c.premium > StartingPremium ? 0.99 : 0.0);
    // The log names orders, never a receipt's token or signature.
    for (const Billing::PurchaseRecord& order : Billing::Orders())
        for (const auto& [type, message] : m_Host.logs)
        {
            EXPECT_EQ(message.find(order.Token), std::string::npos) << message;
            // Parsed without exceptions, because the truncated receipt is not JSON; it then gives
            // a value that is no object and the signature check is skipped.
            const Json envelope = Json::parse(order.Receipt, nullptr, false);
            if (envelope.is_object())
            {
                // The default must not be empty: find("") succeeds at position 0 of every message.
                EXPECT_EQ(message.find(envelope.value("Signature", "-")), std::string::npos) << message;
            }
        }
    // Applies to the refused cases too: a refusal is logged, not reported as an error.
    ExpectNoErrors();
}

// The case names become parts of test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Receipts, ReceiptCasesTest, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<ReceiptCase>& param)
                         { return std::string(param.param.name); });

class ReceiptTest : public ReceiptFixture
{
};

TEST_F(ReceiptTest, TheGrantGivesABundleByItsContentsAndCountsTheRevenue)
{
    StoreClient store(m_Dir.string());
    store.Initialize({"starter_bundle"});
    store.Buy("starter_bundle");
    Pump(2);
    ASSERT_EQ(store.answers.size(), 1u);
    const Json& grants = store.answers[0].answer["Receipts"][0]["Grants"];
    // An ASSERT again: the indexing below would run past the end of a shorter list. The bundle is
    // split into one grant per content: premium, hours of earnings and tickets.
    ASSERT_EQ(grants.size(), 3u) << grants.dump();
    EXPECT_EQ(grants[0]["Currencies"]["Premium"], 500);
    EXPECT_EQ(grants[1]["Type"], "HourlyEarnings");
    EXPECT_EQ(grants[1]["Hours"], 4);
    EXPECT_EQ(grants[2]["Inventory"]["ticket_silver"], 3);
    const Json team = Team();
    EXPECT_EQ(team["Currencies"]["Premium"], StartingPremium + 500);
    // The bundle's 3 on top of the 1 a new team already holds.
    EXPECT_EQ(team["Inventory"]["ticket_silver"], 4);
    EXPECT_EQ(team["TotalRevenue"], 9.99);
    ExpectNoErrors();
}

// Pumps exactly one frame, where the other tests pump two, so the delay itself is checked.
TEST_F(ReceiptTest, TheAnswerComesOneFrameLaterOnTheObjectThatSubmitted)
{
    StoreClient store(m_Dir.string());
    store.Initialize({"gems_small"});
    store.Buy("gems_small");
    EXPECT_TRUE(store.answers.empty()) << "nothing is answered inside the submission";
    Pump(1);
    ASSERT_EQ(store.answers.size(), 1u);
    EXPECT_TRUE(store.answers[0].success);
}

TEST_F(ReceiptTest, NoScriptFunctionTheGameCanCallGrantsOrReadsTheLedger)
{
    StoreClient store(m_Dir.string());
    store.Initialize({"gems_small"});
    store.Buy("gems_small");
    Pump(2);
    const std::string order = LastOrder();
    m_Host.errors.clear();
    // The grant's command exists only inside the backend's rule.
    EXPECT_EQ(Receive(Call("CommandGrantStorePurchase", {Str(order), Str("gems_small")})).type,
              QSDK_PARAM_UNDEFINED);
    EXPECT_EQ(Premium(), StartingPremium + 80);
    std::string names;
    m_Host.functions["TakeNames"] = [&](const std::vector<Value>& args)
    {
        names = args.at(0).text;
        return Undefined();
    };
    Run("from qsdk import runtime\nqsdk.host.call('TakeNames', ','.join(sorted(runtime.FUNCTIONS)))\n");
    // A case-sensitive search for parts of names, hence both spellings of "ledger";
    // "GrantStorePurchase" also catches the name with "Command" in front.
    for (const char* forbidden : {"ledger", "Ledger", "GrantStorePurchase", "partner_notice"})
        EXPECT_EQ(names.find(forbidden), std::string::npos) << forbidden;
}

// Creating the second team makes it active, so the first is loaded again before the purchase. The
// order stays pending and out of the ledger, which leaves it open for a later submission.
TEST_F(ReceiptTest, ASubmissionWhoseTeamIsNoLongerActiveIsAnsweredNotNow)
{
    const std::string second = CreateTeam();
    LoadTeam(m_Team);
    StoreClient store(m_Dir.string());
    store.Initialize({"gems_small"});
    store.Buy("gems_small");
    _QSDK_SetTeamId(second.c_str()); // another team is active when the answer is due
    Pump(2);
    ASSERT_FALSE(store.answers.empty());
    EXPECT_FALSE(store.answers[0].success);
    EXPECT_EQ(store.answers[0].answer["Reason"], "TeamChanged");
    EXPECT_EQ(Billing::Pending().size(), 1u);
    EXPECT_TRUE(Ledger(LastOrder()).empty());
}

// ---- the store's server notices -------------------------------------------------------------------

class ReceiptNoticeTest : public ReceiptFixture
{
};

TEST_F(ReceiptNoticeTest, OnlyTheStoresSignedNoticesForThisAppVoidAnOrder)
{
    StoreClient store(m_Dir.string());
    store.Initialize({"gems_small"});
    store.Buy("gems_small");
    Pump(2);
    const std::string order = LastOrder();
    ASSERT_TRUE(Billing::Refund(order));
    const std::string genuine = Billing::Notices().back().second;
    Json notice = Json::parse(genuine);
    // The payload is JSON text inside a JSON string, so it is parsed a second time, and a changed
    // one has to be dumped back to text before it goes into a notice.
    Json payload = Json::parse(notice["Payload"].get<std::string>());

    // Another order, with the store's signature left as it was: the signature no longer matches.
    Json forgedPayload = payload;
    forgedPayload["orderId"] = "GPA.0000-0000-0000-99999";
    const std::string forged =
        Json{{"Payload", forgedPayload.dump()}, {"Signature", notice["Signature"]}}.dump();
    const struct
    {
        const char* name;
        const char* partner;
        std::string text;
    } refused[] = {
        {"unknown partner", "AdNetwork", genuine},
        {"not a signed notice", "Store", "{\"Payload\": 1}"},
        {"not JSON", "Store", "{{"},
        {"forged", "Store", forged},
    };
    for (const auto& c : refused)
    {
        // Cleared for each case, so that the line looked for below comes from this refusal and not
        // an earlier one.
        m_Host.logs.clear();
        EXPECT_EQ(QSDKServer_Notify(c.partner, c.text.c_str()), 0) << c.name;
        EXPECT_FALSE(m_Host.logs.empty()) << c.name << ": one line says why";
        for (const auto& [type, message] : m_Host.logs)
            EXPECT_EQ(message.find(notice["Signature"].get<std::string>()), std::string::npos) << message;
    }
    EXPECT_TRUE(Ledger("GPA.0000-0000-0000-99999").empty());
    // The test has not yet sent the genuine notice as "Store" itself: the refund above already
    // brought it to the backend. That is why the next call is a repeat, and it is still answered
    // with 1.
    EXPECT_TRUE(Ledger(order).value("Voided", false)) << "the genuine notice was taken";
    EXPECT_EQ(QSDKServer_Notify("Store", genuine.c_str()), 1)
        << "a second notice of an order changes nothing";

    QSDKTest_Shutdown();
    EXPECT_EQ(QSDKServer_Notify("Store", genuine.c_str()), 0) << "a backend that is down takes nothing";
}

// ---- a kill while the grant is stored, in a real process ------------------------------------------

// The helper process (FolderHelper.cpp) with the store, spoken to over pipes.
class StoreHelper
{
public:
    StoreHelper(const std::string& archive, const fs::path& folder)
    {
        int toChild[2];
        int fromChild[2];
        // O_CLOEXEC keeps the parent's pipe ends out of the started helper, which would otherwise
        // hold its own input open and not see it end. The copies dup2 makes lack the flag, so
        // stdin and stdout survive the exec.
        if (::pipe2(toChild, O_CLOEXEC) != 0 || ::pipe2(fromChild, O_CLOEXEC) != 0)
            std::abort();
        m_Pid = ::fork();
        if (m_Pid == 0)
        {
            ::dup2(toChild[0], STDIN_FILENO);
            ::dup2(fromChild[1], STDOUT_FILENO);
            ::execl(QSDK_FOLDER_HELPER, QSDK_FOLDER_HELPER, archive.c_str(), folder.string().c_str(),
                    nullptr);
            ::_exit(127);
        }
        ::close(toChild[0]);
        ::close(fromChild[1]);
        // The child's ends are closed here by now. Were the write end of its output still open in
        // this process, Ask would wait forever instead of seeing the stream end when the helper
        // dies.
        m_In = ::fdopen(toChild[1], "w");
        m_Out = ::fdopen(fromChild[0], "r");
    }
    // Closing the pipes comes before the wait: a helper still reading requests gets the end of its
    // input, while waiting first could block both sides.
    ~StoreHelper()
    {
        std::fclose(m_In);
        std::fclose(m_Out);
        Wait();
    }
    // Sends one line and blocks for the first reply that is not an "error " line; those are
    // collected in errors. An empty request sends nothing and just reads, as for the helper's
    // opening "started". The end of the stream gives "(ended)".
    std::string Ask(const std::string& request = std::string())
    {
        if (!request.empty())
        {
            std::fputs((request + "\n").c_str(), m_In);
            std::fflush(m_In);
        }
        char line[4096];
        while (std::fgets(line, sizeof(line), m_Out) != nullptr)
        {
            std::string text(line);
            if (!text.empty() && text.back() == '\n')
                text.pop_back();
            if (text.rfind("error ", 0) != 0)
                return text;
            errors.push_back(text);
        }
        return "(ended)";
    }
    // Reaps the child once and keeps its status, so the destructor may call it after a test did. A
    // helper ended by a signal gives -1, not an exit code.
    int Wait()
    {
        if (m_Pid > 0)
        {
            ::waitpid(m_Pid, &m_Status, 0);
            m_Pid = -1;
        }
        return WIFEXITED(m_Status) ? WEXITSTATUS(m_Status) : -1;
    }
    std::vector<std::string> errors;

private:
    pid_t m_Pid = -1;
    int m_Status = 0;
    FILE* m_In = nullptr;
    FILE* m_Out = nullptr;
};

TEST_F(ReceiptTest, AKillWhileTheGrantIsStoredGrantsTheOrderOnceAtTheNextStart)
{
    QSDKTest_Shutdown(); // the folder is the helpers' now
    std::string team;
    {
        StoreHelper first(BuiltPackageArchive(), m_Dir);
        ASSERT_EQ(first.Ask(), "started");
        const std::string made = first.Ask("team");
        ASSERT_EQ(made.rfind("team ", 0), 0u) << made;
        // Drops the five characters of "team ", so "team abc" gives "abc".
        team = made.substr(5);
        EXPECT_EQ(first.Ask("buy gems_small kill"), "(ended)");
        EXPECT_EQ(first.Wait(), 42) << "killed in the middle of the grant's transaction";
    }
    {
        // The block above has destroyed the first helper, so the two processes do not have the
        // folder open together.
        StoreHelper second(BuiltPackageArchive(), m_Dir);
        ASSERT_EQ(second.Ask(), "started");
        EXPECT_EQ(second.Ask("load " + team), "loaded 1");
        // The helper's team starts without premium: the order's 80, once.
        EXPECT_EQ(second.Ask("store"), "premium 80 pending 0 answers Granted");
        EXPECT_EQ(second.Ask("store"), "premium 80 pending 0 answers ") << "nothing is left to deliver";
        second.Ask("quit");
        EXPECT_TRUE(second.errors.empty()) << second.errors.front();
    }
    EXPECT_EQ(QueryNumber("SELECT COUNT(*) FROM receipt_orders"), 1);
    // The first count finds a second row under any team, this one shows that the single row
    // belongs to the right team.
    EXPECT_EQ(QueryNumber("SELECT COUNT(*) FROM receipt_orders WHERE team_id = '" + team + "'"), 1);
}

// ---- the ledger in the file -----------------------------------------------------------------------

TEST_F(ReceiptTest, ALedgerTableLostFromTheFileIsReportedAndAFileWithoutOneGetsItQuietly)
{
    {
        StoreClient store(m_Dir.string());
        store.Initialize({"gems_small"});
        store.Buy("gems_small");
        Pump(2);
    }
    QSDKTest_Shutdown();
    EXPECT_EQ(QueryNumber("SELECT COUNT(*) FROM receipt_orders"), 1);
    ExecuteSql("DROP TABLE voided_orders");
    // Forgets earlier reports, so that the one looked for comes from the start that follows.
    m_Host.Reset();
    StartBuilt();
    bool reported = false;
    for (const ErrorReport& error : m_Host.errors)
        reported = reported || error.message.find("voided_orders") != std::string::npos;
    EXPECT_TRUE(reported) << "a ledger that held orders and lost a table is damage";

    QSDKTest_Shutdown();
    // Makes the file look as if it never had a ledger: without the meta row the missing tables
    // pass for an older file, not for damage. voided_orders can be dropped a second time because
    // the start above made it again.
    ExecuteSql(
        "DROP TABLE voided_orders; DROP TABLE receipt_orders; DELETE FROM meta WHERE key = 'receipt_ledger'");
    m_Host.Reset();
    StartBuilt();
    ExpectNoErrors();
    LoadTeam(m_Team);
    StoreClient store(m_Dir.string());
    store.Initialize({"gems_small"});
    store.Buy("gems_small");
    Pump(2);
    // 25 + 80 + 80 = 185: the first grant is stored with the team, so it outlasts the loss of the
    // ledger.
    EXPECT_EQ(Premium(), StartingPremium + 2 * 80) << "a file made before the ledger gets one and grants";
}

} // namespace
} // namespace QSDKTestSupport
