#pragma once

// VIPListener: the HUD button of VIP visits. It is interactive while a VIP waits at its spot
// (GameEvents::VIPActiveEvent true) and not otherwise; what a press does is set on the button. In a
// dynamic list the item does not count toward the list's layout and is shown with the button.

#include "core/EventManager.h"

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

namespace GameEvents
{
struct VIPActiveEvent;
}
class ButtonBase;
class DynamicListItem;

class VIPListener : public Engine::Behaviour
{
public:
    void ShowButton(const GameEvents::VIPActiveEvent& e);

    static void RegisterType();

    // Scene-set; the list item is optional.
    Engine::WeakRef<ButtonBase> m_Button;
    Engine::WeakRef<DynamicListItem> m_DynamicListItem;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    EventManager::EventListenerHandle m_Handle;
};
