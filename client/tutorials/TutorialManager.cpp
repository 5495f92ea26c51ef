/*
 * Keeps track of which tutorial is running and starts tutorials when their tuned conditions are
 * met. Boot events rebuild the pending condition sets from tuning; a met unlock condition leads
 * through TryStartTutorial and SetTutorial to the handler's Push, and the handler's Pop comes back
 * through FinishTutorial. The current id lives here, while completion marks and rewards are read
 * from the team document and changed through script commands. A tutorial can be current before a
 * handler exists, in which case its screen follows at PostOfflineEarnings.
 */
#include "tutorials/TutorialManager.h"

#include "tutorials/TutorialHandler.h"
#include "tutorials/TutorialHandlerReference.h"

#include "simulation/SimManager.h"
#include "tuning/MapsTuning.h"
#include "tuning/UnlockConditions.h"
#include "tuning/detail/Documents.h"

#include "core/GameEvents/BootEvents.h"
#include "core/GameEvents/SimulationEvents.h"
#include "core/GameEvents/TutorialEvents.h"

#include "Engine/Debug.h"
#include "Engine/Resources.h"

using TuningDetail::IsBlank;

namespace
{
const char* Flag(bool value)
{
    return value ? "True" : "False";
}

std::string TextOf(const QSDK::JSONNode& node)
{
    return node.IsString() ? node.GetString() : std::string();
}

// The simulation asks the manager whether a tutorial holds the park back.
void InstallSimulationServices()
{
    // The lambdas hold no pointer and go through Instance() on each call, so installing them again
    // at every boot does no harm.
    SimManager::Services& services = SimManager::GetServices();
    services.PauseSim = [] { return TutorialManager::Instance().PauseSim(); };
    services.PauseVIP = [] { return TutorialManager::Instance().PauseVIP(); };
}
} // namespace

TutorialManager& TutorialManager::Instance()
{
    static TutorialManager s_Instance;
    return s_Instance;
}

TutorialManager::TutorialManager()
{
    // Kept for the life of the process, as the manager is.
    m_Handles.push_back(EventManager::AddListener(this, &TutorialManager::OnColdBootComplete));
    m_Handles.push_back(EventManager::AddListener(this, &TutorialManager::OnWarmBootComplete));
    m_Handles.push_back(EventManager::AddListener(this, &TutorialManager::OnPostOfflineEarnings));
}

TutorialManager::~TutorialManager() = default;

bool TutorialManager::IsTutorialMarkedComplete(std::string_view tutorialID)
{
    QSDK::JSONNode completed = TuningDetail::TeamDoc().Get({"Tutorial", "Completed"});
    if (!completed.HasKey(tutorialID))
        return false;
    QSDK::JSONNode value = completed.Get(tutorialID);
    // Only the number 1 counts as complete: a missing id, 0, true or the string "1" all leave the
    // tutorial incomplete.
    return value.IsNumber() && value.GetDouble() == 1.0;
}

bool TutorialManager::IsTutorialComplete(std::string_view tutorialID) const
{
    // A tutorial may be marked complete while its screen is still up; it counts as complete here
    // only once it has also stopped running.
    return IsTutorialMarkedComplete(tutorialID) && !IsInTutorial(tutorialID);
}

bool TutorialManager::IsInTutorial() const
{
    return !IsBlank(m_CurrentTutorialID);
}

bool TutorialManager::IsInTutorial(std::string_view tutorialID) const
{
    // With no tutorial running the current id is empty, so without this test an empty query would
    // match it and report a running tutorial.
    if (IsBlank(tutorialID))
        return false;
    return tutorialID == m_CurrentTutorialID;
}

bool TutorialManager::IsCollectiblesTutorialComplete() const
{
    // Looser than IsTutorialComplete: the collectibles tutorial passes as soon as it is running,
    // even before it is marked.
    return IsTutorialComplete(TUTORIAL_COLLECTIBLES) || IsInTutorial(TUTORIAL_COLLECTIBLES);
}

bool TutorialManager::HasTutorialReward(std::string_view rewardID)
{
    QSDK::JSONNode rewards = TuningDetail::TeamDoc().Get({"Tutorial", "Rewards"});
    if (!rewards.IsArray())
        return false;
    const std::int64_t count = rewards.GetChildCount();
    for (std::int64_t i = 0; i < count; ++i)
        if (QSDK::JSONNode reward = rewards.Get(i); reward.IsString() && reward.GetString() == rewardID)
            return true;
    return false;
}

TutorialHandler* TutorialManager::Handler()
{
    const auto* reference = Engine::Resources::Load<TutorialHandlerReference>(TUTORIAL_HANDLER_REFERENCE);
    // Null both when the asset fails to load and when no handler has published itself, so callers
    // must test the result.
    return reference != nullptr ? reference->Reference() : nullptr;
}

bool TutorialManager::SetTutorial(const std::string& tutorialID, bool skipError)
{
    // A running tutorial cannot be cancelled.
    RemoveCancelCondition(tutorialID);
    // Stored before the handler is looked up, and kept even when there is none. For id "A" without
    // a handler the result is false but "A" stays current, and OnPostOfflineEarnings pushes it
    // later. An empty id ends the current tutorial.
    m_CurrentTutorialID = tutorialID;
    TutorialHandler* handler = Handler();
    if (handler != nullptr && IsInTutorial())
    {
        EventManager::Raise(GameEvents::TutorialStarted(m_CurrentTutorialID));
        return handler->Push(m_CurrentTutorialID);
    }
    // Clearing the current tutorial also arrives here and is no failure, so nothing is logged for
    // a blank id.
    if (IsBlank(tutorialID) || skipError)
        return false;
    Engine::Debug::LogError("Failed to Set tutorial: " + tutorialID + " " + Flag(handler != nullptr) + " " +
                            Flag(IsInTutorial()));
    return false;
}

bool TutorialManager::TryStartTutorial(const std::string& tutorialID, bool force)
{
    // Force skips both tests, so a completed tutorial can be started again.
    if ((!IsInTutorial() && !IsTutorialComplete(tutorialID)) || force)
        return SetTutorial(tutorialID, false);
    Engine::Debug::LogError(std::string("Failed to launch tutorial: ") + Flag(IsInTutorial()) + " " +
                            Flag(IsTutorialComplete(tutorialID)));
    return false;
}

void TutorialManager::MarkTutorialComplete(const std::string& tutorialID)
{
    // The mark is not kept in the manager: the script sets it, and IsTutorialMarkedComplete reads
    // it back from the team document.
    TuningDetail::CallScript(COMMAND_SET_TUTORIAL_COMPLETE, {tutorialID});
}

void TutorialManager::GrantTutorialReward(const std::string& rewardID)
{
    TuningDetail::CallScript(COMMAND_GRANT_TUTORIAL_REWARD, {rewardID});
}

void TutorialManager::FinishTutorial(const std::string& tutorialID)
{
    // The current id is cleared before the event, so listeners find no tutorial running and may
    // start the next one. The completion mark is not written here; that is MarkTutorialComplete's
    // work.
    SetTutorial("", false);
    EventManager::Raise(GameEvents::TutorialCompleted(tutorialID));
}

bool TutorialManager::PauseSim() const
{
    if (!IsInTutorial())
        return false;
    QSDK::JSONNode pause = GetTutorialTuning(m_CurrentTutorialID).Get("PauseSim");
    // Only a boolean true pauses the simulation; a missing value or another type lets it run.
    return pause.IsBool() && pause.GetBool();
}

bool TutorialManager::PauseVIP() const
{
    const std::string unlockAfter = TextOf(GetTutorialsTuning().Get("UnlockVIPAfter"));
    // VIPs are held until the named tutorial is both marked and no longer running. When tuning
    // names none, they are not held.
    return !IsBlank(unlockAfter) && !IsTutorialComplete(unlockAfter);
}

void TutorialManager::OnColdBootComplete(const GameEvents::ColdBootCompleteEvent&)
{
    // A process sees one cold boot; anything held before it belongs to an engine runtime that has
    // ended (tests start several in one process).
    for (auto& [id, set] : m_CancelConditions)
        set->Clear();
    for (auto& [id, set] : m_UnlockConditions)
        set->Clear();
    // Only a cold boot forgets the running tutorial.
    m_CurrentTutorialID.clear();
    BootComplete();
}

void TutorialManager::OnWarmBootComplete(const GameEvents::WarmBootCompleteEvent&)
{
    // The current id is kept across a warm boot, so a tutorial that was running can have its
    // screen pushed again by OnPostOfflineEarnings.
    for (auto& [id, set] : m_CancelConditions)
        set->Clear();
    for (auto& [id, set] : m_UnlockConditions)
        set->Clear();
    BootComplete();
}

void TutorialManager::BootComplete()
{
    // Stays false until OnPostOfflineEarnings turns it on, after each boot.
    m_TutorialsEnabled = false;
    InstallSimulationServices();
    m_UnlockConditions.clear();
    m_CancelConditions.clear();

    QSDK::JSONNode tutorials = GetTutorialsTuning().Get("Tutorials");
    for (const std::string& id : tutorials.GetKeys())
    {
        QSDK::JSONNode tutorial = tutorials.Get(id);
        if (!IsTutorialMarkedComplete(id) && tutorial.HasKey("CancelConditions"))
        {
            std::unique_ptr<ConditionSet> set;
            // CheckConditions returns true when the conditions are already met, and there is then
            // nothing to wait for; only a set still pending is stored. Cancel conditions go before
            // unlock conditions, so a tutorial that is already cancelled is not started.
            if (!ConditionSet::CheckConditions(
                    id, tutorial.Get("CancelConditions"),
                    [this](const std::string& target) { OnCancelConditionsMet(target); }, set))
                m_CancelConditions[id] = std::move(set);
        }
        // Asked again: cancel conditions met at once have just completed the tutorial.
        if (!IsTutorialMarkedComplete(id) && tutorial.HasKey("UnlockConditions"))
        {
            std::unique_ptr<ConditionSet> set;
            if (!ConditionSet::CheckConditions(
                    id, tutorial.Get("UnlockConditions"),
                    [this](const std::string& target) { OnUnlockConditionsMet(target); }, set))
                m_UnlockConditions[id] = std::move(set);
        }
    }

    const std::string first = TextOf(GetTutorialsTuning().Get("FirstTutorial"));
    // Errors are skipped because the handler may not be live this early; the id stays current and
    // its screen is pushed later.
    if (!IsBlank(first) && !IsTutorialComplete(first))
        SetTutorial(first, true);
}

void TutorialManager::OnPostOfflineEarnings(const GameEvents::PostOfflineEarnings&)
{
    m_TutorialsEnabled = true;
    // Gives a screen to a tutorial that became current without one. If its screen is already up,
    // the handler refuses the second Push and nothing changes.
    if (IsInTutorial())
        if (TutorialHandler* handler = Handler())
            handler->Push(m_CurrentTutorialID);
    EventManager::Raise(GameEvents::TutorialEnabled());
}

void TutorialManager::OnUnlockConditionsMet(const std::string& tutorialID)
{
    // The unlock condition is dropped only after a successful start; a stored set whose tutorial
    // could not be launched stays in the map.
    if (TryStartTutorial(tutorialID, false))
        RemoveUnlockCondition(tutorialID);
    else
        Engine::Debug::LogError("Could not launch tutorial: " + tutorialID);
}

void TutorialManager::OnCancelConditionsMet(const std::string& tutorialID)
{
    // A running tutorial is left to finish through its own screen, even if its cancel conditions
    // are met meanwhile.
    if (IsInTutorial(tutorialID))
        return;
    MarkTutorialComplete(tutorialID);
    RemoveCancelCondition(tutorialID);
    RemoveUnlockCondition(tutorialID);
}

void TutorialManager::RemoveCondition(std::map<std::string, std::unique_ptr<ConditionSet>>& sets,
                                      const std::string& tutorialID)
{
    if (IsBlank(tutorialID))
        return;
    auto entry = sets.find(tutorialID);
    // A missing entry is normal: conditions met during BootComplete call back before their set has
    // been stored.
    if (entry == sets.end())
        return;
    // The set may be calling back right now: it is cleared here and destroyed with the entry, which
    // its callback copy outlives.
    entry->second->Clear();
    sets.erase(entry);
}

void TutorialManager::RemoveUnlockCondition(const std::string& tutorialID)
{
    RemoveCondition(m_UnlockConditions, tutorialID);
}

void TutorialManager::RemoveCancelCondition(const std::string& tutorialID)
{
    RemoveCondition(m_CancelConditions, tutorialID);
}

std::vector<std::string> TutorialManager::PendingUnlockConditions() const
{
    std::vector<std::string> ids;
    for (const auto& [id, set] : m_UnlockConditions)
        ids.push_back(id);
    return ids;
}

std::vector<std::string> TutorialManager::PendingCancelConditions() const
{
    std::vector<std::string> ids;
    for (const auto& [id, set] : m_CancelConditions)
        ids.push_back(id);
    return ids;
}

// Resets the manager's own state only; the event listeners and the simulation services stay
// installed.
void TutorialManager::ResetForTests()
{
    for (auto& [id, set] : m_CancelConditions)
        set->Clear();
    for (auto& [id, set] : m_UnlockConditions)
        set->Clear();
    m_CancelConditions.clear();
    m_UnlockConditions.clear();
    m_CurrentTutorialID.clear();
    m_TutorialsEnabled = false;
}

void TutorialManager::TestCollectibleTutorial()
{
    // Forced, so it starts even when the tutorial is complete or another one is current.
    TryStartTutorial(TUTORIAL_COLLECTIBLES, true);
}

void TutorialManager::TestGlobalUpgradesTutorial()
{
    TryStartTutorial("Tutorial_GlobalUpgrades", true);
}

void TutorialManager::TestSciFiEventTutorial()
{
    TryStartTutorial("Tutorial_SciFiEventStarted", true);
}

std::string TutorialManager::TutorialLabel()
{
    return TextOf(GetTutorialsTuning().Get("TutorialLabel"));
}

QSDK::JSONNode TutorialManager::GetTutorialsTuning()
{
    return TuningDetail::Tuning("tutorials");
}

QSDK::JSONNode TutorialManager::GetTutorialTuning(std::string_view tutorialID)
{
    return GetTutorialsTuning().Get({"Tutorials", tutorialID});
}

bool TutorialManager::CheckRollback()
{
    const std::string firstTutorial = TextOf(GetTutorialsTuning().Get("FirstTutorial"));
    // Rolls back only on the starting map and only while the first tutorial is unmarked. The mark
    // alone is tested, so a first tutorial that is marked but still on screen is not rolled back,
    // although IsTutorialComplete would still be false for it.
    if (IsBlank(firstTutorial) || MapsTuning::CurrentMapDataID() != MapsTuning::StartingMap() ||
        IsTutorialMarkedComplete(firstTutorial))
        return false;
    TuningDetail::CallScript(COMMAND_ROLL_BACK_WELCOME_TUTORIAL);
    return true;
}
