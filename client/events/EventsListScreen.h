#pragma once

// EventsListScreen: the full screen that pages cyclically through one card per event, three cards at a
// time on a CyclicStickyScroll: the completed events ("GetCompletedEventsForDisplay"), then the joined,
// the active and the coming-soon ones, each key once. Rebuilt at every push, it opens on the first entry;
// with two or more entries it shows one page dot per entry and scrolls, and a settled page change refills
// the three cards around the new index. An empty list closes the screen once its push has settled. Entering
// from a card closes it.

#include "qsdk/JSONNode.h"
#include "ui/ScreenBase.h"

#include "Engine/UI/UIEvent.h"
#include "Engine/WeakRef.h"

#include <optional>
#include <string>
#include <vector>

namespace Engine
{
class GameObject;
} // namespace Engine
namespace Engine::UI
{
class ScrollRect;
} // namespace Engine::UI
class CyclicStickyScroll;
class EventDisplayTemplate;
class HorizontalList;

class EventsListScreen final : public ScreenBase
{
public:
    struct EventData
    {
        std::string key;
        std::string type;
        QSDK::JSONNode ended_data;
    };

    void RefreshPanels(int index);
    int GetEventIndex(int index) const;
    void Close() override;

    EventDisplayTemplate* EventInfoPanel() const;
    EventDisplayTemplate* NextEventInfoPanel() const;
    EventDisplayTemplate* PrevEventInfoPanel() const;
    const std::vector<EventData>& Events() const { return m_Events; }
    int EventIndex() const { return m_EventIndex; }

    // Registers the component type "EventsListScreen", its fields and Close as an event method.
    static void RegisterType();

    Engine::WeakRef<EventDisplayTemplate> m_EventInfoPanel;
    Engine::WeakRef<EventDisplayTemplate> m_NextEventInfoPanel;
    Engine::WeakRef<EventDisplayTemplate> m_PrevEventInfoPanel;
    Engine::WeakRef<Engine::UI::ScrollRect> m_ScrollRect;
    Engine::WeakRef<CyclicStickyScroll> m_CyclicStickyScroll;
    Engine::WeakRef<HorizontalList> m_PageDotsList;
    Engine::WeakRef<Engine::GameObject> m_PageDotPrefab;

protected:
    void OnPush(const ScreenInitInfo& screenInitInfo) override;
    void OnPushIn() override;
    void OnDestroy() override;

private:
    void AddEvents();
    void InitializeCard(const Engine::WeakRef<EventDisplayTemplate>& card, const EventData& entry);
    void RemovePageDots();
    void StopListening();

    std::vector<EventData> m_Events;
    std::optional<EventData> m_CurEvent;
    int m_EventIndex = 0;
    bool m_CloseOnPushIn = false;
    std::vector<Engine::WeakRef<Engine::GameObject>> m_PageDots;
    std::optional<Engine::UI::UIEvent<int>::ListenerID> m_ClampListener;
};
