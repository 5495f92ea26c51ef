#pragma once

// ServerErrorSceneController: the scene "ServerErrorScene", loaded additively over whatever is shown
// by GameManager::ShowServerError. When it starts it picks the description of the error kind (by the
// game manager's flags: bad install, maintenance, upgrade, DLC failure, bad connection, else generic)
// and shows it in its OK popup; the popup's OK carries out the recovery: a bad install restarts cold
// with a new installation, an upgrade opens the store page, a DLC failure retries the asset start-up
// during the boot (reboots after it), anything else only closes the error.
//
// The controller is the screen handler of its one popup (m_OKPopup): a push locks the touch blocker
// with "ServerErrorPushIn" and fades the backdrop in until the popup is in; a pop locks with
// "ServerErrorPushOut" and fades out until the popup is out. The popup runs its "OnOK" once it has
// closed, so the recovery starts after the pop. The push-over, the push with a global flag, the
// handler query and the making of screens are not offered (std::logic_error "not implemented").
//
// Scene data: the fade (m_Fade), the touch blocker (m_TouchBlocker), the OK popup, the developer
// message panel and text (left as set up), the developer report button (m_SlackButton, hidden at
// start; binds "SendToSlack"), and the localisation ids. A popup left unset shows nothing; the
// texts the popup would show are still kept (GetTitle, GetDescription, GetButtonText) and
// ConfirmButtonPressed is the OK.

#include "ui/IScreenHandler.h"

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

#include <string>

namespace Engine
{
class GameObject;
namespace UI
{
class Text;
}
} // namespace Engine
class Fade;

class ServerErrorSceneController : public Engine::Behaviour, public IScreenHandler
{
public:
    static constexpr const char* PUSH_IN = "ServerErrorPushIn";
    static constexpr const char* PUSH_OUT = "ServerErrorPushOut";

    // The localisation id chosen by the game manager's error flags.
    std::string ChooseDescriptionID() const;

    // The popup's OK: hides the error, then the recovery of its kind. Once per shown error.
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

    // ---- the popup's screen handler --------------------------------------------------------------

    ScreenBase* ActiveScreen() const override;
    ::TouchBlocker* TouchBlocker() const override;
    // Pushes the OK popup with the info (the id is not read); answers true.
    bool Push(ScreenIDObject* screenData, ScreenInitInfo screenInitInfo) override;
    // Pops the OK popup; answers true.
    bool Pop(ScreenBase* screen) override;
    bool IsHandlerFor(const ScreenIDObject* screenID) const override;
    void InstantiateScreen(ScreenIDObject* screenID) override;
    bool PushOver(IScreenPushBackInitializer* pushbackInitializer, ScreenIDObject* screenData,
                  ScreenInitInfo screenInitInfo) override;
    bool Push(ScreenIDObject* screenData, bool isGlobalScreen, ScreenInitInfo screenInitInfo) override;

    std::string m_TitleID;
    std::string m_GenericErrorDescriptionID;
    std::string m_BadConnectionDescriptionID;
    std::string m_ForceUpgradeDescriptionID;
    std::string m_ForceUpgradeButtonID;
    std::string m_DLCFailureDescriptionID;
    std::string m_BadInstallDescriptionID;
    std::string m_MaintenanceDescriptionID;

    Engine::WeakRef<::Fade> m_Fade;
    Engine::WeakRef<::TouchBlocker> m_TouchBlocker;
    Engine::WeakRef<Engine::GameObject> m_ErrorMessageWidget;
    Engine::WeakRef<Engine::UI::Text> m_ErrorMessageText;
    Engine::WeakRef<ScreenBase> m_OKPopup;
    Engine::WeakRef<Engine::GameObject> m_SlackButton;

    static void RegisterType();

protected:
    void Start() override;

private:
    void Lock(const char* key) const;
    void Release(const char* key) const;

    std::string m_Title;
    std::string m_Description;
    std::string m_ButtonText;
    bool m_SlackButtonShown = true;
    bool m_Confirmed = false;
};
