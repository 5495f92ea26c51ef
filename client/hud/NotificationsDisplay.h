#pragma once

// NotificationsDisplay: the prompt that asks the player to turn on one local notification, pushed by
// ScreenManager::TryShowLocalNotificationPrompt with the notification id as its one init item. Its
// text is tuning "local_notifications"."Notifications".<id>."descriptionID". Turning on records the
// answer, asks the platform for permission and closes once it has answered, granted or not; asking
// again later (and the back key) records the refusal and closes.

#include "ui/ScreenBase.h"

#include "Engine/Coroutine.h"
#include "Engine/WeakRef.h"

#include <string>

namespace Engine::UI
{
class Text;
}

class NotificationsDisplay final : public ScreenBase
{
public:
    void OnTurnOn();
    void OnAskAgain();
    void OnAndroidBack() override;

    const std::string& NotificationKey() const { return m_NotificationKey; }

    // Registers the component type "NotificationsDisplay", its fields and its button methods.
    static void RegisterType();

    Engine::WeakRef<Engine::UI::Text> m_Desc;

protected:
    void OnPush(const ScreenInitInfo& screenInitInfo) override;

private:
    void CloseWhenAble();
    Engine::Coroutine CloseRoutine();

    std::string m_NotificationKey;
    // One answer per push: a second tap records nothing more.
    bool m_Answered = false;
    bool m_Closing = false;
};
