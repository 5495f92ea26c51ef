#include "App.h"

#include "AppArguments.h"
#include "DataFolderLock.h"
#include "DevConsoleReader.h"
#include "PurchaseDriver.h"
#include "RunOutcome.h"
#include "RunSummary.h"
#include "ScriptedPlayer.h"

#include "boot/BuildConfig.h"
#include "boot/ClientEntry.h"
#include "boot/DeveloperAutoBoot.h"
#include "core/Currency.h"
#include "devtools/DebugMenuActivator.h"
#include "devtools/DevConsole.h"
#include "devtools/GameDebugMenuData.h"
#include "qsdk/Plugin.h"
#include "tutorials/DeveloperAutoTutorial.h"

#include "Engine/Application.h"
#include "Engine/Bundles/AssetBundleDownload.h"
#include "Engine/Random.h"
#include "Engine/Runtime.h"
#include "Engine/SceneManager.h"
#include "Engine/Time.h"
#include "Engine/World/DeviceFile.h"

#include "qsdkplugin/ServerToServer.h"
#include "qsdkplugin/TestControl.h"
#include "vtganalytics/TestControl.h"

#include "Services/HostedAnalytics.h"
#include "Services/LocalNotifications.h"

#include "Engine/Debug.h"
#include "Services/Billing.h"
#include "Services/LogViewer.h"
#include "Services/Offerwall.h"
#include "Services/RewardedVideo.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <unistd.h>

namespace Marquee
{
namespace
{
// The signal that asked the run to stop, 0 while none did. Set by the handler on any thread.
std::atomic<int> s_StopSignal{0};
static_assert(std::atomic<int>::is_always_lock_free, "written from a signal handler");

void OnStopSignal(int signal)
{
    s_StopSignal.store(signal, std::memory_order_relaxed);
}

// One handler for both; it is reset on delivery, so a second signal ends the process at once.
void InstallStopHandlers()
{
    struct sigaction action = {};
    action.sa_handler = &OnStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

const char* SignalName(int signal)
{
    return signal == SIGINT ? "SIGINT" : signal == SIGTERM ? "SIGTERM" : "a signal";
}

int Fail(const std::string& error)
{
    std::fprintf(stderr, "marquee: %s\n%s\n", error.c_str(), AppArguments::Usage);
    return 2;
}

// The exit status of a run that ended before the park came up.
constexpr int kParkNeverCameUp = 1;

// Real seconds at most that a fixed frame waits for news of a bundle transfer the game waits on (the
// boot's bundles, a map's), so that the loading screen does not spin game time through the transfer.
// A download in the background (a prefetch) never holds a frame.
constexpr double kFastFrameTransferWait = 0.02;
// The log viewer's lines kept for the developer console's "log".
constexpr std::size_t kLogViewerLines = 500;
// The scripted player's one absence: the backend's clock moves on an hour while the app is paused, and
// the pause itself lasts long enough in the app's own real time (which fixed frames advance) to count
// as a return that posts the command queue and asks for the offline earnings.
constexpr double kAwaySeconds = 3600.0;
constexpr float kAwayPauseSeconds = 40.0f;

void GoAway(Engine::Runtime& runtime)
{
    // As a phone leaves an app: the focus goes, then the app pauses; on the return the reverse.
    Engine::Application::RaiseFocus(false);
    Engine::Application::RaisePause(true);
    QSDKTest_ShiftServerTime(kAwaySeconds);
    // One frame of the pause, with the park's own clock stopped: only real time passes.
    const float scale = Engine::Time::GetTimeScale();
    Engine::Time::SetTimeScale(0.0f);
    runtime.Tick(kAwayPauseSeconds);
    Engine::Time::SetTimeScale(scale);
    QSDKTest_ShiftServerTime(static_cast<double>(kAwayPauseSeconds));
    Engine::Application::RaisePause(false);
    Engine::Application::RaiseFocus(true);
}

// The notifications the platform holds, soonest first: "N scheduled: ID in S s, ...".
std::string NotificationsLine()
{
    std::vector<Services::LocalNotifications::Notification> scheduled =
        Services::LocalNotifications::Scheduled();
    std::sort(scheduled.begin(), scheduled.end(),
              [](const auto& a, const auto& b) { return a.FireTime < b.FireTime; });
    const auto now = static_cast<double>(Services::LocalNotifications::DeviceLocalSeconds());
    std::string line = "marquee: notifications: " + std::to_string(scheduled.size()) + " scheduled";
    for (std::size_t i = 0; i < scheduled.size(); ++i)
        line += (i == 0 ? ": " : ", ") + std::to_string(scheduled[i].Id) + " in " +
                std::to_string(static_cast<long long>(std::llround(scheduled[i].FireTime - now))) + " s";
    return line;
}

// How a run ended.
enum class RunResult
{
    ParkCameUp,
    ParkNeverCameUp,
    DeviceRefused,
    DataFolderInUse,
    PlayerFailed,
};

// "marquee: header: cash <text> (balance <whole balance>), rate <text>": what the currency header's
// labels show, without their rich-text tags, beside the SDK's balance, so that a person can compare.
std::string HeaderLine()
{
    using Player::ScriptedPlayer;
    using Player::TapDriver;
    const Engine::UI::ViewTree view = TapDriver::View();
    const Engine::UI::ViewNode* cash = view.Find(ScriptedPlayer::BALANCE_LABEL);
    const Engine::UI::ViewNode* rate = view.Find(ScriptedPlayer::RATE_LABEL);
    if (cash == nullptr || rate == nullptr)
        return "marquee: header: none shown";
    const double balance = Currency::GetCurrency("Regular");
    const long long whole = std::isfinite(balance) ? static_cast<long long>(std::floor(balance)) : 0;
    return "marquee: header: cash " + ScriptedPlayer::PlainText(cash->Text) + " (balance " +
           std::to_string(whole) + "), rate " + ScriptedPlayer::PlainText(rate->Text);
}

RunResult Run(const AppArguments& args)
{
    Engine::RuntimeOptions options;
    // Absolute folders: the bundles of the package are addressed by links made from its path.
    options.PackagePath = std::filesystem::absolute(args.Package).lexically_normal().string();
    options.DataPath = std::filesystem::absolute(args.Data).lexically_normal().string();
    const bool fixed = !args.RealTime;
    options.Clock = fixed ? Engine::ClockMode::Fixed : Engine::ClockMode::Real;
    // Said before anything is written there: the saved team and the preferences live in it.
    std::printf("marquee: data folder %s\n", options.DataPath.c_str());
    std::fflush(stdout);
    // Taken before anything else touches the folder and held until the runtime has ended (and saved
    // the preferences): a process refused here writes nothing into a folder another one plays on.
    std::error_code madeError;
    std::filesystem::create_directories(options.DataPath, madeError);
    DataFolderLock folderLock;
    std::string holder;
    switch (folderLock.Acquire(options.DataPath, holder))
    {
    case DataFolderLock::Result::Acquired:
        break;
    case DataFolderLock::Result::InUse:
    {
        const std::string who = holder.empty() ? std::string() : " (process " + holder + ")";
        std::printf("marquee: the park never came up\n");
        std::fflush(stdout);
        std::fprintf(stderr,
                     "marquee: the park never came up: the data folder %s is in use by another process%s; "
                     "this run wrote nothing there\n",
                     options.DataPath.c_str(), who.c_str());
        return RunResult::DataFolderInUse;
    }
    case DataFolderLock::Result::Failed:
        std::fprintf(stderr,
                     "marquee: warning: the data folder cannot be locked (%s); another process could "
                     "use it at the same time\n",
                     holder.c_str());
        break;
    }
    // The SDK reads its archive from a copy in the data folder on this platform, so it is told which
    // package (and so which tuning) it serves.
    ::setenv("QSDK_PACKAGE_DIR", options.PackagePath.c_str(), 1);
    // The analytics library and the hosted analytics service keep their records in the data folder's
    // "analytics" folder, for anyone to read after the run.
    ::setenv("VTGANALYTICS_DATA_DIR", options.DataPath.c_str(), 1);
    Services::HostedAnalytics::SetDataFolder(options.DataPath);
    // A scripted run on fixed frames repeats itself: the play tests' seeds and server clock.
    const bool repeatable = args.Autoplay && fixed;
    if (repeatable)
        QSDKTest_SetRandomSeed(Player::ScriptedPlayer::SEED);
    // A developer run keeps the menu and may call the backend's developer commands; any other run's
    // stand-in backend refuses them.
    DebugMenuActivator::SetKeepMenu(args.DevConsole);
    QSDKTest_SetDebugCommandsEnabled(args.DevConsole ? 1 : 0);
    if (args.DevConsole)
        Services::LogViewer::Initialize(kLogViewerLines);
    Engine::Runtime runtime(options);
    if (repeatable)
        Engine::Random::InitState(static_cast<std::int32_t>(Player::ScriptedPlayer::SEED));
    if (!args.Device.empty() && !Engine::World::LoadDeviceFile(args.Device))
        return RunResult::DeviceRefused;
    // The platform store keeps its unconfirmed purchases in the data folder; its server's signed
    // notices (a refund) reach the backend through the SDK's server-to-server entry.
    Services::Billing::SetDevice({options.DataPath, Engine::Application::GetIdentifier(),
                                  [](const std::string& partner, const std::string& notice)
                                  { QSDKServer_Notify(partner.c_str(), notice.c_str()); },
                                  [](const std::string& line) { Engine::Debug::LogWarning(line); }});
    // The ad network's and the offerwall's servers send their signed notices the same way.
    Services::RewardedVideo::SetServer([](const std::string& partner, const std::string& notice)
                                       { return QSDKServer_Notify(partner.c_str(), notice.c_str()) == 1; });
    Services::Offerwall::SetServer([](const std::string& partner, const std::string& notice)
                                   { return QSDKServer_Notify(partner.c_str(), notice.c_str()) == 1; });
    // Fixed frames outrun the real clock: a transfer's silence is still measured in real seconds.
    Engine::AssetBundleDownload::SetTimeoutOnDeviceClock(fixed);
    Marquee::RegisterClient();
    // Unattended: the developer configuration's automatic boot answers the consent scene.
    DeveloperAutoBoot::Install();
    // ... and its automatic tutorial presses the tutorial popups a finger would.
    DeveloperAutoTutorial::Install();
    RunSummary summary;
    summary.Start();
    RunOutcome outcome;
    outcome.Start();
    PurchaseDriver purchases(args.Purchases);
    // With fixed frames the backend's clock follows the game's: the countdowns that run on server
    // time (the bus, construction, rewards) pass as the park's own time does, not at the pace of the
    // wall clock, which a fixed-frame run outruns many times over.
    if (fixed)
        QSDKTest_FreezeServerTime(
            repeatable ? Player::ScriptedPlayer::SERVER_START
                       : static_cast<double>(std::chrono::duration_cast<std::chrono::seconds>(
                                                 std::chrono::system_clock::now().time_since_epoch())
                                                 .count()));
    // The player's taps are queued; the loop's next frame dispatches them.
    std::optional<Player::ScriptedPlayer> player;
    if (args.Autoplay)
        player.emplace(Player::TapDriver(Player::TapDriver::FrameRunner()),
                       [](const std::string& line)
                       {
                           std::printf("%s\n", line.c_str());
                           std::fflush(stdout);
                       });
    runtime.Start();
    // The developer console: lines read on a thread of their own, run once the menu is up.
    std::optional<DevConsoleReader> consoleInput;
    std::optional<DevConsole> console;
    Engine::Debug::ListenerID logViewerListener = 0;
    bool consoleQuit = false;
    if (args.DevConsole)
    {
        consoleInput.emplace(STDIN_FILENO);
        console.emplace(
            [](const std::string& line)
            {
                std::printf("%s\n", line.c_str());
                std::fflush(stdout);
            });
        Services::LogViewer::SetChangeList(vantor::game::BuildConfig::GetP4ChangeList());
        logViewerListener = Engine::Debug::AddLogListener(
            [](const std::string& text, const std::string&, Engine::LogType type)
            { Services::LogViewer::Append(Engine::ToString(type), text); });
    }
    bool menuUp = false;

    using Clock = std::chrono::steady_clock;
    const auto started = Clock::now();
    auto last = started;
    auto next = started;
    // In-game seconds of the frames run, summed in double: a float clock stops advancing by 1/60 s
    // after some days of game time, and a run compared against it would never end.
    double gameSeconds = 0.0;
    // Fixed frames that waited for a bundle transfer, and the real seconds they waited.
    int waitingFrames = 0;
    double waitedSeconds = 0.0;
    while (!runtime.IsQuitRequested() && s_StopSignal.load(std::memory_order_relaxed) == 0)
    {
        if (args.Frames ? Engine::Time::GetFrameCount() >= *args.Frames : gameSeconds >= args.Seconds - 1e-6)
            break;
        float delta = 1.0f / 60.0f;
        if (!fixed)
        {
            const int rate = Engine::Application::GetTargetFrameRate() > 0
                                 ? Engine::Application::GetTargetFrameRate()
                                 : 60;
            next += std::chrono::microseconds(1000000 / rate);
            std::this_thread::sleep_until(next);
            const auto now = Clock::now();
            delta = std::chrono::duration<float>(now - last).count();
            last = now;
        }
        runtime.Tick(delta);
        if (fixed)
            QSDKTest_ShiftServerTime(static_cast<double>(delta));
        if (fixed && Engine::AssetBundleDownload::GetRunningCount(false) > 0)
        {
            const auto waiting = Clock::now();
            Engine::AssetBundleDownload::WaitForWorker(kFastFrameTransferWait, false);
            ++waitingFrames;
            waitedSeconds += std::chrono::duration<double>(Clock::now() - waiting).count();
        }
        // The menu is built once the boot has completed and the first map has settled, as opening the
        // panel there would; lines typed before then wait for it.
        if (console && outcome.ParkCameUp() && !menuUp && DevConsole::BusyReason().empty())
        {
            menuUp = true;
            console->Attach(GameDebugMenuData::ActivateSceneMenu());
            Services::LogViewer::SetTeamId(QSDK::Plugin::GetTeamId());
        }
        if (console && menuUp)
        {
            console->Poll(); // a simulation's results, once it has ended
            for (const std::string& line : consoleInput->TakeLines())
                if (!consoleQuit && console->Execute(line) == DevConsole::Result::Quit)
                    consoleQuit = true;
            if (consoleQuit)
                break;
        }
        summary.OnFrame();
        purchases.OnFrame();
        outcome.OnFrame(static_cast<double>(delta));
        gameSeconds += static_cast<double>(delta);
        if (player && outcome.ParkCameUp())
        {
            player->OnFrame();
            if (player->Failed())
                break;
            if (fixed && player->ReadyToGoAway())
            {
                GoAway(runtime);
                player->CameBack();
            }
        }
    }
    if (logViewerListener != 0)
        Engine::Debug::RemoveLogListener(logViewerListener);
    consoleInput.reset();
    purchases.Finish();
    summary.Finish();
    const double real = std::chrono::duration<double>(Clock::now() - started).count();
    std::string scenes;
    for (int index = 0; index < Engine::SceneManager::GetSceneCount(); ++index)
        scenes += (scenes.empty() ? "" : ", ") + Engine::SceneManager::GetSceneAt(index).GetName();
    const bool quitByGame = runtime.IsQuitRequested();
    const int signal = s_StopSignal.load(std::memory_order_relaxed);
    const int frames = Engine::Time::GetFrameCount();
    // Read while the game still runs: the quit moment tears the boot down.
    outcome.Finish(frames, gameSeconds, quitByGame, signal);
    const std::string header = outcome.ParkCameUp() ? HeaderLine() : std::string();
    // As a phone's run ends when the player leaves: the focus goes (the game schedules its
    // notifications), then the quit moment reaches the game as on a platform exit.
    Engine::Application::RaiseFocus(false);
    const std::string notifications = NotificationsLine();
    Engine::Application::Quit();
    std::string ending = quitByGame ? ", quit" : "";
    if (signal != 0)
        ending += std::string(", stopped by ") + SignalName(signal);
    std::printf("marquee: %d frames, %.2f s game time, %.2f s real time%s\n", frames, gameSeconds, real,
                ending.c_str());
    if (fixed)
        std::printf("marquee: %d frames waited for bundle transfers, %.2f s of real time in all\n",
                    waitingFrames, waitedSeconds);
    if (outcome.ParkCameUp())
        std::printf("marquee: the park was open %.2f s of game time, after a boot of %.2f s (%s; %.3f s of "
                    "real time from the process's start)\n",
                    outcome.ParkSeconds(), outcome.BootSeconds(),
                    fixed ? "fixed 1/60 s frames" : "frames paced to real time", outcome.BootRealSeconds());
    else
        std::printf("marquee: the park never came up\n");
    std::printf("marquee: scenes %s\n", scenes.empty() ? "(none)" : scenes.c_str());
    for (const std::string& line : summary.Lines())
        std::printf("%s\n", line.c_str());
    if (player)
        for (const std::string& line : player->SummaryLines())
            std::printf("%s\n", line.c_str());
    if (!header.empty())
        std::printf("%s\n", header.c_str());
    std::printf("%s\n", notifications.c_str());
    const std::string names = VTGAnalyticsTest_RecordedNames();
    std::printf("marquee: analytics: %lld native events (%s), %lld hosted events, %lld posted\n",
                static_cast<long long>(VTGAnalyticsTest_RecordedCount()),
                names.empty() ? "none" : names.c_str(),
                static_cast<long long>(Services::HostedAnalytics::EventCount()),
                static_cast<long long>(VTGAnalyticsTest_PostedCount()));
    if (player && player->Failed())
    {
        std::fflush(stdout);
        std::fprintf(stderr, "marquee: the scripted player gave up: %s\n", player->Failure().c_str());
        return RunResult::PlayerFailed;
    }
    if (outcome.ParkCameUp())
        return RunResult::ParkCameUp;
    // The last line of the log, so that it is found at the end of a long one.
    std::fflush(stdout);
    std::fprintf(stderr, "marquee: %s\n", outcome.Reason().c_str());
    return RunResult::ParkNeverCameUp;
}
} // namespace

int App::Main(int argc, char** argv)
{
    InstallStopHandlers();
    std::string error;
    const std::span<const char* const> arguments(argv + 1, argc > 1 ? static_cast<std::size_t>(argc - 1) : 0);
    const std::optional<AppArguments> args = AppArguments::Parse(arguments, error);
    if (!args)
        return Fail(error);
    if (args->Help)
    {
        std::fputs(AppArguments::HelpText().c_str(), stdout);
        return 0;
    }
    if (!args->CheckFolders(error))
        return Fail(error);

    const RunResult result = Run(*args);
    if (result == RunResult::DeviceRefused)
        return Fail("--device '" + args->Device + "' is not a device file this engine can play");
    if (result == RunResult::DataFolderInUse || result == RunResult::PlayerFailed)
        return kParkNeverCameUp;

    if (const int signal = s_StopSignal.load(std::memory_order_relaxed); signal != 0)
    {
        // Everything is saved and the runtime has ended: now end as the signal would have.
        std::fflush(nullptr);
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return 128 + signal;
    }
    return result == RunResult::ParkCameUp ? 0 : kParkNeverCameUp;
}
} // namespace Marquee
