#pragma once

// ServerErrorSceneController: the scene "ServerErrorScene", loaded additively over whatever is shown
// by GameManager::ShowServerError. When it starts it picks the description of the error kind (by the
// game manager's flags: bad install, maintenance, upgrade, DLC failure, bad connection, else generic);
// its OK carries out the recovery: a bad install restarts cold with a new installation, an upgrade
// opens the store page, a DLC failure retries the asset start-up during the boot (reboots after it),
// anything else only closes the error.
//
// The OK popup, its fade and touch blocker are the scene's canvas (they arrive with the UI framework);
// until then the controller keeps the texts the popup would show (GetTitle, GetDescription,
// GetButtonText) and ConfirmButtonPressed is the popup's OK.

#include "Engine/Behaviour.h"

#include <string>

class ServerErrorSceneController : public Engine::Behaviour
{
public:
    static constexpr const char* PUSH_IN = "ServerErrorPushIn";
    static constexpr const char* PUSH_OUT = "ServerErrorPushOut";

    // The localisation id chosen by the game manager's error flags.
    std::string ChooseDescriptionID() const;

    void ConfirmButtonPressed();
    // The developer error report: header (team, host, change list, device) and the escaped message.
    void SendToSlack();
    static std::string BuildReportHeader();
    static std::string EscapeReportBody(std::string body);

    const std::string& GetTitle() const { return m_Title; }
    const std::string& GetDescription() const { return m_Description; }
    // The OK button's label for an upgrade error ("" for the popup's default).
    const std::string& GetButtonText() const { return m_ButtonText; }
    bool IsReportButtonShown() const { return m_SlackButtonShown; }

    std::string m_TitleID;
    std::string m_GenericErrorDescriptionID;
    std::string m_BadConnectionDescriptionID;
    std::string m_ForceUpgradeDescriptionID;
    std::string m_ForceUpgradeButtonID;
    std::string m_DLCFailureDescriptionID;
    std::string m_BadInstallDescriptionID;
    std::string m_MaintenanceDescriptionID;

    static void RegisterType();

protected:
    void Start() override;

private:
    std::string m_Title;
    std::string m_Description;
    std::string m_ButtonText;
    bool m_SlackButtonShown = true;
    bool m_Confirmed = false;
};
