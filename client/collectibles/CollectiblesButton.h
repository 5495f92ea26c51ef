#pragma once

// CollectiblesButton: the HUD's collectibles button. Its content shows once the collectibles feature
// unlocks (checked again when the feature's state, the map or the acts change); its pip follows
// PosterChestPurchasedFlag (shown after a poster box purchase, hidden when the collectibles screen
// opens).

#include "core/EventManager.h"

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

#include <vector>

namespace Engine
{
class GameObject;
}
namespace GameEvents
{
struct PosterChestPurchasedFlag;
}

class CollectiblesButton final : public Engine::Behaviour
{
public:
    void CheckIsEnabled();
    void OnCollectiblesStateChanged() { CheckIsEnabled(); }
    void OnMapChangedEvent() { CheckIsEnabled(); }
    void OnActsRefreshed() { CheckIsEnabled(); }
    void OnPosterChestPurchased(const GameEvents::PosterChestPurchasedFlag& e);

    static void RegisterType();

    Engine::WeakRef<Engine::GameObject> m_Content;
    Engine::WeakRef<Engine::GameObject> m_Pip;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::vector<EventManager::EventListenerHandle> m_Handles;
};
