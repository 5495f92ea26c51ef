#include "platform/LocalNotificationManager.h"

#include "core/GameDocuments.h"
#include "qsdk/JSONNode.h"
#include "tuning/detail/Documents.h"

#include "Services/LocalNotifications.h"

#include "Engine/Debug.h"
#include "Engine/PlayerPrefs.h"

#include <charconv>
#include <chrono>
#include <optional>

namespace Vantor::LocalNotifications
{
namespace
{
QSDK::JSONNode Settings()
{
    return TuningDetail::Tuning("local_notifications").Get("Settings");
}

std::int64_t SettingSeconds(const char* key)
{
    const QSDK::JSONNode value = Settings().Get(key);
    return value.IsNumber() ? value.GetLong() : 0;
}

QSDK::JSONNode ActiveNotifications()
{
    return TuningDetail::Tuning("local_notifications").Get("ActiveNotifications");
}

std::string PromptKey(std::string_view notificationID)
{
    return std::string(notificationID) + LocalNotificationManager::PROMPT_SUFFIX;
}

// The stored time of the last answer in ticks: the text form, or an older single-precision value.
std::optional<std::int64_t> LastPrompt()
{
    if (!Engine::PlayerPrefs::HasKey(LocalNotificationManager::LAST_PROMPT))
        return std::nullopt;
    const std::string text = Engine::PlayerPrefs::GetString(LocalNotificationManager::LAST_PROMPT);
    std::int64_t ticks = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), ticks);
    if (!text.empty() && error == std::errc() && end == text.data() + text.size())
        return ticks;
    const float stored = Engine::PlayerPrefs::GetFloat(LocalNotificationManager::LAST_PROMPT, -1.0f);
    if (stored >= 0.0f)
        return static_cast<std::int64_t>(stored);
    Engine::Debug::LogWarning(
        "LocalNotifications: \"NotificationsLastPrompt\" holds no tick count; it is read as "
        "never answered");
    return std::nullopt;
}
} // namespace

void LocalNotificationManager::Initialize(Localiser localiser, std::string_view listenersClass)
{
    s_Localiser = std::move(localiser);
    s_ListenersClass = std::string(listenersClass);
    QSDK::JSONNode name = TuningDetail::Tuning("local_notifications").Get("ChannelName");
    const std::string nameId = name.IsString() ? name.GetString() : "Notifications";
    Services::LocalNotifications::CreateChannel(CHANNEL_ID, s_Localiser ? s_Localiser(nameId) : nameId);
    if (!Engine::PlayerPrefs::HasKey(NOTIFICATIONS_ENABLED))
    {
        const QSDK::JSONNode byDefault = Settings().Get("enabledByDefaultAndroid");
        NotificationsEnabled(byDefault.IsBool() && byDefault.GetBool());
    }
    const QSDK::JSONNode active = ActiveNotifications();
    const QSDK::JSONNode entries = TuningDetail::Tuning("local_notifications").Get("Notifications");
    for (std::int64_t i = 0; active.IsArray() && i < active.GetChildCount(); ++i)
    {
        if (!active.Get(i).IsString())
            continue;
        const std::string id = active.Get(i).GetString();
        if (Engine::PlayerPrefs::HasKey(id))
            continue;
        const QSDK::JSONNode byDefault = entries.Get(id).Get("enabledByDefault");
        SetIsNotificationEnabled(id, byDefault.IsBool() && byDefault.GetBool());
    }
    s_Initialized = true;
}

bool LocalNotificationManager::NotificationsEnabled()
{
    return Engine::PlayerPrefs::GetInt(NOTIFICATIONS_ENABLED, 0) == 1;
}

void LocalNotificationManager::NotificationsEnabled(bool enabled)
{
    Engine::PlayerPrefs::SetInt(NOTIFICATIONS_ENABLED, enabled ? 1 : 0);
}

bool LocalNotificationManager::GetIsNotificationEnabled(const std::string& notificationID)
{
    return NotificationsEnabled() && Engine::PlayerPrefs::GetInt(notificationID, 1) == 1;
}

void LocalNotificationManager::SetIsNotificationEnabled(const std::string& notificationID, bool enabled)
{
    Engine::PlayerPrefs::SetInt(notificationID, enabled ? 1 : 0);
    NotificationsEnabled(enabled || NotificationsEnabled());
}

bool LocalNotificationManager::ShouldDisplayPrompt(std::string_view notificationID)
{
    const std::string id(notificationID);
    if (!TuningDetail::Tuning("local_notifications").Get("Notifications").Get(id).IsObject())
    {
        Engine::Debug::LogWarning("LocalNotifications: no prompt for \"" + id +
                                  "\": tuning \"local_notifications\" has no such notification");
        return false;
    }
    if (NotificationsEnabled() && GetIsNotificationEnabled(id))
        return false;
    const std::optional<std::int64_t> lastPrompt = LastPrompt();
    if (!lastPrompt)
    {
        // A team of unknown age is not asked.
        const QSDK::JSONNode created = GameDocuments::GetTeamDoc().Get("Created");
        if (!created.IsNumber())
            return false;
        const std::int64_t nowSeconds = (NowTicks() - TICKS_AT_1970) / TICKS_PER_SECOND;
        return nowSeconds - static_cast<std::int64_t>(created.GetDouble()) >=
               SettingSeconds("firstPromptWaitTime");
    }
    if (Engine::PlayerPrefs::GetInt(PromptKey(id), 0) == 0)
        return true;
    const QSDK::JSONNode active = ActiveNotifications();
    for (std::int64_t i = 0; active.IsArray() && i < active.GetChildCount(); ++i)
        if (active.Get(i).IsString() &&
            Engine::PlayerPrefs::GetInt(PromptKey(active.Get(i).GetString()), 0) == 0)
            return false;
    if ((NowTicks() - *lastPrompt) / TICKS_PER_SECOND < SettingSeconds("rePromptWaitTime"))
        return false;
    for (std::int64_t i = 0; active.IsArray() && i < active.GetChildCount(); ++i)
        if (active.Get(i).IsString())
            Engine::PlayerPrefs::SetInt(PromptKey(active.Get(i).GetString()), 0);
    return true;
}

void LocalNotificationManager::StoreLastPrompt()
{
    Engine::PlayerPrefs::SetString(LAST_PROMPT, std::to_string(NowTicks()));
}

void LocalNotificationManager::OnAcceptNotificationPrompt(const std::string& notificationID)
{
    StoreLastPrompt();
    NotificationsEnabled(true);
    SetIsNotificationEnabled(notificationID, true);
    // Nothing stays scheduled while the game has focus; the set is scheduled when it loses focus.
    ClearNotifications();
}

void LocalNotificationManager::OnDeclineNotificationPrompt(const std::string& notificationID)
{
    Engine::PlayerPrefs::SetInt(PromptKey(notificationID), 1);
    StoreLastPrompt();
}

Engine::Coroutine LocalNotificationManager::RequestAuthorization(std::function<void(bool granted)> completion)
{
    bool answered = false;
    bool granted = false;
    Services::LocalNotifications::RequestPermission(
        [&](bool permission)
        {
            answered = true;
            granted = permission;
        });
    while (!answered)
        co_await Engine::NextFrame{};
    if (completion)
        completion(granted);
}

void LocalNotificationManager::ClearNotifications()
{
    Services::LocalNotifications::CancelAll();
}

void LocalNotificationManager::SetDeviceClock(DeviceClock clock)
{
    s_DeviceClock = std::move(clock);
}

std::int64_t LocalNotificationManager::NowTicks()
{
    const std::int64_t seconds = s_DeviceClock ? s_DeviceClock()
                                               : std::chrono::duration_cast<std::chrono::seconds>(
                                                     std::chrono::system_clock::now().time_since_epoch())
                                                     .count();
    return TICKS_AT_1970 + seconds * TICKS_PER_SECOND;
}
} // namespace Vantor::LocalNotifications
