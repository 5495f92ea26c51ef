#pragma once

// CommercialDisplay: a HUD stat counter that shows the commercial count and total ("0/0" until its event; no
// part of the game raises it yet), in grouped digits. It listens while enabled.

#include "core/EventManager.h"

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

namespace Engine::UI
{
class Text;
}
namespace GameEvents
{
struct CommercialStatUpdated;
}

class CommercialDisplay final : public Engine::Behaviour
{
public:
    void OnCommercialStatUpdated(const GameEvents::CommercialStatUpdated& e);

    // Registers the component type "CommercialDisplay" and its field.
    static void RegisterType();

    Engine::WeakRef<Engine::UI::Text> m_Label;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    EventManager::EventListenerHandle m_Handle;
};
