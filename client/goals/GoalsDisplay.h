#pragma once

// GoalsDisplay: the goals screen, where the player sees and claims the goals of a map. Three tabs:
// challenges (CHALLENGES, the map's timed runs), achievements (ACHIEVEMENTS, one QuestPanel row per
// active optional quest, complete ones first, then one finished row per claimed optional quest) and acts
// (ACTS, the acts list of ActsDisplay: one panel per main act, the act in play with its quest rows and,
// once they are claimed, the act's claim). The tab buttons switch the pages; the achievements button
// also calls SetDisplayOptional(true), the acts button SetDisplayOptional(false), the challenges button
// SetDisplayChallenges(true). The achievements list is built only while it is shown.
//
// Which tabs a push shows: challenges when the script offers the map's challenges; acts on a map that
// runs acts, unless challenges are shown; achievements when the map has optional quests (with acts, once
// the acts completed over all maps reach "game"."FeaturesLockedWithActs"."Achievements"). A map that runs
// no acts keeps its main quests in the achievements list, before the optional ones, and opens on that
// list shown, so that the screen never opens on a tab without content.
//
// An act claim (ActCompletePresentationEvent) shows the act-complete presentation with [false, the
// act's description, its reward ids, optional] and closes the screen without offers; a screen without
// that presentation reports the presentation's end at once (ActCompletePresentationEndedEvent), so that
// the act line still moves on.
//
// It relays the end of a map's quest line: MapUnlockedEvent shows the map-complete presentation with
// [true], MapCompleteEvent with [false], and the screen closes itself. Closing raises
// RefreshQuestClaimEvent, and a close by the player (not one for a presentation or a challenge action)
// runs the offers of the moment "CloseQuestsScreen".
//
// While pushed, a tool tip shown (ShowToolTip) stops the achievements list's scrolling.
//
// Init info: optional; element 0, when it is a string, is the map id shown (otherwise the current map).
//
//   goalsID->Show();

#include "core/EventManager.h"
#include "ui/ScreenBase.h"

#include "Engine/WeakRef.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine
{
class GameObject;
class Sprite;
} // namespace Engine
namespace Engine::UI
{
class Image;
class ScrollRect;
} // namespace Engine::UI
namespace GameEvents
{
struct ActCompletePresentationEvent;
}
class ActsDisplay;
class ChallengesDisplay;
class QuestData;
class QuestPanel;
class ScreenIDObject;
class Tab;
class Tabs;

class GoalsDisplay : public ScreenBase
{
public:
    static constexpr int CHALLENGES = 0;
    static constexpr int ACHIEVEMENTS = 1;
    static constexpr int ACTS = 2;
    static constexpr const char* CLOSE_OFFERS_CONTEXT = "CloseQuestsScreen";

    void Close() override;
    // Shows (true) or leaves (false) the achievements list.
    void SetDisplayOptional(bool val);
    void SetDisplayChallenges(bool val) { SetDisplayOptional(!val); }
    // Rebuilds the achievements list while it is shown.
    void Refresh();
    // The achievements tab's mark: a quest of that list can be claimed.
    void RefreshPips();
    // Opens the map selection screen, on its own layer.
    void OnStartNewTheatre();

    const std::string& MapID() const { return m_MapID; }
    bool ChallengesActive() const { return m_ChallengesActive; }
    bool ActsActive() const { return m_ActsActive; }
    bool DisplayOptional() const { return m_DisplayOptional; }
    // Whether the tab at the index is offered by this push.
    bool TabShown(int index) const;
    std::vector<QuestPanel*> Rows() const;
    ActsDisplay* MainActsDisplay() const;

    // Registers the component type "GoalsDisplay" and its fields.
    static void RegisterType();

protected:
    void OnPush(const ScreenInitInfo& screenInitInfo) override;
    void OnPopOut() override;
    void OnDestroy() override;

private:
    Tab* TabAt(int index) const;
    void ShowTab(int index, bool shown);
    QuestPanel* AddRow();
    void AddSpacer();
    void ClearRows();
    void RemoveListeners();
    void OnQuestsRefreshed();
    void CloseForPresentation(bool nextMapUnlocked);
    void CloseWithoutOffers();
    void OnActPresentation(const GameEvents::ActCompletePresentationEvent& e);

    Engine::WeakRef<Engine::Sprite> m_GoalsIcon;
    Engine::WeakRef<Engine::Sprite> m_ChallengesIcon;
    Engine::WeakRef<Engine::UI::Image> m_HeaderIcon;
    Engine::WeakRef<Engine::GameObject> m_GoalPanelPrefab;
    Engine::WeakRef<Engine::GameObject> m_ActPanelPrefab;
    Engine::WeakRef<ScreenIDObject> m_MapScreenID;
    Engine::WeakRef<ScreenIDObject> m_ActCompletePresentationID;
    Engine::WeakRef<Tabs> m_Tabs;
    Engine::WeakRef<Engine::GameObject> m_OptionalContentPanel;
    Engine::WeakRef<Engine::GameObject> m_OptionalPip;
    Engine::WeakRef<Engine::GameObject> m_OptionalList;
    // The achievements list's scroll view; a tool tip shown stops its movement, so the tip stays by its
    // button.
    Engine::WeakRef<Engine::UI::ScrollRect> m_OptionalScrollRect;
    Engine::WeakRef<Engine::GameObject> m_EmptyText;
    Engine::WeakRef<Engine::GameObject> m_ChallengesContentPanel;
    // The challenge list of the challenges tab.
    Engine::WeakRef<ChallengesDisplay> m_ChallengesDisplay;
    Engine::WeakRef<ActsDisplay> m_MainActsDisplay;

    std::string m_MapID;
    bool m_ChallengesActive = false;
    bool m_ActsActive = false;
    bool m_DisplayOptional = false;
    bool m_CanTriggerOffers = true;
    // Tab visibility of this push, by tab index.
    bool m_TabShown[3] = {false, false, false};
    std::vector<Engine::WeakRef<QuestPanel>> m_Rows;
    // The empty act panel at the head of the achievements list.
    Engine::WeakRef<Engine::GameObject> m_OptionalSpacer;
    std::vector<EventManager::EventListenerHandle> m_Handles;
};
