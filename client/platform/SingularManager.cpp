#include "platform/SingularManager.h"

#include "Services/Attribution.h"

void SingularManager::SetGDPRStatus(bool consent)
{
    Services::Attribution::SetConsent(consent);
}
