/*
 * CheckIsEvent scans the events and records its choice in m_TimerEventKey, m_IsComingSoon and
 * m_IsWaiting. Update then reads that state each frame, refreshes the text, and scans again when
 * the countdown runs out. The two flags give four cases: a running event shown, a coming event
 * shown, or a hidden button waiting for either kind. Map and event state changes start a scan from
 * outside, which also allows Update to work again after it has gone idle.
 */
#include "events/EventsButton.h"

#include "boot/GameManager.h"
#include "core/GameEvents/BootEvents.h"
#include "core/GameEvents/LiveEventEvents.h"
#include "core/GameEvents/UIEvents.h"
#include "core/StringExtension.h"
#include "core/TimeSpan.h"
#include "core/TimerUtils.h"
#include "events/EventCardPictures.h"
#include "events/EventsManager.h"
#include "platform/AnalyticsManager.h"
#include "ui/DynamicListItem.h"
#include "ui/ScreenIDObject.h"
#include "ui/ScreenManager.h"
#include "world/MapLoader.h"
#include "world/SpriteAssetLookup.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIEvent.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <vector>

namespace
{
std::string Countdown(std::int64_t seconds)
{
    return TimerUtils::TimeSpanToStringModified(TimeSpan::FromWholeSeconds(seconds), false);
}

std::string LockTag()
{
    return StringExtension::FormatSafe(EventsButton::SPRITE_TAG, std::string(EventsButton::LOCK_SPRITE));
}

// True for an empty string too, since all_of holds on an empty range. The unsigned char parameter
// matters: isspace is undefined for negative char values.
bool IsBlank(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// Times are 64-bit but the report takes an int; a value beyond the int range is pinned to its
// limit instead of wrapping.
int ClampToInt(std::int64_t value)
{
    return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX));
}
} // namespace

// A map change also clears the report flag, so the countdown is reported again on the new map; a
// state change keeps it and only rescans.
void EventsButton::Awake()
{
    m_Handle = EventManager::AddListener<GameEvents::MapChangedEvent>(
        EventManager::EventDelegate<GameEvents::MapChangedEvent>(
            [this](const GameEvents::MapChangedEvent&)
            {
                m_AnalyticEventSent = false;
                CheckIsEvent(false);
            }));
    m_StateHandle = EventManager::AddListener<GameEvents::EventStateChanged>(
        EventManager::EventDelegate<GameEvents::EventStateChanged>(
            [this](const GameEvents::EventStateChanged&) { CheckIsEvent(false); }));
    const GameManager* game = GameManager::Instance();
    if (game != nullptr && game->BootflowComplete)
    {
        m_AnalyticEventSent = false;
        CheckIsEvent(false);
    }
}

// The listeners capture this, so they must be removed before the object goes away.
void EventsButton::OnDestroy()
{
    m_Handle.Remove();
    m_StateHandle.Remove();
}

void EventsButton::OnDisable()
{
    m_AnalyticEventSent = false;
}

// When a list item is set, it alone controls visibility and m_EventInfoButton is left untouched.
void EventsButton::ShowButton(bool show)
{
    if (DynamicListItem* item = m_DynamicListItem.Get())
    {
        item->Enable(show);
        return;
    }
    if (Engine::GameObject* button = m_EventInfoButton.Get())
        button->SetActive(show);
}

// Pass false for a check caused by an outside change and true from Update; only the former lifts
// the stop that an unsuccessful update check puts on Update.
void EventsButton::CheckIsEvent(bool isUpdate)
{
    if (!isUpdate)
        m_UpdateCheckAllowed = true;
    const bool show = EventsManager::IsEnabled() && !EventsManager::IsInEvents();
    ShowButton(show);
    // Cleared before the scan: if the button isn't to be shown, the key stays empty and Update
    // does nothing.
    m_TimerEventKey.reset();
    m_IsWaiting = false;
    if (show)
    {
        const bool leaderboards = EventsManager::IsLeaderboardEventsEnabled();
        // -1 means no candidate yet. Only positive times are ever stored, so it can't be mistaken
        // for a real one.
        std::int64_t bestEnd = -1;
        std::int64_t bestWait = -1;
        std::string waitingKey;
        bool waitingFromComing = false;
        // A key may come twice (joined and active); the strict comparisons keep the first.
        std::vector<std::string> running = EventsManager::GetAllParticipatingEventKeys();
        for (const std::string& key : EventsManager::GetAllActiveEventKeys(true))
            running.push_back(key);
        for (const std::string& key : running)
        {
            if (!leaderboards && EventsManager::IsInEventLeaderboard(EventsManager::GetEventTuningNode(key)))
                continue;
            const std::int64_t untilStart = EventsManager::TimeUntilStart(key);
            // An event in the running lists may not have started yet. It can't be shown, but its
            // start is a moment worth waiting for.
            if (untilStart > 0)
            {
                if (bestWait < 0 || untilStart < bestWait)
                {
                    bestWait = untilStart;
                    waitingKey = key;
                }
                continue;
            }
            const std::int64_t untilEnd = EventsManager::TimeUntilEnd(key);
            // With ends in 300 and 120 seconds the second event is followed; one whose end has
            // passed gives 0 or less and is skipped.
            if (untilEnd > 0 && (bestEnd < 0 || untilEnd < bestEnd))
            {
                bestEnd = untilEnd;
                m_TimerEventKey = key;
                m_IsComingSoon = false;
            }
        }
        std::string text;
        if (bestEnd > 0)
            text = Countdown(bestEnd);
        else
        {
            std::int64_t bestStart = -1;
            // Reached only when no running event was found, so a running event wins even if a
            // coming one starts sooner.
            for (const std::string& key : EventsManager::GetAllComingSoonEventKeys(true))
            {
                if (!leaderboards && EventsManager::IsInEventLeaderboard(key))
                    continue;
                const std::int64_t untilComingSoon = EventsManager::TimeUntilComingSoon(key);
                if (untilComingSoon > 0)
                {
                    // bestWait carries over from the first loop, so both kinds compete: a start in
                    // 500 seconds loses to a coming-soon moment in 200, and waitingFromComing then
                    // records which clock to read.
                    if (bestWait < 0 || untilComingSoon < bestWait)
                    {
                        bestWait = untilComingSoon;
                        waitingKey = key;
                        waitingFromComing = true;
                    }
                    continue;
                }
                const std::int64_t untilStart = EventsManager::TimeUntilStart(key);
                if (untilStart > 0 && (bestStart < 0 || untilStart < bestStart))
                {
                    bestStart = untilStart;
                    m_TimerEventKey = key;
                    m_IsComingSoon = true;
                }
            }
            if (bestStart > 0)
                text = LockTag() + Countdown(bestStart);
            else
            {
                // The key is kept although the button is hidden, so Update can count down to the
                // awaited moment. It is "" when there is nothing to wait for.
                ShowButton(false);
                m_IsWaiting = true;
                m_IsComingSoon = waitingFromComing;
                m_TimerEventKey = waitingKey;
                // Without this stop, a wait whose countdown reads 0 or less would repeat the whole
                // scan every frame. The next check with isUpdate false starts Update again.
                if (isUpdate)
                    m_UpdateCheckAllowed = false;
            }
        }
        // Outside the waiting case one of the loops has set m_TimerEventKey, which makes the
        // dereference below valid.
        if (!m_IsWaiting)
        {
            SetTimerText(text);
            StartCoroutine(LoadButtonImage(EventCardPictures::StringOf(
                EventsManager::GetEventTuningNode(*m_TimerEventKey), "button_image")));
        }
    }
    // Only a running event on display is reported; the flag then holds back repeats from later
    // scans.
    if (!m_AnalyticEventSent && m_TimerEventKey && !m_IsComingSoon && !m_IsWaiting)
    {
        AnalyticsManager::OnEventCountDown(*m_TimerEventKey,
                                           ClampToInt(EventsManager::TimeUntilEnd(*m_TimerEventKey)));
        m_AnalyticEventSent = true;
    }
}

// Needs m_TimerEventKey to be set. The last return serves two cases: a coming event on display and
// a running-list event still waiting to start.
std::int64_t EventsButton::CurrentCountdown() const
{
    const std::string& key = *m_TimerEventKey;
    if (m_IsComingSoon && m_IsWaiting)
        return EventsManager::TimeUntilComingSoon(key);
    if (!m_IsComingSoon && !m_IsWaiting)
        return EventsManager::TimeUntilEnd(key);
    return EventsManager::TimeUntilStart(key);
}

void EventsButton::Update()
{
    if (!m_UpdateCheckAllowed || !m_TimerEventKey)
        return;
    const std::int64_t seconds = CurrentCountdown();
    if (seconds <= 0)
    {
        // The end of a wait notifies nobody, as nothing was on display; it only leads to the new
        // scan below.
        if (!m_IsWaiting)
        {
            if (m_IsComingSoon)
                EventManager::Raise(GameEvents::EventTimerUp());
            else if (MapLoader* loader = MapLoader::Instance())
                loader->CheckForMapPopups(true, false, false);
        }
        CheckIsEvent(true);
        return;
    }
    if (!m_IsWaiting)
        SetTimerText((m_IsComingSoon ? LockTag() : std::string()) + Countdown(seconds));
}

void EventsButton::OnEventButtonPressed()
{
    // The blank test covers the "" key left when there is nothing to wait for, which has no
    // presentation to open.
    if (!m_TimerEventKey || IsBlank(*m_TimerEventKey) || m_IsComingSoon)
    {
        ScreenManager* screens = ScreenManager::Instance();
        if (screens != nullptr)
            screens->PushNewFullScreen(m_EventsListScreenID.Get(), true);
    }
    else
        EventManager::Raise(GameEvents::ShowEventStartedPresentation(*m_TimerEventKey, nullptr));
    EventManager::Raise(GameEvents::UIInteractionEvent(GameEvents::UIInteractionEvent::CLICK_HUD_EVENT));
}

// buttonID is a copy because it is used again after the load has suspended the coroutine.
Engine::Coroutine EventsButton::LoadButtonImage(std::string buttonID)
{
    Engine::WeakRef<EventsButton> self(this);
    SpriteAssetLookup* lookup = m_ButtonAssetLookup.Get();
    if (!AssetManager::AssetBundlesEnabled() || IsBlank(buttonID) || lookup == nullptr ||
        !lookup->Dictionary().ContainsKey(buttonID))
    {
        SetButtonSprite(m_DefaultButtonImage.Get());
        co_return;
    }
    co_await lookup->Load(buttonID);
    // The button may be destroyed during the load, so self is tested before any member is touched.
    // The lookup is fetched again for the same reason.
    if (self.Get() == nullptr)
        co_return;
    Engine::Sprite* sprite = nullptr;
    lookup = m_ButtonAssetLookup.Get();
    if (lookup == nullptr || !lookup->TryGetValue(buttonID, sprite) || sprite == nullptr)
        sprite = m_DefaultButtonImage.Get();
    SetButtonSprite(sprite);
}

void EventsButton::SetTimerText(const std::string& text)
{
    Engine::UI::Text* label = m_TimerText.Get();
    // Update passes a text every frame, but it changes at most once per second; comparing first
    // avoids setting the label needlessly.
    if (label != nullptr && label->GetText() != text)
        label->SetText(text);
}

void EventsButton::SetButtonSprite(Engine::Sprite* sprite)
{
    if (Engine::UI::Image* image = m_ButtonImage.Get())
        image->SetSprite(sprite);
}

void EventsButton::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<EventsButton>("EventsButton")
        .Field("m_ButtonAssetLookup", &EventsButton::m_ButtonAssetLookup)
        .Field("m_EventsListScreenID", &EventsButton::m_EventsListScreenID)
        .Field("m_EventInfoButton", &EventsButton::m_EventInfoButton)
        .Field("m_TimerText", &EventsButton::m_TimerText)
        .Field("m_ButtonImage", &EventsButton::m_ButtonImage)
        .Field("m_DefaultButtonImage", &EventsButton::m_DefaultButtonImage)
        .Field("m_DynamicListItem", &EventsButton::m_DynamicListItem);
    Engine::UI::EventMethodRegistry::Register<EventsButton>("OnEventButtonPressed",
                                                            &EventsButton::OnEventButtonPressed);
}
