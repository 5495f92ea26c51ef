#pragma once

// vantor::game::BuildConfig: the build's configuration, read once at process start from the
// encrypted "buildconfig.bin" of the app package: which backend configuration the build uses (host,
// developer-server flag), the change-list number, a developer's personal tuning signature and the
// keys of outside services.
//
//   vantor::game::BuildConfig::Init();                    // start-up, first
//   std::string host = vantor::game::BuildConfig::StrataHost();
//
// The file's password is a build setting (shared with tools/make_buildconfig.py), not a literal of
// the code. A file that is missing, cannot be decrypted or parsed, or whose "Active" key names no
// configuration is reported with an error line and gives the fallback configuration: not a
// developer server, no host, key "dev", no forcing; a build can therefore never fall onto the
// developer server and a host stored by an earlier run without saying so. A configuration whose
// "ThirdParty" entry is missing is reported too; its service keys are then empty and start-up goes
// on. Getters answer the fallback until Init has run. Main thread only.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vantor::game
{
class BuildConfig
{
public:
    static constexpr const char* FileName = "buildconfig.bin";
    // The key of the configuration used when none of the file's applies.
    static constexpr const char* DefaultConfigKey = "dev";

    struct ConfigData
    {
        bool IsDevServer = false;
        std::string StrataHost;
        std::string ThirdParty;
    };
    struct ThirdPartyData
    {
        std::string CorvidApiKey;
        std::string CorvidAppId;
        std::string CorvidHostName;
        std::string TapjoySDKKey_Android;
        std::string TapjoySDKKey_iOS;
        std::string SingularApiKey;
        std::string SingularSecret;
        std::string AdMediationAppKeyDev_Android;
        std::string AdMediationAppKeyProd_Android;
        std::string HelpShiftApiKey;
        std::string HelpShiftDomainName;
        std::string HelpShiftAppId_Android;
    };
    struct BuildData
    {
        std::string P4ChangeList;
        std::string Build;
    };
    struct DebugData
    {
        std::string PersonalTuningSignature;
        // The developer tools' backend environments ("DeveloperHosts": [{"key": label, "value": address}]),
        // in file order, as written (a missing text reads ""); the developer tools leave out, with an error
        // line, an entry without a label or an address, or with plain HTTP to anything but this machine.
        std::vector<std::pair<std::string, std::string>> DeveloperHosts;
    };
    struct LoadedConfigData
    {
        BuildData Build;
        ThirdPartyData ThirdParty;
        ConfigData Config;
        DebugData Debug;
    };

    // How the last Init went.
    enum class ReadStatus
    {
        NotRead,
        Loaded,
        Missing,
        Unreadable,
        UnknownActive,
        MissingThirdParty,
    };

    BuildConfig() = delete;

    // Reads the file of the package once; later calls do nothing.
    static void Init();
    // The decrypted text of the package's file, or none when it does not exist. Throws
    // Vantor::EncryptedFile::Error when it cannot be decrypted.
    static std::optional<std::string> Load();
    // Reads a configuration from its (decrypted) text, or the fallback for none; for Init and tests.
    static void InitFromText(const std::optional<std::string>& text);
    // Forgets what was read (a new process, for tests).
    static void Reset();

    static ReadStatus Status();
    static bool IsDevServer();
    static bool IsDevBuild();
    static const std::string& StrataHost();
    static const std::string& ConfigKey();
    static const std::string& ActiveConfig();
    static bool Force();
    static const std::string& P4ChangeList();
    static const std::string& Build();
    // "CL" followed directly by the change-list number.
    static std::string GetP4ChangeList();
    static const std::string& PersonalTuningSignature();
    static const std::vector<std::pair<std::string, std::string>>& DeveloperHosts();
    // Whether a backend address may be used: HTTPS, or plain HTTP to the loopback host only.
    static bool IsAllowedHostAddress(const std::string& address);
    static const std::string& CorvidApiKey();
    static const std::string& CorvidAppId();
    static const std::string& CorvidHostName();
    // The offerwall key of this platform (the Android one).
    static const std::string& TapjoySDKKey();
    // The ad mediation SDK's app key: the development one in a development build, else the production one.
    static const std::string& AdMediationAppKey();
    // The attribution SDK's key and secret (for its start only; never logged).
    static const std::string& SingularApiKey();
    static const std::string& SingularSecret();
    // The support SDK's API key, domain and app id (for its install only; the key and domain are
    // never logged).
    static const std::string& HelpShiftApiKey();
    static const std::string& HelpShiftDomainName();
    static const std::string& HelpShiftAppId();

    // The password of the build's file (a build setting).
    static std::string_view Key();

private:
    static void UseFallback(ReadStatus status);

    static bool s_Read;
    static ReadStatus s_Status;
    static LoadedConfigData _data;
    static std::string _activeConfig;
    static std::string _key;
    static bool _force;
};
} // namespace vantor::game
