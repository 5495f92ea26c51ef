/*
 * Answers the SDK's requests for installations, teams, tuning and the command queue from a local
 * database and a folder of JSON files. Requests are queued as closures; Update runs them once per
 * frame, then the waiting posts, and last the completions that call the host back. Start must pick
 * the storage first: the file, a copy in memory, an empty database in memory, or a refusal that
 * turns storage operations away. LoadTeam rebuilds a team from its snapshots and the journal of
 * later changes, and Commit extends that journal before it touches the documents in memory.
 * Storage errors are mostly caught and reported by Guard, while Commit and the ledger calls let
 * them reach their caller.
 */
#include "Backend.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>

#include "ChangeText.h"
#include "Sdk.h"

namespace QSDKNative
{

namespace
{

namespace fs = std::filesystem;

// The presence of this key alone decides whether an installation exists. The country is stored
// beside it in the same call and may be empty.
constexpr const char* InstallationKey = "installation_id";
constexpr const char* InstallCountryKey = "install_country";

// The region of a locale name: "fr_CA.UTF-8" and "fr_CA@euro" give "CA"; "C", "POSIX" and "fr" none.
std::string CountryOfLocale(const std::string& locale)
{
    // For "fr_CA.UTF-8" the underscore is at 2 and the dot at 5, so the region starts at 3 and has
    // 5 - 2 - 1 = 2 characters: "CA".
    const std::size_t underscore = locale.find('_');
    if (underscore == std::string::npos)
        return "";
    const std::size_t end = locale.find_first_of(".@", underscore + 1);
    std::string country =
        locale.substr(underscore + 1, end == std::string::npos ? std::string::npos : end - underscore - 1);
    // Lower-case regions are raised, so "en_us" gives "US". The cast to unsigned char is needed
    // because toupper is undefined for negative char values.
    for (char& c : country)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return country;
}

// The first variable that is set and not empty wins, in the order in which POSIX ranks them. With
// LC_ALL=C and LANG=fr_CA the answer is "C", and so no country is found.
std::string ProcessLocale()
{
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
    {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0')
            return value;
    }
    return "";
}
constexpr const char* TimeOffsetKey = "time_manager_offset";

// 64-bit FNV-1a. The hash parameter lets calls be chained: Fnv1a("b", Fnv1a("a")) equals
// Fnv1a("ab"), which is how several files are folded into one signature.
uint64_t Fnv1a(std::string_view text, uint64_t hash = 14695981039346656037ull)
{
    // Read as unsigned char, so that a byte above 127 is not sign-extended into the upper bits of
    // the hash.
    for (const unsigned char c : text)
    {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

// False means that the file could not be opened, and then the output is left as it was. An empty
// file is a success with empty text. Binary mode keeps line endings as stored, so hashes follow
// the exact bytes.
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

// Lists the regular ".json" files directly in the folder, not those in subfolders. A folder that
// cannot be opened gives an empty list through the error code, not an exception.
std::vector<fs::path> TuningFiles(const std::string& folder)
{
    std::vector<fs::path> files;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            files.push_back(entry.path());
    // Directory order is unspecified. Without the sort the signature, which hashes the files in
    // turn, could differ between two reads of the same folder.
    std::sort(files.begin(), files.end());
    return files;
}

// The roots a tuning folder is meant to hold: one name a line of its "roots.txt" (the package build
// writes it). None when the folder has no such list.
std::vector<std::string> ListedTuningRoots(const std::string& folder)
{
    std::vector<std::string> roots;
    std::ifstream list(fs::path(folder) / "roots.txt");
    for (std::string line; std::getline(list, line);)
    {
        // Whitespace goes from the whole line, not just its ends, so a list with CRLF endings
        // reads the same and blank lines drop out below.
        line.erase(std::remove_if(line.begin(), line.end(), [](unsigned char c) { return std::isspace(c); }),
                   line.end());
        if (!line.empty())
            roots.push_back(line);
    }
    return roots;
}

} // namespace

Backend::Backend(Sdk& sdk) : m_Sdk(sdk) {}

namespace
{

// Errors that mean the folder cannot be written. Start answers these by reading the save into
// memory; after another lock error it goes on with a warning.
bool IsReadOnlyError(int error)
{
    return error == EROFS || error == EACCES || error == EPERM;
}

// Whether the data folder is there to be used (made when missing); `why` tells why not.
bool UsableFolder(const std::string& folder, std::string& why)
{
    std::error_code error;
    // symlink_status looks at the link itself. A check that follows the link would see a dangling
    // one as a missing folder and could not tell the two apart.
    if (fs::is_symlink(fs::symlink_status(folder, error)))
    {
        std::error_code target;
        const fs::file_status status = fs::status(folder, target);
        if (target == std::errc::too_many_symbolic_link_levels)
        {
            why = "its symbolic links form a loop";
            return false;
        }
        if (!fs::exists(status))
        {
            std::error_code ignored;
            why = "it is a symbolic link to " + fs::read_symlink(folder, ignored).string() +
                  ", which does not exist";
            return false;
        }
    }
    std::error_code made;
    if (fs::exists(folder, made) && !fs::is_directory(folder, made))
    {
        why = "it is not a folder";
        return false;
    }
    // The result is not tested here, because what counts is whether a folder stands there
    // afterwards. The error is kept to explain a failure below.
    fs::create_directories(folder, made);
    std::error_code isFolder;
    if (fs::is_directory(folder, isFolder))
        return true;
    why = isFolder ? isFolder.message() : made ? made.message() : std::string("it is not a folder");
    return false;
}

// The app's package as the host names it: read-only, whatever its file system allows.
bool IsPackageFolder(const std::string& folder)
{
    // Equivalence compares the file system entries, not the spelling, so a symbolic link or a
    // relative path to the package is recognised too. An unset or empty variable, or a failed
    // comparison, means that it is not the package.
    const char* package = std::getenv("QSDK_PACKAGE_DIR");
    std::error_code error;
    return package != nullptr && *package != '\0' && fs::equivalent(folder, package, error) && !error;
}

} // namespace

void Backend::Start(const std::string& dataFolder, const std::string& tuningFolder)
{
    // A second Start begins from a clean state: the earlier database is closed and its lock
    // released before anything is opened.
    Stop();
    // Both folders are kept even if the start is refused below. RetrieveTuning does not need the
    // database, so tuning can still be loaded in a refused run.
    m_DataFolder = dataFolder;
    m_TuningFolder = tuningFolder;
    std::string why;
    if (!UsableFolder(dataFolder, why))
    {
        Refuse("The SDK data folder " + dataFolder + " cannot be used (" + why + ")");
        return;
    }
    if (IsPackageFolder(dataFolder))
    {
        Refuse("The SDK data folder " + dataFolder + " is the app's package, which the SDK never writes");
        return;
    }
    const std::string path = (fs::path(dataFolder) / "qsdk.db").string();
    // Taken before the database is even checked: a second process on the same folder would lose the
    // first one's commits (or see its half-written state as damage).
    std::string owner;
    // The text in owner depends on the result: with InUse it names the other process, if that is
    // known, and with Failed it is used as the reason.
    const FolderLock::Result lock = m_FolderLock.Acquire(dataFolder, owner);
    if (lock == FolderLock::Result::InUse)
    {
        Refuse("The SDK data folder " + dataFolder + " is in use by another process" +
               (owner.empty() ? std::string() : " (process " + owner + ")"));
        return;
    }
    // A folder that cannot be written cannot be locked either, but it may hold a save that can be
    // read.
    if (lock == FolderLock::Result::Failed && IsReadOnlyError(m_FolderLock.LastError()))
    {
        ReadSaveOnly(path, owner);
        return;
    }
    if (lock == FolderLock::Result::Failed)
        m_Sdk.Log(QSDK_LOG_WARNING, "The SDK data folder " + dataFolder + " cannot be locked (" + owner +
                                        "); another process could use it at the same time");
    try
    {
        m_Storage.Open(path);
    }
    catch (const StorageError& failure)
    {
        // The kind decides what becomes of the file. A damaged one is set aside and replaced, a
        // full or read-only place gives a copy in memory, and the rest leave the file alone and
        // start with an empty database in memory.
        switch (failure.GetKind())
        {
        case StorageError::Kind::Damaged:
            SetDamagedSaveAside(path, failure.what());
            return;
        case StorageError::Kind::Full:
        case StorageError::Kind::ReadOnly:
            ReadSaveOnly(path,
                         std::string(StorageError::Describe(failure.GetKind())) + ": " + failure.what());
            return;
        default:
            m_Sdk.ReportError(0,
                              std::string(failure.what()) + "; the SDK keeps this run's data in memory only",
                              "_QSDK_Init");
            // A failure here is swallowed because the error above has been reported. As long as no
            // storage is open, RequireStorage turns operations away.
            try
            {
                m_Storage.OpenInMemory();
            }
            catch (const std::exception&)
            {
            }
            return;
        }
    }
    ReportMissingTables();
}

// Ends the start without storage. The reason is kept, so that each operation which goes through
// RequireStorage fails with the same text. The folder lock is not released here; if it was taken,
// it is held until Stop.
void Backend::Refuse(const std::string& reason)
{
    m_Refusal = reason;
    m_Storage.Close();
    m_Sdk.ReportError(0, reason + "; this run stores nothing and refuses commands, teams and installations",
                      "_QSDK_Init");
}

// Handles a folder that can be read but not written. With no save there, or one that cannot be
// read, it refuses the run rather than starting an empty one, so a player's existing progress is
// not hidden behind a fresh team.
void Backend::ReadSaveOnly(const std::string& path, const std::string& reason)
{
    const std::string folder = m_DataFolder;
    std::error_code error;
    if (!fs::exists(path, error))
    {
        Refuse("The SDK data folder " + folder + " cannot be written (" + reason + ") and holds no save");
        return;
    }
    try
    {
        m_Storage.OpenCopyInMemory(path);
    }
    catch (const StorageError& failure)
    {
        Refuse("The SDK data folder " + folder + " cannot be written (" + reason +
               ") and its save cannot be read: " + failure.what());
        return;
    }
    m_Sdk.ReportError(0,
                      "The SDK data folder " + folder + " cannot be written (" + reason + "): the save in " +
                          path +
                          " is read as it stands, and this run keeps what changes in memory only (nothing of "
                          "it is stored; the save stays as it is)",
                      "_QSDK_Init");
    ReportMissingTables();
}

// The damaged file must be moved away before the path is opened again, or Open would meet the same
// damage. If the move fails, the file stays where it is and the run works in memory.
void Backend::SetDamagedSaveAside(const std::string& path, const std::string& damage)
{
    std::string kept;
    try
    {
        kept = Storage::SetAside(path);
    }
    catch (const StorageError& failure)
    {
        m_Sdk.ReportError(0,
                          damage + " and cannot be set aside (" + failure.what() +
                              "); it is left untouched and the SDK keeps this run's data in memory only",
                          "_QSDK_Init");
        try
        {
            m_Storage.OpenInMemory();
        }
        catch (const std::exception&)
        {
        }
        return;
    }
    // Built once and used for both outcomes below, so the report says where the old file went even
    // when the new database does not open.
    const std::string told =
        damage + ". It was set aside as " + kept +
        ": the earlier progress is in that file, and this run starts with a fresh database";
    try
    {
        m_Storage.Open(path);
    }
    catch (const StorageError& failure)
    {
        m_Sdk.ReportError(
            0, told + ", which cannot be opened (" + failure.what() + "); it keeps its data in memory only",
            "_QSDK_Init");
        try
        {
            m_Storage.OpenInMemory();
        }
        catch (const std::exception&)
        {
        }
        return;
    }
    m_Sdk.ReportError(0, told, "_QSDK_Init");
}

// Called after the save has been opened or copied, as the list comes from the storage. Two lost
// tables a and b are reported together as "a, b" in one message.
void Backend::ReportMissingTables()
{
    const std::vector<std::string>& missing = m_Storage.MissingTables();
    if (missing.empty())
        return;
    std::string names;
    for (const std::string& table : missing)
        names += (names.empty() ? "" : ", ") + table;
    m_Sdk.ReportError(0,
                      "The SDK database " + m_Storage.Path() + " is damaged: it has lost its table(s) " +
                          names +
                          ". They were made again (teams found again from their documents, the device's team "
                          "ids from the teams); what else they held is gone",
                      "_QSDK_Init");
}

// Returns the object to its state before Start, except for m_IdCounter, which runs on, and
// m_Damaged, which LoadTeam resets. The storage is closed before the lock is released, so another
// process cannot take the folder while this one still has the file open.
void Backend::Stop()
{
    m_Storage.Close();
    m_FolderLock.Release();
    m_Refusal.clear();
    m_TeamLoadProblem.clear();
    m_ActiveTeam.clear();
    m_TuningSignature.clear();
    m_QueueInitialized = false;
    m_SinceIntervalPost = 0.0;
    m_Paused = false;
    m_NetworkPaused = false;
    m_TuningOutOfSync = false;
    m_TimeValid = false;
    // Work still waiting in these lists is dropped, and the host callbacks it holds are not
    // called.
    m_Requests.clear();
    m_Posts.clear();
    m_Completions.clear();
    m_StoredSizes.clear();
    m_OutOfStep.clear();
}

// The refusal is tested first because it explains why no storage is open; the second message is
// for the other cases, such as a call before Start.
void Backend::RequireStorage() const
{
    if (!m_Refusal.empty())
        throw StorageError(StorageError::Kind::Refused, m_Refusal);
    if (!m_Storage.IsOpen())
        throw StorageError(StorageError::Kind::Refused, "no storage is open");
}

// Runs a storage operation and turns its exceptions into a report and a false result. The
// operation runs before Guard returns, so callers may capture locals by reference. On failure such
// locals can be partly filled. The text in what is also the key under which repeated failures are
// counted, so it must stay the same for the same kind of work.
bool Backend::Guard(const char* what, const std::function<void()>& operation, std::string* failure)
{
    try
    {
        RequireStorage();
        operation();
        // A success closes the series of failures counted under this key.
        m_Sdk.EndRepeated(what);
        return true;
    }
    catch (const StorageError& error)
    {
        // Its text names the file. A full disk (or a refused folder) meets every later operation of the
        // kind as well, such as the queue's post every 30 s: one report, then a count.
        const std::string text = std::string("SDK storage failed while ") + what + ": " + error.what();
        if (failure != nullptr)
            *failure = text;
        m_Sdk.ReportRepeated(what,
                             std::string("storage failed while ") + what + ": " +
                                 StorageError::Describe(error.GetKind()),
                             0, text, "Backend");
        return false;
    }
    catch (const std::exception& error)
    {
        // Unlike a StorageError, another exception does not name the database in its text, so the
        // place is added here. These are reported each time, not counted.
        const std::string where = m_Storage.IsPersistent() ? m_Storage.Path() : std::string("in memory");
        const std::string text =
            std::string("SDK storage failed while ") + what + ": " + error.what() + " (" + where + ")";
        if (failure != nullptr)
            *failure = text;
        m_Sdk.ReportError(0, text, "Backend");
        return false;
    }
}

// Decides whether a simulated request is to fail, and with which error. The network being down
// lasts and is tested first, so a single failure set meanwhile waits until the network is back.
// That single failure is used up by the request that meets it.
std::optional<std::string> Backend::TakeRequestFailure()
{
    std::lock_guard lock(m_Sdk.SettingsMutex());
    auto& settings = m_Sdk.Settings();
    if (settings.networkDown)
        return std::string("NetworkUnavailable");
    if (settings.failNextRequest)
    {
        // Copied out before the reset, which destroys the stored string.
        std::string error = *settings.failNextRequest;
        settings.failNextRequest.reset();
        return error;
    }
    return std::nullopt;
}

// Makes ids such as "team-" followed by 16 hex digits. With a non-zero seed they repeat from run
// to run: seed 7, the first count and the prefix "team" hash the text "7:1:team". A seed that is
// unset or 0 takes random bits instead and leaves the counter alone.
std::string Backend::NewId(const char* prefix)
{
    uint64_t seed;
    {
        std::lock_guard lock(m_Sdk.SettingsMutex());
        seed = m_Sdk.Settings().randomSeed.value_or(0);
    }
    uint64_t bits;
    if (seed != 0)
    {
        bits = Fnv1a(std::to_string(seed) + ":" + std::to_string(++m_IdCounter) + ":" + prefix);
    }
    else
    {
        std::random_device device;
        // Two draws fill the 64 bits, one for the upper half and one for the lower.
        bits = (static_cast<uint64_t>(device()) << 32) ^ device();
    }
    // The dash, 16 digits and the terminator take 18 of the 40 bytes, which leaves 22 for the
    // prefix. snprintf would cut a longer id instead of writing past the end.
    char text[40];
    std::snprintf(text, sizeof(text), "%s-%016llx", prefix, static_cast<unsigned long long>(bits));
    return text;
}

// ---- installation ---------------------------------------------------------------------------------

bool Backend::HasInstallation() const
{
    // A closed storage and a failed read both count as no installation, so this query never
    // reports an error.
    if (!m_Storage.IsOpen())
        return false;
    try
    {
        return m_Storage.GetMeta(InstallationKey).has_value();
    }
    catch (const std::exception&)
    {
        return false;
    }
}

// Nothing happens during the call itself. The closure runs in the next Update, so the settings for
// failures, seed and locale are those in force at that time.
void Backend::CreateInstallation(QSDK_CreateInstallationCallback callback)
{
    m_Requests.push_back(
        [this, callback]
        {
            std::string id;
            bool success = false;
            if (const auto failure = TakeRequestFailure())
            {
                m_Sdk.Log(QSDK_LOG_WARNING, "Installation request failed: " + *failure);
            }
            else
            {
                id = NewId("inst");
                std::string locale;
                {
                    // The lock covers the read of the setting alone and is gone before Guard runs.
                    // A locale from the settings takes the place of the process's own.
                    std::lock_guard lock(m_Sdk.SettingsMutex());
                    locale = m_Sdk.Settings().deviceLocale.value_or(ProcessLocale());
                }
                success = Guard("storing the installation",
                                [&] {
                                    m_Storage.SetMetas(
                                        {{InstallationKey, id}, {InstallCountryKey, CountryOfLocale(locale)}});
                                });
                // An id that was not stored must not reach the host, so a failure is answered with
                // an empty one.
                if (!success)
                    id.clear();
            }
            // The answer is queued, not given here, so the host's code runs after the frame's
            // requests and posts. The id lives in the closure: its pointer holds during the
            // callback, and a host that needs it later must copy it.
            m_Completions.push_back(
                [callback, success, id]
                {
                    if (callback != nullptr)
                        callback(success ? 1 : 0, id.c_str());
                });
        });
}

// Takes effect at once, unlike the creation, which waits for Update.
void Backend::DeleteInstallation()
{
    Guard("deleting the installation",
          [&]
          {
              m_Storage.DeleteMeta(InstallationKey);
              m_Storage.DeleteMeta(InstallCountryKey);
          });
}

// An empty answer can mean a closed storage, a failed read, no installation, or an installation
// made under a locale without a region.
std::string Backend::InstallCountry() const
{
    if (!m_Storage.IsOpen())
        return "";
    try
    {
        return m_Storage.GetMeta(InstallCountryKey).value_or("");
    }
    catch (const std::exception&)
    {
        return "";
    }
}

// ---- team -----------------------------------------------------------------------------------------

std::string Backend::TeamId() const
{
    // The active team wins. Without one, the last id in the keychain is used, and an empty result
    // means that there is no team at all.
    if (!m_ActiveTeam.empty() || !m_Storage.IsOpen())
        return m_ActiveTeam;
    try
    {
        const auto ids = m_Storage.KeychainTeamIds();
        return ids.empty() ? std::string() : ids.back();
    }
    catch (const std::exception&)
    {
        return {};
    }
}

void Backend::AddKeychainTeamId(const std::string& teamId)
{
    if (!teamId.empty())
        Guard("adding a team id to the keychain", [&] { m_Storage.AddKeychainTeamId(teamId); });
}

// Queues the creation for the next Update. There the documents are built before anything is
// stored, so a failed build leaves no trace in the database. The new team is not made active here.
void Backend::CreateTeam(QSDK_CreateNewTeamCompleteCallback created,
                         QSDK_BlockingRequestCompleteCallback blocking)
{
    m_Requests.push_back(
        [this, created, blocking]
        {
            std::string teamId;
            std::string apiError;
            if (const auto failure = TakeRequestFailure())
            {
                apiError = *failure;
            }
            else
            {
                // If a seeded sequence starts over and its first three ids are stored, the loop
                // below passes them and takes the fourth. It gives up after 16 further ids and
                // leaves a clash to the storage.
                teamId = NewId("team");
                // Generated ids are random, or repeat a test seed's sequence: never reuse a stored one.
                for (int attempt = 0; attempt < 16 && TeamIdTaken(teamId); ++attempt)
                    teamId = NewId("team");
                std::vector<Storage::Document> documents;
                std::string error;
                if (!m_Sdk.Runtime().BuildNewTeam(teamId, documents, error))
                {
                    apiError = "TeamSetupFailed";
                }
                else if (!Guard("creating a team",
                                [&] { m_Storage.CreateTeam(teamId, m_Sdk.Clock().Now(), documents); }))
                {
                    apiError = "StorageError";
                }
                // The callbacks get either an id or an error, never both.
                if (!apiError.empty())
                    teamId.clear();
            }
            // Mode 1 calls both callbacks, the creation's first. In the other modes the blocking
            // one is not called.
            int mode;
            {
                std::lock_guard lock(m_Sdk.SettingsMutex());
                mode = m_Sdk.Settings().teamCallbackMode;
            }
            const int success = apiError.empty() ? 1 : 0;
            m_Completions.push_back(
                [created, blocking, success, apiError, teamId, mode]
                {
                    if (created != nullptr)
                        created(success, apiError.c_str(), teamId.c_str());
                    if (mode == 1 && blocking != nullptr)
                        blocking(success, apiError.c_str());
                });
        });
}

// A failed lookup answers false, which ends the search for a free id; the storage error then shows
// when the team is written.
bool Backend::TeamIdTaken(const std::string& teamId) const
{
    try
    {
        return m_Storage.IsOpen() && m_Storage.TeamExists(teamId);
    }
    catch (const std::exception&)
    {
        return false;
    }
}

void Backend::DeleteTeam()
{
    // Taken before anything is cleared, since the id may come from m_ActiveTeam or from the
    // keychain.
    const std::string teamId = TeamId();
    if (teamId.empty())
        return;
    Guard("deleting a team", [&] { m_Storage.DeleteTeam(teamId); });
    m_Sdk.Store().UnloadDocuments("View", true);
    m_Sdk.Runtime().ClearDocuments();
    // From here TeamId falls back to the keychain, so it can name another team of this device if
    // one is left there.
    m_ActiveTeam.clear();
}

// ---- tuning and documents -------------------------------------------------------------------------

std::string Backend::TuningSignatureOnDisk() const
{
    // Hashes names and contents, so a renamed file changes the result as much as an edited one. An
    // unreadable file counts as empty. The result is decimal text and never empty, which lets an
    // empty m_TuningSignature mean that no tuning has been loaded.
    uint64_t hash = Fnv1a("tuning");
    for (const fs::path& file : TuningFiles(m_TuningFolder))
    {
        std::string text;
        ReadFile(file, text);
        hash = Fnv1a(file.filename().string(), hash);
        hash = Fnv1a(text, hash);
    }
    return std::to_string(hash);
}

// Returns the number of roots read by this call or, when nothing on disk has changed, the number
// the store already holds. Problems with single files are reported and do not stop the others.
int Backend::RetrieveTuning()
{
    std::error_code error;
    if (m_TuningFolder.empty())
    {
        m_Sdk.ReportError(
            0,
            "No tuning folder is known (no QSDK_TUNING_DIR, no QSDK_PACKAGE_DIR and no tuning folder "
            "beside the script archive); no tuning was loaded",
            "RetrieveTuning");
        return 0;
    }
    if (!fs::is_directory(m_TuningFolder, error))
    {
        m_Sdk.ReportError(0, "The tuning folder " + m_TuningFolder + " does not exist; no tuning was loaded",
                          "RetrieveTuning");
        return 0;
    }
    // Taken before the files are read. If one changes during the load, the next comparison sees a
    // different signature and not a stale match.
    const std::string signature = TuningSignatureOnDisk();
    if (!m_TuningSignature.empty() && signature == m_TuningSignature)
        return static_cast<int>(m_Sdk.Store().TuningKeys().size());
    int loaded = 0;
    // One list serves the checks and the load, so the roots that are dropped and those that are
    // read come from the same view of the folder.
    const std::vector<fs::path> files = TuningFiles(m_TuningFolder);
    for (const std::string& root : ListedTuningRoots(m_TuningFolder))
        if (std::none_of(files.begin(), files.end(),
                         [&](const fs::path& file) { return file.stem() == root; }))
            m_Sdk.ReportError(0,
                              "The tuning file " + (fs::path(m_TuningFolder) / (root + ".json")).string() +
                                  " does not exist; the root \"" + root + "\" is not loaded",
                              "RetrieveTuning");
    // A root whose file is gone from the server's tuning is gone from the client's too.
    for (const std::string& key : m_Sdk.Store().TuningKeys())
        if (std::none_of(files.begin(), files.end(),
                         [&](const fs::path& file) { return file.stem() == key; }))
            m_Sdk.Store().SetTuningRoot(key, nullptr);
    for (const fs::path& file : files)
    {
        std::string text;
        if (!ReadFile(file, text))
        {
            // The root is not touched, so it goes on with the content it had.
            m_Sdk.ReportError(0, "The tuning file " + file.string() + " cannot be read", "RetrieveTuning");
            continue;
        }
        try
        {
            auto root = std::make_shared<const Json>(ParseJson(text));
            m_Sdk.Store().SetTuningRoot(file.stem().string(), std::move(root));
            ++loaded;
        }
        catch (const std::exception& failure)
        {
            // The root keeps what it held before.
            m_Sdk.ReportError(0, "The tuning file " + file.string() + " does not parse: " + failure.what(),
                              "RetrieveTuning");
        }
    }
    // Kept even when some files failed, so the same files are not parsed again until the folder
    // changes. ProcessPost compares against this value as well.
    m_TuningSignature = signature;
    return loaded;
}

// The store and the runtime hold documents separately, so both must be cleared together.
// DeleteTeam makes the same two calls.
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

// The text is parsed before the store is called, so a view that is not JSON leaves the earlier one
// of that name in place.
void Backend::StoreView(const std::string& name, const std::string& text)
{
    try
    {
        m_Sdk.Store().SetDocument("View", name, std::make_shared<const Json>(ParseJson(text)));
    }
    catch (const std::exception& failure)
    {
        m_Sdk.ReportError(QSDK_ERROR_SCRIPT, "The view " + name + " is not JSON: " + failure.what(),
                          "RetrieveViews");
    }
}

// Loads a team into the store and returns the keys of its documents. No value means that the team
// could not be read or is not stored. A list can still be incomplete, because a damaged document
// is skipped, so m_TeamLoadProblem tells whether the team itself is usable. For an empty team id
// that problem stays empty.
std::optional<std::vector<Backend::DocumentKey>> Backend::LoadTeam(const std::string& teamId)
{
    m_Sdk.Store().UnloadDocuments("View", true);
    m_StoredSizes.clear();
    m_OutOfStep.clear();
    m_Damaged = false;
    m_TeamLoadProblem.clear();
    std::vector<Storage::Document> stored;
    std::vector<Storage::Changes> journal;
    bool exists = false;
    std::string failure;
    // Everything is read from the database first. If a read fails, no document has yet been put in
    // the store.
    if (!Guard(
            "loading a team",
            [&]
            {
                exists = m_Storage.TeamExists(teamId);
                if (exists)
                {
                    stored = m_Storage.TeamDocuments(teamId);
                    journal = m_Storage.TeamChanges(teamId);
                }
            },
            &failure))
    {
        if (!teamId.empty())
            m_TeamLoadProblem = failure;
        return std::nullopt;
    }
    if (!exists)
    {
        if (!teamId.empty())
            m_TeamLoadProblem = "team " + teamId + " is not stored on this device (" +
                                (m_Storage.IsPersistent() ? m_Storage.Path() : std::string("in memory")) +
                                ")";
        return std::nullopt;
    }
    const std::string where = m_Storage.IsPersistent() ? m_Storage.Path() : std::string("memory");
    // Reports one unreadable document. Only a damaged Team document counts as a problem of the
    // whole load; the others are simply absent.
    const auto damaged = [&](const std::string& type, const std::string& why)
    {
        // Left as stored; not loaded, so nothing can overwrite it by accident (and no snapshot is
        // written for the team, which would drop the journal's changes of it).
        m_Damaged = true;
        const std::string text = "the stored " + type + " document of team " + teamId + " in " + where +
                                 " is damaged (" + why + ")";
        if (type == "Team")
            m_TeamLoadProblem = text;
        // The text starts with "the stored", so cutting three characters and putting "The" in
        // front gives a capital at the start of the sentence.
        m_Sdk.ReportError(0, "The" + text.substr(3) + "; it was not loaded", "RetrieveTeamDocs");
    };
    // Builds the documents afresh from the stored snapshots. It may run twice, and the flag keeps
    // damaged ones from being reported the second time.
    const auto snapshots = [&](bool report)
    {
        ReplayedDocuments documents;
        for (const Storage::Document& document : stored)
        {
            try
            {
                documents.emplace(
                    DocumentKey{document.type, document.id},
                    ReplayedDocument{ParseSnapshot(document.type, document.body), document.snapshotSeq});
            }
            catch (const std::exception& error)
            {
                if (report)
                    damaged(document.type, error.what());
            }
        }
        return documents;
    };
    ReplayedDocuments documents = snapshots(true);
    std::map<DocumentKey, size_t> changeSizes;
    std::string why;
    // The result is 0 when the whole journal applied, otherwise the number of the first entry that
    // could not be used. With entries 5, 6 and 7 and a bad 6, the cut is 6: the second pass
    // applies 5 alone, and 7 is counted as not applied.
    const int64_t cut =
        ReplayJournal(documents, journal, std::numeric_limits<int64_t>::max(), changeSizes, why);
    if (cut != 0)
    {
        // The entry may have been applied in part: the documents are made again up to the one before it
        // (every earlier entry applied the first time).
        documents = snapshots(false);
        // The first pass had already counted sizes; without the clear they would be added twice.
        changeSizes.clear();
        // The second pass gets its own string, so the reason found by the first one survives for
        // the report.
        std::string unused;
        ReplayJournal(documents, journal, cut, changeSizes, unused);
    }
    std::vector<DocumentKey> loaded;
    for (auto& [key, document] : documents)
    {
        // The first number is the size of the document's changes in the journal, the second that
        // of its snapshot, which is filled in below.
        m_StoredSizes[key] = StoredSize{changeSizes[key], 0};
        // The document is moved, not copied, so from here on its text has to come from the store.
        m_Sdk.Store().SetDocument(key.first, key.second,
                                  std::make_shared<const Json>(std::move(document.document)));
        loaded.push_back(key);
    }
    // The count guards against operator[], which would make an entry for a damaged document that
    // was not loaded.
    for (const Storage::Document& document : stored)
        if (m_StoredSizes.count({document.type, document.id}) != 0)
            m_StoredSizes[{document.type, document.id}].snapshot = document.body.size();
    // Set only if no problem is known yet, so the reason for a damaged Team document is not
    // replaced by the vaguer one.
    if (m_TeamLoadProblem.empty() &&
        std::none_of(loaded.begin(), loaded.end(),
                     [&](const DocumentKey& key) { return key.first == "Team" && key.second == teamId; }))
        m_TeamLoadProblem = "team " + teamId + " has no stored Team document (" + where + ")";
    if (cut != 0)
    {
        const auto later = static_cast<size_t>(std::count_if(
            journal.begin(), journal.end(), [&](const Storage::Changes& entry) { return entry.seq > cut; }));
        // Returns without the snapshot check below, because this call already writes a snapshot of
        // the team's loaded documents.
        StoreLoadedState(teamId, loaded, cut, later, why);
        return loaded;
    }
    // A snapshot that is due is written now, at boot, rather than by the first command of play.
    for (const DocumentKey& key : loaded)
        MaybeWriteSnapshots(teamId, key);
    return loaded;
}

// Makes the shortened state the stored one after a journal entry could not be used. The order
// matters: a copy of the save is attempted first, then the snapshots replace the journal, and the
// report comes last because each step adds its outcome to the text.
void Backend::StoreLoadedState(const std::string& teamId, const std::vector<DocumentKey>& loaded, int64_t seq,
                               size_t notApplied, const std::string& why)
{
    std::string told = "The stored change " + std::to_string(seq) + " of team " + teamId + " in " +
                       (m_Storage.IsPersistent() ? m_Storage.Path() : std::string("memory")) +
                       " cannot be used (" + why + "): the team is loaded as it stood before it, and " +
                       std::to_string(notApplied) + " later change(s) were not applied";
    // A database in memory has no file to keep or to mend, so the report is all that is done.
    if (!m_Storage.IsPersistent() || !m_Storage.IsOpen())
    {
        m_Sdk.ReportError(0, told, "RetrieveTeamDocs");
        return;
    }
    // Kept before anything is written: the copy holds the change and every later one as they were.
    try
    {
        told += ". The save as it was is kept in " + m_Storage.CopyAside();
    }
    catch (const std::exception& error)
    {
        told += ". No copy of the save as it was could be kept (" + std::string(error.what()) + ")";
    }
    // Stored as loaded, so that the commands of this run build on it rather than on the change that
    // cannot be used (the next load would stop there again and drop them).
    std::vector<Storage::Document> documents;
    // Only documents whose id is the team's are written, the same limit that Commit and
    // MaybeWriteSnapshots apply.
    for (const DocumentKey& key : loaded)
        if (key.second == teamId)
            documents.push_back(Storage::Document{
                key.first, key.second,
                m_Sdk.Store().WithDocument(key.first, key.second,
                                           [](const Json* document) {
                                               return document != nullptr ? document->dump()
                                                                          : std::string("null");
                                           })});
    std::string failure;
    if (Guard(
            "storing the team as it was loaded", [&] { m_Storage.WriteSnapshots(teamId, documents); },
            &failure))
    {
        // The changes are now part of the snapshots, so their count starts again at 0.
        for (const Storage::Document& document : documents)
            m_StoredSizes[{document.type, document.id}] = StoredSize{0, document.body.size()};
    }
    else
    {
        // Nothing may drop the journal's entries now: no snapshot is written in this run.
        m_Damaged = true;
        told +=
            ". The team as loaded could not be stored, so what this run changes is lost at the next start";
    }
    m_Sdk.ReportError(0, told, "RetrieveTeamDocs");
}

// Not run through Guard: a refused, closed or failing storage throws, and the caller must handle
// it. The same goes for VoidLedgerOrder.
std::optional<Storage::LedgerOrder> Backend::FindLedgerOrder(const std::string& orderId) const
{
    RequireStorage();
    return m_Storage.FindLedgerOrder(orderId);
}

void Backend::VoidLedgerOrder(const std::string& orderId, const std::string& productId, double voidedTime)
{
    RequireStorage();
    m_Storage.VoidLedgerOrder(orderId, productId, voidedTime);
}

// Stores one command's effects and then applies them to the documents in memory. The checks come
// first, so an exception or a stale document leaves both the database and memory as they were. For
// a stale document nothing is stored, not even the command; the caller has to come back with those
// documents whole.
Backend::CommitResult Backend::Commit(const std::string& name, const Json& args,
                                      std::vector<DocumentChanges>& changes, bool queue,
                                      const std::vector<Storage::LedgerGrant>& grants)
{
    CommitResult result;
    const std::string teamId = TeamId();
    // Without a team the changes are not stored. A command to be queued is dropped with a warning,
    // whereas a grant throws, since its loss must not pass for success.
    if (teamId.empty())
    {
        // A grant is the team's: without one nothing may be recorded as granted.
        if (!grants.empty())
            throw std::runtime_error("Command " + name + " grants store orders while no team is active");
        if (queue)
            m_Sdk.Log(QSDK_LOG_WARNING, "Command " + name + " not queued: no team is active");
        return result;
    }
    RequireStorage();
    // A command that is to be queued goes on even if it changed nothing, because the queue entry
    // itself has to be stored.
    if (!queue && changes.empty() && grants.empty())
        return result;
    DocumentStore& store = m_Sdk.Store();
    // A single Set at the empty path replaces the whole document. It does not build on the earlier
    // content, so it is exempt from the step check and stored as a snapshot.
    const auto whole = [](const DocumentChanges& document)
    {
        return document.changes.size() == 1 && document.changes.front().path.empty() &&
               document.changes.front().kind == DocumentStore::Change::Kind::Set;
    };
    // Stored, a document nested past the limit or of the wrong kind would never be read back.
    for (const DocumentChanges& document : changes)
    {
        // Documents with another id are skipped in every loop here: neither checked, stored nor
        // applied.
        if (document.id != teamId)
            continue;
        if (const std::string problem = ChangesProblem(document.type, document.changes); !problem.empty())
            throw std::runtime_error("A change of the " + document.type + " document of team " + teamId +
                                     " cannot be stored: " + problem);
    }
    for (const DocumentChanges& document : changes)
    {
        if (document.id != teamId || whole(document))
            continue;
        const DocumentKey key{document.type, document.id};
        // Applies is the rehearsal of Apply further down. Finding a mismatch here keeps the
        // database from storing a change that memory could not follow.
        if (m_OutOfStep.count(key) != 0 || !store.Applies(document.type, document.id, document.changes))
        {
            result.stale.push_back(key);
            m_Sdk.ReportError(0,
                              "The " + document.type + " document of team " + teamId +
                                  " held by the SDK is out of step with the script's; it is stored whole",
                              name);
        }
    }
    // Tested after the loop, so the caller learns of all the stale documents at once.
    if (!result.stale.empty())
        return result;

    // The journal entry's changes: [[type, id, operations], ...].
    std::string journal;
    std::vector<std::pair<DocumentKey, size_t>> changedSizes;
    std::vector<Storage::Document> snapshots;
    for (const DocumentChanges& document : changes)
    {
        if (document.id != teamId)
            continue;
        if (whole(document))
        {
            snapshots.push_back(
                Storage::Document{document.type, document.id, document.changes.front().value.dump()});
        }
        else if (!document.changes.empty())
        {
            // If the text grows from 0 to 120 characters for this document, 121 are counted. The
            // sum is compared with the snapshot's size in MaybeWriteSnapshots.
            const size_t before = journal.size();
            AppendJournalChanges(document.type, document.id, document.changes, journal);
            // Counted as loading counts it: the entry's text for this document.
            changedSizes.emplace_back(DocumentKey{document.type, document.id}, journal.size() - before + 1);
        }
    }
    // Closes the outer array. With no partial changes the text stays empty and not an empty array,
    // so the storage can tell that there is no entry.
    if (!journal.empty())
        journal += ']';
    // Left empty for a commit that is not queued; changes and grants are then stored without a
    // command.
    std::optional<Storage::Command> command;
    if (queue)
    {
        command.emplace();
        command->name = name;
        AppendJson(args, command->args);
        command->appVersion = m_Sdk.AppVersion();
        command->created = m_Sdk.Clock().Now();
    }
    // The command, journal entry, snapshots and grants go in one call. If it throws, nothing below
    // runs, so the sizes and the documents in memory still match the last commit.
    m_Storage.Commit(teamId, command, journal, snapshots, grants);

    for (const Storage::Document& snapshot : snapshots)
    {
        const DocumentKey key{snapshot.type, snapshot.id};
        m_StoredSizes[key] = StoredSize{0, snapshot.body.size()};
        // A whole document is the cure for one that is out of step, so the mark goes once it is
        // stored.
        m_OutOfStep.erase(key);
    }
    for (const auto& [key, size] : changedSizes)
        m_StoredSizes[key].changes += size;
    for (DocumentChanges& document : changes)
    {
        if (document.id != teamId || document.changes.empty())
            continue;
        const DocumentKey key{document.type, document.id};
        if (!store.Apply(document.type, document.id, document.changes))
        {
            // Checked above, so only a fault of this library gets here; the stored changes replay the same.
            m_OutOfStep.insert(key);
            m_Sdk.ReportError(0,
                              "A change of the " + document.type + " document of team " + teamId +
                                  " did not apply; the document is stored whole at its next change",
                              name);
        }
    }
    // Must follow the loop that applies the changes. Snapshots are taken from the store, and one
    // taken earlier would lack this change while the journal that holds it is dropped.
    for (const auto& [key, size] : changedSizes)
        MaybeWriteSnapshots(teamId, key);
    result.queued = queue;
    return result;
}

// Writes snapshots once a document's changes outgrow it. A snapshot of 100000 bytes is due when
// its changes pass 200000 bytes, unless the minimum is higher; the minimum spares small documents
// from being rewritten constantly. After a damaged load nothing is written.
void Backend::MaybeWriteSnapshots(const std::string& teamId, const DocumentKey& changed)
{
    const StoredSize& size = m_StoredSizes[changed];
    if (size.changes <= std::max(MinimumChangeBytesForSnapshot, 2 * size.snapshot) || m_Damaged)
        return;
    // Every document of the team with changes in the journal gets its snapshot, so that the journal can
    // drop the team's changes (the others are stored as they are).
    std::vector<Storage::Document> documents;
    for (const auto& [key, stored] : m_StoredSizes)
    {
        if (stored.changes == 0 || key.second != teamId)
            continue;
        documents.push_back(Storage::Document{key.first, key.second,
                                              m_Sdk.Store().WithDocument(key.first, key.second,
                                                                         [](const Json* document) {
                                                                             return document != nullptr
                                                                                        ? document->dump()
                                                                                        : std::string("null");
                                                                         })});
    }
    // Outside the command's transaction: a failure or a kill here leaves the journal, which replays.
    if (!Guard("writing document snapshots", [&] { m_Storage.WriteSnapshots(teamId, documents); }))
        return;
    // Reached only after a successful write. After a failure the counts stay, so the next change
    // of a document that is due tries again.
    for (const Storage::Document& document : documents)
        m_StoredSizes[{document.type, document.id}] = StoredSize{0, document.body.size()};
}

// The same seed, team and last command number give the same result: seed 7 and number 42 hash
// "7:", the team id and ":42". The shift drops the lowest bit and leaves the top one clear, so the
// value also fits a signed 64-bit integer.
uint64_t Backend::RandomSeed(const std::string& teamId) const
{
    uint64_t seed;
    {
        std::lock_guard lock(m_Sdk.SettingsMutex());
        seed = m_Sdk.Settings().randomSeed.value_or(0);
    }
    // Stays 0 with no open storage or after a failed read, so a seed is returned in those cases
    // too.
    int64_t total = 0;
    try
    {
        if (m_Storage.IsOpen())
            total = m_Storage.LastSeq();
    }
    catch (const std::exception&)
    {
    }
    // Distinct per team and per run of commands, so a restart does not replay the same rolls.
    return Fnv1a(std::to_string(seed) + ":" + teamId + ":" + std::to_string(total)) >> 1;
}

// ---- bulk command queue ---------------------------------------------------------------------------

void Backend::QueueInitialize()
{
    // Until this is set, posts that pass the checks succeed without sending anything, and the
    // interval timer does not run.
    m_QueueInitialized = true;
}

// Asks about the current team alone. A closed storage or a failed read answers no.
bool Backend::QueueContainsOldVersionCommands() const
{
    if (!m_Storage.IsOpen())
        return false;
    try
    {
        return m_Storage.HasCommandsOlderThan(TeamId(), m_Sdk.AppVersion());
    }
    catch (const std::exception&)
    {
        return false;
    }
}

// Only puts the post in line. Update handles it, and while the queue or the network is paused it
// waits in order.
void Backend::QueuePost(const std::string& reason, const std::string& session,
                        QSDK_BlockingRequestCompleteCallback callback, bool withCallback)
{
    m_Posts.push_back(Post{reason, session, callback, withCallback, false});
}

// Carries out one post. A failure leaves sent at 0 and names its reason in apiError. On success
// the team's commands have left the stored queue and stand in the "posted" records.
bool Backend::ProcessPost(std::string& apiError, size_t& sent)
{
    sent = 0;
    // Comes before the other checks, so a failure set for the next request is used up even by a
    // post that has no team.
    if (const auto failure = TakeRequestFailure())
    {
        apiError = *failure;
        return false;
    }
    const std::string teamId = TeamId();
    if (teamId.empty())
    {
        apiError = "NoTeam";
        return false;
    }
    // Hashes the tuning folder at each post until a difference is found. The flag then stays set,
    // so later posts fail the same way without reading the files. With no tuning loaded there is
    // nothing to compare.
    if (!m_TuningOutOfSync && !m_TuningSignature.empty() && TuningSignatureOnDisk() != m_TuningSignature)
        m_TuningOutOfSync = true;
    if (m_TuningOutOfSync)
    {
        apiError = "TuningOutOfSync";
        return false;
    }
    if (!m_QueueInitialized)
        return true;
    std::vector<Storage::Command> commands;
    // Reading and removing share one Guard: if the removal throws, the post fails and nothing is
    // recorded as posted. Removal goes by the numbers just read, so it touches no other command.
    const bool stored = Guard("posting the command queue",
                              [&]
                              {
                                  commands = m_Storage.QueuedCommands(teamId);
                                  std::vector<int64_t> seqs;
                                  for (const Storage::Command& command : commands)
                                      seqs.push_back(command.seq);
                                  m_Storage.RemoveCommands(seqs);
                              });
    if (!stored)
    {
        apiError = "StorageError";
        return false;
    }
    sent = commands.size();
    for (const Storage::Command& command : commands)
    {
        // Arguments that do not parse are recorded as plain text, so the command still shows up.
        Json args = ParseJsonOrDiscarded(command.args);
        m_Sdk.Records().Add("posted", Json{{"seq", command.seq},
                                           {"team", command.team},
                                           {"name", command.name},
                                           {"args", args.is_discarded() ? Json(command.args) : args},
                                           {"appVersion", command.appVersion},
                                           {"posted", true}});
    }
    return true;
}

// ---- time manager ---------------------------------------------------------------------------------

void Backend::TimeManagerSave()
{
    // Set before the offset is stored, so the time counts as valid in this run even if the write
    // fails.
    m_TimeValid = true;
    Guard("saving the time manager",
          [&] { m_Storage.SetMeta(TimeOffsetKey, std::to_string(m_Sdk.Clock().Offset())); });
}

void Backend::TimeManagerLoad()
{
    // Server time comes from the server's clock; the stored offset only marks that a sync happened.
    m_TimeValid = true;
}

// ---- per-frame work -------------------------------------------------------------------------------

void Backend::Update(double deltaTime)
{
    // Swapped out before running: a request may queue another, and growing the list during the
    // loop would invalidate its iterators. New ones run in the next frame.
    std::vector<std::function<void()>> requests;
    requests.swap(m_Requests);
    for (auto& request : requests)
        request();

    // The queue posts itself at an interval of frame time while it runs, so that acknowledged commands
    // leave the stored queue during play, not only at the game's own posts.
    if (m_QueueInitialized && !m_Paused && !m_NetworkPaused && std::isfinite(deltaTime) && deltaTime > 0.0)
    {
        // The test above rejects NaN and infinity as well as negative steps. A single NaN would
        // stick in the sum and no interval would ever be reached.
        m_SinceIntervalPost += deltaTime;
        if (m_SinceIntervalPost >= IntervalPostSeconds)
        {
            // Set to zero, not reduced by the interval, so one very long frame gives a single post
            // and not a burst of them.
            m_SinceIntervalPost = 0.0;
            // Without a team the interval passes quietly instead of recording a failed post each
            // time.
            if (!TeamId().empty())
                m_Posts.push_back(Post{"Interval", "", nullptr, false, true});
        }
    }

    while (!m_Posts.empty() && !m_Paused && !m_NetworkPaused)
    {
        // Copied because pop_front destroys the element.
        const Post post = m_Posts.front();
        m_Posts.pop_front();
        std::string apiError;
        size_t sent = 0;
        const bool success = ProcessPost(apiError, sent);
        // Recorded for failures as well, and before the host hears of the outcome.
        m_Sdk.Records().Add("posts", Json{{"reason", post.reason},
                                          {"session", post.session},
                                          {"callback", post.withCallback},
                                          {"success", success},
                                          {"apiError", apiError},
                                          {"commands", sent}});
        if (post.withCallback && post.callback != nullptr)
        {
            const auto callback = post.callback;
            // The closure holds its own copies, as the post and the error text end with this turn
            // of the loop.
            m_Completions.push_back([callback, success, apiError]
                                    { callback(success ? 1 : 0, apiError.c_str()); });
        }
        if (post.interval)
            m_Completions.push_back([this, success] { NotifyIntervalPost(success); });
    }

    // Runs last and on a swapped list, so a callback may start new requests or posts; those are
    // handled in the next frame. Requests finished above are answered in this same frame.
    std::vector<std::function<void()>> completions;
    completions.swap(m_Completions);
    for (auto& completion : completions)
        completion();
}

void Backend::NotifyIntervalPost(bool success)
{
    // The game's QSDKCallbacks function, with the outcome as a bool (a Long 1/0 on the wire).
    HostBridge& host = m_Sdk.Host();
    // Without a host there is no one to tell. The post itself has been carried out and recorded by
    // now.
    if (!host.IsInstalled())
        return;
    const QSDK_ParamStore name{QSDK_PARAM_STRING,
                               m_Sdk.Strings().Register("OnPostBulkCommandIntervalComplete")};
    const QSDK_ParamStore answer =
        host.CallFunction(name, {QSDK_ParamStore{QSDK_PARAM_LONG, success ? 1 : 0}});
    m_Sdk.Receive(answer, "OnPostBulkCommandIntervalComplete");
}

// Lists posted commands first and then those still stored, with the same fields, so that the
// "posted" flag is what tells them apart.
Json Backend::QueuedCommandsJson() const
{
    Json list = m_Sdk.Records().Get("posted");
    if (!list.is_array())
        list = Json::array();
    try
    {
        // Covers the queued commands of all teams, while a post takes those of the current one. If
        // the read fails, the list is returned with what it holds so far.
        if (m_Storage.IsOpen())
            for (const Storage::Command& command : m_Storage.AllQueuedCommands())
            {
                Json args = ParseJsonOrDiscarded(command.args);
                list.push_back(Json{{"seq", command.seq},
                                    {"team", command.team},
                                    {"name", command.name},
                                    {"args", args.is_discarded() ? Json(command.args) : args},
                                    {"appVersion", command.appVersion},
                                    {"posted", false}});
            }
    }
    catch (const std::exception&)
    {
    }
    return list;
}

} // namespace QSDKNative
