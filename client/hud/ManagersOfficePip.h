#pragma once

// ManagersOfficePip: a notification pip that lights while a station of the current map can be bought
// and paid for: on every cash change, the first id of the map's station order that is a station of
// the map with an instance left to buy and an affordable next price shows the pip; none hides it.
// Nothing is checked before the first cash change; the pip keeps its scene state until then.

#include "core/EventManager.h"

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

namespace Engine
{
class GameObject;
}
namespace GameEvents
{
struct CurrencyUpdated;
}

class ManagersOfficePip final : public Engine::Behaviour
{
public:
    // Registers the component type "ManagersOfficePip" and its field.
    static void RegisterType();

    Engine::WeakRef<Engine::GameObject> m_Pip;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnCurrencyUpdated(const GameEvents::CurrencyUpdated& e);

    EventManager::EventListenerHandle m_Handle;
};
