#include "platform/LocalNotificationManager.h"

#include "tuning/detail/Documents.h"

#include "Services/LocalNotifications.h"

namespace Vantor::LocalNotifications
{
void LocalNotificationManager::Initialize(Localiser localiser, std::string_view listenersClass)
{
    s_Localiser = std::move(localiser);
    s_ListenersClass = std::string(listenersClass);
    QSDK::JSONNode name = TuningDetail::Tuning("local_notifications").Get("ChannelName");
    const std::string nameId = name.IsString() ? name.GetString() : "Notifications";
    Services::LocalNotifications::CreateChannel(CHANNEL_ID, s_Localiser ? s_Localiser(nameId) : nameId);
    s_Initialized = true;
}

bool LocalNotificationManager::ShouldDisplayPrompt(std::string_view)
{
    return false;
}
} // namespace Vantor::LocalNotifications
