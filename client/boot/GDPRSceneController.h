#pragma once

// GDPRSceneController: the privacy-consent scene "GDPR". Continue hands the consent to the boot flow;
// the heading says whether the terms are new or changed; the platform's back key quits. The consent
// and splash panels, the headings and the two links are the scene's canvas (they arrive with the UI
// framework); until then the controller keeps which heading and panel are shown.

#include "Engine/Behaviour.h"

#include <string>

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

    static void RegisterType();

protected:
    void Start() override;
    void Update() override;

private:
    bool m_ShowsUpdatedLabel = false;
    bool m_ShowsConsentPanel = true;
};
