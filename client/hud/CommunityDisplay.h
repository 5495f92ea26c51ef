#pragma once

// CommunityDisplay: a HUD stat counter that shows the community count ("0" until its event; no part of the
// game raises it yet), in grouped digits. It listens while enabled.

#include "core/EventManager.h"

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

namespace Engine::UI
{
class Text;
}
namespace GameEvents
{
struct CommunityStatUpdated;
}

class CommunityDisplay final : public Engine::Behaviour
{
public:
    void OnCommunityStatUpdated(const GameEvents::CommunityStatUpdated& e);

    // Registers the component type "CommunityDisplay" and its field.
    static void RegisterType();

    Engine::WeakRef<Engine::UI::Text> m_Label;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    EventManager::EventListenerHandle m_Handle;
};
