#pragma once

// StoreTest::StoreSession: the store's purchases played on the real client, as the app plays them. A
// fresh device boots the bundled game to completion (BootTestSession); the platform store's stand-in
// (Services::Billing) keeps its purchases in the device's data folder and sends its server's notices to
// the SDK's server-to-server entry; the main scene brings the store's manager (IAPManager), which offers
// the store the catalog's real-money products once the boot has completed. Restart ends the process and
// starts it again on the same device (the store's file and the SDK's save stay).
//
//   class IAPManagerFlowTest : public StoreTest::StoreSession {};
//   TEST_F(IAPManagerFlowTest, ...)
//   {
//       Services::Billing::QueueAnswer({Services::Billing::Answer::Defer});
//       Catalog::Purchase(ProductID("gems_small"), Recorder());
//       ASSERT_TRUE(PumpUntil([&] { return Calls().size() == 1; }));
//   }
//
// Frames advance with a fixed delta of 1/60 s; nothing sleeps. Options (GetStoreOptions) may replace the
// tuning the SDK serves and script the store before each start. CMake: LIBS store_test_support.

#include "support/BootTestSession.h"

#include "qsdk/JSONNode.h"

#include "Engine/UI/HitTest.h"
#include "Engine/Vector2.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class IAPManager;

namespace StoreTest
{
// What a purchase's callback received, and in which frame.
struct Answer
{
    bool Success = false;
    std::string Grants;
    int Frame = 0;
};

class StoreSession : public ::testing::Test
{
public:
    struct Options
    {
        // Tuning roots (file name without ".json" -> JSON text) laid over the package's for the SDK.
        std::vector<std::pair<std::string, std::string>> Tuning;
        // Runs before each start of the process (after the store's memory is cleared).
        std::function<void()> BeforeStart;
        // Boot to completion and wait for the store in SetUp.
        bool Boot = true;
    };
    virtual Options GetStoreOptions() const { return {}; }

    MarqueeTest::BootTestSession& Session() { return *m_Session; }
    // Boots to completion and waits for the store's manager (initialised unless the store refuses).
    bool Boot(bool waitForStore = true);
    // The process ends and starts again on the same device; then Boot.
    bool Restart(bool waitForStore = true);
    IAPManager* Store() const;

    void Frames(int count);
    bool PumpUntil(const std::function<bool()>& condition, int maxFrames = 1200);
    void Seconds(float seconds);

    // A purchase callback that appends what it received to Answers().
    std::function<void(bool, const QSDK::JSONNode&)> Recorder();
    const std::vector<Answer>& Answers() const { return *m_Answers; }

    static double Balance(const std::string& currency);
    // The names of the store stand-in's calls of that kind ("InitiatePurchase", ...), their details.
    static std::vector<std::string> Calls(const std::string& name);
    // Posts of the bulk command queue with that reason.
    static int Posts(const std::string& reason);
    // What the backend's ledger holds of an order (JSON text, "{}" for nothing).
    static std::string Ledger(const std::string& orderId);
    static std::string LastOrder();
    // Runs Python source in the SDK.
    static void RunScript(const std::string& source);
    // Runs the statements as a command on the team document (bound to `team`), stored like any command.
    void RunCommand(const std::string& statements);
    int CountLog(const std::string& text) const { return m_Session->CountLog(text); }

    // The screen of the id (ui/ids/<name>) is the active screen of its layer and fully pushed in.
    static bool ShownPopup(const std::string& idName);
    // A tap on the element registered at the path when a tap there presses it (fails the test otherwise).
    bool TapRegistered(const std::string& registryPath);
    Engine::UI::TapCheck CheckTapRegistered(const std::string& registryPath) const;
    // The text of the element at the view-tree path.
    static std::string TextAt(const std::string& viewPath);

protected:
    void SetUp() override;
    void TearDown() override;

private:
    std::unique_ptr<MarqueeTest::BootTestSession> m_Session;
    std::shared_ptr<std::vector<Answer>> m_Answers = std::make_shared<std::vector<Answer>>();
    std::string m_TuningFolder;
    Options m_Options;
    int m_CommandSerial = 0;
};
} // namespace StoreTest
