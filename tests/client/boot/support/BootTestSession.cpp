/*
 * Runs the client inside the test process as a series of starts and stops on one data folder, and
 * drives it frame by frame. Start configures the SDK and analytics, then creates the log capture
 * and the runtime; EndProcess takes these down again. End also deletes the folders and resets the
 * outside services, which a Restart leaves as they are. Waiting goes through PumpUntil, and the
 * script and record helpers speak to the SDK directly.
 */
#include "support/BootTestSession.h"

#include "boot/BuildConfig.h"
#include "boot/ClientEntry.h"
#include "boot/GDPRSceneController.h"
#include "boot/ServerErrorSceneController.h"

#include "qsdkplugin/TestControl.h"
#include "vtganalytics/TestControl.h"

#include "Services/Attribution.h"
#include "Services/GamesServiceSignIn.h"
#include "Services/HostedAnalytics.h"
#include "Services/LocalNotifications.h"
#include "Services/SocialLogin.h"
#include "Services/TrackingConsent.h"

#include "Engine/Application.h"
#include "Engine/Bundles/AssetBundleDownload.h"
#include "Engine/GameObject.h"
#include "Engine/SceneManager.h"
#include "Engine/UI/PointerInput.h"
#include "Engine/UI/ViewTree.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <system_error>

namespace MarqueeTest
{
namespace
{
std::string MakeTemporaryFolder()
{
    // mkdtemp overwrites the X's in place, so it needs this writable string, which then holds the
    // name of the folder made.
    std::string pattern = (std::filesystem::temp_directory_path() / "marquee-boot-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot make a temporary folder");
    return pattern;
}

// These services are reached through static calls and are not owned by the runtime. Without the
// reset, a login made in one session could still be there in the next; Restart does not come here,
// so a login is not reset by it.
void ResetServices()
{
    Services::HostedAnalytics::Reset();
    Services::TrackingConsent::Reset();
    Services::SocialLogin::Reset();
    Services::GamesServiceSignIn::Reset();
    Services::Attribution::Reset();
    Services::LocalNotifications::Reset();
}
} // namespace

BootTestSession::BootTestSession() : BootTestSession(Options{}) {}

BootTestSession::BootTestSession(Options options) : m_Options(std::move(options))
{
    m_DataFolder = MakeTemporaryFolder();
    // The destructor does not run for an object whose constructor threw, so the folders and the
    // half-started process are cleaned up here before the error goes on.
    try
    {
        Start();
    }
    catch (...)
    {
        End();
        throw;
    }
}

BootTestSession::~BootTestSession()
{
    End();
}

void BootTestSession::Start()
{
    vantor::game::BuildConfig::Reset();
    QSDKTest_SetDataFolder(m_DataFolder.c_str());
    VTGAnalyticsTest_SetDataFolder(m_DataFolder.c_str());
    const std::string bundled = std::string(MARQUEE_PACKAGE_DIR) + "/tuning";
    // The folder name is still set on a Restart, so the copy is made once and reused, with any
    // changes a test made to it.
    if (!m_Options.BundledTutorials && m_TuningFolder.empty())
    {
        // Lies beside the data folder rather than in it, so the client still starts on empty data.
        m_TuningFolder = m_DataFolder + "-tuning";
        std::filesystem::create_directories(m_TuningFolder);
        for (const auto& file : std::filesystem::directory_iterator(bundled))
            std::filesystem::copy_file(file.path(),
                                       std::filesystem::path(m_TuningFolder) / file.path().filename());
        WithoutTutorials(m_TuningFolder);
    }
    const std::string tuning = m_Options.BundledTutorials ? bundled : m_TuningFolder;
    QSDKTest_SetTuningFolder(tuning.c_str());
    QSDKTest_SetRandomSeed(12345);
    if (m_Options.BeforeStart)
        m_Options.BeforeStart();

    // Created before the runtime, so the lines of the client's start-up are captured too.
    m_Log = std::make_unique<Engine::LogCapture>();
    Engine::RuntimeOptions runtimeOptions;
    runtimeOptions.PackagePath =
        m_Options.PackageFolder.empty() ? MARQUEE_PACKAGE_DIR : m_Options.PackageFolder;
    runtimeOptions.DataPath = m_DataFolder;
    m_Runtime = std::make_unique<Engine::Runtime>(runtimeOptions);
    Marquee::RegisterClient();
    m_Runtime->Start();
}

void BootTestSession::EndProcess()
{
    // Null when the start failed early or StopProcess has already run; End may therefore follow
    // either.
    if (m_Runtime)
    {
        // The analytics check may still be on its worker: its result lands before the process ends.
        Services::HostedAnalytics::WaitForWorker();
        // Quit comes while the runtime still exists, and the SDK is shut down only after the
        // runtime is gone, so client code that runs on the way out still has both. The log capture
        // goes last and covers the whole shutdown.
        Engine::Application::Quit();
        m_Runtime.reset();
    }
    QSDKTest_Shutdown();
    VTGAnalyticsTest_Shutdown();
    m_Log.reset();
}

void BootTestSession::End()
{
    EndProcess();
    // Static settings outlive the runtime, so they are put back by hand for the next session.
    GameManager::SetAssetManagerInitializer(nullptr);
    GDPRSceneController::s_UpdateFlag = false;
    vantor::game::BuildConfig::Reset();
    ResetServices();
    // The error_code overloads report failure without throwing; this also runs from the
    // destructor, where an escaping exception would end the test program.
    std::error_code ignored;
    std::filesystem::remove_all(m_DataFolder, ignored);
    if (!m_TuningFolder.empty())
        std::filesystem::remove_all(m_TuningFolder, ignored);
}

void BootTestSession::Restart()
{
    StopProcess();
    StartProcess();
}

void BootTestSession::StopProcess()
{
    EndProcess();
    vantor::game::BuildConfig::Reset();
}

void BootTestSession::StartProcess()
{
    // A second start would replace the log capture and the runtime while the first client is still
    // running on them.
    if (m_Runtime)
        throw std::logic_error("the process is still running");
    Start();
}

GameManager& BootTestSession::Manager()
{
    // Throws instead of returning null, which GoogleTest reports as a failure of the running test.
    GameManager* manager = GameManager::Instance();
    if (manager == nullptr)
        throw std::runtime_error("no game manager");
    return *manager;
}

GameManager::BootFlowState BootTestSession::State()
{
    return Manager().CurrentBootFlowState();
}

void BootTestSession::PumpFrames(int count)
{
    m_Runtime->AdvanceFrames(count);
}

bool BootTestSession::PumpUntil(const std::function<bool()>& condition, int maxFrames)
{
    // The condition is tested before each frame, so one that already holds costs no frame. The
    // default of 1200 frames is 20 seconds of game time at 1/60 s each.
    for (int frame = 0; frame < maxFrames; ++frame)
    {
        if (condition())
            return true;
        // Bundle reads and fetches finish on the engine's download worker: wait for its news rather
        // than running frames faster than it can work.
        Engine::AssetBundleDownload::WaitForWorker(5.0);
        m_Runtime->Tick(1.0f / 60.0f);
    }
    // One more test, so that the effect of the last frame still counts.
    return condition();
}

void BootTestSession::AdvanceSeconds(float seconds)
{
    m_Runtime->AdvanceSeconds(seconds);
}

bool BootTestSession::PressConsentContinue()
{
    GDPRSceneController* consent = Engine::FindObjectOfType<GDPRSceneController>();
    // BootToCompletion asks this before every frame, so finding no consent scene is an ordinary
    // answer and not an error.
    if (consent == nullptr || consent->IsDestroyed() || ActiveSceneName() != GameManager::GDPR_SCENE)
        return false;
    consent->OnGDPRContinue();
    return true;
}

bool BootTestSession::IsServerErrorSceneLoaded() const
{
    return Engine::SceneManager::GetSceneByName(GameManager::SERVER_ERROR_SCENE).IsValid();
}

bool BootTestSession::PressServerErrorOk()
{
    ServerErrorSceneController* error = Engine::FindObjectOfType<ServerErrorSceneController>();
    if (error == nullptr || error->IsDestroyed())
        return false;
    error->ConfirmButtonPressed();
    return true;
}

bool BootTestSession::Tap(const std::string& path)
{
    // Captured anew for each tap, so the position is that of the current layout.
    const Engine::UI::ViewTree tree = Engine::UI::ViewTree::Capture();
    const Engine::UI::ViewNode* node = tree.Find(path);
    if (node == nullptr || !node->Active)
        return false;
    const Engine::Rect& rect = node->ScreenRect;
    // A rectangle at (100, 50) of size 40 by 20 is tapped at (120, 60). The tick that follows lets
    // the event system deliver the tap before this returns.
    Engine::UI::PointerInput::Tap({rect.x + rect.width / 2.0f, rect.y + rect.height / 2.0f});
    m_Runtime->Tick(1.0f / 60.0f);
    return true;
}

std::string BootTestSession::ActiveSceneName() const
{
    return Engine::SceneManager::GetActiveScene().GetName();
}

bool BootTestSession::BootToCompletion(int maxFrames)
{
    // The condition also acts: each check presses continue if the consent is up. It reads
    // Instance() rather than Manager() because a manager that does not exist yet means "keep
    // waiting" here, not a failure.
    return PumpUntil(
        [this]
        {
            PressConsentContinue();
            GameManager* manager = GameManager::Instance();
            return manager != nullptr && manager->BootflowComplete;
        },
        maxFrames);
}

const std::vector<Engine::LogLine>& BootTestSession::Log() const
{
    // Needs a running process: the capture is dropped on a stop, and a Restart begins with a new
    // one, without the earlier run's lines.
    return m_Log->GetLines();
}

int BootTestSession::CountLog(const std::string& text) const
{
    int count = 0;
    // Counts lines, not occurrences: a line that holds the text twice adds one.
    for (const Engine::LogLine& line : Log())
        count += line.Text.find(text) != std::string::npos ? 1 : 0;
    return count;
}

std::vector<std::string> BootTestSession::StateLog() const
{
    static const std::string prefix = "Boot flow: ";
    std::vector<std::string> states;
    for (const Engine::LogLine& line : Log())
    {
        // rfind at position 0 is a starts-with test. A state is a single word, so "Boot flow:
        // Ready" would give "Ready", while a line with a space after that word is some other
        // message and is left out.
        if (line.Text.rfind(prefix, 0) != 0)
            continue;
        const std::string rest = line.Text.substr(prefix.size());
        if (rest.find(' ') == std::string::npos)
            states.push_back(rest);
    }
    return states;
}

void BootTestSession::ClearLog()
{
    m_Log->Clear();
}

void BootTestSession::WithoutTutorials(const std::string& tuningFolder)
{
    const std::filesystem::path file = std::filesystem::path(tuningFolder) / "tutorials.json";
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
    std::ofstream(file, std::ios::trunc) << "{}\n";
}

void BootTestSession::RunScript(const std::string& source)
{
    // Only 1 counts as success, and the error text is fetched before any other SDK call is made.
    if (QSDKTest_RunScript(source.c_str()) != 1)
    {
        const char* error = QSDKTest_LastError();
        throw std::runtime_error("script failed: " +
                                 std::string(error != nullptr ? error : "(no error text)"));
    }
}

void BootTestSession::Spy(const std::string& function)
{
    // Wraps whatever is registered now, so a fault already in place is what the spy calls. An
    // unknown name fails the dictionary lookup, and RunScript throws.
    RunScript("from qsdk import runtime\n"
              "_original = runtime.FUNCTIONS['" +
              function +
              "']\n"
              "def _spy(*args):\n"
              "    qsdk.log('spy " +
              function +
              " ' + repr(list(args)))\n"
              "    return _original(*args)\n"
              "qsdk.function('" +
              function + "')(_spy)\n");
}

std::string BootTestSession::GetRecords(const std::string& kind)
{
    const char* records = QSDKTest_GetRecords(kind.c_str());
    // A null answer becomes empty text, so searches in it simply find nothing.
    return records != nullptr ? records : "";
}

int BootTestSession::CountInRecords(const std::string& kind, const std::string& text)
{
    const std::string records = GetRecords(kind);
    int count = 0;
    // Counts occurrences without overlap, several per record if need be: "aa" is found twice in
    // "aaaa". The text must not be empty, since the search moves on by its length.
    for (std::size_t at = records.find(text); at != std::string::npos;
         at = records.find(text, at + text.size()))
        ++count;
    return count;
}
} // namespace MarqueeTest
