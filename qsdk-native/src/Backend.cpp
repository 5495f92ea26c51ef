#include "Backend.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "ChangeText.h"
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
    m_StoredSizes.clear();
    m_OutOfStep.clear();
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

std::optional<std::vector<Backend::DocumentKey>> Backend::LoadTeam(const std::string& teamId)
{
    m_Sdk.Store().UnloadDocuments("View", true);
    m_StoredSizes.clear();
    m_OutOfStep.clear();
    m_Damaged = false;
    std::vector<Storage::Document> stored;
    std::vector<Storage::Changes> journal;
    bool exists = false;
    if (!Guard("loading a team", [&] {
            exists = m_Storage.TeamExists(teamId);
            if (exists) {
                stored = m_Storage.TeamDocuments(teamId);
                journal = m_Storage.TeamChanges(teamId);
            }
        }))
        return std::nullopt;
    if (!exists)
        return std::nullopt;
    const auto damaged = [&](const std::string& type, const std::string& why) {
        // Left as stored; not loaded, so nothing can overwrite it by accident (and no snapshot is
        // written for the team, which would drop the journal's changes of it).
        m_Damaged = true;
        m_Sdk.ReportError(0, "The stored " + type + " document of team " + teamId + " in " + m_Storage.Path() +
                                 " is damaged (" + why + "); it was not loaded",
                          "RetrieveTeamDocs");
    };
    struct Loaded {
        Json document;
        int64_t snapshotSeq = 0;
    };
    std::map<DocumentKey, Loaded> documents;
    for (Storage::Document& document : stored) {
        try {
            DocumentKey key{document.type, document.id};
            documents.emplace(key, Loaded{Json::parse(document.body), document.snapshotSeq});
            m_StoredSizes[key].snapshot = document.body.size();
        } catch (const std::exception& failure) {
            damaged(document.type, failure.what());
        }
    }
    for (const Storage::Changes& entry : journal) {
        // Counted whole against each document it changes (most entries change one).
        const size_t entryBytes = entry.text.size();
        std::vector<JournalChanges> parsed;
        try {
            parsed = ParseJournalChanges(entry.text);
        } catch (const std::exception& failure) {
            // Which documents it changed is unknown: none that it may have changed is loaded.
            for (auto at = documents.begin(); at != documents.end();) {
                if (at->second.snapshotSeq < entry.seq) {
                    damaged(at->first.first, "its change " + std::to_string(entry.seq) + ": " + failure.what());
                    at = documents.erase(at);
                } else {
                    ++at;
                }
            }
            continue;
        }
        for (JournalChanges& change : parsed) {
            const auto found = documents.find({change.type, change.id});
            if (found == documents.end() || found->second.snapshotSeq >= entry.seq)
                continue;
            try {
                std::vector<DocumentStore::Change> operations = ParseOperations(std::move(change.operations));
                if (!DocumentStore::ApplyTo(found->second.document, operations))
                    throw std::runtime_error("it does not apply to the document");
                m_StoredSizes[found->first].changes += entryBytes;
            } catch (const std::exception& failure) {
                damaged(change.type, "its change " + std::to_string(entry.seq) + ": " + failure.what());
                documents.erase(found);
            }
        }
    }
    std::vector<DocumentKey> loaded;
    for (auto& [key, document] : documents) {
        m_Sdk.Store().SetDocument(key.first, key.second, std::make_shared<const Json>(std::move(document.document)));
        loaded.push_back(key);
    }
    // A snapshot that is due is written now, at boot, rather than by the first command of play.
    for (const DocumentKey& key : loaded)
        MaybeWriteSnapshots(teamId, key);
    return loaded;
}

Backend::CommitResult Backend::Commit(const std::string& name, const Json& args, std::vector<DocumentChanges>& changes,
                                      bool queue)
{
    CommitResult result;
    const std::string teamId = TeamId();
    if (teamId.empty()) {
        if (queue)
            m_Sdk.Log(QSDK_LOG_WARNING, "Command " + name + " not queued: no team is active");
        return result;
    }
    RequireStorage();
    if (!queue && changes.empty())
        return result;
    DocumentStore& store = m_Sdk.Store();
    const auto whole = [](const DocumentChanges& document) {
        return document.changes.size() == 1 && document.changes.front().path.empty() &&
               document.changes.front().kind == DocumentStore::Change::Kind::Set;
    };
    for (const DocumentChanges& document : changes) {
        if (document.id != teamId || whole(document))
            continue;
        const DocumentKey key{document.type, document.id};
        if (m_OutOfStep.count(key) != 0 || !store.Applies(document.type, document.id, document.changes)) {
            result.stale.push_back(key);
            m_Sdk.ReportError(0, "The " + document.type + " document of team " + teamId +
                                     " held by the SDK is out of step with the script's; it is stored whole",
                              name);
        }
    }
    if (!result.stale.empty())
        return result;

    // The journal entry's changes: [[type, id, operations], ...].
    std::string journal;
    std::vector<std::pair<DocumentKey, size_t>> changedSizes;
    std::vector<Storage::Document> snapshots;
    for (const DocumentChanges& document : changes) {
        if (document.id != teamId)
            continue;
        if (whole(document)) {
            snapshots.push_back(Storage::Document{document.type, document.id, document.changes.front().value.dump()});
        } else if (!document.changes.empty()) {
            const std::string operations = OperationsText(document.changes);
            journal += journal.empty() ? "[[" : ",[";
            AppendText(document.type, journal);
            journal += ',';
            AppendText(document.id, journal);
            journal += ',';
            journal += operations;
            journal += ']';
            // Counted as loading counts it: the entry's text for this document.
            changedSizes.emplace_back(DocumentKey{document.type, document.id},
                                      operations.size() + document.type.size() + document.id.size() + 10);
        }
    }
    if (!journal.empty())
        journal += ']';
    std::optional<Storage::Command> command;
    if (queue) {
        command.emplace();
        command->name = name;
        AppendJson(args, command->args);
        command->appVersion = m_Sdk.AppVersion();
        command->created = m_Sdk.Clock().Now();
    }
    m_Storage.Commit(teamId, command, journal, snapshots);

    for (const Storage::Document& snapshot : snapshots) {
        const DocumentKey key{snapshot.type, snapshot.id};
        m_StoredSizes[key] = StoredSize{0, snapshot.body.size()};
        m_OutOfStep.erase(key);
    }
    for (const auto& [key, size] : changedSizes)
        m_StoredSizes[key].changes += size;
    for (DocumentChanges& document : changes) {
        if (document.id != teamId || document.changes.empty())
            continue;
        const DocumentKey key{document.type, document.id};
        if (!store.Apply(document.type, document.id, document.changes)) {
            // Checked above, so only a fault of this library gets here; the stored changes replay the same.
            m_OutOfStep.insert(key);
            m_Sdk.ReportError(0, "A change of the " + document.type + " document of team " + teamId +
                                     " did not apply; the document is stored whole at its next change",
                              name);
        }
    }
    for (const auto& [key, size] : changedSizes)
        MaybeWriteSnapshots(teamId, key);
    result.queued = queue;
    return result;
}

void Backend::MaybeWriteSnapshots(const std::string& teamId, const DocumentKey& changed)
{
    const StoredSize& size = m_StoredSizes[changed];
    if (size.changes <= std::max(MinimumChangeBytesForSnapshot, 2 * size.snapshot) || m_Damaged)
        return;
    // Every document of the team with changes in the journal gets its snapshot, so that the journal can
    // drop the team's changes (the others are stored as they are).
    std::vector<Storage::Document> documents;
    for (const auto& [key, stored] : m_StoredSizes) {
        if (stored.changes == 0 || key.second != teamId)
            continue;
        documents.push_back(Storage::Document{key.first, key.second,
                                              m_Sdk.Store().WithDocument(key.first, key.second, [](const Json* document) {
                                                  return document != nullptr ? document->dump() : std::string("null");
                                              })});
    }
    // Outside the command's transaction: a failure or a kill here leaves the journal, which replays.
    if (!Guard("writing document snapshots", [&] { m_Storage.WriteSnapshots(teamId, documents); }))
        return;
    for (const Storage::Document& document : documents)
        m_StoredSizes[{document.type, document.id}] = StoredSize{0, document.body.size()};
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
            total = m_Storage.LastSeq();
    } catch (const std::exception&) {
    }
    // Distinct per team and per run of commands, so a restart does not replay the same rolls.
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
