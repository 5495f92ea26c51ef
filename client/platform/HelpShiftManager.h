#pragma once

// HelpShiftManager: the customer-support desk, over the support SDK. It installs the SDK at every cold
// boot (the first one makes it usable) and opens the FAQ screen or a support conversation with custom
// metadata that lets support staff find the player's team: "TeamID" and "Support Code" (filled at cold
// boot), "Account Age" in whole days, "Total IAP Amount" and the spender tag "hs-tags" (refreshed
// before each screen). Before the install the screens do nothing. The API key, domain and app id are
// settings of the build (its configuration's third-party entries); neither the key, the domain nor
// any metadata value is ever logged: the support code lets its holder recover the team. Made at the
// start of the boot flow; main thread.
//
//   HelpShiftManager::ShowFAQ();   // the options screen's help button

#include "core/EventManager.h"
#include "vantor/Singleton.h"

#include "Services/SupportDesk.h"

#include <string>

namespace GameEvents
{
struct ColdBootCompleteEvent;
}

class HelpShiftManager final : public Vantor::Singleton<HelpShiftManager>
{
public:
    using ConfigMap = Services::SupportDesk::ConfigMap;
    using MetadataValue = Services::SupportDesk::MetadataValue;

    static constexpr const char* CUSTOM_METADATA = "hs-custom-metadata";
    static constexpr const char* TAGS = "hs-tags";
    static constexpr const char* TEAM_ID = "TeamID";
    static constexpr const char* SUPPORT_CODE = "Support Code";
    static constexpr const char* ACCOUNT_AGE = "Account Age";
    static constexpr const char* TOTAL_IAP_AMOUNT = "Total IAP Amount";

    // The instance's showFAQ / showConversation, when the instance exists.
    static void ShowFAQ();
    static void ShowConversation();

    void showFAQ();
    void showConversation();
    // Sets or replaces the key in the custom metadata.
    void SetMapValue(const std::string& key, MetadataValue value);
    // "hs-tags" = the one spender tag of the amount.
    void AddTagBaseOnRevenue(double amount);
    // "spender_0" below 1, "spender_1" below 50, ... "spender_10000" from 10000 on.
    static std::string SpenderTag(double amount);

    bool IsInstalled() const { return helpShift_Sdk_Instance; }
    const ConfigMap& GetConfigMap() const { return helpShift_ConfigMap; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnColdBootComplete(const GameEvents::ColdBootCompleteEvent& event);
    bool FillBasicMetadata();
    void FillDynamicMetadata();
    Services::SupportDesk::Metadata& CustomMetadata();
    // ">>>>>>>>>>>>>>>>>>>>>> " + header + "{key , key , }": the keys only.
    void LogScreen(const std::string& header) const;

    std::string IOS_APP_ID;
    std::string ANDROID_APP_ID;
    std::string API_KEY;
    std::string DOMAIN_NAME;
    bool helpShift_Sdk_Instance = false;
    ConfigMap helpShift_ConfigMap;
    EventManager::EventListenerHandle m_ColdBootHandle;
};
