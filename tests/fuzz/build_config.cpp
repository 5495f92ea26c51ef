// The build configuration as the boot reads it: "buildconfig.bin" of the app package decrypted,
// unpadded and parsed by BuildConfig::Init (EncryptedFile::Load, then BuildConfig::InitFromText).
//
// An input is the file's bytes; an input that begins with "P" is a plain text that is encrypted with the
// build's password first (so the parser is reached with any text); an empty input is a missing file.
// What must hold:
// - a refusal (a missing, unreadable or unparsable file) leaves every value at the fallback
//   configuration's default, and an "Active" that names no configuration leaves the configuration and
//   service keys at theirs: no half state;
// - reading over a configuration read before gives the same values as reading afresh;
// - every log line is one of the reader's own lines, whose only texts from the file are the labels
//   they name (the "Active" key, the configuration's "ThirdParty" key): no other decrypted text;
// - a text encrypted with the password decrypts to the same text.
#include "boot/BuildConfig.h"
#include "boot/EncryptedFile.h"

#include "Engine/Application.h"
#include "Engine/Debug.h"
#include "Engine/FieldValue.h"
#include "Engine/LogCapture.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace
{
using Vantor::EncryptedFile;
using vantor::game::BuildConfig;

// Stands in for a label or a reason in the reader's line patterns.
const std::string kMark = "<label>";

std::filesystem::path s_Folder;
std::vector<std::string> s_Patterns;

// A folder for the files written per input: in memory where the system has one, since a file
// rewritten on disk is flushed at every input.
std::filesystem::path ScratchFolder()
{
    std::error_code error;
    return std::filesystem::is_directory("/dev/shm", error) ? std::filesystem::path("/dev/shm")
                                                            : std::filesystem::temp_directory_path();
}

void Fail(const char* what, const std::string& detail)
{
    std::fprintf(stderr, "build_config: %s: %s\n", what, detail.c_str());
    std::abort();
}

std::filesystem::path FilePath()
{
    return s_Folder / BuildConfig::FileName;
}

void WriteFile(const std::vector<std::uint8_t>* bytes)
{
    std::filesystem::remove(FilePath());
    if (bytes == nullptr)
        return;
    std::ofstream out(FilePath(), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
}

// Every value the rest of the game reads.
struct Snapshot
{
    BuildConfig::ReadStatus Status;
    bool DevServer;
    std::string Host, Key, Active, ChangeList, Build, Signature, ApiKey, AppId, HostName, Tapjoy;
    bool Force;

    static Snapshot Take()
    {
        return {BuildConfig::Status(),         BuildConfig::IsDevServer(),
                BuildConfig::StrataHost(),     BuildConfig::ConfigKey(),
                BuildConfig::ActiveConfig(),   BuildConfig::P4ChangeList(),
                BuildConfig::Build(),          BuildConfig::PersonalTuningSignature(),
                BuildConfig::CorvidApiKey(),   BuildConfig::CorvidAppId(),
                BuildConfig::CorvidHostName(), BuildConfig::TapjoySDKKey(),
                BuildConfig::Force()};
    }
    bool operator==(const Snapshot&) const = default;
};

// The reader's lines with their labels and reasons replaced by the mark, learnt from inputs whose
// labels are the mark, so that the wording is the reader's own.
std::string ReadLine(const std::optional<std::string>& text, const std::vector<std::uint8_t>* bytes)
{
    Engine::LogCapture log;
    BuildConfig::Reset();
    if (bytes != nullptr)
    {
        WriteFile(bytes);
        BuildConfig::Init();
    }
    else
    {
        BuildConfig::InitFromText(text);
    }
    if (log.GetLines().size() != 1)
        Fail("a reference case does not log one line", std::to_string(log.GetLines().size()));
    return log.GetLines().front().Text;
}

std::string Replace(std::string line, const std::string& what, const std::string& with)
{
    if (what.empty())
        return line;
    for (std::size_t at = line.find(what); at != std::string::npos; at = line.find(what, at + with.size()))
        line.replace(at, what.size(), with);
    return line;
}

std::string DecryptionError(const std::vector<std::uint8_t>& bytes)
{
    try
    {
        (void)EncryptedFile::Decrypt(bytes, BuildConfig::Key());
    }
    catch (const std::exception& failure)
    {
        return failure.what();
    }
    return "";
}

void LearnPatterns()
{
    s_Patterns.push_back(ReadLine(std::nullopt, nullptr));
    s_Patterns.push_back(ReadLine(std::string("{"), nullptr));
    s_Patterns.push_back(ReadLine(std::string("[1]"), nullptr));
    s_Patterns.push_back(ReadLine("{\"Active\": \"" + kMark + "\"}", nullptr));
    s_Patterns.push_back(
        ReadLine("{\"Active\": \"a\", \"Configs\": [{\"key\": \"a\", \"value\": {\"ThirdParty\": \"" + kMark +
                     "\"}}]}",
                 nullptr));
    const std::vector<std::uint8_t> truncated(5, 0);
    s_Patterns.push_back(Replace(ReadLine(std::nullopt, &truncated), DecryptionError(truncated), kMark));
}

// The "ThirdParty" key of the first configuration whose key is the active one, as the reader picks it.
std::string ThirdPartyLabel(const std::optional<std::string>& text)
{
    Engine::FieldValue root;
    std::string error;
    if (!text || !Engine::FieldValue::Parse(*text, root, error))
        return "";
    const Engine::FieldValue* configs = root.Find("Configs");
    if (configs == nullptr || configs->GetKind() != Engine::FieldValue::Kind::Array)
        return "";
    for (const Engine::FieldValue& entry : configs->AsArray())
    {
        const Engine::FieldValue* key = entry.Find("key");
        if (key == nullptr || key->GetKind() != Engine::FieldValue::Kind::String ||
            key->AsString() != BuildConfig::ActiveConfig())
            continue;
        const Engine::FieldValue* value = entry.Find("value");
        const Engine::FieldValue* label = value != nullptr ? value->Find("ThirdParty") : nullptr;
        return label != nullptr && label->GetKind() == Engine::FieldValue::Kind::String ? label->AsString()
                                                                                        : "";
    }
    return "";
}

// A line is known when it is a pattern once its labels (quoted) or its reason are replaced by the mark.
void CheckLines(const Engine::LogCapture& log, const std::optional<std::string>& text,
                const std::string& reason)
{
    const std::string quotedMark = "'" + kMark + "'";
    for (const Engine::LogLine& line : log.GetLines())
    {
        const std::string forms[] = {
            line.Text,
            Replace(line.Text, "'" + BuildConfig::ActiveConfig() + "'", quotedMark),
            Replace(line.Text, "'" + ThirdPartyLabel(text) + "'", quotedMark),
            Replace(line.Text, reason, kMark),
        };
        bool known = false;
        for (const std::string& form : forms)
            for (const std::string& pattern : s_Patterns)
                known = known || form == pattern;
        if (!known)
            Fail("a log line that is not one of the reader's own", line.Text);
    }
}

void CheckFallbacks(const Snapshot& read)
{
    const bool refused =
        read.Status == BuildConfig::ReadStatus::Missing || read.Status == BuildConfig::ReadStatus::Unreadable;
    const bool unknownActive = read.Status == BuildConfig::ReadStatus::UnknownActive;
    if (read.Status == BuildConfig::ReadStatus::NotRead)
        Fail("Init left the configuration unread", "");
    if (refused || unknownActive)
    {
        if (read.DevServer || !read.Host.empty() || read.Key != BuildConfig::DefaultConfigKey || read.Force ||
            !read.ApiKey.empty() || !read.AppId.empty() || !read.HostName.empty() || !read.Tapjoy.empty())
            Fail("a refused configuration is not the fallback", read.Key + " " + read.Host);
    }
    if (refused &&
        (!read.Active.empty() || !read.ChangeList.empty() || !read.Build.empty() || !read.Signature.empty()))
        Fail("a refused file left values of its text", read.Active);
    if (!refused && !unknownActive && read.Key != read.Active)
        Fail("the configuration in use is not the active one", read.Key + " " + read.Active);
}

const char* const kEarlier = R"({"Active": "qa", "ForceActive": true,
  "Build": {"P4ChangeList": "1", "Build": "b"}, "Debug": {"PersonalTuningSignature": "s"},
  "ThirdParty": [{"key": "t", "value": {"CorvidApiKey": "k", "CorvidAppId": "i", "CorvidHostName": "h",
                                          "TapjoySDKKey_Android": "a"}}],
  "Configs": [{"key": "qa", "value": {"IsDevServer": true, "StrataHost": "h", "ThirdParty": "t"}}]})";
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Engine::Debug::SetConsoleOutput(false);
    std::string pattern = (ScratchFolder() / "marquee-fuzz-buildconfig-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
        Fail("cannot make a temporary folder", pattern);
    s_Folder = pattern;
    Engine::Application::SetPackagePath(s_Folder.string());
    LearnPatterns();
    std::atexit([] { std::filesystem::remove_all(s_Folder); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The file as the package holds it.
    std::optional<std::vector<std::uint8_t>> file;
    std::optional<std::string> plain;
    if (size > 0 && data[0] == 'P')
    {
        plain = std::string(reinterpret_cast<const char*>(data) + 1, size - 1);
        file = EncryptedFile::Encrypt(*plain, BuildConfig::Key());
    }
    else if (size > 0)
    {
        file = std::vector<std::uint8_t>(data, data + size);
    }
    WriteFile(file ? &*file : nullptr);

    // What the file decrypts to, or why it does not.
    std::optional<std::string> text;
    std::string reason;
    if (file)
    {
        try
        {
            text = EncryptedFile::Decrypt(*file, BuildConfig::Key());
        }
        catch (const EncryptedFile::Error& failure)
        {
            reason = failure.what();
        }
    }
    if (plain)
    {
        const std::string expected = plain->starts_with("\xEF\xBB\xBF") ? plain->substr(3) : *plain;
        if (!text || *text != expected)
            Fail("a text encrypted with the password does not decrypt to itself", reason);
    }

    // The boot's reading.
    Engine::LogCapture log;
    BuildConfig::Reset();
    BuildConfig::Init();
    const Snapshot read = Snapshot::Take();
    CheckFallbacks(read);
    CheckLines(log, text, reason);
    if (!reason.empty() && read.Status != BuildConfig::ReadStatus::Unreadable)
        Fail("a file that does not decrypt was not refused", reason);
    const std::size_t expectedLines = read.Status == BuildConfig::ReadStatus::Loaded ? 0 : 1;
    if (log.GetLines().size() != expectedLines)
        Fail("a reading that went well said something, or one that went wrong did not say it once",
             std::to_string(log.GetLines().size()));

    // Reading over an earlier configuration leaves nothing of it behind.
    if (reason.empty())
    {
        BuildConfig::Reset();
        BuildConfig::InitFromText(std::string(kEarlier));
        BuildConfig::InitFromText(text);
        if (!(Snapshot::Take() == read))
            Fail("reading over an earlier configuration kept some of it", read.Active);
    }
    BuildConfig::Reset();
    return 0;
}
