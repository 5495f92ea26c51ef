/*
 * Shows the current server error in a popup of its own scene and acts on the player's
 * confirmation. Start reads the error flags from GameManager, picks the texts and pushes the
 * popup; the OK callback leads to ConfirmButtonPressed, which reads the flags again to choose a
 * reboot, the store page or a new asset start. The class acts as the popup's screen handler, so
 * Push and Pop drive the fade and hold a touch lock for the length of each transition. A separate
 * button action posts the error with device details to Slack.
 */
#include "boot/ServerErrorSceneController.h"

#include "boot/BuildConfig.h"
#include "boot/GameManager.h"
#include "platform/AnalyticsManager.h"
#include "platform/SlackNotifications.h"
#include "qsdk/Plugin.h"
#include "ui/Fade.h"
#include "ui/LocalizationManager.h"
#include "ui/OkPopup.h"
#include "ui/ScreenBase.h"
#include "ui/TouchBlocker.h"

#include "Engine/Application.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/PlayerPrefs.h"
#include "Engine/SystemInfo.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIEvent.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <stdexcept>

namespace
{
// Continues searching behind the inserted text, so a replacement that contains the searched text
// is not replaced again: "&&" becomes "&amp;&", the search resumes at index 5, and the result is
// "&amp;&amp;". The searched text must not be empty, or the loop would not end.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to)
{
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}
} // namespace

void ServerErrorSceneController::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<ServerErrorSceneController>("ServerErrorSceneController")
        .Field("m_TitleID", &ServerErrorSceneController::m_TitleID)
        .Field("m_GenericErrorDescriptionID", &ServerErrorSceneController::m_GenericErrorDescriptionID)
        .Field("m_BadConnectionDescriptionID", &ServerErrorSceneController::m_BadConnectionDescriptionID)
        .Field("m_ForceUpgradeDescriptionID", &ServerErrorSceneController::m_ForceUpgradeDescriptionID)
        .Field("m_ForceUpgradeButtonID", &ServerErrorSceneController::m_ForceUpgradeButtonID)
        .Field("m_DLCFailureDescriptionID", &ServerErrorSceneController::m_DLCFailureDescriptionID)
        .Field("m_BadInstallDescriptionID", &ServerErrorSceneController::m_BadInstallDescriptionID)
        .Field("m_MaintenanceDescriptionID", &ServerErrorSceneController::m_MaintenanceDescriptionID)
        .Field("m_Fade", &ServerErrorSceneController::m_Fade)
        .Field("m_TouchBlocker", &ServerErrorSceneController::m_TouchBlocker)
        .Field("m_ErrorMessageWidget", &ServerErrorSceneController::m_ErrorMessageWidget)
        .Field("m_ErrorMessageText", &ServerErrorSceneController::m_ErrorMessageText)
        .Field("m_OKPopup", &ServerErrorSceneController::m_OKPopup)
        .Field("m_SlackButton", &ServerErrorSceneController::m_SlackButton);
    // The method is registered under this text, which must stay the same if the function is
    // renamed.
    Engine::UI::EventMethodRegistry::Register<ServerErrorSceneController>(
        "SendToSlack", &ServerErrorSceneController::SendToSlack);
}

// Several flags can be set at once, so the order of the tests is a ranking: the first match wins.
// With both the upgrade and the bad-connection flag set, the player reads the upgrade text. No
// flag, or no GameManager, gives the generic text.
std::string ServerErrorSceneController::ChooseDescriptionID() const
{
    const GameManager* manager = GameManager::Instance();
    if (manager == nullptr)
        return m_GenericErrorDescriptionID;
    if (manager->IsBadInstallError)
        return m_BadInstallDescriptionID;
    if (manager->IsMaintenanceError)
        return m_MaintenanceDescriptionID;
    if (manager->IsForceUpgradeError)
        return m_ForceUpgradeDescriptionID;
    if (manager->IsDLCFailureError)
        return m_DLCFailureDescriptionID;
    if (manager->IsBadConnectionError)
        return m_BadConnectionDescriptionID;
    return m_GenericErrorDescriptionID;
}

void ServerErrorSceneController::Start()
{
    m_SlackButtonShown = false;
    if (Engine::GameObject* report = m_SlackButton.Get())
        report->SetActive(false);
    m_Title = LocalizationManager::Get(m_TitleID);
    m_Description = LocalizationManager::Get(ChooseDescriptionID());
    const GameManager* manager = GameManager::Instance();
    if (manager != nullptr && manager->IsForceUpgradeError)
    {
        // Only the upgrade error sets a button text of its own; in the other cases it stays empty
        // and the popup gets no such entry.
        m_ButtonText = LocalizationManager::Get(m_ForceUpgradeButtonID);
        // The letters are upper-cased byte by byte. The lambda takes an unsigned char because
        // std::toupper is undefined for negative values, which bytes above 127 can be as plain
        // char.
        std::transform(m_ButtonText.begin(), m_ButtonText.end(), m_ButtonText.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    }
    // Reported before the popup is looked up, so the error is counted even when it cannot be
    // shown.
    if (manager != nullptr && manager->IsBadConnectionError)
        AnalyticsManager::OnServerErrorShown(manager->ErrorMessage);

    // Without the popup there is nothing to confirm, so the text goes to the log and Start ends
    // before anything is locked or faded.
    ScreenBase* popup = m_OKPopup.Get();
    if (popup == nullptr)
    {
        Engine::Debug::LogError("ServerErrorSceneController: no OK popup; the error \"" + m_Description +
                                "\" is not shown");
        return;
    }
    // Makes this controller the popup's handler before the popup is pushed.
    popup->SetReference(this);
    Engine::WeakRef<ServerErrorSceneController> self(this);
    // The list alternates key and value, so entries must be added in pairs. The callback holds a
    // weak reference because the popup may call it after the controller is gone.
    ScreenInitInfo info{std::string(GenericPopup::TITLE_KEY),
                        m_Title,
                        std::string(GenericPopup::DESCRIPTION_KEY),
                        m_Description,
                        std::string(GenericPopup::WAIT_FOR_CLOSE_KEY),
                        true,
                        std::string(OkPopup::ON_OK_CALLBACK_KEY),
                        std::function<void()>(
                            [self]
                            {
                                if (ServerErrorSceneController* controller = self.Get())
                                    controller->ConfirmButtonPressed();
                            })};
    if (!m_ButtonText.empty())
    {
        // Key first, then value, to keep the pairing of the list above.
        info.emplace_back(std::string(OkPopup::OK_BUTTON_TEXT));
        info.emplace_back(m_ButtonText);
    }
    Push(nullptr, std::move(info));
}

// Returns the scene's one popup whether or not it is currently on screen.
ScreenBase* ServerErrorSceneController::ActiveScreen() const
{
    return m_OKPopup.Get();
}

::TouchBlocker* ServerErrorSceneController::TouchBlocker() const
{
    return m_TouchBlocker.Get();
}

// Does nothing without a touch blocker. Each Lock needs a Release with the same key, which is why
// Push and Pop use one constant for both ends.
void ServerErrorSceneController::Lock(const char* key) const
{
    if (::TouchBlocker* blocker = m_TouchBlocker.Get())
        blocker->Lock(key);
}

void ServerErrorSceneController::Release(const char* key) const
{
    if (::TouchBlocker* blocker = m_TouchBlocker.Get())
        blocker->Release(key);
}

bool ServerErrorSceneController::Push(ScreenIDObject*, ScreenInitInfo screenInitInfo)
{
    ScreenBase* popup = m_OKPopup.Get();
    // Tested before the lock is taken: with no popup, no callback would come to release it. The
    // result is true all the same.
    if (popup == nullptr)
        return true;
    // Touches are blocked before the animation starts and freed in the callback once the popup is
    // in, so OK cannot be pressed halfway.
    Lock(PUSH_IN);
    if (::Fade* fade = m_Fade.Get())
        fade->Toggle(true);
    // The scene may be unloaded before the popup is in (a reboot that replaces every scene).
    Engine::WeakRef<ServerErrorSceneController> self(this);
    popup->Push(
        [self](ScreenBase*)
        {
            if (ServerErrorSceneController* controller = self.Get())
                controller->Release(PUSH_IN);
        },
        false, screenInitInfo);
    return true;
}

// Mirror image of Push: the fade is turned off and the lock has its own key, so it is tracked
// apart from the one a push may still hold. The screen argument is ignored, as the scene has a
// single popup.
bool ServerErrorSceneController::Pop(ScreenBase*)
{
    ScreenBase* popup = m_OKPopup.Get();
    if (popup == nullptr)
        return true;
    Lock(PUSH_OUT);
    if (::Fade* fade = m_Fade.Get())
        fade->Toggle(false);
    Engine::WeakRef<ServerErrorSceneController> self(this);
    popup->Pop(
        [self](ScreenBase*)
        {
            if (ServerErrorSceneController* controller = self.Get())
                controller->Release(PUSH_OUT);
        },
        false);
    return true;
}

bool ServerErrorSceneController::IsHandlerFor(const ScreenIDObject*) const
{
    throw std::logic_error("ServerErrorSceneController::IsHandlerFor: not implemented");
}

void ServerErrorSceneController::InstantiateScreen(ScreenIDObject*)
{
    throw std::logic_error("ServerErrorSceneController::InstantiateScreen: not implemented");
}

bool ServerErrorSceneController::PushOver(IScreenPushBackInitializer*, ScreenIDObject*, ScreenInitInfo)
{
    throw std::logic_error("ServerErrorSceneController::PushOver: not implemented");
}

bool ServerErrorSceneController::Push(ScreenIDObject*, bool, ScreenInitInfo)
{
    throw std::logic_error("ServerErrorSceneController::Push with a global flag: not implemented");
}

// The steps taken depend on the error. Maintenance, bad connection and generic errors match none
// of the branches, so for them hiding the error is all that happens.
void ServerErrorSceneController::ConfirmButtonPressed()
{
    GameManager* manager = GameManager::Instance();
    if (manager == nullptr || m_Confirmed)
        return;
    // One press per shown error: the scene unloads in the next frame.
    m_Confirmed = true;
    // Comes before the flags are read, so HideServerError must leave them set; clearing them there
    // would make every branch below fall through.
    manager->HideServerError();
    if (manager->IsBadInstallError)
        manager->Reboot(GameManager::BootReason::BadInstall, false);
    else if (manager->IsForceUpgradeError)
        Engine::Application::OpenURL(GameManager::GetRatingsURL());
    else if (manager->IsDLCFailureError)
    {
        // A download failure during boot only starts the asset manager again, as the boot flow is
        // still waiting. Once boot has completed, the game is running and a reboot is made
        // instead.
        if (!manager->BootflowComplete)
            manager->InitializeAssetManager();
        else
            manager->Reboot(GameManager::BootReason::DLCFailure, false);
    }
}

// Collects what identifies the report: the team, the server host as label and address from the
// saved preferences, the change list, and the device's model, name, type and system. Each begins a
// new line.
std::string ServerErrorSceneController::BuildReportHeader()
{
    return "Team ID: " + QSDK::Plugin::GetTeamId() +
           "\nStrata Host: " + Engine::PlayerPrefs::GetString(GameManager::STRATA_HOST_LABEL_PREFS) + " - " +
           Engine::PlayerPrefs::GetString(GameManager::STRATA_HOST_PREFS) +
           "\n CL: " + vantor::game::BuildConfig::P4ChangeList() +
           "\n Device: " + Engine::SystemInfo::GetDeviceModel() + " " + Engine::SystemInfo::GetDeviceName() +
           " " + Engine::ToString(Engine::SystemInfo::GetDeviceType()) + " " +
           Engine::SystemInfo::GetOperatingSystem();
}

// The ampersand must go first, otherwise the "&" of a fresh "&lt;" would be escaped again. "a<b&c"
// becomes "a<b&amp;c" and then "a&lt;b&amp;c".
std::string ServerErrorSceneController::EscapeReportBody(std::string body)
{
    ReplaceAll(body, "&", "&amp;");
    ReplaceAll(body, "<", "&lt;");
    ReplaceAll(body, ">", "&gt;");
    return body;
}

void ServerErrorSceneController::SendToSlack()
{
    const GameManager* manager = GameManager::Instance();
    // With no GameManager the report is still sent, with an empty body under the header.
    Vantor::SlackNotifications::PostMessage(
        BuildReportHeader(), EscapeReportBody(manager != nullptr ? manager->ErrorMessage : ""));
}
