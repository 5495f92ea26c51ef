#pragma once

// GDPRSceneController: the privacy-consent scene "GDPR". Continue hands the consent to the boot flow
// and replaces the consent panel by the splash panel; the heading says whether the terms are new or
// changed; the privacy and terms buttons open their localised links; the platform's back key quits.
//
// Scene data: the consent panel (m_GdprUI), the splash panel (m_SplashUI) and the two headings
// (m_InitialLabel, m_UpdatedLabel); any may be left unset, the controller then only keeps which heading
// and panel are shown. The buttons bind "OnGDPRContinue", "OnPrivacy" and "OnTerms".

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

#include <string>

namespace Engine
{
class GameObject;
}

class GDPRSceneController : public Engine::Behaviour
{
public:
    // Set by the server-error entry for "PrivacyUpdated": the next consent scene shows the
    // changed-terms heading. Cleared when the scene starts.
    static inline bool s_UpdateFlag = false;

    // The continue button: GameManager::OnGDPRContinue, then the splash panel replaces the consent
    // panel.
    void OnGDPRContinue();
    // The privacy and terms buttons: open the localised links.
    void OnPrivacy();
    void OnTerms();

    bool ShowsUpdatedLabel() const { return m_ShowsUpdatedLabel; }
    bool ShowsConsentPanel() const { return m_ShowsConsentPanel; }

    // Localisation ids whose texts are the links.
    std::string m_PrivacyURL;
    std::string m_TermsURL;
    Engine::WeakRef<Engine::GameObject> m_GdprUI;
    Engine::WeakRef<Engine::GameObject> m_SplashUI;
    Engine::WeakRef<Engine::GameObject> m_InitialLabel;
    Engine::WeakRef<Engine::GameObject> m_UpdatedLabel;

    static void RegisterType();

protected:
    void Start() override;
    void Update() override;

private:
    void ShowPanels();

    bool m_ShowsUpdatedLabel = false;
    bool m_ShowsConsentPanel = true;
};
