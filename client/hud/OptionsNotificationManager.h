#pragma once

// OptionsNotificationManager: the notification settings page of the options: one switch row per id
// of tuning "local_notifications"."ActiveNotifications", in order, rebuilt from the row template at
// every push (so a change of the active list shows at the next visit).

#include "ui/OptionsSubMenu.h"

#include "Engine/WeakRef.h"

namespace Engine
{
class GameObject;
}

class OptionsNotificationManager final : public OptionsSubMenu
{
public:
    // Registers the component type "OptionsNotificationManager", its fields and its button method.
    static void RegisterType();

    Engine::WeakRef<Engine::GameObject> m_TogglePrefab;
    Engine::WeakRef<Engine::GameObject> m_ToggleContainer;

protected:
    void OnPush(const ScreenInitInfo& screenInitInfo) override;

private:
    void Reposition() const;
};
