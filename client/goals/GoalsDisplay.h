#pragma once

// GoalsDisplay: the goals screen, where the player sees and claims the goals of a map. On a map that
// runs acts its list starts with the acts list (ActsDisplay: one panel per main act, the act in play
// with its quest rows and, once they are claimed, the act's claim); otherwise with one QuestPanel row
// per active main quest. Then one row per active optional quest (achievement). Complete quests come
// first within each group of rows. The list is rebuilt after every claim (QuestsRefreshedEvent) while
// the screen is pushed.
//
// An act claim (ActCompletePresentationEvent) shows the act-complete presentation with [false, the
// act's description, its reward ids, optional] and closes the screen without offers; a screen without
// that presentation reports the presentation's end at once (ActCompletePresentationEndedEvent).
//
// It relays the end of a map's quest line: MapUnlockedEvent shows the map-complete presentation with
// [true], MapCompleteEvent with [false], and the screen closes itself. Closing raises
// RefreshQuestClaimEvent, and a close by the player (not one for a presentation) runs the offers of
// the moment "CloseQuestsScreen".
//
// Init info: optional; element 0, when it is a string, is the map id shown (otherwise the current map).
//
//   goalsID->Show();

#include "core/EventManager.h"
#include "ui/ScreenBase.h"

#include "Engine/WeakRef.h"

#include <string>
#include <vector>

namespace Engine
{
class GameObject;
}
namespace GameEvents
{
struct ActCompletePresentationEvent;
}
class ActsDisplay;
class QuestPanel;
class ScreenIDObject;

class GoalsDisplay : public ScreenBase
{
public:
    static constexpr const char* CLOSE_OFFERS_CONTEXT = "CloseQuestsScreen";

    void Close() override;
    // Destroys the rows and makes them again from the quest and acts managers.
    void Refresh();

    const std::string& MapID() const { return m_MapID; }
    std::vector<QuestPanel*> Rows() const;
    ActsDisplay* MainActsDisplay() const;

    // Registers the component type "GoalsDisplay" and its fields.
    static void RegisterType();

protected:
    void OnPush(const ScreenInitInfo& screenInitInfo) override;
    void OnPopOut() override;
    void OnDestroy() override;

private:
    void AddRow(const std::shared_ptr<class QuestData>& record, const std::string& actID);
    void ClearRows();
    void RemoveListeners();
    void CloseForPresentation(bool nextMapUnlocked);
    void OnActPresentation(const GameEvents::ActCompletePresentationEvent& e);

    Engine::WeakRef<Engine::GameObject> m_QuestList;
    Engine::WeakRef<Engine::GameObject> m_GoalPanelPrefab;
    Engine::WeakRef<Engine::GameObject> m_EmptyText;
    Engine::WeakRef<ActsDisplay> m_MainActsDisplay;
    Engine::WeakRef<ScreenIDObject> m_ActCompletePresentationID;
    std::string m_MapID;
    bool m_CanTriggerOffers = true;
    std::vector<Engine::WeakRef<QuestPanel>> m_Rows;
    std::vector<EventManager::EventListenerHandle> m_Handles;
};
