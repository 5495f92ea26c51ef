#include "hud/OptionsNotificationToggle.h"

#include "platform/LocalNotificationManager.h"
#include "qsdk/JSONNode.h"
#include "tuning/detail/Documents.h"
#include "ui/LocalizationManager.h"
#include "ui/Toggle.h"
#include "ui/UIAnimator.h"
#include "ui/UIRegister.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/UI/Text.h"

using Vantor::LocalNotifications::LocalNotificationManager;

void OptionsNotificationToggle::Init(const std::string& notificationID)
{
    m_NotificationID = notificationID;
    Toggle* toggle = m_Toggle.Get();
    if (toggle != nullptr)
    {
        toggle->On(LocalNotificationManager::GetIsNotificationEnabled(notificationID));
        toggle->OnToggle().RemoveAllListeners();
        toggle->OnToggle().AddListener([this](bool on) { OnToggle(on); });
        if (UIRegister* entry = toggle->GetGameObject()->GetComponent<UIRegister>())
            entry->SetDynamicKeys({AnimationKey(notificationID)});
    }
    const QSDK::JSONNode name =
        TuningDetail::Tuning("local_notifications").Get({"Notifications", notificationID, "displayNameID"});
    if (!name.IsString())
        Engine::Debug::LogWarning(
            "Options: the notification " + notificationID +
            " has no \"displayNameID\" in tuning \"local_notifications\"; its id is shown");
    if (Engine::UI::Text* label = m_Label.Get())
        label->SetText(name.IsString() ? LocalizationManager::Get(name.GetString()) : notificationID);
}

void OptionsNotificationToggle::OnToggle(bool on)
{
    LocalNotificationManager::SetIsNotificationEnabled(m_NotificationID, on);
    LocalNotificationManager::NotificationsEnabled(on || LocalNotificationManager::NotificationsEnabled());
    if (on)
        StartCoroutine(LocalNotificationManager::RequestAuthorization(nullptr));
}

void OptionsNotificationToggle::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<OptionsNotificationToggle>("OptionsNotificationToggle")
        .Field("m_Toggle", &OptionsNotificationToggle::m_Toggle)
        .Field("m_Label", &OptionsNotificationToggle::m_Label);
}
