/*
 * Runs the booted game against a simulated billing service so that store tests can play it as a
 * player does. Set-up clears the billing state, prepares a private tuning folder if the test
 * changes tuning, starts the session, and only then connects billing to that session's data
 * folder. The helpers then advance frames or time, tap through the view tree, and reach the
 * backend by scripts whose results come back as return values or log records. Tear-down stops the
 * game before it clears billing and deletes the tuning copy.
 */
#include "support/StoreSession.h"

#include "core/Currency.h"
#include "core/ServerTime.h"
#include "qsdk/Param.h"
#include "qsdk/Plugin.h"
#include "store/IAPManager.h"
#include "ui/IScreenHandler.h"
#include "ui/ScreenBase.h"
#include "ui/ScreenIDObject.h"
#include "ui/ScreenManager.h"

#include "qsdkplugin/ServerToServer.h"
#include "qsdkplugin/TestControl.h"

#include "Engine/Application.h"
#include "Engine/Debug.h"
#include "Engine/Resources.h"
#include "Engine/Time.h"
#include "Engine/UI/PointerInput.h"
#include "Engine/UI/ViewTree.h"
#include "Services/Billing.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <unistd.h>

namespace StoreTest
{
namespace
{
// Purchase notices go from billing straight to the backend's server-to-server entry, without
// passing through the game. Billing's own messages end up in the engine log as warnings.
void SetStoreDevice(const std::string& dataFolder)
{
    Services::Billing::SetDevice({dataFolder, Engine::Application::GetIdentifier(),
                                  [](const std::string& partner, const std::string& notice)
                                  { QSDKServer_Notify(partner.c_str(), notice.c_str()); },
                                  [](const std::string& line) { Engine::Debug::LogWarning(line); }});
}

// An absent or invalid node becomes "null", so a recorded answer always has a text to compare.
std::string Text(const QSDK::JSONNode& node)
{
    return node != nullptr && node.IsValid() ? node.WriteJson(false) : std::string("null");
}
} // namespace

void StoreSession::SetUp()
{
    m_Options = GetStoreOptions();
    // Billing state is static and outlives a test, so it is cleared here as well as in TearDown.
    Services::Billing::Reset();
    // A new runtime's real time starts again at 0: the server time is asked anew, as in a new process.
    detail::ServerTimeCache::Reset();
    MarqueeTest::BootTestSession::Options options;
    if (!m_Options.Tuning.empty())
    {
        // The process id separates test processes running side by side and the counter separates
        // tests within one: the second such test of process 4242 uses marquee-store-tuning-4242-2.
        static int s_Counter = 0;
        m_TuningFolder =
            (std::filesystem::temp_directory_path() /
             ("marquee-store-tuning-" + std::to_string(::getpid()) + "-" + std::to_string(++s_Counter)))
                .string();
        std::filesystem::create_directories(m_TuningFolder);
        for (const auto& file :
             std::filesystem::directory_iterator(std::string(MARQUEE_PACKAGE_DIR) + "/tuning"))
            std::filesystem::copy_file(file.path(), m_TuningFolder / file.path().filename());
        // Tutorials are switched off before the test's own tuning is written, so a file the test
        // supplies has the last word.
        MarqueeTest::BootTestSession::WithoutTutorials(m_TuningFolder);
        // Each entry replaces the whole file of its root. Nothing is merged, so the test must
        // supply the complete JSON.
        for (const auto& [root, json] : m_Options.Tuning)
            std::ofstream(std::filesystem::path(m_TuningFolder) / (root + ".json"), std::ios::trunc) << json;
    }
    const std::string tuning = m_TuningFolder;
    const std::function<void()> before = m_Options.BeforeStart;
    // The tuning folder is set before the test's own hook runs, so the hook already finds it in
    // place. Both values are captured by copy and do not depend on the fixture.
    options.BeforeStart = [tuning, before]
    {
        if (!tuning.empty())
            QSDKTest_SetTuningFolder(tuning.c_str());
        if (before)
            before();
    };
    m_Session = std::make_unique<MarqueeTest::BootTestSession>(options);
    // This needs the session to exist, because the data folder comes from it.
    SetStoreDevice(m_Session->GetDataFolder());
    if (m_Options.Boot)
    {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on a game
        // that did not boot.
        ASSERT_TRUE(Boot());
    }
}

void StoreSession::TearDown()
{
    m_Session.reset();
    Services::Billing::Reset();
    if (!m_TuningFolder.empty())
    {
        // With an error code, remove_all does not throw, so leftover files cannot fail a test.
        std::error_code ignored;
        std::filesystem::remove_all(m_TuningFolder, ignored);
    }
}

// Succeeds once the screen manager and the store manager exist. With waitForStore false it does
// not wait for the store to initialize, so a test can look at the game before that.
bool StoreSession::Boot(bool waitForStore)
{
    if (!m_Session->BootToCompletion())
        return false;
    return m_Session->PumpUntil(
        [waitForStore]
        {
            const IAPManager* store = IAPManager::Instance();
            return ScreenManager::Instance() != nullptr && store != nullptr &&
                   (!waitForStore || store->Initialized());
        });
}

// Billing restarts while no game process is running. It is restarted rather than reset, and the
// device given in SetUp is not set again.
bool StoreSession::Restart(bool waitForStore)
{
    m_Session->StopProcess();
    Services::Billing::Restart();
    m_Session->StartProcess();
    return Boot(waitForStore);
}

IAPManager* StoreSession::Store() const
{
    return IAPManager::Instance();
}

void StoreSession::Frames(int count)
{
    m_Session->PumpFrames(count);
}

bool StoreSession::PumpUntil(const std::function<bool()>& condition, int maxFrames)
{
    return m_Session->PumpUntil(condition, maxFrames);
}

void StoreSession::Seconds(float seconds)
{
    m_Session->AdvanceSeconds(seconds);
}

// The callback shares ownership of the answer list, so an answer that arrives late still has a
// live list to write to. The frame number lets a test check when it came.
std::function<void(bool, const QSDK::JSONNode&)> StoreSession::Recorder()
{
    std::shared_ptr<std::vector<Answer>> answers = m_Answers;
    return [answers](bool success, const QSDK::JSONNode& grants) {
        answers->push_back({success, Text(grants), Engine::Time::GetFrameCount()});
    };
}

double StoreSession::Balance(const std::string& currency)
{
    return Currency::GetCurrency(currency);
}

std::vector<std::string> StoreSession::Calls(const std::string& name)
{
    std::vector<std::string> details;
    for (const Services::Billing::Call& call : Services::Billing::Calls())
        if (call.Name == name)
            details.push_back(call.Detail);
    return details;
}

// Matches the exact text including the closing quote, so the reason "buy" does not also count
// "buy_again".
int StoreSession::Posts(const std::string& reason)
{
    return MarqueeTest::BootTestSession::CountInRecords("posts", "\"reason\":\"" + reason + "\"");
}

// Clears the records first, so the first LEDGER line found is the one printed here. An order the
// backend does not know reads as "{}". The id is pasted between single quotes and must not contain
// one.
std::string StoreSession::Ledger(const std::string& orderId)
{
    QSDKTest_ClearRecords();
    RunScript(
        "import json\nfrom qsdk import backend\nqsdk.log('LEDGER ' + json.dumps(backend.ledger_order('" +
        orderId + "') or {}, sort_keys=True))\n");
    const std::string logs = MarqueeTest::BootTestSession::GetRecords("logs");
    const std::size_t at = logs.find("LEDGER ");
    if (at == std::string::npos)
        return "<no ledger line>";
    // The line is a JSON text inside the records' JSON: read up to the end of its message.
    std::string line;
    // Starts after the seven characters of the marker and stops at the first unescaped quote. A
    // backslash is dropped and the character after it kept, so {\"a\": 1} is returned as {"a": 1}.
    for (std::size_t i = at + 7; i < logs.size() && logs[i] != '"'; ++i)
    {
        if (logs[i] == '\\' && i + 1 < logs.size())
            ++i;
        line += logs[i];
    }
    return line;
}

std::string StoreSession::LastOrder()
{
    const std::vector<Services::Billing::PurchaseRecord> orders = Services::Billing::Orders();
    return orders.empty() ? std::string() : orders.back().OrderId;
}

void StoreSession::RunScript(const std::string& source)
{
    MarqueeTest::BootTestSession::RunScript(source);
}

// Wraps the statements in a backend command with a fresh name and calls it at once. The returned 1
// proves that the body ran to its end, since a script error would not reach it.
void StoreSession::RunCommand(const std::string& statements)
{
    const std::string name = "StoreTestCommand" + std::to_string(++m_CommandSerial);
    std::string body;
    std::size_t start = 0;
    // Every line gets four more spaces, so nested blocks keep their relative indent. The <= lets
    // empty input or a trailing newline pass through as one blank line.
    while (start <= statements.size())
    {
        const std::size_t end = statements.find('\n', start);
        body += "    " +
                statements.substr(start, end == std::string::npos ? std::string::npos : end - start) + "\n";
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    RunScript("@qsdk.command(queue=False)\ndef " + name + "():\n    team = qsdk.team()\n" + body +
              "    return 1\n");
    EXPECT_EQ(QSDK::Plugin::CallQSDKFunction(name).GetLong(), 1) << statements;
}

// True only while the popup is its layer's active screen and has finished moving. It is therefore
// false during opening and closing too, and its negation does not prove that closing is over.
bool StoreSession::ShownPopup(const std::string& idName)
{
    const ScreenIDObject* id = Engine::Resources::Load<ScreenIDObject>("ui/ids/" + idName);
    const ScreenBase* screen = id != nullptr ? id->Reference() : nullptr;
    const IScreenHandler* layer = screen != nullptr ? screen->ScreenHandler() : nullptr;
    return layer != nullptr && layer->ActiveScreen() == screen && screen->IsPushed() &&
           !screen->IsTransitioning();
}

Engine::UI::TapCheck StoreSession::CheckTapRegistered(const std::string& registryPath) const
{
    const Engine::UI::ViewTree tree = Engine::UI::ViewTree::Capture();
    if (const Engine::UI::ViewNode* node = tree.FindRegistered(registryPath))
        return Engine::UI::HitTest::CheckTap(*node);
    Engine::UI::TapCheck none;
    none.Reason = "nothing in the view tree is registered at " + registryPath;
    return none;
}

bool StoreSession::TapRegistered(const std::string& registryPath)
{
    const Engine::UI::TapCheck check = CheckTapRegistered(registryPath);
    if (!check.Pressable)
    {
        // The failure prints the whole view tree, and the false result lets the caller's
        // ASSERT_TRUE stop the test.
        ADD_FAILURE() << "cannot tap " << registryPath << ": " << check.Reason << "\n"
                      << Engine::UI::ViewTree::Capture().ToString();
        return false;
    }
    Engine::UI::PointerInput::Tap(check.Point);
    // One frame lets the game process the tap before the caller looks at the result.
    Frames(1);
    return true;
}

// A missing node gives a marked text, so it cannot be mistaken for a label that is empty.
std::string StoreSession::TextAt(const std::string& viewPath)
{
    const Engine::UI::ViewTree tree = Engine::UI::ViewTree::Capture();
    const Engine::UI::ViewNode* node = tree.Find(viewPath);
    return node != nullptr ? node->Text : "<no node " + viewPath + ">";
}
} // namespace StoreTest
