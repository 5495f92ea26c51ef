#include "support/ClientTestSession.h"
#include "support/TestCallbacks.h"

#include "qsdk/Native.h"
#include "qsdk/Plugin.h"
#include "qsdk/QSDKInit.h"

#include "qsdkplugin/TestControl.h"

#include "Engine/Application.h"
#include "Engine/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace
{
using MarqueeTest::ClientTestSession;
using QSDK::Plugin;

TEST(PluginVersionTest, PacksMajorMinorAndPatchDroppingHighBits)
{
    struct Case
    {
        std::uint32_t Major, Minor, Patch, Expected;
    };
    const Case cases[] = {
        {2, 0, 3, 33554435u},
        {1, 300, 70000, 0x012C1170u},
        {300, 1, 2, 0x2C010002u},
        {0, 0, 0, 0u},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Plugin::BuildVersionNumber(c.Major, c.Minor, c.Patch), c.Expected)
            << c.Major << "." << c.Minor << "." << c.Patch;
}

class PluginTest : public MarqueeTest::ClientTest
{
protected:
    MarqueeTest::ClientTestSession::Options GetSessionOptions() const override
    {
        ClientTestSession::Options options;
        options.CreateTeam = false;
        return options;
    }

    void TearDown() override
    {
        QSDK::QSDKInit::SetRuntimeSettings(QSDK::RuntimeConfig::EAssertBehaviour::OnlyPrintError, false);
        MarqueeTest::ClientTest::TearDown();
    }

    // Slot `index` of the callback table handed to the SDK, as a function of the given type.
    template <class Fn> static Fn Slot(std::size_t index)
    {
        auto** slots = static_cast<void**>(Plugin::Instance()->GetFunctionPointerBuffer());
        return reinterpret_cast<Fn>(slots[index]);
    }

    static std::int64_t Register(const char* text)
    {
        return QSDK::Native::Instance()->QSDK_RegisterString(text);
    }
};

TEST_F(PluginTest, StartingTwiceStartsTheSdkOnceButMovesTheMainThread)
{
    EXPECT_EQ(ClientTestSession::CountInRecords("moments", "\"HostAwake\""), 1);
    ClientTestSession::RunScript(R"(
import qsdk
@qsdk.function
def PingHost():
    qsdk.host.call("Record0")
)");
    std::thread other(
        []
        {
            Plugin::Initialize("bramblecove", Plugin::BuildVersionNumber(2, 0, 3),
                               MarqueeTest::TestCallbacks::GetHostClass(), false, 0x10000);
        });
    other.join();
    EXPECT_EQ(ClientTestSession::CountInRecords("moments", "\"HostAwake\""), 1) << "no second _QSDK_Init";

    Engine::LogCapture log;
    Plugin::CallQSDKFunction("PingHost");
    EXPECT_EQ(MarqueeTest::TestCallbacks::CountCalls("Record0"), 0u);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error,
                             "[QSDK] Trying to execute host function from thread other than main thread."));

    Plugin::Initialize("bramblecove", Plugin::BuildVersionNumber(2, 0, 3),
                       MarqueeTest::TestCallbacks::GetHostClass(), false, 0x10000);
    Plugin::CallQSDKFunction("PingHost");
    EXPECT_EQ(MarqueeTest::TestCallbacks::CountCalls("Record0"), 1u);
}

TEST_F(PluginTest, ReinitHandsTheTableOverAgainAndKeepsTheCallbackClass)
{
    ClientTestSession::RunScript(R"(
import qsdk
@qsdk.function
def PingHost():
    qsdk.host.call("Record0")
)");
    Plugin::Reinit();
    EXPECT_EQ(ClientTestSession::CountInRecords("moments", "\"Reinit\""), 1);
    Plugin::CallQSDKFunction("PingHost");
    EXPECT_EQ(MarqueeTest::TestCallbacks::CountCalls("Record0"), 1u)
        << "the class was found again by its name";
}

TEST_F(PluginTest, TheScriptArchiveIsCopiedToTheDataFolderOnTheDevice)
{
    const std::filesystem::path copy = std::filesystem::path(Session().GetDataFolder()) / "code.vta";
    ASSERT_TRUE(std::filesystem::exists(copy));
    EXPECT_EQ(std::filesystem::file_size(copy),
              std::filesystem::file_size(std::filesystem::path(MARQUEE_PACKAGE_DIR) / "code.vta"));
}

TEST_F(PluginTest, NativeErrorReportsListTheirFlagsAndBothCallStacks)
{
    struct Case
    {
        std::uint32_t Flags;
        const char* FlagsText;
    };
    const Case cases[] = {
        {0, ""}, {5, "MainThread BulkCommand "}, {2, "Script "}, {7, "MainThread Script BulkCommand "}};
    auto errorHandler = Slot<void (*)(std::uint32_t, std::int64_t, std::int64_t, std::int64_t)>(0);
    for (const Case& c : cases)
    {
        Engine::LogCapture log;
        const std::int64_t strings = QSDKTest_LiveStringCount();
        errorHandler(c.Flags, Register("boom"), Register("native frames"), Register("script frames"));
        EXPECT_EQ(QSDKTest_LiveStringCount(), strings) << "the three ids are read and unregistered";
        const std::string expected =
            std::string("[QSDK] boom\n\nFlags: ") + c.FlagsText +
            "\n\nNative Callstack:\nnative frames\nScript Callstack:\nscript frames\n";
        ASSERT_EQ(log.Count(Engine::LogType::Error), 1u) << c.Flags;
        EXPECT_EQ(log.GetLines()[0].Text, expected) << c.Flags;
    }
    EXPECT_EQ(Plugin::Instance()->PendingExceptionCount(), 0u) << "OnlyPrintError queues nothing";
    EXPECT_EQ(ClientTestSession::CountInRecords("toasts", "Error: "), 0) << "no toast when not verbose";
}

TEST_F(PluginTest, WithThrowExceptionAScriptErrorIsLoggedNowAndRethrownAtTheNextTick)
{
    QSDK::QSDKInit::SetRuntimeSettings(QSDK::RuntimeConfig::EAssertBehaviour::ThrowException, false);
    Engine::LogCapture log;
    ClientTestSession::RunScript(R"(
import qsdk
@qsdk.function
def Fails():
    raise ValueError("scripted failure")
)");
    Plugin::CallQSDKFunction("Fails");
    EXPECT_EQ(log.Count(Engine::LogType::Error), 1u);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "\"Fails\""));
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "Script \n\nNative Callstack:\n"));
    ASSERT_EQ(Plugin::Instance()->PendingExceptionCount(), 1u);

    Session().PumpFrames(1);
    EXPECT_EQ(Plugin::Instance()->PendingExceptionCount(), 0u);
    EXPECT_TRUE(log.Contains(Engine::LogType::Exception, "\"Fails\""))
        << "the tick rethrows it into the frame loop, which reports it";
}

TEST_F(PluginTest, AVerboseStartShowsAToastForEachNativeError)
{
    Plugin::Initialize("bramblecove", Plugin::BuildVersionNumber(2, 0, 3),
                       MarqueeTest::TestCallbacks::GetHostClass(), true, 0x10000);
    Slot<void (*)(std::uint32_t, std::int64_t, std::int64_t, std::int64_t)>(0)(2, Register("bad tuning"), 0,
                                                                               0);
    EXPECT_EQ(
        ClientTestSession::CountInRecords("toasts", "Error: bad tuning, review device log for more info."),
        1);
}

TEST_F(PluginTest, NativeLogLinesKeepTheirLevel)
{
    struct Case
    {
        std::int32_t Type;
        Engine::LogType Expected;
    };
    const Case cases[] = {{0, Engine::LogType::Log},
                          {1, Engine::LogType::Warning},
                          {2, Engine::LogType::Error},
                          {3, Engine::LogType::Log}};
    auto logWatcher = Slot<void (*)(std::int32_t, std::int64_t)>(19);
    for (const Case& c : cases)
    {
        Engine::LogCapture log;
        const std::string text = "native line " + std::to_string(c.Type);
        logWatcher(c.Type, Register(text.c_str()));
        EXPECT_TRUE(log.Contains(c.Expected, "[QSDK] " + text)) << "type " << c.Type;
    }

    Engine::LogCapture log;
    ClientTestSession::RunScript("import qsdk\nqsdk.log_warning('from the script')\n");
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "[QSDK] from the script"));
}

TEST_F(PluginTest, ErrorReportsAndLogLinesMayArriveOnAnyThread)
{
    QSDK::QSDKInit::SetRuntimeSettings(QSDK::RuntimeConfig::EAssertBehaviour::ThrowException, false);
    Engine::LogCapture log;
    const std::int64_t strings = QSDKTest_LiveStringCount();
    auto errorHandler = Slot<void (*)(std::uint32_t, std::int64_t, std::int64_t, std::int64_t)>(0);
    auto logWatcher = Slot<void (*)(std::int32_t, std::int64_t)>(19);
    std::thread worker(
        [&]
        {
            errorHandler(4, Register("queue broke"), 0, 0);
            logWatcher(1, Register("worker line"));
        });
    worker.join();
    EXPECT_EQ(QSDKTest_LiveStringCount(), strings);
    EXPECT_EQ(Plugin::Instance()->PendingExceptionCount(), 1u);
    Session().PumpFrames(1);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "[QSDK] queue broke\n\nFlags: BulkCommand "));
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "[QSDK] worker line"));
    EXPECT_TRUE(log.Contains(Engine::LogType::Exception, "queue broke")) << "rethrown on the main thread";
}

TEST_F(PluginTest, QueuedExceptionsLeaveOnePerFrameOldestFirst)
{
    ClientTestSession::RunScript(R"(
import qsdk
@qsdk.function
def ThrowTwice():
    qsdk.host.call("Throw", "first")
    qsdk.host.call("Throw", "second")
    return "returned normally"
)");
    Engine::LogCapture log;
    EXPECT_EQ(Plugin::CallQSDKFunction("ThrowTwice").GetString(), "returned normally")
        << "the native call in progress is never left by an exception";
    EXPECT_EQ(log.Count(Engine::LogType::Exception), 0u);

    Session().PumpFrames(1);
    ASSERT_EQ(log.Count(Engine::LogType::Exception), 1u);
    log.Clear();
    Session().PumpFrames(1);
    ASSERT_EQ(log.Count(Engine::LogType::Exception), 1u);
    EXPECT_TRUE(log.Contains(Engine::LogType::Exception, "second"));
    log.Clear();
    Session().PumpFrames(1);
    EXPECT_EQ(log.Count(Engine::LogType::Exception), 0u);
}

class PluginLifecycleTest : public MarqueeTest::ClientTest
{
protected:
    MarqueeTest::ClientTestSession::Options GetSessionOptions() const override
    {
        ClientTestSession::Options options;
        options.CreateTeam = false;
        return options;
    }
};

TEST_F(PluginLifecycleTest, QuitIsForwardedOnceAndNoDestroyFollowsIt)
{
    Session().PumpFrames(2);
    EXPECT_EQ(ClientTestSession::CountInRecords("moments", "\"HostStart\""), 1);
    Engine::Application::RaisePause(true);
    Engine::Application::RaiseFocus(false);
    Engine::Application::Quit();
    EXPECT_EQ(QSDK::Native::Instance(), nullptr) << "after quit there is no native component";
    EXPECT_EQ(Plugin::Instance(), nullptr);
    Session().EndRuntime();
    EXPECT_EQ(ClientTestSession::CountInRecords("moments", "\"HostQuit\""), 1);
    EXPECT_EQ(ClientTestSession::CountInRecords("moments", "\"HostDestroy\""), 0);
    EXPECT_EQ(ClientTestSession::CountInRecords("moments", "\"HostPause:1\""), 1);
    EXPECT_EQ(ClientTestSession::CountInRecords("moments", "\"HostFocus:0\""), 1);
}

TEST_F(PluginLifecycleTest, DestroyWithoutQuitIsForwardedOnce)
{
    Session().EndRuntime();
    EXPECT_EQ(ClientTestSession::CountInRecords("moments", "\"HostDestroy\""), 1);
    EXPECT_EQ(ClientTestSession::CountInRecords("moments", "\"HostQuit\""), 0);
}

std::filesystem::path UniqueFolder(const std::string& prefix)
{
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot make a temporary folder");
    return pattern;
}

TEST(PluginStartUpTest, AMissingScriptArchiveIsLoggedAndTheSdkStartsWithoutScripts)
{
    const std::filesystem::path emptyPackage = UniqueFolder("marquee-empty-package");
    Engine::LogCapture log;
    {
        ClientTestSession::Options options;
        options.CreateTeam = false;
        options.PackageFolder = emptyPackage.string();
        ClientTestSession session(options);
        EXPECT_TRUE(log.Contains(Engine::LogType::Error, "[QSDK] Cannot read code.vta from the app package"));
        EXPECT_TRUE(Plugin::Instance()->IsInitialized());
        EXPECT_GE(ClientTestSession::CountInRecords("errors", "code.vta"), 1)
            << "the SDK names the file it lacks";
        EXPECT_EQ(Plugin::CallQSDKFunction("get_current_time").GetParamType(), QSDK::ParamType::Undefined);
        session.PumpFrames(2);
    }
    std::filesystem::remove_all(emptyPackage);
}

TEST(PluginStartUpTest, TheRuntimeConfigurationAssetChoosesWhatFollowsANativeError)
{
    const std::filesystem::path package = UniqueFolder("marquee-config-package");
    std::filesystem::create_directories(package / "resources");
    std::filesystem::copy_file(std::filesystem::path(MARQUEE_PACKAGE_DIR) / "code.vta", package / "code.vta",
                               std::filesystem::copy_options::overwrite_existing);
    std::ofstream(package / "resources" / "QSDK.RuntimeConfig.json")
        << R"({"type": "QSDK.RuntimeConfig", "fields": {"AssertBehaviour": 2, "WaitForDebugger": false}})";
    {
        ClientTestSession::Options options;
        options.CreateTeam = false;
        options.PackageFolder = package.string();
        ClientTestSession session(options);
        EXPECT_EQ(QSDK::QSDKInit::GetAssertBehaviour(),
                  QSDK::RuntimeConfig::EAssertBehaviour::ThrowException);
        auto** slots = static_cast<void**>(Plugin::Instance()->GetFunctionPointerBuffer());
        reinterpret_cast<void (*)(std::uint32_t, std::int64_t, std::int64_t, std::int64_t)>(slots[0])(
            1, QSDK::Native::Instance()->QSDK_RegisterString("configured"), 0, 0);
        EXPECT_EQ(Plugin::Instance()->PendingExceptionCount(), 1u);
    }
    {
        ClientTestSession::Options options;
        options.CreateTeam = false;
        ClientTestSession session(options); // the bundled package ships no such asset
        EXPECT_EQ(QSDK::QSDKInit::GetAssertBehaviour(), QSDK::RuntimeConfig::EAssertBehaviour::OnlyPrintError)
            << "without the asset the default stands";
    }
    QSDK::QSDKInit::SetRuntimeSettings(QSDK::RuntimeConfig::EAssertBehaviour::OnlyPrintError, false);
    std::filesystem::remove_all(package);
}

class PluginNotStartedTest : public MarqueeTest::ClientTest
{
protected:
    MarqueeTest::ClientTestSession::Options GetSessionOptions() const override
    {
        ClientTestSession::Options options;
        options.StartSdk = false;
        return options;
    }
};

TEST_F(PluginNotStartedTest, StartUpRewritesAnOlderArchiveCopy)
{
    const std::filesystem::path copy = std::filesystem::path(Session().GetDataFolder()) / "code.vta";
    std::ofstream(copy) << "stale archive from an older version";
    Plugin::Initialize("bramblecove", Plugin::BuildVersionNumber(2, 0, 3),
                       MarqueeTest::TestCallbacks::GetHostClass(), false, 0x10000);
    EXPECT_EQ(std::filesystem::file_size(copy),
              std::filesystem::file_size(std::filesystem::path(MARQUEE_PACKAGE_DIR) / "code.vta"));
    EXPECT_EQ(Plugin::CallQSDKFunction("WriteJSON", QSDK::JSONNode()).GetString(), "null")
        << "the SDK runs the fresh copy";
}

TEST_F(PluginNotStartedTest, TheNativeInstanceIsMadeOnceAndNothingIsForwardedBeforeStartUp)
{
    QSDKTest_ClearRecords();
    Engine::LogCapture log;
    QSDK::Native* first = QSDK::Native::Instance();
    QSDK::Native* second = QSDK::Native::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(log.Count(Engine::LogType::Log), 1u);
    EXPECT_TRUE(log.Contains(Engine::LogType::Log, "[QSDK] >>>> Native: instance was null"));
    EXPECT_EQ(first->GetGameObject()->GetName(), "QSDK.Native (Singleton)");

    Engine::Application::Quit();
    EXPECT_EQ(QSDK::Native::Instance(), nullptr);
    Session().EndRuntime();
    EXPECT_EQ(ClientTestSession::CountInRecords("moments", "\"HostQuit\""), 0);
    EXPECT_EQ(ClientTestSession::CountInRecords("moments", "\"HostDestroy\""), 0);
}
} // namespace
