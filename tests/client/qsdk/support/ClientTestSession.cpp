#include "support/ClientTestSession.h"

#include "support/TestCallbacks.h"

#include "qsdk/Plugin.h"
#include "qsdk/QSDKInit.h"

#include "qsdkplugin/ServerToServer.h"
#include "qsdkplugin/TestControl.h"

#include "Engine/Application.h"
#include "Engine/Debug.h"
#include "Services/Billing.h"
#include "Services/Offerwall.h"
#include "Services/RewardedVideo.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <system_error>

namespace MarqueeTest
{
namespace
{
// Outcomes of the completion callbacks (plain functions, so the state is here). Main thread only.
struct Completion
{
    bool Arrived = false;
    bool Success = false;
    std::string Text;
};

Completion s_installation;
Completion s_team;

void OnInstallationCreated(std::int32_t isSuccess, const char* installationId)
{
    s_installation = {true, isSuccess != 0, installationId != nullptr ? installationId : ""};
}

void OnTeamCreated(std::int32_t isSuccess, const char* apiError, const char* teamId)
{
    s_team = {true, isSuccess != 0,
              isSuccess != 0 ? (teamId != nullptr ? teamId : "") : (apiError != nullptr ? apiError : "")};
}

void OnTeamRequestComplete(std::int32_t, const char*) {}

std::string MakeTemporaryFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "marquee-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot make a temporary folder");
    return pattern;
}
} // namespace

ClientTestSession::ClientTestSession() : ClientTestSession(Options{}) {}

ClientTestSession::ClientTestSession(Options options) : m_Options(options)
{
    TestCallbacks::Clear();
    m_DataFolder = MakeTemporaryFolder();
    QSDKTest_SetDataFolder(m_DataFolder.c_str());
    const std::string tuning = m_Options.TuningFolder.empty() ? std::string(MARQUEE_PACKAGE_DIR) + "/tuning"
                                                              : m_Options.TuningFolder;
    QSDKTest_SetTuningFolder(tuning.c_str());
    QSDKTest_SetRandomSeed(12345);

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

void ClientTestSession::Start()
{
    Engine::RuntimeOptions runtimeOptions;
    runtimeOptions.PackagePath =
        m_Options.PackageFolder.empty() ? MARQUEE_PACKAGE_DIR : m_Options.PackageFolder;
    runtimeOptions.DataPath = m_DataFolder;
    m_Runtime = std::make_unique<Engine::Runtime>(runtimeOptions);
    QSDK::QSDKInit::Register();
    m_Runtime->Start();
    // The platform store keeps its purchases in the session's folder, and its server's notices reach
    // the backend through the SDK's server-to-server entry, as the app connects them.
    Services::Billing::Reset();
    Services::Billing::SetDevice({m_DataFolder, Engine::Application::GetIdentifier(),
                                  [](const std::string& partner, const std::string& notice)
                                  { QSDKServer_Notify(partner.c_str(), notice.c_str()); },
                                  [](const std::string& line) { Engine::Debug::LogWarning(line); }});
    // The ad network's and the offerwall's servers send their signed notices the same way.
    Services::RewardedVideo::SetServer([](const std::string& partner, const std::string& notice)
                                       { return QSDKServer_Notify(partner.c_str(), notice.c_str()) == 1; });
    Services::Offerwall::SetServer([](const std::string& partner, const std::string& notice)
                                   { return QSDKServer_Notify(partner.c_str(), notice.c_str()) == 1; });

    if (!m_Options.StartSdk)
        return;
    const QSDK::HostClass& callbacks =
        m_Options.Callbacks != nullptr ? *m_Options.Callbacks : TestCallbacks::GetHostClass();
    QSDK::Plugin::Initialize("bramblecove", QSDK::Plugin::BuildVersionNumber(2, 0, 3), callbacks, false,
                             0x10000);
    if (m_Options.CreateTeam)
        CreateInstallationAndTeam();
}

ClientTestSession::~ClientTestSession()
{
    End();
}

void ClientTestSession::End()
{
    TestCallbacks::Clear(); // node handles in the records end while the bridge still runs
    m_Runtime.reset();
    Services::Billing::Reset();
    QSDKTest_Shutdown();
    std::error_code ignored;
    std::filesystem::remove_all(m_DataFolder, ignored);
}

void ClientTestSession::CreateInstallationAndTeam()
{
    if (!QSDK::Plugin::LoadInstallationId())
    {
        s_installation = {};
        QSDK::Plugin::CreateInstallation(&OnInstallationCreated);
        if (!PumpUntil([] { return s_installation.Arrived; }, m_Options.MaxFramesPerStep))
            throw std::runtime_error("installation callback never arrived");
        if (!s_installation.Success)
            throw std::runtime_error("installation failed: " + s_installation.Text);
        m_InstallationId = s_installation.Text;
    }
    // Tuning and views come first, so that the new-team hooks of the script can read them.
    QSDK::Plugin::CallQSDKFunction("RetrieveTuning");
    QSDK::Plugin::CallQSDKFunction("RetrieveViews");
    s_team = {};
    QSDK::Plugin::CreateTeam(&OnTeamCreated, &OnTeamRequestComplete);
    if (!PumpUntil([] { return s_team.Arrived; }, m_Options.MaxFramesPerStep))
        throw std::runtime_error("team callback never arrived");
    if (!s_team.Success)
        throw std::runtime_error("team creation failed: " + s_team.Text);
    m_TeamId = s_team.Text;

    QSDK::Plugin::AddKeychainTeamId(m_TeamId);
    QSDK::Plugin::SetTeamId(m_TeamId);
    QSDK::Plugin::StrataTimeManagerSave();
    QSDK::Plugin::CallQSDKFunction("SaveStrataTimeClientSide");
    RetrieveTeamDocs();
    FinishTeamLoad();
}

void ClientTestSession::LoadExistingTeam()
{
    m_TeamId = QSDK::Plugin::GetTeamId();
    if (m_TeamId.empty() || m_TeamId == "offline_team")
        throw std::runtime_error("the device has no team to load");
    QSDK::Plugin::SetTeamId(m_TeamId);
    QSDK::Plugin::CallQSDKFunction("LoadStrataTimeClientSide", true);
    QSDK::Plugin::CallQSDKFunction("RetrieveTuning");
    QSDK::Plugin::CallQSDKFunction("RetrieveViews");
    RetrieveTeamDocs();
    QSDK::Plugin::CallQSDKFunction("BootFlow_LoadCode");
    FinishTeamLoad();
}

void ClientTestSession::RetrieveTeamDocs()
{
    if (!QSDK::Plugin::CallQSDKFunction("RetrieveTeamDocs", m_TeamId).GetBool())
        throw std::runtime_error("the documents of team \"" + m_TeamId + "\" did not load");
}

void ClientTestSession::FinishTeamLoad()
{
    QSDK::Plugin::CallQSDKFunction("LoadStrataTimeClientSide", false);
    QSDK::Plugin::CallQSDKFunction("BootFlow_LoadCode");
    QSDK::Plugin::StrataBulkCommandQueue_Initialize();
}

void ClientTestSession::EndRuntime()
{
    TestCallbacks::Clear();
    m_Runtime.reset();
}

int ClientTestSession::CountInRecords(const std::string& kind, const std::string& text)
{
    const std::string records = GetRecords(kind);
    int count = 0;
    for (std::size_t at = records.find(text); at != std::string::npos;
         at = records.find(text, at + text.size()))
        ++count;
    return count;
}

void ClientTestSession::PumpFrames(int count)
{
    m_Runtime->AdvanceFrames(count);
}

bool ClientTestSession::PumpUntil(const std::function<bool()>& condition, int maxFrames)
{
    for (int frame = 0; frame < maxFrames; ++frame)
    {
        if (condition())
            return true;
        m_Runtime->Tick(1.0f / 60.0f);
    }
    return condition();
}

void ClientTestSession::RunScript(const std::string& source)
{
    if (QSDKTest_RunScript(source.c_str()) != 1)
    {
        const char* error = QSDKTest_LastError();
        throw std::runtime_error("script failed: " +
                                 std::string(error != nullptr ? error : "(no error text)"));
    }
}

std::string ClientTestSession::GetRecords(const std::string& kind)
{
    const char* records = QSDKTest_GetRecords(kind.c_str());
    return records != nullptr ? records : "";
}

void ClientTest::SetUp()
{
    m_Session = std::make_unique<ClientTestSession>(GetSessionOptions());
}

void ClientTest::TearDown()
{
    m_Session.reset();
}
} // namespace MarqueeTest
