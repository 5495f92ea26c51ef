#pragma once

// OptionsButton: an options entry on the HUD that carries the inbox's unread-message pip. While
// enabled after the boot flow, with tuning "messaging"."Enabled", it follows
// GameEvents::UnreadMessageEvent (the pip shown while a message is unread) and asks the inbox once,
// a frame after it is enabled.

#include "core/EventManager.h"

#include "Engine/Behaviour.h"
#include "Engine/Coroutine.h"
#include "Engine/WeakRef.h"

#include <vector>

namespace Engine
{
class GameObject;
}
namespace GameEvents
{
struct UnreadMessageEvent;
}

class OptionsButton final : public Engine::Behaviour
{
public:
    void OnUnreadMessageEvent(const GameEvents::UnreadMessageEvent& e);

    // Registers the component type "OptionsButton" and its field.
    static void RegisterType();

    Engine::WeakRef<Engine::GameObject> m_Pip;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Coroutine CheckUnreadNextFrame();

    std::vector<EventManager::EventListenerHandle> m_Handles;
};
