#pragma once

// SingularManager: starts the attribution SDK after the cold boot, with the SDK's team id as its
// custom user id, and hands it the player's consent. Made when first used (the privacy step of the
// boot flow hands the consent in); it subscribes to the cold boot when it wakes.
//
//   SingularManager::Instance()->SetGDPRStatus(true);
//
// A consent handed in before the start is kept and applied right after it: given, it resumes all
// tracking when it was stopped and then opts in; withdrawn, it stops all tracking; either way data
// sharing is limited exactly when consent is withheld. A later cold boot starts the SDK again. The
// attribution key and secret come from the build configuration and go only to the SDK's start;
// they are never logged. Main thread.

#include "core/EventManager.h"
#include "vantor/Singleton.h"

namespace GameEvents
{
struct ColdBootCompleteEvent;
}

class SingularManager final : public Vantor::Singleton<SingularManager>
{
public:
    void SetGDPRStatus(bool accepted);

    bool GDPRAccepted() const { return gdprAccpted; }
    bool Instantiated() const { return insantiated; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnColdBootComplete(const GameEvents::ColdBootCompleteEvent& event);

    bool gdprAccpted = false;
    bool insantiated = false;
    EventManager::EventListenerHandle m_ColdBootHandle;
};
