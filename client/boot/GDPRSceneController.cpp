/*
 * Runs the consent scene from two flags: which heading applies, fixed once in Start, and whether
 * the consent panel is still up. ShowPanels turns both flags into visible objects, and
 * OnGDPRContinue passes the consent to GameManager before it changes the second one.
 */
#include "boot/GDPRSceneController.h"

#include "boot/GameManager.h"
#include "ui/LocalizationManager.h"

#include "Engine/Application.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/Input.h"
#include "Engine/UI/UIEvent.h"

namespace
{
void SetActive(const Engine::WeakRef<Engine::GameObject>& object, bool active)
{
    // An object that is unset or already destroyed reads null and is passed over.
    if (Engine::GameObject* target = object.Get())
        target->SetActive(active);
}
} // namespace

void GDPRSceneController::RegisterType()
{
    // The field and method names are the text by which scene data and button bindings find these
    // members. Renaming one here without the scene leaves that field unset or that button unbound.
    Engine::ComponentRegistry::RegisterComponent<GDPRSceneController>("GDPRSceneController")
        .Field("m_PrivacyURL", &GDPRSceneController::m_PrivacyURL)
        .Field("m_TermsURL", &GDPRSceneController::m_TermsURL)
        .Field("m_GdprUI", &GDPRSceneController::m_GdprUI)
        .Field("m_SplashUI", &GDPRSceneController::m_SplashUI)
        .Field("m_InitialLabel", &GDPRSceneController::m_InitialLabel)
        .Field("m_UpdatedLabel", &GDPRSceneController::m_UpdatedLabel);
    Engine::UI::EventMethodRegistry::Register<GDPRSceneController>("OnGDPRContinue",
                                                                   &GDPRSceneController::OnGDPRContinue);
    Engine::UI::EventMethodRegistry::Register<GDPRSceneController>("OnPrivacy",
                                                                   &GDPRSceneController::OnPrivacy);
    Engine::UI::EventMethodRegistry::Register<GDPRSceneController>("OnTerms", &GDPRSceneController::OnTerms);
}

void GDPRSceneController::Start()
{
    // The flag is copied before it is cleared, so the changed-terms heading holds for this scene,
    // and a later consent scene shows the initial heading unless the flag is set again.
    m_ShowsUpdatedLabel = s_UpdateFlag;
    s_UpdateFlag = false;
    ShowPanels();
}

void GDPRSceneController::ShowPanels()
{
    // Each pair is driven by one flag and its negation, so one heading and one panel are active at
    // a time. Calling this again with unchanged flags gives the same picture.
    SetActive(m_InitialLabel, !m_ShowsUpdatedLabel);
    SetActive(m_UpdatedLabel, m_ShowsUpdatedLabel);
    SetActive(m_GdprUI, m_ShowsConsentPanel);
    SetActive(m_SplashUI, !m_ShowsConsentPanel);
}

void GDPRSceneController::Update()
{
    if (Engine::Input::GetKeyDown(Engine::KeyCode::Escape))
        Engine::Application::Quit();
}

void GDPRSceneController::OnGDPRContinue()
{
    // One consent per scene: a second press (a double tap before the panel hides) hands nothing more.
    if (!m_ShowsConsentPanel)
        return;
    if (GameManager* manager = GameManager::Instance())
        manager->OnGDPRContinue();
    m_ShowsConsentPanel = false;
    // The manager may load another scene within its call, which can take this controller along;
    // the panels are then left alone.
    if (!IsDestroyed())
        ShowPanels();
}

void GDPRSceneController::OnPrivacy()
{
    Engine::Application::OpenURL(LocalizationManager::Get(m_PrivacyURL));
}

void GDPRSceneController::OnTerms()
{
    Engine::Application::OpenURL(LocalizationManager::Get(m_TermsURL));
}
