#include "boot/GDPRSceneController.h"

#include "boot/GameManager.h"
#include "ui/LocalizationManager.h"

#include "Engine/Application.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/Input.h"

void GDPRSceneController::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<GDPRSceneController>("GDPRSceneController")
        .Field("m_PrivacyURL", &GDPRSceneController::m_PrivacyURL)
        .Field("m_TermsURL", &GDPRSceneController::m_TermsURL);
}

void GDPRSceneController::Start()
{
    m_ShowsUpdatedLabel = s_UpdateFlag;
    s_UpdateFlag = false;
}

void GDPRSceneController::Update()
{
    if (Engine::Input::GetKeyDown(Engine::KeyCode::Escape))
        Engine::Application::Quit();
}

void GDPRSceneController::OnGDPRContinue()
{
    if (GameManager* manager = GameManager::Instance())
        manager->OnGDPRContinue();
    m_ShowsConsentPanel = false;
}

void GDPRSceneController::OnPrivacy()
{
    Engine::Application::OpenURL(LocalizationManager::Get(m_PrivacyURL));
}

void GDPRSceneController::OnTerms()
{
    Engine::Application::OpenURL(LocalizationManager::Get(m_TermsURL));
}
