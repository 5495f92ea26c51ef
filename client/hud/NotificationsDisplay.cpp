/*
 * Asks the player about notifications and passes the answer to the notification manager and
 * analytics. OnPush selects the text by the notification's key, and the same key goes with the
 * answer. The first answer sets m_Answered and is the one recorded. Both answers end in
 * CloseWhenAble, which starts a single closing coroutine; accepting gets there only after the
 * authorization request calls back.
 */
#include "hud/NotificationsDisplay.h"

#include "platform/AnalyticsManager.h"
#include "platform/LocalNotificationManager.h"
#include "qsdk/JSONNode.h"
#include "tuning/detail/Documents.h"
#include "ui/LocalizationManager.h"
#include "ui/ScreenIDObject.h"
#include "ui/UIAnimator.h"
#include "ui/UIRegister.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIEvent.h"

using Vantor::LocalNotifications::LocalNotificationManager;

void NotificationsDisplay::OnPush(const ScreenInitInfo& screenInitInfo)
{
    m_Answered = false;
    m_Closing = false;
    // Empty init info leaves an empty key; the screen still opens, and the key is used as it is
    // for the lookup and the answer.
    m_NotificationKey =
        !screenInitInfo.empty() ? ScreenInitInfoReader::Text(screenInitInfo.front()) : std::string();
    const QSDK::JSONNode description = TuningDetail::Tuning("local_notifications")
                                           .Get({"Notifications", m_NotificationKey, "descriptionID"});
    if (!description.IsString())
        Engine::Debug::LogWarning("Notification prompt: the notification \"" + m_NotificationKey +
                                  "\" has no \"descriptionID\" in tuning \"local_notifications\"");
    // A description that is not a string falls back to the default prompt text, after the warning
    // above.
    if (Engine::UI::Text* text = m_Desc.Get())
        text->SetText(description.IsString() ? LocalizationManager::Get(description.GetString())
                                             : LocalizationManager::Get("NOTIFICATIONS_PROMPT_DEFAULT"));
}

void NotificationsDisplay::OnTurnOn()
{
    if (m_Answered)
        return;
    m_Answered = true;
    LocalNotificationManager::OnAcceptNotificationPrompt(m_NotificationKey);
    AnalyticsManager::EnableNotifications(true);
    // The result of the request is ignored: the prompt closes whether or not permission was
    // granted.
    StartCoroutine(LocalNotificationManager::RequestAuthorization([this](bool) { CloseWhenAble(); }));
}

void NotificationsDisplay::OnAskAgain()
{
    // After OnTurnOn this skips the decline, so the acceptance stands, but it still asks to close.
    // Going back while the authorization request is pending therefore closes the prompt without
    // waiting for it.
    if (!m_Answered)
    {
        m_Answered = true;
        LocalNotificationManager::OnDeclineNotificationPrompt(m_NotificationKey);
        AnalyticsManager::EnableNotifications(false);
    }
    CloseWhenAble();
}

void NotificationsDisplay::CloseWhenAble()
{
    // The authorization callback and OnAskAgain can both arrive here; the flag keeps a second
    // coroutine from calling Close() again.
    if (m_Closing)
        return;
    m_Closing = true;
    StartCoroutine(CloseRoutine());
}

Engine::Coroutine NotificationsDisplay::CloseRoutine()
{
    // A layer refuses a pop while the prompt still moves in; the answer is kept and the prompt closes
    // once it may.
    while (!CanClose())
        co_await Engine::NextFrame{};
    Close();
}

void NotificationsDisplay::OnAndroidBack()
{
    // Going back counts as declining, unless an answer was already given.
    OnAskAgain();
}

void NotificationsDisplay::RegisterType()
{
    RegisterScreenFields(
        Engine::ComponentRegistry::RegisterComponent<NotificationsDisplay>("NotificationsDisplay"))
        .Field("m_Desc", &NotificationsDisplay::m_Desc);
    Engine::UI::EventMethodRegistry::Register<NotificationsDisplay>("OnTurnOn",
                                                                    &NotificationsDisplay::OnTurnOn);
    Engine::UI::EventMethodRegistry::Register<NotificationsDisplay>("OnAskAgain",
                                                                    &NotificationsDisplay::OnAskAgain);
}
