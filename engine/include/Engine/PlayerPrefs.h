#pragma once
// PlayerPrefs: stored preferences (int, float and text by key) in the writable data folder, file
// "playerprefs.json". Values are read from the file on first use and written by Save(), on pause, on
// quit and when the runtime ends. A write goes to a temporary file that replaces the old one in one
// rename, so a kill at any moment leaves the old or the new file, never a broken one. A broken file
// found at start (written by something else) is logged, kept aside under the first free name of
// "playerprefs.json.bad", "playerprefs.json.bad.1", "playerprefs.json.bad.2", ... (no earlier copy is
// replaced) and the preferences start empty. A single unreadable entry is dropped alone with a
// warning, and so is a stored value that its type cannot hold unchanged (an integer that is
// fractional or beyond the int range, a float beyond the float range).
//
//   Engine::PlayerPrefs::SetString("StrataHost", host);
//   int n = Engine::PlayerPrefs::GetInt("StatsDEnabled", 0);
//   Engine::PlayerPrefs::Save();
//
// A key holds one type at a time; reading it as another type answers the default.

#include <string>

namespace Engine
{
class PlayerPrefs
{
public:
    static void SetInt(const std::string& key, int value);
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetFloat(const std::string& key, float value);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static void SetString(const std::string& key, const std::string& value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Writes the file when something changed since the last write; false (and an error line) when
    // the write failed, in which case the old file is untouched.
    static bool Save();
};
} // namespace Engine
