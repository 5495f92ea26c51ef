/*
 * Keeps int, float and string preferences in memory and stores them as one JSON file in the
 * persistent data folder. The first access loads the file into the map held by the RuntimeState;
 * from then on reads and changes work on that map, and a change marks it dirty. Save and
 * SavePrefsIfDirty write the whole map back, and a successful write clears the mark. The map must
 * be loaded before it is changed or written, or a save would replace the stored values with a
 * partial set.
 */
#include "Engine/PlayerPrefs.h"

#include "Engine/Application.h"
#include "Engine/Debug.h"
#include "Engine/FieldValue.h"
#include "RuntimeState.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <stdio.h>
#include <unistd.h>

namespace Engine
{
namespace detail
{
namespace
{
constexpr const char* FileName = "playerprefs.json";

std::filesystem::path PrefsPath()
{
    return std::filesystem::path(Application::GetPersistentDataPath()) / FileName;
}

// JSON has no number for infinities and NaN: they are stored as these texts.
constexpr const char* PositiveInfinity = "Infinity";
constexpr const char* NegativeInfinity = "-Infinity";
constexpr const char* NotANumber = "NaN";

// The JSON library would write a non-finite number as null, which ReadFloat could not turn back
// into a value. A finite float widens to double without loss, so it reads back as the same float:
// 0.1f is stored as 0.10000000149011612.
nlohmann::json WriteFloat(float value)
{
    if (std::isnan(value))
    {
        return NotANumber;
    }
    if (std::isinf(value))
    {
        return value > 0.0f ? PositiveInfinity : NegativeInfinity;
    }
    return value;
}

// Inverse of WriteFloat. Throws on anything it cannot represent, and the caller in Load drops that
// entry.
float ReadFloat(const nlohmann::json& value)
{
    if (value.is_string())
    {
        const std::string& text = value.get_ref<const std::string&>();
        if (text == PositiveInfinity || text == NegativeInfinity)
        {
            const float infinity = std::numeric_limits<float>::infinity();
            return text == PositiveInfinity ? infinity : -infinity;
        }
        if (text == NotANumber)
        {
            return std::numeric_limits<float>::quiet_NaN();
        }
    }
    // Any other text, null or boolean reaches this line too, and get throws a type error for it.
    const double number = value.get<double>();
    // The range is checked before narrowing, because converting a finite double beyond the float
    // range is undefined. 1e39 is refused, since the largest float is about 3.4e38.
    if (std::isfinite(number) && std::fabs(number) > static_cast<double>(std::numeric_limits<float>::max()))
    {
        throw std::out_of_range("beyond the float range");
    }
    return static_cast<float>(number);
}

// A stored integer must be a whole number within the int range: anything else would be changed by
// the read (cut to its whole part, or wrapped), so it is refused rather than read as another value.
int ReadInt(const nlohmann::json& value)
{
    // The unsigned case must come first: is_number_integer is also true for unsigned values, and
    // reading 18446744073709551615 as a signed 64-bit number would turn it into -1.
    if (value.is_number_unsigned())
    {
        const auto number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
        {
            throw std::out_of_range("beyond the int range");
        }
        return static_cast<int>(number);
    }
    if (value.is_number_integer())
    {
        const auto number = value.get<std::int64_t>();
        if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
        {
            throw std::out_of_range("beyond the int range");
        }
        return static_cast<int>(number);
    }
    if (value.is_number_float())
    {
        const double number = value.get<double>();
        // 3.0 is accepted as 3, while 3.5 is refused. The int limits below are exact as doubles,
        // so comparing there loses nothing.
        if (!std::isfinite(number) || std::trunc(number) != number)
        {
            throw std::out_of_range("not a whole number");
        }
        if (number < static_cast<double>(std::numeric_limits<int>::min()) ||
            number > static_cast<double>(std::numeric_limits<int>::max()))
        {
            throw std::out_of_range("beyond the int range");
        }
        return static_cast<int>(number);
    }
    throw std::invalid_argument("not a number");
}

// Moves a broken file aside to the first free name of "<file>.bad", "<file>.bad.1", "<file>.bad.2",
// ... so that no earlier copy is replaced. Answers the name used, or empty when none could be.
std::string KeepAside(const std::filesystem::path& path, std::string& error)
{
    constexpr int MaxCopies = 10000;
    for (int copy = 0; copy < MaxCopies; ++copy)
    {
        std::filesystem::path target = path;
        target += copy == 0 ? std::string(".bad") : ".bad." + std::to_string(copy);
        // RENAME_NOREPLACE makes the test for a free name and the rename one step, and a taken
        // name fails with EEXIST. The copy sits in the same folder, so no data is moved between
        // file systems.
        if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0)
        {
            return target.filename().string();
        }
        if (errno == EEXIST)
        {
            continue;
        }
        // EINVAL and ENOSYS mean the flag or the call is not supported and lead to the fallback
        // below. Any other error would hit the next name as well, so the search ends.
        if (errno != EINVAL && errno != ENOSYS)
        {
            error = std::strerror(errno);
            return {};
        }
        // A file system without the no-replace rename: test, then rename (one process owns the
        // data folder).
        std::error_code exists;
        // A name whose state cannot be determined counts as taken, because the plain rename below
        // would overwrite an existing file.
        if (std::filesystem::exists(target, exists) || exists)
        {
            continue;
        }
        std::error_code renamed;
        std::filesystem::rename(path, target, renamed);
        if (renamed)
        {
            error = renamed.message();
            return {};
        }
        return target.filename().string();
    }
    error = "every name up to " + path.filename().string() + ".bad." + std::to_string(MaxCopies - 1) +
            " is taken";
    return {};
}

// Fills the map from the file once per RuntimeState; later calls return at once. Problems are
// logged rather than returned, and the caller goes on with whatever could be read.
void Load(RuntimeState& state)
{
    PrefsState& prefs = state.Prefs;
    if (prefs.Loaded)
    {
        return;
    }
    // Set before reading, so a missing or broken file is not tried again on each access.
    prefs.Loaded = true;
    const std::filesystem::path path = PrefsPath();
    std::ifstream in(path, std::ios::binary);
    // No file to open is the normal first run: the map stays empty and nothing is logged.
    if (!in)
    {
        return;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // Closed before the parse, so the stream no longer holds the file when KeepAside renames it.
    in.close();
    nlohmann::json document;
    try
    {
        // Nested no deeper than any file the engine reads (the library's parser itself has no limit).
        document = nlohmann::json::parse(text.str(),
                                         [](int depth, nlohmann::json::parse_event_t event, nlohmann::json&)
                                         {
                                             // The parser reports the outermost container at depth
                                             // 0, so a container at depth MaxDepth would be level
                                             // MaxDepth + 1. Throwing here ends the parse and
                                             // leads to the same handling as a syntax error.
                                             if ((event == nlohmann::json::parse_event_t::object_start ||
                                                  event == nlohmann::json::parse_event_t::array_start) &&
                                                 depth >= FieldValue::MaxDepth)
                                             {
                                                 throw std::runtime_error(
                                                     "arrays and objects nest deeper than the limit of " +
                                                     std::to_string(FieldValue::MaxDepth) + " levels");
                                             }
                                             return true;
                                         });
        if (!document.is_object())
        {
            throw std::runtime_error("the top is not an object");
        }
    }
    catch (const std::exception& e)
    {
        std::string error;
        const std::string kept = KeepAside(path, error);
        if (!kept.empty())
        {
            Debug::LogError("PlayerPrefs: " + path.string() + " is unreadable (" + e.what() +
                            "); kept aside as " + kept + ", preferences start empty");
        }
        else
        {
            Debug::LogError("PlayerPrefs: " + path.string() + " is unreadable (" + e.what() +
                            ") and could not be kept aside (" + error +
                            "); preferences start empty and the next save replaces it");
        }
        return;
    }
    // A single bad entry (a float written as null, say) is dropped alone, not the whole file.
    auto section = [&](const char* name, auto read)
    {
        auto it = document.find(name);
        if (it == document.end() || !it->is_object())
        {
            return;
        }
        for (const auto& [key, value] : it->items())
        {
            try
            {
                prefs.Values[key] = read(value);
            }
            catch (const std::out_of_range& e)
            {
                Debug::LogWarning("PlayerPrefs: the stored value of '" + key + "' (" + value.dump() +
                                  ") does not fit (" + e.what() + "); dropped");
            }
            catch (const std::exception&)
            {
                Debug::LogWarning("PlayerPrefs: dropped the unreadable value of '" + key + "'");
            }
        }
    };
    // The three sections share one map, so a key found in several of them keeps the value read
    // last: strings win over floats, and floats over ints.
    section("ints", [](const nlohmann::json& v) { return PrefsState::Value(ReadInt(v)); });
    section("floats", [](const nlohmann::json& v) { return PrefsState::Value(ReadFloat(v)); });
    section("strings", [](const nlohmann::json& v) { return PrefsState::Value(v.get<std::string>()); });
}

// write may accept just part of the data, so the loop continues from the count reached so far. A
// call interrupted by a signal is repeated; on any other error errno is left for the caller.
bool WriteAll(int fd, const std::string& data)
{
    std::size_t written = 0;
    while (written < data.size())
    {
        const ssize_t n = ::write(fd, data.data() + written, data.size() - written);
        if (n < 0)
        {
            if (errno == EINTR)
            {
                continue;
            }
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    return true;
}

// Writes the whole file beside the old one, flushes it to disk, then renames it over the old one.
bool AtomicWrite(const std::filesystem::path& path, const std::string& data, std::string& error)
{
    // The temporary file lies in the same folder because rename replaces a file in one step only
    // within one file system. Readers then see either the old content or the new one.
    const std::string temporary = path.string() + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
    {
        error = std::strerror(errno);
        return false;
    }
    // The flush must come before the rename; otherwise a power loss could leave the final name
    // pointing at data that never reached the disk.
    const bool ok = WriteAll(fd, data) && ::fsync(fd) == 0;
    // Saved at once, since close and unlink may change errno.
    const int savedErrno = errno;
    ::close(fd);
    if (!ok)
    {
        error = std::strerror(savedErrno);
        ::unlink(temporary.c_str());
        return false;
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0)
    {
        error = std::strerror(errno);
        ::unlink(temporary.c_str());
        return false;
    }
    // Flushing the folder makes the rename itself durable. This is best effort: the new file is
    // already in place, so a failure here does not fail the save.
    const int dir = ::open(path.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0)
    {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

// Rebuilds the document from the map, so sections or entries the map does not hold disappear from
// the file. Returns false after logging the error.
bool Write(RuntimeState& state)
{
    nlohmann::json document = {{"ints", nlohmann::json::object()},
                               {"floats", nlohmann::json::object()},
                               {"strings", nlohmann::json::object()}};
    for (const auto& [key, value] : state.Prefs.Values)
    {
        if (const int* i = std::get_if<int>(&value))
        {
            document["ints"][key] = *i;
        }
        else if (const float* f = std::get_if<float>(&value))
        {
            document["floats"][key] = WriteFloat(*f);
        }
        else
        {
            document["strings"][key] = std::get<std::string>(value);
        }
    }
    std::string error;
    const std::filesystem::path path = PrefsPath();
    std::string text;
    try
    {
        // Indents by one space. A key or value that is not valid UTF-8 makes dump throw, which
        // stops the whole save and leaves the file on disk as it was.
        text = document.dump(1);
    }
    catch (const std::exception& e)
    {
        // Text that is not valid UTF-8 cannot be stored as JSON.
        Debug::LogError(std::string("PlayerPrefs: could not encode the preferences: ") + e.what());
        return false;
    }
    if (!AtomicWrite(path, text, error))
    {
        Debug::LogError("PlayerPrefs: could not write " + path.string() + ": " + error);
        return false;
    }
    // Cleared only after the file is in place, so a failed write is tried again by the next save.
    state.Prefs.Dirty = false;
    return true;
}

// Entry point for the calls that change or save preferences; it guarantees that the file has been
// read first.
RuntimeState& Loaded()
{
    RuntimeState& state = CurrentState();
    Load(state);
    return state;
}

template <class T> void Set(const std::string& key, T value)
{
    RuntimeState& state = Loaded();
    auto it = state.Prefs.Values.find(key);
    if (it != state.Prefs.Values.end())
    {
        // Storing an equal value of the same type leaves Dirty alone and avoids a needless write.
        // NaN never equals itself, so setting it again marks the map dirty.
        if (const T* existing = std::get_if<T>(&it->second); existing != nullptr && *existing == value)
        {
            return;
        }
    }
    // A key has one value of one type: SetInt followed by SetFloat on the same key leaves just the
    // float.
    state.Prefs.Values[key] = std::move(value);
    state.Prefs.Dirty = true;
}

// Without a runtime state the fallback is returned, so reading does not require one.
template <class T> T Get(const std::string& key, T fallback)
{
    RuntimeState* state = CurrentStatePtr();
    if (state == nullptr)
    {
        return fallback;
    }
    Load(*state);
    auto it = state->Prefs.Values.find(key);
    if (it == state->Prefs.Values.end())
    {
        return fallback;
    }
    // Types are not converted: after SetInt stores 3, GetFloat on that key returns its default,
    // not 3.0.
    const T* value = std::get_if<T>(&it->second);
    return value != nullptr ? *value : fallback;
}
} // namespace

// Preferences that were never accessed are not loaded just to be saved. The result of Write can be
// ignored here because it logs its own errors and keeps Dirty set.
void SavePrefsIfDirty(RuntimeState& state)
{
    if (state.Prefs.Loaded && state.Prefs.Dirty)
    {
        Write(state);
    }
}
} // namespace detail

void PlayerPrefs::SetInt(const std::string& key, int value)
{
    detail::Set<int>(key, value);
}
int PlayerPrefs::GetInt(const std::string& key, int defaultValue)
{
    return detail::Get<int>(key, defaultValue);
}
void PlayerPrefs::SetFloat(const std::string& key, float value)
{
    detail::Set<float>(key, value);
}
float PlayerPrefs::GetFloat(const std::string& key, float defaultValue)
{
    return detail::Get<float>(key, defaultValue);
}
void PlayerPrefs::SetString(const std::string& key, const std::string& value)
{
    detail::Set<std::string>(key, value);
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue)
{
    return detail::Get<std::string>(key, defaultValue);
}

// True for a value of any type, so a getter of another type may still return its default.
bool PlayerPrefs::HasKey(const std::string& key)
{
    detail::RuntimeState* state = detail::CurrentStatePtr();
    if (state == nullptr)
    {
        return false;
    }
    detail::Load(*state);
    return state->Prefs.Values.count(key) != 0;
}

void PlayerPrefs::DeleteKey(const std::string& key)
{
    detail::RuntimeState& state = detail::Loaded();
    // Removing an absent key changes nothing and causes no write.
    if (state.Prefs.Values.erase(key) != 0)
    {
        state.Prefs.Dirty = true;
    }
}

void PlayerPrefs::DeleteAll()
{
    detail::RuntimeState& state = detail::Loaded();
    if (!state.Prefs.Values.empty())
    {
        state.Prefs.Values.clear();
        state.Prefs.Dirty = true;
    }
}

bool PlayerPrefs::Save()
{
    detail::RuntimeState& state = detail::Loaded();
    // With no unsaved change this succeeds without touching the disk.
    return !state.Prefs.Dirty || detail::Write(state);
}
} // namespace Engine
