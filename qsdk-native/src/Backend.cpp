#include "Backend.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "Sdk.h"

namespace QSDKNative {

namespace {

namespace fs = std::filesystem;

constexpr const char* InstallationKey = "installation_id";
constexpr const char* TimeOffsetKey = "time_manager_offset";

uint64_t Fnv1a(std::string_view text, uint64_t hash = 14695981039346656037ull)
{
    for (const unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

bool ReadFile(const fs::path& path, std::string& out)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    std::ostringstream text;
    text << file.rdbuf();
    out = text.str();
    return true;
}

std::vector<fs::path> TuningFiles(const std::string& folder)
{
    std::vector<fs::path> files;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

}

Backend::Backend(Sdk& sdk) : m_Sdk(sdk)
{
}

void Backend::Start(const std::string& dataFolder, const std::string& tuningFolder)
{
    Stop();
    m_DataFolder = dataFolder;
    m_TuningFolder = tuningFolder;
    std::error_code error;
    fs::create_directories(dataFolder, error);
    const std::string path = (fs::path(dataFolder) / "qsdk.db").string();
    // Taken before the database is even checked: a second process on the same folder would lose the
    // first one's commits (or see its half-written state as damage).
    std::string owner;
    const FolderLock::Result lock = m_FolderLock.Acquire(dataFolder, owner);
    if (lock == FolderLock::Result::InUse) {
        m_FolderInUse = true;
        m_Sdk.ReportError(0, "The SDK data folder " + dataFolder + " is in use by another process" +
                                 (owner.empty() ? std::string() : " (process " + owner + ")") +
                                 "; this run stores nothing and refuses commands, teams and installations",
                          "_QSDK_Init");
        return;
    }
    if (lock == FolderLock::Result::Failed)
        m_Sdk.Log(QSDK_LOG_WARNING, "The SDK data folder " + dataFolder + " cannot be locked (" + owner +
                                        "); another process could use it at the same time");
    try {
        m_Storage.Open(path);
    } catch (const std::exception& failure) {
        m_Sdk.ReportError(0, std::string(failure.what()) + "; the SDK keeps this run's data in memory only",
                          "_QSDK_Init");
        try {
            m_Storage.OpenInMemory();
        } catch (const std::exception&) {
        }
    }
}

void Backend::Stop()
{
    m_Storage.Close();
    m_FolderLock.Release();
    m_FolderInUse = false;
    m_ActiveTeam.clear();
    m_TuningSignature.clear();
    m_QueueInitialized = false;
    m_SinceIntervalPost = 0.0;
    m_Paused = false;
    m_NetworkPaused = false;
    m_TuningOutOfSync = false;
    m_TimeValid = false;
    m_Requests.clear();
    m_Posts.clear();
    m_Completions.clear();
}

void Backend::RequireStorage() const
{
    if (m_FolderInUse)
        throw std::runtime_error("the data folder " + m_DataFolder + " is in use by another process");
    if (!m_Storage.IsOpen())
        throw std::runtime_error("no storage is open");
}

bool Backend::Guard(const char* what, const std::function<void()>& operation)
{
    try {
        RequireStorage();
        operation();
        return true;
    } catch (const std::exception& failure) {
        const std::string where = m_Storage.IsPersistent() ? m_Storage.Path() : std::string("in memory");
        m_Sdk.ReportError(0, std::string("SDK storage failed while ") + what + ": " + failure.what() + " (" + where + ")",
                          "Backend");
        return false;
    }
}

std::optional<std::string> Backend::TakeRequestFailure()
{
    std::lock_guard lock(m_Sdk.SettingsMutex());
    auto& settings = m_Sdk.Settings();
    if (settings.networkDown)
        return std::string("NetworkUnavailable");
    if (settings.failNextRequest) {
        std::string error = *settings.failNextRequest;
        settings.failNextRequest.reset();
        return error;
    }
    return std::nullopt;
}

std::string Backend::NewId(const char* prefix)
{
    uint64_t seed;
    {
        std::lock_guard lock(m_Sdk.SettingsMutex());
        seed = m_Sdk.Settings().randomSeed.value_or(0);
    }
    uint64_t bits;
    if (seed != 0) {
        bits = Fnv1a(std::to_string(seed) + ":" + std::to_string(++m_IdCounter) + ":" + prefix);
    } else {
        std::random_device device;
        bits = (static_cast<uint64_t>(device()) << 32) ^ device();
    }
    char text[40];
    std::snprintf(text, sizeof(text), "%s-%016llx", prefix, static_cast<unsigned long long>(bits));
    return text;
}

// ---- installation ---------------------------------------------------------------------------------

bool Backend::HasInstallation() const
{
    if (!m_Storage.IsOpen())
        return false;
    try {
        return m_Storage.GetMeta(InstallationKey).has_value();
    } catch (const std::exception&) {
        return false;
    }
}

void Backend::CreateInstallation(QSDK_CreateInstallationCallback callback)
{
    m_Requests.push_back([this, callback] {
        std::string id;
        bool success = false;
        if (const auto failure = TakeRequestFailure()) {
            m_Sdk.Log(QSDK_LOG_WARNING, "Installation request failed: " + *failure);
        } else {
            id = NewId("inst");
            success = Guard("storing the installation", [&] { m_Storage.SetMeta(InstallationKey, id); });
            if (!success)
                id.clear();
        }
        m_Completions.push_back([callback, success, id] {
            if (callback != nullptr)
                callback(success ? 1 : 0, id.c_str());
        });
    });
}

void Backend::DeleteInstallation()
{
    Guard("deleting the installation", [&] { m_Storage.DeleteMeta(InstallationKey); });
}

// ---- team -----------------------------------------------------------------------------------------

std::string Backend::TeamId() const
{
    if (!m_ActiveTeam.empty() || !m_Storage.IsOpen())
        return m_ActiveTeam;
    try {
        const auto ids = m_Storage.KeychainTeamIds();
        return ids.empty() ? std::string() : ids.back();
    } catch (const std::exception&) {
        return {};
    }
}

void Backend::AddKeychainTeamId(const std::string& teamId)
{
    if (!teamId.empty())
        Guard("adding a team id to the keychain", [&] { m_Storage.AddKeychainTeamId(teamId); });
}

void Backend::CreateTeam(QSDK_CreateNewTeamCompleteCallback created, QSDK_BlockingRequestCompleteCallback blocking)
{
    m_Requests.push_back([this, created, blocking] {
        std::string teamId;
        std::string apiError;
        if (const auto failure = TakeRequestFailure()) {
            apiError = *failure;
        } else {
            teamId = NewId("team");
            // Generated ids are random, or repeat a test seed's sequence: never reuse a stored one.
            for (int attempt = 0; attempt < 16 && TeamIdTaken(teamId); ++attempt)
                teamId = NewId("team");
            std::vector<Storage::Document> documents;
            std::string error;
            if (!m_Sdk.Runtime().BuildNewTeam(teamId, documents, error)) {
                apiError = "TeamSetupFailed";
            } else if (!Guard("creating a team",
                              [&] { m_Storage.CreateTeam(teamId, m_Sdk.Clock().Now(), documents); })) {
                apiError = "StorageError";
            }
            if (!apiError.empty())
                teamId.clear();
        }
        int mode;
        {
            std::lock_guard lock(m_Sdk.SettingsMutex());
            mode = m_Sdk.Settings().teamCallbackMode;
        }
        const int success = apiError.empty() ? 1 : 0;
        m_Completions.push_back([created, blocking, success, apiError, teamId, mode] {
            if (created != nullptr)
                created(success, apiError.c_str(), teamId.c_str());
            if (mode == 1 && blocking != nullptr)
                blocking(success, apiError.c_str());
        });
    });
}

bool Backend::TeamIdTaken(const std::string& teamId) const
{
    try {
        return m_Storage.IsOpen() && m_Storage.TeamExists(teamId);
    } catch (const std::exception&) {
        return false;
    }
}

void Backend::DeleteTeam()
{
    const std::string teamId = TeamId();
    if (teamId.empty())
        return;
    Guard("deleting a team", [&] { m_Storage.DeleteTeam(teamId); });
    m_Sdk.Store().UnloadDocuments("View", true);
    m_Sdk.Runtime().ClearDocuments();
    m_ActiveTeam.clear();
}

// ---- tuning and documents -------------------------------------------------------------------------

std::string Backend::TuningSignatureOnDisk() const
{
    uint64_t hash = Fnv1a("tuning");
    for (const fs::path& file : TuningFiles(m_TuningFolder)) {
        std::string text;
        ReadFile(file, text);
        hash = Fnv1a(file.filename().string(), hash);
        hash = Fnv1a(text, hash);
    }
    return std::to_string(hash);
}

int Backend::RetrieveTuning()
{
    std::error_code error;
    if (m_TuningFolder.empty()) {
        m_Sdk.ReportError(0, "No tuning folder is known (no QSDK_TUNING_DIR, no QSDK_PACKAGE_DIR and no tuning folder "
                             "beside the script archive); no tuning was loaded",
                          "RetrieveTuning");
        return 0;
    }
    if (!fs::is_directory(m_TuningFolder, error)) {
        m_Sdk.ReportError(0, "The tuning folder " + m_TuningFolder + " does not exist; no tuning was loaded",
                          "RetrieveTuning");
        return 0;
    }
    const std::string signature = TuningSignatureOnDisk();
    if (!m_TuningSignature.empty() && signature == m_TuningSignature)
        return static_cast<int>(m_Sdk.Store().TuningKeys().size());
    int loaded = 0;
    const std::vector<fs::path> files = TuningFiles(m_TuningFolder);
    // A root whose file is gone from the server's tuning is gone from the client's too.
    for (const std::string& key : m_Sdk.Store().TuningKeys())
        if (std::none_of(files.begin(), files.end(), [&](const fs::path& file) { return file.stem() == key; }))
            m_Sdk.Store().SetTuningRoot(key, nullptr);
    for (const fs::path& file : files) {
        std::string text;
        if (!ReadFile(file, text)) {
            m_Sdk.ReportError(0, "The tuning file " + file.string() + " cannot be read", "RetrieveTuning");
            continue;
        }
        try {
            auto root = std::make_shared<const Json>(Json::parse(text));
            m_Sdk.Store().SetTuningRoot(file.stem().string(), std::move(root));
            ++loaded;
        } catch (const std::exception& failure) {
            // The root keeps what it held before.
            m_Sdk.ReportError(0, "The tuning file " + file.string() + " does not parse: " + failure.what(),
                              "RetrieveTuning");
        }
    }
    m_TuningSignature = signature;
    return loaded;
}

void Backend::ClearCachedDocs()
{
    m_Sdk.Store().UnloadDocuments("View", true);
    m_Sdk.Runtime().ClearDocuments();
}

void Backend::ClearCachedViews()
{
    m_Sdk.Store().UnloadDocuments("View");
    m_Sdk.Runtime().ClearViews();
}

void Backend::StoreView(const std::string& name, const std::string& text)
{
    try {
        m_Sdk.Store().SetDocument("View", name, std::make_shared<const Json>(Json::parse(text)));
    } catch (const std::exception& failure) {
        m_Sdk.ReportError(QSDK_ERROR_SCRIPT, "The view " + name + " is not JSON: " + failure.what(), "RetrieveViews");
    }
}

std::optional<std::vector<Storage::Document>> Backend::LoadTeam(const std::string& teamId)
{
    m_Sdk.Store().UnloadDocuments("View", true);
    std::vector<Storage::Document> stored;
    bool exists = false;
    if (!Guard("loading a team", [&] {
            exists = m_Storage.TeamExists(teamId);
            if (exists)
                stored = m_Storage.TeamDocuments(teamId);
        }))
        return std::nullopt;
    if (!exists)
        return std::nullopt;
    std::vector<Storage::Document> loaded;
    for (Storage::Document& document : stored) {
        try {
            auto root = std::make_shared<const Json>(Json::parse(document.body));
            m_Sdk.Store().SetDocument(document.type, document.id, std::move(root));
            loaded.push_back(std::move(document));
        } catch (const std::exception& failure) {
            // Left as stored; not loaded, so nothing can overwrite it by accident.
            m_Sdk.ReportError(0, "The stored " + document.type + " document of team " + teamId + " in " +
                                     m_Storage.Path() + " is damaged (" + failure.what() + "); it was not loaded",
                              "RetrieveTeamDocs");
        }
    }
    return loaded;
}

bool Backend::Commit(const std::string& name, const std::string& args, const std::vector<Storage::Document>& docs,
                     bool queue)
{
    const std::string teamId = TeamId();
    if (teamId.empty()) {
        if (queue)
            m_Sdk.Log(QSDK_LOG_WARNING, "Command " + name + " not queued: no team is active");
        return false;
    }
    RequireStorage();
    std::optional<Storage::Command> command;
    if (queue) {
        command.emplace();
        command->name = name;
        command->args = args;
        command->appVersion = m_Sdk.AppVersion();
        command->created = m_Sdk.Clock().Now();
    }
    m_Storage.Commit(teamId, docs, command);
    for (const Storage::Document& document : docs)
        m_Sdk.Store().SetDocument(document.type, document.id, std::make_shared<const Json>(Json::parse(document.body)));
    return queue;
}

uint64_t Backend::RandomSeed(const std::string& teamId) const
{
    uint64_t seed;
    {
        std::lock_guard lock(m_Sdk.SettingsMutex());
        seed = m_Sdk.Settings().randomSeed.value_or(0);
    }
    int64_t total = 0;
    try {
        if (m_Storage.IsOpen())
            total = m_Storage.TeamCommandTotal(teamId);
    } catch (const std::exception&) {
    }
    // Distinct per team and per run of the team's commands, so a restart does not replay the same rolls.
    return Fnv1a(std::to_string(seed) + ":" + teamId + ":" + std::to_string(total)) >> 1;
}

// ---- bulk command queue ---------------------------------------------------------------------------

void Backend::QueueInitialize()
{
    m_QueueInitialized = true;
}

bool Backend::QueueContainsOldVersionCommands() const
{
    if (!m_Storage.IsOpen())
        return false;
    try {
        return m_Storage.HasCommandsOlderThan(TeamId(), m_Sdk.AppVersion());
    } catch (const std::exception&) {
        return false;
    }
}

void Backend::QueuePost(const std::string& reason, const std::string& session,
                        QSDK_BlockingRequestCompleteCallback callback, bool withCallback)
{
    m_Posts.push_back(Post{reason, session, callback, withCallback, false});
}

bool Backend::ProcessPost(std::string& apiError, size_t& sent)
{
    sent = 0;
    if (const auto failure = TakeRequestFailure()) {
        apiError = *failure;
        return false;
    }
    const std::string teamId = TeamId();
    if (teamId.empty()) {
        apiError = "NoTeam";
        return false;
    }
    if (!m_TuningOutOfSync && !m_TuningSignature.empty() && TuningSignatureOnDisk() != m_TuningSignature)
        m_TuningOutOfSync = true;
    if (m_TuningOutOfSync) {
        apiError = "TuningOutOfSync";
        return false;
    }
    if (!m_QueueInitialized)
        return true;
    std::vector<Storage::Command> commands;
    const bool stored = Guard("posting the command queue", [&] {
        commands = m_Storage.QueuedCommands(teamId);
        std::vector<int64_t> seqs;
        for (const Storage::Command& command : commands)
            seqs.push_back(command.seq);
        m_Storage.RemoveCommands(seqs);
    });
    if (!stored) {
        apiError = "StorageError";
        return false;
    }
    sent = commands.size();
    for (const Storage::Command& command : commands) {
        Json args = Json::parse(command.args, nullptr, false);
        m_Sdk.Records().Add("posted", Json{{"seq", command.seq}, {"team", command.team}, {"name", command.name},
                                           {"args", args.is_discarded() ? Json(command.args) : args},
                                           {"appVersion", command.appVersion}, {"posted", true}});
    }
    return true;
}

// ---- time manager ---------------------------------------------------------------------------------

void Backend::TimeManagerSave()
{
    m_TimeValid = true;
    Guard("saving the time manager", [&] { m_Storage.SetMeta(TimeOffsetKey, std::to_string(m_Sdk.Clock().Offset())); });
}

void Backend::TimeManagerLoad()
{
    // Server time comes from the server's clock; the stored offset only marks that a sync happened.
    m_TimeValid = true;
}

// ---- per-frame work -------------------------------------------------------------------------------

void Backend::Update(double deltaTime)
{
    std::vector<std::function<void()>> requests;
    requests.swap(m_Requests);
    for (auto& request : requests)
        request();

    // The queue posts itself at an interval of frame time while it runs, so that acknowledged commands
    // leave the stored queue during play, not only at the game's own posts.
    if (m_QueueInitialized && !m_Paused && !m_NetworkPaused && std::isfinite(deltaTime) && deltaTime > 0.0) {
        m_SinceIntervalPost += deltaTime;
        if (m_SinceIntervalPost >= IntervalPostSeconds) {
            m_SinceIntervalPost = 0.0;
            if (!TeamId().empty())
                m_Posts.push_back(Post{"Interval", "", nullptr, false, true});
        }
    }

    while (!m_Posts.empty() && !m_Paused && !m_NetworkPaused) {
        const Post post = m_Posts.front();
        m_Posts.pop_front();
        std::string apiError;
        size_t sent = 0;
        const bool success = ProcessPost(apiError, sent);
        m_Sdk.Records().Add("posts", Json{{"reason", post.reason}, {"session", post.session},
                                          {"callback", post.withCallback}, {"success", success},
                                          {"apiError", apiError}, {"commands", sent}});
        if (post.withCallback && post.callback != nullptr) {
            const auto callback = post.callback;
            m_Completions.push_back([callback, success, apiError] { callback(success ? 1 : 0, apiError.c_str()); });
        }
        if (post.interval)
            m_Completions.push_back([this, success] { NotifyIntervalPost(success); });
    }

    std::vector<std::function<void()>> completions;
    completions.swap(m_Completions);
    for (auto& completion : completions)
        completion();
}

void Backend::NotifyIntervalPost(bool success)
{
    // The game's QSDKCallbacks function, with the outcome as a bool (a Long 1/0 on the wire).
    HostBridge& host = m_Sdk.Host();
    if (!host.IsInstalled())
        return;
    const QSDK_ParamStore name{QSDK_PARAM_STRING, m_Sdk.Strings().Register("OnPostBulkCommandIntervalComplete")};
    const QSDK_ParamStore answer = host.CallFunction(name, {QSDK_ParamStore{QSDK_PARAM_LONG, success ? 1 : 0}});
    m_Sdk.Receive(answer, "OnPostBulkCommandIntervalComplete");
}

Json Backend::QueuedCommandsJson() const
{
    Json list = m_Sdk.Records().Get("posted");
    if (!list.is_array())
        list = Json::array();
    try {
        if (m_Storage.IsOpen())
            for (const Storage::Command& command : m_Storage.AllQueuedCommands()) {
                Json args = Json::parse(command.args, nullptr, false);
                list.push_back(Json{{"seq", command.seq}, {"team", command.team}, {"name", command.name},
                                    {"args", args.is_discarded() ? Json(command.args) : args},
                                    {"appVersion", command.appVersion}, {"posted", false}});
            }
    } catch (const std::exception&) {
    }
    return list;
}

}
