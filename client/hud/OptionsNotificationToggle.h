#pragma once

// OptionsNotificationToggle: one row of the notification settings: the switch of one local
// notification id (on while the master switch and the id's own preference are on) and its name from
// tuning "local_notifications"."Notifications".<id>."displayNameID". Each row's switch has the id as
// its registry key, so that every row has a path of its own. Turning a switch on also asks the
// platform for notification permission.

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

#include <string>

namespace Engine::UI
{
class Text;
}
class Toggle;

class OptionsNotificationToggle final : public Engine::Behaviour
{
public:
    void Init(const std::string& notificationID);
    void OnToggle(bool on);

    const std::string& NotificationID() const { return m_NotificationID; }

    // Registers the component type "OptionsNotificationToggle" and its fields.
    static void RegisterType();

    Engine::WeakRef<Toggle> m_Toggle;
    Engine::WeakRef<Engine::UI::Text> m_Label;

private:
    std::string m_NotificationID;
};
