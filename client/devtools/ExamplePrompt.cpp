/*
 * Connects two prompt buttons to the notification manager, which is told the player's choice under
 * the remembered notification id.
 */
#include "devtools/ExamplePrompt.h"

#include "platform/LocalNotification.h"
#include "platform/LocalNotificationManager.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/UI/UIEvent.h"

void ExamplePrompt::RegisterType()
{
    // The id can come from this field or from Show; both buttons use whatever it holds.
    Engine::ComponentRegistry::RegisterComponent<ExamplePrompt>("ExamplePrompt")
        .Field("m_NotificationID", &ExamplePrompt::m_NotificationID);
    Engine::UI::EventMethodRegistry::Register<ExamplePrompt>("UI_OnAskAgainLaterButtonClicked",
                                                             &ExamplePrompt::UI_OnAskAgainLaterButtonClicked);
    Engine::UI::EventMethodRegistry::Register<ExamplePrompt>("OnTurnOn", &ExamplePrompt::OnTurnOn);
}

void ExamplePrompt::UI_OnAskAgainLaterButtonClicked()
{
    Vantor::LocalNotifications::LocalNotificationManager::OnDeclineNotificationPrompt(m_NotificationID);
}

void ExamplePrompt::OnTurnOn()
{
    // Acceptance is recorded before the platform is asked, so it stands whatever the platform
    // answers.
    Vantor::LocalNotifications::LocalNotificationManager::OnAcceptNotificationPrompt(m_NotificationID);
    StartCoroutine(Vantor::LocalNotifications::LocalNotification::RequestAuthorization([](bool) {}));
}
