#pragma once

// SingularManager: the glue to the attribution service. Here: the player's consent, handed over by
// the boot flow once the privacy terms are accepted.

class SingularManager
{
public:
    SingularManager() = delete;

    // Stores the consent for the attribution service, which applies it once started (consent
    // resumes tracking, refusal stops it).
    static void SetGDPRStatus(bool consent);
};
