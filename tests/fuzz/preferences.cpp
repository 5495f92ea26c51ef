// The preferences file: each input is the bytes of playerprefs.json in the data folder as a runtime
// finds it at start. What must hold: a file that is refused whole is kept aside (byte for byte, under
// playerprefs.json.bad) and the preferences start empty, so every default applies; a file that loads
// saves, and the saved file loads back to the same values in the next runtime.
#include "support/EngineFuzzSupport.h"

#include "RuntimeState.h"

#include "Engine/LogCapture.h"
#include "Engine/PlayerPrefs.h"
#include "Engine/Runtime.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace
{
using Values = std::map<std::string, Engine::detail::PrefsState::Value>;

std::filesystem::path g_Data;

std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Equal values of equal types; floats compared by their bits, so that NaN and -0 count too.
bool Same(const Values& a, const Values& b)
{
    if (a.size() != b.size())
        return false;
    for (auto left = a.begin(), right = b.begin(); left != a.end(); ++left, ++right)
    {
        if (left->first != right->first || left->second.index() != right->second.index())
            return false;
        if (const float* f = std::get_if<float>(&left->second))
        {
            const float g = std::get<float>(right->second);
            if (std::memcmp(f, &g, sizeof g) != 0)
                return false;
        }
        else if (left->second != right->second)
            return false;
    }
    return true;
}

const Values& Loaded(Engine::Runtime& runtime)
{
    // Any read loads the file.
    (void)Engine::PlayerPrefs::HasKey("");
    return runtime.GetState().Prefs.Values;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    EngineFuzz::QuietLog();
    g_Data = EngineFuzz::ScratchFolder() / "data";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::error_code error;
    std::filesystem::remove_all(g_Data, error);
    const std::filesystem::path file = g_Data / "playerprefs.json";
    EngineFuzz::WriteFile(file, bytes);

    Engine::RuntimeOptions options;
    options.DataPath = g_Data.string();
    Values first;
    {
        Engine::Runtime runtime(options);
        Engine::LogCapture log;
        first = Loaded(runtime);
        const bool refused = log.Contains(Engine::LogType::Error, "is unreadable");
        if (refused)
        {
            if (!first.empty())
                EngineFuzz::Fail("a refused file left values");
            if (std::filesystem::exists(file))
                EngineFuzz::Fail("a refused file was not kept aside");
            if (ReadFile(g_Data / "playerprefs.json.bad") != bytes)
                EngineFuzz::Fail("the copy kept aside is not the file as it was");
            if (Engine::PlayerPrefs::GetInt("Level", 41) != 41 ||
                Engine::PlayerPrefs::GetString("Host", "d") != "d")
                EngineFuzz::Fail("a default does not apply after a refused file");
            return 0;
        }
        if (log.CountErrors() != 0)
            EngineFuzz::Fail("a file that loads logged an error: " + log.GetLines().front().Text);
        // A change makes the save write; taken back, the values are the file's again.
        std::string key = "\x01fuzz";
        while (Engine::PlayerPrefs::HasKey(key))
            key += "+";
        Engine::PlayerPrefs::SetInt(key, 1);
        Engine::PlayerPrefs::DeleteKey(key);
        if (!Engine::PlayerPrefs::Save())
            EngineFuzz::Fail("the values read from a file cannot be saved");
    }
    Engine::Runtime runtime(options);
    Engine::LogCapture log;
    const Values& second = Loaded(runtime);
    if (log.Count(Engine::LogType::Error) != 0 || log.Count(Engine::LogType::Warning) != 0)
        EngineFuzz::Fail("a saved file does not load cleanly: " + log.GetLines().front().Text);
    if (!Same(first, second))
        EngineFuzz::Fail("the saved file loads back to other values");
    return 0;
}
