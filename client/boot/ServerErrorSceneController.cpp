#include "boot/ServerErrorSceneController.h"

#include "boot/BuildConfig.h"
#include "boot/GameManager.h"
#include "managers/AnalyticsManager.h"
#include "managers/SlackNotifications.h"
#include "qsdk/Plugin.h"
#include "ui/LocalizationManager.h"

#include "Engine/Application.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/PlayerPrefs.h"
#include "Engine/SystemInfo.h"

#include <algorithm>
#include <cctype>

namespace
{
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
        .Field("m_MaintenanceDescriptionID", &ServerErrorSceneController::m_MaintenanceDescriptionID);
}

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
    m_Title = LocalizationManager::Get(m_TitleID);
    m_Description = LocalizationManager::Get(ChooseDescriptionID());
    const GameManager* manager = GameManager::Instance();
    if (manager != nullptr && manager->IsForceUpgradeError)
    {
        m_ButtonText = LocalizationManager::Get(m_ForceUpgradeButtonID);
        std::transform(m_ButtonText.begin(), m_ButtonText.end(), m_ButtonText.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    }
    if (manager != nullptr && manager->IsBadConnectionError)
        AnalyticsManager::OnServerErrorShown(manager->ErrorMessage);
}

void ServerErrorSceneController::ConfirmButtonPressed()
{
    GameManager* manager = GameManager::Instance();
    if (manager == nullptr || m_Confirmed)
        return;
    // One press per shown error: the scene unloads in the next frame.
    m_Confirmed = true;
    manager->HideServerError();
    if (manager->IsBadInstallError)
        manager->Reboot(GameManager::BootReason::BadInstall, false);
    else if (manager->IsForceUpgradeError)
        Engine::Application::OpenURL(GameManager::GetRatingsURL());
    else if (manager->IsDLCFailureError)
    {
        if (!manager->BootflowComplete)
            manager->InitializeAssetManager();
        else
            manager->Reboot(GameManager::BootReason::DLCFailure, false);
    }
}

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
    Vantor::SlackNotifications::PostMessage(
        BuildReportHeader(), EscapeReportBody(manager != nullptr ? manager->ErrorMessage : ""));
}
