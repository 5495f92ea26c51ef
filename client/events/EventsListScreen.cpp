/*
 * Collects event keys from the script's completed events and from EventsManager into m_Events at
 * push time, then drives three reusable cards, a row of dots and the carousel from that vector.
 * OnPush has to fill the list before the cards are set, because RefreshPanels and the first fill
 * both index into it through GetEventIndex. After that the carousel leads: its OnClamp event calls
 * RefreshPanels with the page it settled on. The listener behind this captures the screen itself,
 * so it is removed again before the screen is destroyed.
 */
#include "events/EventsListScreen.h"

#include "core/GameDebug.h"
#include "events/EventCardPictures.h"
#include "events/EventDisplayTemplate.h"
#include "events/EventsManager.h"
#include "qsdk/Plugin.h"
#include "ui/CyclicStickyScroll.h"
#include "ui/HorizontalList.h"
#include "ui/ScreenIDObject.h"
#include "ui/UIAnimator.h"
#include "ui/UIRegister.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/Transform.h"
#include "Engine/UI/ScrollRect.h"

#include <algorithm>

namespace
{
bool Contains(const std::vector<std::string>& keys, const std::string& key)
{
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}
} // namespace

EventDisplayTemplate* EventsListScreen::EventInfoPanel() const
{
    return m_EventInfoPanel.Get();
}

EventDisplayTemplate* EventsListScreen::NextEventInfoPanel() const
{
    return m_NextEventInfoPanel.Get();
}

EventDisplayTemplate* EventsListScreen::PrevEventInfoPanel() const
{
    return m_PrevEventInfoPanel.Get();
}

// Starts from scratch, since the same screen object can be pushed again with the list, dots and
// listener of an earlier push still on it.
void EventsListScreen::OnPush(const ScreenInitInfo&)
{
    m_Events.clear();
    m_CurEvent.reset();
    m_EventIndex = 0;
    AddEvents();
    if (m_Events.empty())
    {
        // The screen handler takes a pop only once the push has settled.
        GameDebug::LogWarning("EventsListScreen: no event to list; the screen closes");
        m_CloseOnPushIn = true;
        // Leaves the cards and the carousel untouched; until the screen closes, a clamp event does
        // no harm because RefreshPanels returns on an empty list.
        return;
    }
    m_CloseOnPushIn = false;
    m_CurEvent = m_Events.front();
    m_EventIndex = 0;
    // Old dots must go before new ones are added: RefreshPanels matches m_PageDots[i] to page i by
    // position alone.
    RemovePageDots();
    const int count = static_cast<int>(m_Events.size());
    Engine::GameObject* dotTemplate = m_PageDotPrefab.Get();
    HorizontalList* dots = m_PageDotsList.Get();
    if (count >= 2 && dotTemplate != nullptr && dots != nullptr)
        for (int i = 0; i < count; ++i)
        {
            Engine::GameObject* dot = Engine::Instantiate(dotTemplate, dots->GetTransform());
            dot->SetName("PageDot" + std::to_string(i));
            dot->SetActive(true);
            // The dot's first child is the mark for the current page; a dot without children is
            // shown but never marked.
            if (Engine::Transform* mark =
                    dot->GetTransform()->GetChildCount() > 0 ? dot->GetTransform()->GetChild(0) : nullptr)
                mark->GetGameObject()->SetActive(i == m_EventIndex);
            m_PageDots.emplace_back(dot);
        }
    if (dots != nullptr)
        dots->Reposition();
    CyclicStickyScroll* carousel = m_CyclicStickyScroll.Get();
    if (carousel != nullptr)
        carousel->Index = m_EventIndex;
    // The neighbours wrap around. With three events the previous card gets index -1, which becomes
    // 2; with two events both side cards show entry 1, and with one event all three cards show
    // entry 0.
    InitializeCard(m_PrevEventInfoPanel, m_Events[static_cast<std::size_t>(GetEventIndex(m_EventIndex - 1))]);
    InitializeCard(m_EventInfoPanel, *m_CurEvent);
    InitializeCard(m_NextEventInfoPanel, m_Events[static_cast<std::size_t>(GetEventIndex(m_EventIndex + 1))]);
    if (carousel != nullptr)
    {
        // One listener however often the screen is pushed.
        StopListening();
        m_ClampListener = carousel->OnClamp.AddListener([this](int index) { RefreshPanels(index); });
        carousel->MaxIndex = count;
    }
    if (Engine::UI::ScrollRect* scroll = m_ScrollRect.Get())
        scroll->SetEnabled(count >= 2);
}

void EventsListScreen::OnPushIn()
{
    if (!m_CloseOnPushIn)
        return;
    // Cleared before closing, so that a later push with events does not close the screen too.
    m_CloseOnPushIn = false;
    Close();
}

// The order of the sources decides the type an event is shown with, because the first source to
// name a key wins. A key that is both completed and joined stays "ended" and keeps its completed
// data; the entries from the other sources carry an empty node.
void EventsListScreen::AddEvents()
{
    std::vector<std::string> added;
    const auto add = [this, &added](const std::string& key, const char* type, const QSDK::JSONNode& ended)
    {
        m_Events.push_back({key, type, ended});
        added.push_back(key);
    };
    const QSDK::JSONNode completed =
        QSDK::Plugin::CallQSDKFunction("GetCompletedEventsForDisplay").GetJSONNode();
    if (EventCardPictures::IsObject(completed))
    {
        for (const std::string& key : completed.GetKeys())
            if (!Contains(added, key))
                add(key, "ended", completed.Get(key));
    }
    else
        GameDebug::LogWarning(
            "EventsListScreen: \"GetCompletedEventsForDisplay\" answered no object; no ended "
            "event is listed");
    // A joined event may also be completed: each key is listed once.
    for (const std::string& key : EventsManager::GetAllParticipatingEventKeys())
        if (!Contains(added, key) && EventsManager::HasEventTuningNode(key))
            add(key, EventsManager::TimeUntilEnd(key) <= 0 ? "ended" : "active", QSDK::JSONNode());
    // Keys that have not started are asked for as well, and the time left sorts them: 60 until the
    // start gives "coming", 0 or less gives "active".
    for (const std::string& key : EventsManager::GetAllActiveEventKeys(true))
        if (!Contains(added, key) && EventsManager::HasEventTuningNode(key))
            add(key, EventsManager::TimeUntilStart(key) <= 0 ? "active" : "coming", QSDK::JSONNode());
    // The list includes keys whose coming-soon time lies ahead; the TimeUntilComingSoon test drops
    // them again, so a key with 30 to go is not listed.
    for (const std::string& key : EventsManager::GetAllComingSoonEventKeys(true))
        if (!Contains(added, key) && EventsManager::TimeUntilComingSoon(key) <= 0 &&
            EventsManager::HasEventTuningNode(key))
            add(key, "coming", QSDK::JSONNode());
}

void EventsListScreen::InitializeCard(const Engine::WeakRef<EventDisplayTemplate>& card,
                                      const EventData& entry)
{
    if (EventDisplayTemplate* shown = card.Get())
    {
        // The callback holds a weak reference in place of this, so it does nothing if it runs
        // after the screen is gone.
        Engine::WeakRef<EventsListScreen> self(this);
        shown->Initialize(entry.key, entry.type, entry.ended_data,
                          [self]
                          {
                              if (EventsListScreen* list = self.Get())
                                  list->Close();
                          });
    }
}

// Maps any page number into the list. The remainder of a negative number is negative in C++, hence
// the added n: for n = 3, -1 gives -1, then 2, and 3 gives 0. An empty list returns 0 to avoid
// dividing by zero, which is no valid index, so callers check for emptiness first.
int EventsListScreen::GetEventIndex(int index) const
{
    const int n = static_cast<int>(m_Events.size());
    if (n == 0)
        return 0;
    return ((index % n) + n) % n;
}

void EventsListScreen::RefreshPanels(int index)
{
    if (m_Events.empty())
        return;
    InitializeCard(m_PrevEventInfoPanel, m_Events[static_cast<std::size_t>(GetEventIndex(index - 1))]);
    // Keeps a copy of the entry, not a reference into m_Events.
    m_CurEvent = m_Events[static_cast<std::size_t>(GetEventIndex(index))];
    InitializeCard(m_EventInfoPanel, *m_CurEvent);
    InitializeCard(m_NextEventInfoPanel, m_Events[static_cast<std::size_t>(GetEventIndex(index + 1))]);
    for (std::size_t i = 0; i < m_PageDots.size(); ++i)
        if (Engine::GameObject* dot = m_PageDots[i].Get();
            dot != nullptr && dot->GetTransform()->GetChildCount() > 0)
            dot->GetTransform()->GetChild(0)->GetGameObject()->SetActive(static_cast<int>(i) == index);
}

// Runs for an empty list, from a card's callback and, through the name registered in RegisterType,
// from UI events.
void EventsListScreen::Close()
{
    ScreenBase::Close();
    RemovePageDots();
}

void EventsListScreen::RemovePageDots()
{
    for (const Engine::WeakRef<Engine::GameObject>& dot : m_PageDots)
        if (Engine::GameObject* go = dot.Get())
        {
            // Off at once, so that a relayout in this frame leaves the old dots out.
            go->SetActive(false);
            Engine::Destroy(go);
        }
    m_PageDots.clear();
}

// m_ClampListener is set exactly while a listener is registered, so calling this twice is
// harmless. If the carousel is already gone, only the ID is dropped.
void EventsListScreen::StopListening()
{
    if (!m_ClampListener)
        return;
    if (CyclicStickyScroll* carousel = m_CyclicStickyScroll.Get())
        carousel->OnClamp.RemoveListener(*m_ClampListener);
    m_ClampListener.reset();
}

void EventsListScreen::OnDestroy()
{
    StopListening();
    ScreenBase::OnDestroy();
}

void EventsListScreen::RegisterType()
{
    RegisterScreenFields(Engine::ComponentRegistry::RegisterComponent<EventsListScreen>("EventsListScreen"))
        .Field("m_EventInfoPanel", &EventsListScreen::m_EventInfoPanel)
        .Field("m_NextEventInfoPanel", &EventsListScreen::m_NextEventInfoPanel)
        .Field("m_PrevEventInfoPanel", &EventsListScreen::m_PrevEventInfoPanel)
        .Field("m_ScrollRect", &EventsListScreen::m_ScrollRect)
        .Field("m_CyclicStickyScroll", &EventsListScreen::m_CyclicStickyScroll)
        .Field("m_PageDotsList", &EventsListScreen::m_PageDotsList)
        .Field("m_PageDotPrefab", &EventsListScreen::m_PageDotPrefab);
    Engine::UI::EventMethodRegistry::Register<EventsListScreen>("Close", &EventsListScreen::Close);
}
