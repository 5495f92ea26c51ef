#pragma once

// ResidentialDisplay: a HUD stat counter that shows the residential count and total ("0/0" until its event;
// no part of the game raises it yet), in grouped digits. It listens while enabled.

#include "core/EventManager.h"

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

namespace Engine::UI
{
class Text;
}
namespace GameEvents
{
struct ResidentialStatUpdated;
}

class ResidentialDisplay final : public Engine::Behaviour
{
public:
    void OnResidentialStatUpdated(const GameEvents::ResidentialStatUpdated& e);

    // Registers the component type "ResidentialDisplay" and its field.
    static void RegisterType();

    Engine::WeakRef<Engine::UI::Text> m_Label;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    EventManager::EventListenerHandle m_Handle;
};
