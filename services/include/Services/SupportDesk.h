#pragma once

// Services::SupportDesk: stand-in of the customer-support SDK: the install (API key, domain, app id
// and a configuration map), the FAQ screen and a support conversation, each handed the configuration.
// Nothing is shown: every call is recorded with what it was given. A screen opens only once the SDK
// is installed; whether the install succeeds and whether a screen could open are scripted (both do by
// default). Main thread only.
//
//   Services::SupportDesk::Install(key, domain, appId, config);     // false: not installed
//   if (!Services::SupportDesk::ShowFAQ(config)) ...                  // the desk could not open
//   Services::SupportDesk::ScriptInstall(false);                      // tests: the next install fails
//   Services::SupportDesk::LastShown().Config;                        // tests: what a screen was given

#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace Services
{
class SupportDesk
{
public:
    // A value of the custom metadata: text, whole number, amount or a list of texts (the tags).
    using MetadataValue = std::variant<std::string, std::int32_t, double, std::vector<std::string>>;
    using Metadata = std::map<std::string, MetadataValue>;
    // A value of the configuration: a plain value or a dictionary (the custom metadata).
    using ConfigValue =
        std::variant<std::string, std::int32_t, double, bool, std::vector<std::string>, Metadata>;
    using ConfigMap = std::map<std::string, ConfigValue>;

    enum class Screen
    {
        None,
        FAQ,
        Conversation,
    };
    struct Installation
    {
        std::string ApiKey;
        std::string Domain;
        std::string AppId;
        ConfigMap Config;
    };
    struct Shown
    {
        Screen What = Screen::None;
        ConfigMap Config;
    };

    SupportDesk() = delete;

    // Installs (again) with these settings; false, and not installed, when the install fails.
    static bool Install(const std::string& apiKey, const std::string& domain, const std::string& appId,
                        const ConfigMap& config);
    static bool IsInstalled();
    // Opens the screen; false when it cannot open now (not installed, or refused).
    static bool ShowFAQ(const ConfigMap& config);
    static bool ShowConversation(const ConfigMap& config);

    // Test control.
    static void ScriptInstall(bool succeeds);
    static void ScriptAnswer(bool opens);
    static int InstallCount();
    static const Installation& Installed();
    static int FAQRequests();
    static int ConversationRequests();
    static const Shown& LastShown();
    static void Reset();
};
} // namespace Services
