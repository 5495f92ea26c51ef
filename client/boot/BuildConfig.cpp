/*
 * Turns the decrypted JSON of the package's file into static fields that the getters hand back
 * without any check of their own. Init gets the text from Load and passes it to InitFromText,
 * which parses it; a failed read sets s_Read as a good one does, so it is not tried again until
 * Reset. The active configuration is looked up before the service keys, since it names the
 * third-party entry they come from. Where a lookup fails, the fields it would have filled stay
 * empty or return to the fallback, and s_Status tells which step failed.
 */
#include "boot/BuildConfig.h"

#include "boot/EncryptedFile.h"

#include "Engine/Application.h"
#include "Engine/Debug.h"
#include "Engine/FieldValue.h"

#include <filesystem>

#ifndef MARQUEE_BUILDCONFIG_PASSWORD
#error "MARQUEE_BUILDCONFIG_PASSWORD is a build setting of the client"
#endif

namespace vantor::game
{
// True after a failed read as well: it says that reading is over, while s_Status says how it went.
bool BuildConfig::s_Read = false;
BuildConfig::ReadStatus BuildConfig::s_Status = BuildConfig::ReadStatus::NotRead;
BuildConfig::LoadedConfigData BuildConfig::_data;
// The "Active" text as the file gives it, kept even when no configuration has that name. With an
// unknown "stage", ActiveConfig answers "stage" while ConfigKey answers "dev".
std::string BuildConfig::_activeConfig;
std::string BuildConfig::_key = BuildConfig::DefaultConfigKey;
bool BuildConfig::_force = false;

namespace
{
// A null object, a missing key and a value of another kind all read as "", so callers pass the
// result of Find unchecked. Numbers are not converted: a change list written as 1234 without
// quotes reads as "".
std::string Text(const Engine::FieldValue* object, std::string_view key)
{
    if (object == nullptr)
        return "";
    const Engine::FieldValue* value = object->Find(key);
    return value != nullptr && value->GetKind() == Engine::FieldValue::Kind::String ? value->AsString() : "";
}

// Only a JSON true or false counts; the text "true" gives the fallback just as a missing key does.
bool Flag(const Engine::FieldValue* object, std::string_view key, bool fallback)
{
    const Engine::FieldValue* value = object != nullptr ? object->Find(key) : nullptr;
    return value != nullptr && value->GetKind() == Engine::FieldValue::Kind::Bool ? value->AsBool()
                                                                                  : fallback;
}

// The "value" object of the first entry of an array of {"key", "value"} whose key matches.
const Engine::FieldValue* FindEntry(const Engine::FieldValue& root, std::string_view arrayKey,
                                    std::string_view key)
{
    const Engine::FieldValue* entries = root.Find(arrayKey);
    if (entries == nullptr || entries->GetKind() != Engine::FieldValue::Kind::Array)
        return nullptr;
    // The first match ends the search, so a later entry with the same key is ignored.
    for (const Engine::FieldValue& entry : entries->AsArray())
    {
        if (Text(&entry, "key") == key)
        {
            const Engine::FieldValue* value = entry.Find("value");
            // An entry that matches but has no "value" gives an empty object, because null must
            // keep meaning that no entry matched. It is static since the pointer outlives this
            // call; any other result points into root and is valid only as long as root is.
            static const Engine::FieldValue s_Empty = Engine::FieldValue::MakeObject({});
            return value != nullptr ? value : &s_Empty;
        }
    }
    return nullptr;
}
// The entries as the file has them (label and address texts; "" for a missing one): the developer tools
// check and name them, so that this reader logs no text of the file.
void ReadDeveloperHosts(const Engine::FieldValue* entries,
                        std::vector<std::pair<std::string, std::string>>& hosts)
{
    if (entries == nullptr || entries->GetKind() != Engine::FieldValue::Kind::Array)
        return;
    // Appends without clearing: InitFromText empties _data first, or a second read would list the
    // hosts twice.
    for (const Engine::FieldValue& entry : entries->AsArray())
        hosts.emplace_back(Text(&entry, "key"), Text(&entry, "value"));
}
} // namespace

std::string_view BuildConfig::Key()
{
    return MARQUEE_BUILDCONFIG_PASSWORD;
}

void BuildConfig::Init()
{
    if (s_Read)
        return;
    std::optional<std::string> text;
    try
    {
        // An unreadable file arrives as an exception and ends in the catch below; a missing one is
        // an empty optional, which InitFromText reports.
        text = Load();
    }
    catch (const std::exception& failure)
    {
        Engine::Debug::LogError(std::string("BuildConfig: ") + FileName + " cannot be read (" +
                                failure.what() +
                                "); using the fallback configuration without a developer server");
        UseFallback(ReadStatus::Unreadable);
        return;
    }
    InitFromText(text);
}

std::optional<std::string> BuildConfig::Load()
{
    // If the package path contains "://", EncryptedFile::Load answers none, so the status becomes
    // Missing rather than Unreadable.
    const std::string path =
        (std::filesystem::path(Engine::Application::GetPackagePath()) / FileName).string();
    return Vantor::EncryptedFile::Load(path, Key());
}

// Leaves _activeConfig alone: InitFromText has cleared it before calling, and Init comes here only
// while s_Read is false.
void BuildConfig::UseFallback(ReadStatus status)
{
    s_Read = true;
    s_Status = status;
    _data = {};
    _key = DefaultConfigKey;
    _force = false;
}

// Does not look at s_Read: a direct call replaces what was read before, and a later Init then does
// nothing.
void BuildConfig::InitFromText(const std::optional<std::string>& text)
{
    _activeConfig.clear();
    if (!text)
    {
        Engine::Debug::LogError(std::string("BuildConfig: ") + FileName +
                                " is missing; using the fallback configuration without a developer server");
        UseFallback(ReadStatus::Missing);
        return;
    }
    Engine::FieldValue root;
    std::string error;
    // Text that does not parse and valid JSON of another kind, such as [1], both end here; the
    // message tells them apart by whether the parser left an error text.
    if (!Engine::FieldValue::Parse(*text, root, error) || root.GetKind() != Engine::FieldValue::Kind::Object)
    {
        // The parser's message quotes what it read, and the decrypted text is the build's secret: only
        // what went wrong is said. The tool that writes the file checks its JSON first, so a text that
        // does not parse is a damaged file or one written with another password.
        Engine::Debug::LogError(
            std::string("BuildConfig: ") + FileName + " is not a JSON object (" +
            (error.empty() ? "a JSON value of another type" : "damaged, or written with another password") +
            "); using the fallback configuration without a developer server");
        UseFallback(ReadStatus::Unreadable);
        return;
    }

    s_Read = true;
    // Holds only if both lookups below succeed; each failure overwrites it with its own status.
    s_Status = ReadStatus::Loaded;
    _data = {};
    _activeConfig = Text(&root, "Active");
    const Engine::FieldValue* build = root.Find("Build");
    _data.Build.P4ChangeList = Text(build, "P4ChangeList");
    _data.Build.Build = Text(build, "Build");
    _data.Debug.PersonalTuningSignature = Text(root.Find("Debug"), "PersonalTuningSignature");
    ReadDeveloperHosts(root.Find("DeveloperHosts"), _data.Debug.DeveloperHosts);

    // When no entry matches, the build and debug values read above are kept; only the
    // configuration, key and forcing go back to the fallback.
    if (const Engine::FieldValue* config = FindEntry(root, "Configs", _activeConfig))
    {
        // A configuration found without this flag counts as a developer server, whereas the
        // fallback's default is false.
        _data.Config.IsDevServer = Flag(config, "IsDevServer", true);
        _data.Config.StrataHost = Text(config, "StrataHost");
        _data.Config.ThirdParty = Text(config, "ThirdParty");
        _key = _activeConfig;
        _force = Flag(&root, "ForceActive", false);
    }
    else
    {
        Engine::Debug::LogError("BuildConfig: \"Active\" names no configuration ('" + _activeConfig +
                                "'); using the fallback configuration without a developer server");
        s_Status = ReadStatus::UnknownActive;
        _data.Config = {};
        _key = DefaultConfigKey;
        _force = false;
        // The fallback names no service keys: nothing more to look up.
        return;
    }

    // A missing entry leaves the chosen configuration, its host and _key in force; the service
    // keys are still empty from the reset of _data above.
    const Engine::FieldValue* thirdParty = FindEntry(root, "ThirdParty", _data.Config.ThirdParty);
    if (thirdParty == nullptr)
    {
        Engine::Debug::LogError("Failed to find third party entry with key '" + _data.Config.ThirdParty +
                                "'. The outside services start without keys.");
        s_Status = ReadStatus::MissingThirdParty;
        return;
    }
    _data.ThirdParty.CorvidApiKey = Text(thirdParty, "CorvidApiKey");
    _data.ThirdParty.CorvidAppId = Text(thirdParty, "CorvidAppId");
    _data.ThirdParty.CorvidHostName = Text(thirdParty, "CorvidHostName");
    _data.ThirdParty.TapjoySDKKey_Android = Text(thirdParty, "TapjoySDKKey_Android");
    _data.ThirdParty.TapjoySDKKey_iOS = Text(thirdParty, "TapjoySDKKey_iOS");
    _data.ThirdParty.SingularApiKey = Text(thirdParty, "SingularApiKey");
    _data.ThirdParty.SingularSecret = Text(thirdParty, "SingularSecret");
    _data.ThirdParty.AdMediationAppKeyDev_Android = Text(thirdParty, "AdMediationAppKeyDev_Android");
    _data.ThirdParty.AdMediationAppKeyProd_Android = Text(thirdParty, "AdMediationAppKeyProd_Android");
    _data.ThirdParty.HelpShiftApiKey = Text(thirdParty, "HelpShiftApiKey");
    _data.ThirdParty.HelpShiftDomainName = Text(thirdParty, "HelpShiftDomainName");
    _data.ThirdParty.HelpShiftAppId_Android = Text(thirdParty, "HelpShiftAppId_Android");
}

const std::vector<std::pair<std::string, std::string>>& BuildConfig::DeveloperHosts()
{
    return _data.Debug.DeveloperHosts;
}

bool BuildConfig::IsAllowedHostAddress(const std::string& address)
{
    constexpr std::string_view https = "https://";
    constexpr std::string_view http = "http://";
    if (address.starts_with(https))
        return address.size() > https.size();
    if (!address.starts_with(http))
        return false;
    const std::string rest = address.substr(http.size());
    // "localhost:8080/api" is cut to "localhost". A bracketed IPv6 host keeps its brackets so that
    // its own colons do not end it: "[::1]:8080" gives "[::1]". Without a closing bracket, npos +
    // 1 wraps to 0 and the empty host is refused.
    const std::size_t end = rest.starts_with("[") ? rest.find(']') + 1 : rest.find_first_of(":/");
    const std::string host = rest.substr(0, end);
    return host == "localhost" || host == "127.0.0.1" || host == "[::1]";
}

// Restores the starting values, so the next Init reads the file again. References handed out
// earlier by the string getters stay valid but then show the reset texts.
void BuildConfig::Reset()
{
    s_Read = false;
    s_Status = ReadStatus::NotRead;
    _data = {};
    _activeConfig.clear();
    _key = DefaultConfigKey;
    _force = false;
}

BuildConfig::ReadStatus BuildConfig::Status()
{
    return s_Status;
}
bool BuildConfig::IsDevServer()
{
    return _data.Config.IsDevServer;
}
// The same flag as IsDevServer: choosing a configuration also decides which ad mediation key is
// used.
bool BuildConfig::IsDevBuild()
{
    return _data.Config.IsDevServer;
}
const std::string& BuildConfig::StrataHost()
{
    return _data.Config.StrataHost;
}
const std::string& BuildConfig::ConfigKey()
{
    return _key;
}
const std::string& BuildConfig::ActiveConfig()
{
    return _activeConfig;
}
bool BuildConfig::Force()
{
    return _force;
}
const std::string& BuildConfig::P4ChangeList()
{
    return _data.Build.P4ChangeList;
}
const std::string& BuildConfig::Build()
{
    return _data.Build.Build;
}
// With "1234" this gives "CL1234"; without a change list it is just "CL".
std::string BuildConfig::GetP4ChangeList()
{
    return "CL" + _data.Build.P4ChangeList;
}
const std::string& BuildConfig::PersonalTuningSignature()
{
    return _data.Debug.PersonalTuningSignature;
}
// An empty service key does not tell why it is empty: Status separates a missing entry from one
// that was found but lacks this text.
const std::string& BuildConfig::CorvidApiKey()
{
    return _data.ThirdParty.CorvidApiKey;
}
const std::string& BuildConfig::CorvidAppId()
{
    return _data.ThirdParty.CorvidAppId;
}
const std::string& BuildConfig::CorvidHostName()
{
    return _data.ThirdParty.CorvidHostName;
}
// Under the fallback IsDevBuild is false, so the production key is chosen, and it is empty because
// no service keys were read.
const std::string& BuildConfig::AdMediationAppKey()
{
    return IsDevBuild() ? _data.ThirdParty.AdMediationAppKeyDev_Android
                        : _data.ThirdParty.AdMediationAppKeyProd_Android;
}

const std::string& BuildConfig::TapjoySDKKey()
{
    return _data.ThirdParty.TapjoySDKKey_Android;
}
const std::string& BuildConfig::SingularApiKey()
{
    return _data.ThirdParty.SingularApiKey;
}
const std::string& BuildConfig::SingularSecret()
{
    return _data.ThirdParty.SingularSecret;
}
const std::string& BuildConfig::HelpShiftApiKey()
{
    return _data.ThirdParty.HelpShiftApiKey;
}
const std::string& BuildConfig::HelpShiftDomainName()
{
    return _data.ThirdParty.HelpShiftDomainName;
}
const std::string& BuildConfig::HelpShiftAppId()
{
    return _data.ThirdParty.HelpShiftAppId_Android;
}
} // namespace vantor::game
