#pragma once

// ChallengeHeader: the HUD strip shown while the player is inside a challenge run: the challenge's
// name, the time left and how much of the goal is still missing to the last tier. It counts the goal
// on the client from the signal of the goal's kind, asks the script to record a tier each time the
// next tier's amount is reached ("CommandCheckChallengeProgress", once per tier), and, when the time
// is over or every tier is reached, opens the claim or complete confirm once, when no screen is shown.
// Its info button (OnInfoTapped) opens the goals screen on the map's challenge list.
//
// Idle and hidden on ordinary maps. A challenge action (GameEvents::ChallengeActionTakenEvent) holds
// its timer, progress and end checks until the next set-up; when the action left the player in the
// same run with no map switch under way (Continue on the row of the run the player is in), it resumes
// the next frame.

#include "core/EventManager.h"
#include "qsdk/JSONNode.h"

#include "Engine/Behaviour.h"
#include "Engine/Coroutine.h"
#include "Engine/WeakRef.h"

#include <string>
#include <vector>

namespace Engine
{
class GameObject;
}
namespace Engine::UI
{
class Text;
}
class ScreenIDObject;

class ChallengeHeader : public Engine::Behaviour
{
public:
    void OnInfoTapped();
    // The header's per-frame work (its Update): the time left from the script, the timer text when it
    // changed, and the end checks.
    void OnFrame();

    // The goal value and the tier value of the current goal, as SetProgress counts them.
    std::pair<double, double> GoalValues() const;
    int NumTiersReached() const { return m_NumTiersReached; }
    int NextTierAmount() const { return m_NextTierAmount; }
    int LastTierRegistered() const { return m_LastTierRegistered; }
    bool Frozen() const { return m_ChallengeOverSwitchingMap; }
    const std::string& ChallengeMapId() const { return m_ChallengeMapId; }
    const std::string& ConditionType() const { return m_ChallengeConditionType; }

    static void RegisterType();

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void AddHandles();
    void CheckIsChallenge();
    void SetData();
    void RefreshData();
    void SetProgress();
    void CalculateUpgradeLevelCount();
    void SubscribeGoal();
    void DelayedCheck();
    static bool NoScreenOnPopups();
    void OpenConfirm(const char* type);
    void OnActionTaken();
    Engine::Coroutine RefreshNextFrame();
    Engine::Coroutine CheckWhenNoPopup();
    Engine::Coroutine ResumeWhenStillInRun();

    Engine::WeakRef<ScreenIDObject> m_GoalsDisplay;
    Engine::WeakRef<ScreenIDObject> m_ActionConfirmID;
    Engine::WeakRef<Engine::GameObject> m_Content;
    Engine::WeakRef<Engine::UI::Text> m_ChallengeName;
    Engine::WeakRef<Engine::UI::Text> m_ChallengeNameShadow;
    Engine::WeakRef<Engine::UI::Text> m_ChallengeTimer;
    Engine::WeakRef<Engine::UI::Text> m_ProgressText;

    std::string m_TimerPrefix;
    int m_NumTiersReached = 0;
    int m_TotalTierCount = 0;
    int m_NextTierAmount = 0;
    int m_FinalTierAmount = 0;
    bool m_EnableUpdates = true;
    bool m_ChallengeOverSwitchingMap = false;
    std::string m_MapId;
    std::string m_ChallengeMapId;
    std::string m_ChallengeId;
    std::string m_ChallengeConditionType;
    std::string m_ChallengeStationID;
    std::string m_ProgressUnformattedString;
    QSDK::JSONNode m_ChallengeTuning;
    std::vector<std::string> m_UpgradeKeys;
    int m_NextTotalUpgradeLevel = 0;
    int m_TotalUpgradeLevel = 0;
    int m_LastTierRegistered = -1;
    std::vector<EventManager::EventListenerHandle> m_Handles;
    EventManager::EventListenerHandle m_ThresholdTypeHandles;
    bool m_HasThresholdHandle = false;
    // The refresh has read the next tier's amount since the last set-up.
    bool m_HasNextTier = false;
    // The time text last written, so that the text is written only when it changes.
    std::string m_ShownTimer;
};
