/*
 * Schedules the tuned notifications when the game loses focus and cancels them when it returns.
 * Initialize must run first: it copies the timing settings, registers channels and listeners and
 * subscribes to focus changes. Each active id then goes through its listener or its fixed time,
 * has its delay adjusted and reaches the platform, which also records the delay so that later ones
 * keep their distance. The permission prompt is a separate path built on stored preferences, and
 * it works before Initialize.
 */
#include "platform/LocalNotificationManager.h"

#include "core/GameDocuments.h"
#include "platform/LocalNotification.h"
#include "qsdk/JSONNode.h"

#include "Engine/Application.h"
#include "Engine/Debug.h"
#include "Engine/PlayerPrefs.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace Vantor::LocalNotifications
{
namespace
{
constexpr const char* ROOT = "local_notifications";

// Looked up on every call and not kept. Only the cooldown and the minimum time are copied by
// Initialize, and they hold until it runs again.
QSDK::JSONNode Root()
{
    return QSDK::JSONNode::GetJSONTuningRoot(ROOT);
}

QSDK::JSONNode ActiveNotifications()
{
    return Root().Get("ActiveNotifications");
}

QSDK::JSONNode Entry(const std::string& id)
{
    return Root().Get("Notifications").Get(id);
}

// The active ids in order; with `withEntry`, only those that have an entry in "Notifications".
std::vector<std::string> ActiveIds(bool withEntry = false)
{
    std::vector<std::string> ids;
    const QSDK::JSONNode active = ActiveNotifications();
    // The array test sits in the loop condition, so a missing or wrongly typed list gives no ids.
    // Elements that are not strings are skipped, and tuning order is kept because it decides which
    // notification gives way in AdjustTimeSpan.
    for (std::int64_t i = 0; active.IsArray() && i < active.GetChildCount(); ++i)
        if (active.Get(i).IsString() && (!withEntry || Entry(active.Get(i).GetString()).IsObject()))
            ids.push_back(active.Get(i).GetString());
    return ids;
}

// A missing or non-numeric value reads as 0, which for the settings means no cooldown, no minimum
// time or no wait. Fractions are cut.
std::int64_t Seconds(const QSDK::JSONNode& node, const char* key)
{
    const QSDK::JSONNode value = node.Get(key);
    return value.IsNumber() ? static_cast<std::int64_t>(value.GetDouble()) : 0;
}

// Only a real boolean counts: a number 1 or a text "true" reads as false.
bool Flag(const QSDK::JSONNode& node, const char* key)
{
    const QSDK::JSONNode value = node.Get(key);
    return value.IsBool() && value.GetBool();
}

std::string Text(const QSDK::JSONNode& node, const char* key)
{
    const QSDK::JSONNode value = node.Get(key);
    return value.IsString() ? value.GetString() : std::string();
}

// The prompt's waits are read when asked: the options and the screens may ask before the library started.
std::int64_t PromptWait(const char* key)
{
    return Seconds(Root().Get("Settings"), key);
}

// Gives "NotificationDailyRewardPrompt" for "NotificationDailyReward". The bare id is already
// taken by the player's on/off choice, so the declined mark (1) needs a key of its own.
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
    // The whole text must be digits: "123abc" stops early at "a" and is not accepted as 123.
    if (!text.empty() && error == std::errc() && end == text.data() + text.size())
        return ticks;
    // The default of -1 marks that no float is stored. A float near today's tick counts moves in
    // steps of 2^36 ticks, about 6872 seconds, so a time read this way can be off by up to roughly
    // an hour.
    const float stored = Engine::PlayerPrefs::GetFloat(LocalNotificationManager::LAST_PROMPT, -1.0f);
    if (stored >= 0.0f)
        return static_cast<std::int64_t>(stored);
    Engine::Debug::LogWarning(
        "LocalNotifications: \"NotificationsLastPrompt\" holds no tick count; it is read as "
        "never answered");
    return std::nullopt;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    // The sizes are compared first because std::equal reads as many characters of b as a has. The
    // casts matter too: std::tolower is undefined for negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) {
                                                  return std::tolower(static_cast<unsigned char>(x)) ==
                                                         std::tolower(static_cast<unsigned char>(y));
                                              });
}
} // namespace

void LocalNotificationManager::Initialize(Localiser localiser, const ListenerSet& listeners)
{
    const QSDK::JSONNode settings = Root().Get("Settings");
    if (!settings.IsObject())
        Engine::Debug::LogWarning("LocalNotifications: tuning \"local_notifications\" has no \"Settings\"; "
                                  "no cooldown, minimum time or prompt wait applies");
    s_Cooldown = Seconds(settings, "notificationCooldown");
    s_MinTime = Seconds(settings, "minNotificationTime");
    const QSDK::JSONNode created = GameDocuments::GetTeamDoc().Get("Created");
    s_TeamCreationTime.reset();
    if (created.IsNumber())
        s_TeamCreationTime = static_cast<std::int64_t>(created.GetDouble());
    else
        Engine::Debug::LogWarning("LocalNotifications: the team has no \"Created\"; the first notification "
                                  "prompt waits until it has one");
    s_Localiser = std::move(localiser);

    // Must come before the loop over the ids. SetIsNotificationEnabled always writes the master
    // switch, so after the loop the key would exist and the tuned default would never be applied.
    // An id stored as on in the loop turns the master switch on as well.
    if (!Engine::PlayerPrefs::HasKey(NOTIFICATIONS_ENABLED))
        NotificationsEnabled(Flag(settings, "enabledByDefaultAndroid"));
    for (const std::string& id : ActiveIds())
        if (!Engine::PlayerPrefs::HasKey(id))
            SetIsNotificationEnabled(id, Flag(Entry(id), "enabledByDefault"));

    const QSDK::JSONNode channels = Root().Get("Channels");
    if (!channels.IsObject())
        Engine::Debug::LogWarning("LocalNotifications: tuning \"local_notifications\" has no \"Channels\"");
    for (const std::string& key : channels.IsObject() ? channels.GetKeys() : std::vector<std::string>{})
    {
        const QSDK::JSONNode channel = channels.Get(key);
        const std::string type = Text(channel, "presentationType");
        std::optional<LocalNotificationPresentationType> importance = ParsePresentationType(type);
        if (!importance)
        {
            Engine::Debug::LogWarning("LocalNotifications: channel \"" + key +
                                      "\" has the presentation type \"" + type +
                                      "\", none of Panel, Sound or StatusBarOnly; it shows as a panel");
            // An unknown type does not cost the channel its registration; it only gets this
            // importance, which is passed to the platform as its enum number, 4.
            importance = LocalNotificationPresentationType::Panel;
        }
        const std::string name = Text(channel, "displayNameID");
        const std::string description = Text(channel, "descriptionID");
        // Without a localiser the raw text ids are used as the channel's name and description.
        LocalNotification::CreateChannel(
            key, s_Localiser ? s_Localiser(name) : name, s_Localiser ? s_Localiser(description) : description,
            static_cast<int>(*importance), Flag(channel, "lights"), Flag(channel, "vibrate"));
    }

    s_Callbacks.clear();
    // Empty functions are left out, so calling an entered listener cannot throw for lack of a
    // target; such an id uses its fixed "time" instead.
    for (const auto& [id, listener] : listeners)
        if (listener && std::none_of(s_Callbacks.begin(), s_Callbacks.end(),
                                     [&](const auto& entered) { return entered.first == id; }))
            s_Callbacks.emplace_back(id, listener);

    // Drops what an earlier run left scheduled and restarts the ids and the recorded delays. It
    // works although s_Initialized may still be false, since clearing does not check it.
    ClearNotifications();
    if (!Engine::Application::IsEditor())
    {
        // A second Initialize replaces the old subscription; otherwise one focus change would call
        // the handler twice.
        if (s_FocusSubscription)
            Engine::Application::FocusChanged().Unsubscribe(*s_FocusSubscription);
        s_FocusSubscription = Engine::Application::FocusChanged().Subscribe(&OnFocusChanged);
    }
    // Set last, so scheduling answers -1 until the settings, channels and listeners are in place.
    s_Initialized = true;
}

void LocalNotificationManager::Shutdown()
{
    // Shutdown does not call ClearNotifications, so what was already handed to the platform is not
    // cancelled here.
    if (s_FocusSubscription)
        Engine::Application::FocusChanged().Unsubscribe(*s_FocusSubscription);
    s_FocusSubscription.reset();
    s_Initialized = false;
    s_NotificationsSet = false;
    s_NextId = 0;
    s_TeamCreationTime.reset();
    s_TimeSpans.clear();
    s_Callbacks.clear();
}

void LocalNotificationManager::OnFocusChanged(bool hasFocus)
{
    // With the master switch off, neither clearing nor scheduling happens on a focus change.
    if (!s_Initialized || !NotificationsEnabled())
        return;
    if (hasFocus)
        ClearNotifications();
    else
        ScheduleNotifications();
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
    // Turning one id off writes the master switch back with its present value, so the other
    // notifications are unaffected.
    NotificationsEnabled(enabled || NotificationsEnabled());
}

void LocalNotificationManager::EnableAllNotifications()
{
    NotificationsEnabled(true);
    for (const std::string& id : ActiveIds())
        SetIsNotificationEnabled(id, true);
}

void LocalNotificationManager::ScheduleNotifications()
{
    if (!s_Initialized || !NotificationsEnabled())
        return;
    // Without this, the previous round's recorded delays would push the same notifications back by
    // a cooldown again, and the platform would hold both sets.
    if (s_NotificationsSet)
        ClearNotifications();
    // The order matters: an earlier id keeps its delay and a later one that falls too close to it
    // is moved.
    for (const std::string& id : ActiveIds())
    {
        if (!GetIsNotificationEnabled(id))
            continue;
        const QSDK::JSONNode entry = Entry(id);
        if (!entry.IsObject())
        {
            Engine::Debug::LogWarning("LocalNotifications: active notification \"" + id +
                                      "\" has no entry in \"Notifications\"; it is skipped");
            continue;
        }
        const auto listener = std::find_if(s_Callbacks.begin(), s_Callbacks.end(),
                                           [&](const auto& entered) { return entered.first == id; });
        // A listener takes over completely: if it finds nothing due, the entry's fixed "time" is
        // not used in its place.
        if (listener != s_Callbacks.end())
            listener->second(entry);
        else
            ScheduleNotification(entry);
    }
    // Set even when no notification was due; it records that a round ran, not that something is
    // pending.
    s_NotificationsSet = true;
}

// The platform's schedule and the bookkeeping are reset together. The ids can start at 0 again
// because the earlier ones are cancelled, and stale delays would distort the spacing of the next
// round.
void LocalNotificationManager::ClearNotifications()
{
    LocalNotification::ClearNotifications();
    s_NotificationsSet = false;
    s_NextId = 0;
    s_TimeSpans.clear();
}

namespace
{
int ScheduleEntry(const QSDK::JSONNode& notification, std::chrono::seconds delay)
{
    // Adjusted here because the overload that takes separate values uses its delay unchanged.
    delay = LocalNotificationManager::AdjustTimeSpan(delay, Flag(notification, "ignoreCooldown"));
    const QSDK::JSONNode badge = notification.Get("badgeNumber");
    return LocalNotificationManager::ScheduleNotification(
        Text(notification, "channel"), delay, Flag(notification, "isRepeating"),
        Text(notification, "titleID"), Text(notification, "messageID"),
        LocalNotificationManager::DeserializeColor32(Text(notification, "color")),
        Text(notification, "smallIcon"), Text(notification, "largeIcon"),
        badge.IsNumber() ? static_cast<std::int32_t>(badge.GetLong()) : 0);
}
} // namespace

int LocalNotificationManager::ScheduleNotification(const QSDK::JSONNode& notification)
{
    if (!s_Initialized)
        return -1;
    return ScheduleEntry(notification, std::chrono::seconds(Seconds(notification, "time")));
}

int LocalNotificationManager::ScheduleNotification(const QSDK::JSONNode& notification, std::int64_t delay)
{
    if (!s_Initialized)
        return -1;
    // The sum may be negative; AdjustTimeSpan then lifts it to the minimum time. A delay of 7200
    // with an offset of -3600 gives 3600.
    return ScheduleEntry(notification, std::chrono::seconds(delay + Seconds(notification, "timeOffset")));
}

// The last step for every notification. It applies neither minimum time nor cooldown, so a direct
// caller who wants them calls AdjustTimeSpan first.
int LocalNotificationManager::ScheduleNotification(const std::string& channelId, std::chrono::seconds delay,
                                                   bool isRepeating, const std::string& titleId,
                                                   const std::string& messageId, Engine::Color32 colour,
                                                   const std::string& smallIcon, const std::string& largeIcon,
                                                   std::int32_t badgeNumber)
{
    if (!s_Initialized)
        return -1;
    const std::int32_t id = s_NextId++;
    const std::string title = s_Localiser ? s_Localiser(titleId) : titleId;
    const std::string message = s_Localiser ? s_Localiser(messageId) : messageId;
    LocalNotification::ScheduleNotification(id, channelId, delay, isRepeating, title, message, colour,
                                            smallIcon, largeIcon, badgeNumber);
    // Recorded for entries that ignore the cooldown too, so later ones still keep their distance
    // from them.
    s_TimeSpans.push_back(delay);
    return id;
}

// Moves a delay only later, never earlier. With a minimum of 60, a cooldown of 600 and recorded
// delays of 1000 and 1600, a delay of 900 is 100 from the first and becomes 1600; that is 0 from
// the second and becomes 2200. A gap of exactly one cooldown is left alone, and a cooldown of 0
// switches the spacing off.
std::chrono::seconds LocalNotificationManager::AdjustTimeSpan(std::chrono::seconds delay, bool ignoreCooldown)
{
    const std::chrono::seconds minTime(s_MinTime);
    const std::chrono::seconds cooldown(s_Cooldown);
    if (delay < minTime)
        delay = minTime;
    if (ignoreCooldown)
        return delay;
    for (const std::chrono::seconds earlier : s_TimeSpans)
        if (std::chrono::abs(earlier - delay) < cooldown)
            delay = earlier + cooldown;
    return delay;
}

Engine::Color32 LocalNotificationManager::DeserializeColor32(std::string_view text)
{
    const Engine::Color32 grey{127, 127, 127, 255};
    // Blank text is a normal way to leave the colour open, so it returns grey without a warning.
    if (text.find_first_not_of(" \t") == std::string_view::npos)
        return grey;
    std::uint8_t parts[4] = {};
    std::size_t start = 0;
    for (int i = 0; i < 4; ++i)
    {
        // A colour of fewer than four parts ends before its last part starts.
        const std::size_t from = std::min(start, text.size());
        // The last part has no space after it, so the failed search is clamped to the end of the
        // text. For "255 128 0 255" the parts end at 3, 7, 9 and 13.
        const std::size_t end = std::min(text.find(' ', from), text.size());
        unsigned value = 0;
        const auto [last, error] = std::from_chars(text.data() + from, text.data() + end, value);
        // Each test catches a different fault in the text: too few parts, an empty part from a
        // double space or a minus sign, trailing characters as in "12x", and a number above 255.
        if (start >= text.size() || error != std::errc() || last != text.data() + end || value > 255)
        {
            Engine::Debug::LogWarning(
                "LocalNotifications: the colour \"" + std::string(text) +
                "\" is not four values 0-255 separated by single spaces; mid grey is used");
            return grey;
        }
        parts[i] = static_cast<std::uint8_t>(value);
        start = end + 1;
    }
    return Engine::Color32{parts[0], parts[1], parts[2], parts[3]};
}

std::optional<LocalNotificationPresentationType>
LocalNotificationManager::ParsePresentationType(std::string_view name)
{
    if (EqualsIgnoringCase(name, "Panel"))
        return LocalNotificationPresentationType::Panel;
    if (EqualsIgnoringCase(name, "Sound"))
        return LocalNotificationPresentationType::Sound;
    if (EqualsIgnoringCase(name, "StatusBarOnly"))
        return LocalNotificationPresentationType::StatusBarOnly;
    return std::nullopt;
}

// Answers in stages: known id, not already on, first prompt by team age, then the round of
// declined prompts. A true answer can change stored state, because starting a new round clears the
// marks, so it is not a pure query.
bool LocalNotificationManager::ShouldDisplayPrompt(std::string_view notificationID)
{
    const std::string id(notificationID);
    if (!Entry(id).IsObject())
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
        // A team of unknown age is not asked. A team that loaded after the start is read now.
        if (!s_TeamCreationTime)
        {
            const QSDK::JSONNode created = GameDocuments::GetTeamDoc().Get("Created");
            if (!created.IsNumber())
                return false;
            s_TeamCreationTime = static_cast<std::int64_t>(created.GetDouble());
        }
        // Both sides are in UTC seconds. With a wait of 86400, a team created 90000 seconds ago is
        // asked and one created 80000 seconds ago is not.
        return UtcSeconds() - *s_TeamCreationTime >= PromptWait("firstPromptWaitTime");
    }
    // No mark means this prompt has not been declined in the current round, so it needs no wait.
    if (Engine::PlayerPrefs::GetInt(PromptKey(id), 0) == 0)
        return true;
    // An active id without an entry is never prompted, so it cannot hold the cycle back.
    const std::vector<std::string> active = ActiveIds(true);
    // A declined prompt is not repeated while another active one is still unmarked: with one of
    // two declined, that one gets false here and the other got true above.
    for (const std::string& other : active)
        if (Engine::PlayerPrefs::GetInt(PromptKey(other), 0) == 0)
            return false;
    // Ticks are divided down to seconds before the comparison: 864,000,000,000 ticks are 86400
    // seconds.
    if ((NowTicks() - *lastPrompt) / TICKS_PER_SECOND < PromptWait("rePromptWaitTime"))
        return false;
    // Starts the next round for all active prompts at once, so the others may then be asked
    // without a further wait.
    for (const std::string& other : active)
        Engine::PlayerPrefs::SetInt(PromptKey(other), 0);
    return true;
}

void LocalNotificationManager::StoreLastPrompt()
{
    Engine::PlayerPrefs::SetString(LAST_PROMPT, std::to_string(NowTicks()));
}

// Leaves no declined mark; the id is now on, and that alone makes ShouldDisplayPrompt answer
// false.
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
    // The mark and the time belong together: with the mark but no stored time, ShouldDisplayPrompt
    // would treat the player as never having answered and go by team age.
    Engine::PlayerPrefs::SetInt(PromptKey(notificationID), 1);
    StoreLastPrompt();
}

Engine::Coroutine LocalNotificationManager::RequestAuthorization(std::function<void(bool granted)> completion)
{
    return LocalNotification::RequestAuthorization(std::move(completion));
}

void LocalNotificationManager::SetDeviceClock(DeviceClock clock)
{
    s_DeviceClock = std::move(clock);
}

std::int64_t LocalNotificationManager::UtcSeconds()
{
    return s_DeviceClock ? s_DeviceClock() : LocalNotification::DeviceUtcSeconds();
}

std::int64_t LocalNotificationManager::LocalSeconds()
{
    // The difference of the two platform readings is the zone offset, for example 7200 at UTC+2.
    // Adding it to UtcSeconds keeps the zone in effect when SetDeviceClock has replaced the clock.
    return UtcSeconds() + (LocalNotification::DeviceLocalSeconds() - LocalNotification::DeviceUtcSeconds());
}

std::int64_t LocalNotificationManager::NowTicks()
{
    // Shifts the 1970-based seconds to the year 1 start: local second 0 gives TICKS_AT_1970, and
    // each further second adds 10,000,000.
    return TICKS_AT_1970 + LocalSeconds() * TICKS_PER_SECOND;
}
} // namespace Vantor::LocalNotifications
