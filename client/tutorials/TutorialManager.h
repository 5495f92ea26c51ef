#pragma once

// TutorialManager: which tutorial runs (one instance for the process, kept across scenes). At every boot
// completion it arms, for each tutorial of tuning "tutorials" -> "Tutorials" that the player document
// does not mark complete, its cancel conditions and then its start conditions, and makes the first
// tutorial ("FirstTutorial") current while it is not complete. A current tutorial is handed to the
// live TutorialHandler (reached through the asset "ui/TutorialHandlerReference"); while none is live
// the id stays current and the push comes at the end of the offline-earnings presentation. The player
// document is changed only through the script ("CommandSetTutorialComplete",
// "CommandGrantTutorialReward", "CommandRollBackWelcomeTutorial").
//
//   TutorialManager& tutorials = TutorialManager::Instance();
//   if (!tutorials.IsInTutorial()) ShowOffer();
//   tutorials.TryStartTutorial("Tutorial_Collectibles", false);
//
// Events: GameEvents::TutorialStarted (a push through the live handler is about to happen),
// GameEvents::TutorialCompleted (after FinishTutorial cleared the current id), GameEvents::TutorialEnabled
// (the offline-earnings presentation is over). Main thread only.

#include "qsdk/JSONNode.h"

#include "core/EventManager.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace GameEvents
{
struct ColdBootCompleteEvent;
struct WarmBootCompleteEvent;
struct PostOfflineEarnings;
} // namespace GameEvents

class TutorialHandler;
template <class T> class UnlockConditions;

class TutorialManager
{
public:
    static constexpr const char* COMMAND_SET_TUTORIAL_COMPLETE = "CommandSetTutorialComplete";
    static constexpr const char* COMMAND_GRANT_TUTORIAL_REWARD = "CommandGrantTutorialReward";
    static constexpr const char* COMMAND_ROLL_BACK_WELCOME_TUTORIAL = "CommandRollBackWelcomeTutorial";
    static constexpr const char* TUTORIAL_COLLECTIBLES = "Tutorial_Collectibles";
    // Where the live host publishes itself.
    static constexpr const char* TUTORIAL_HANDLER_REFERENCE = "ui/TutorialHandlerReference";

    // Made (and subscribed) on first use.
    static TutorialManager& Instance();
    ~TutorialManager();
    TutorialManager(const TutorialManager&) = delete;
    TutorialManager& operator=(const TutorialManager&) = delete;

    // False from each boot completion until the offline-earnings presentation is over.
    bool TutorialsEnabled() const { return m_TutorialsEnabled; }
    // The player document's "Tutorial" -> "Completed" -> id is the number 1 (any other value: no).
    static bool IsTutorialMarkedComplete(std::string_view tutorialID);
    // Marked complete and not the current tutorial.
    bool IsTutorialComplete(std::string_view tutorialID) const;
    // Some tutorial is current (the id is not blank).
    bool IsInTutorial() const;
    // False for a blank id; else whether it is the current tutorial.
    bool IsInTutorial(std::string_view tutorialID) const;
    // "Tutorial_Collectibles" is complete or current.
    bool IsCollectiblesTutorialComplete() const;
    // Some string of the player document's "Tutorial" -> "Rewards" equals the id.
    static bool HasTutorialReward(std::string_view rewardID);
    const std::string& CurrentTutorialID() const { return m_CurrentTutorialID; }

    // Makes the id current and hands it to the live handler: true when the handler pushed it. An empty
    // id clears the current tutorial. Without a live handler the id stays current and false is answered
    // (with an error line unless skipError).
    bool SetTutorial(const std::string& tutorialID, bool skipError);
    // Starts the tutorial when none is current and it is not complete, or always when forced.
    bool TryStartTutorial(const std::string& tutorialID, bool force);
    // "CommandSetTutorialComplete" with the id.
    void MarkTutorialComplete(const std::string& tutorialID);
    // "CommandGrantTutorialReward" with the id (the script grants a reward id once).
    void GrantTutorialReward(const std::string& rewardID);
    // The tutorial screen host popped the tutorial's screen: clears the current tutorial and raises
    // GameEvents::TutorialCompleted with the id.
    void FinishTutorial(const std::string& tutorialID);

    // While true the park runs in its tutorial form: the current tutorial's "PauseSim".
    bool PauseSim() const;
    // VIP visits wait while the tutorial named by "UnlockVIPAfter" is not complete; a tuning that names
    // none holds nothing back.
    bool PauseVIP() const;

    // The live tutorial screen host, or null.
    static TutorialHandler* Handler();

    // Tuning "tutorials", and its "Tutorials" -> id (a handle that names no node when there is none).
    static QSDK::JSONNode GetTutorialsTuning();
    static QSDK::JSONNode GetTutorialTuning(std::string_view tutorialID);
    // Tuning "tutorials" -> "TutorialLabel" ("" when missing).
    static std::string TutorialLabel();
    // When the current map is the starting map and the first tutorial (tuning "tutorials" ->
    // "FirstTutorial", when it names one) is not marked complete: "CommandRollBackWelcomeTutorial",
    // and true. Otherwise false.
    static bool CheckRollback();

    // Ids with armed start conditions, and with armed cancel conditions (for tests and developers).
    std::vector<std::string> PendingUnlockConditions() const;
    std::vector<std::string> PendingCancelConditions() const;

    // Developer starts (always forced) and the conditions overlay switch.
    void TestCollectibleTutorial();
    void TestGlobalUpgradesTutorial();
    void TestSciFiEventTutorial();
    // Developer entries kept for the menu's buttons; they change nothing (a tutorial is completed only
    // by its own run, through the script).
    void CompleteTutorial() {}
    void CompleteWelcomeTutorial() {}
    bool PrintUnlockConditionsFlag = false;

    // Drops the current tutorial, the enabled flag and every armed condition set (end of a test's
    // runtime: the sets listen on the process-wide bus and read the session's SDK). The boot
    // subscriptions stay, as they do for the process.
    void ResetForTests();

private:
    using ConditionSet = UnlockConditions<std::string>;

    TutorialManager();

    void OnColdBootComplete(const GameEvents::ColdBootCompleteEvent& e);
    void OnWarmBootComplete(const GameEvents::WarmBootCompleteEvent& e);
    void OnPostOfflineEarnings(const GameEvents::PostOfflineEarnings& e);
    void BootComplete();
    void OnUnlockConditionsMet(const std::string& tutorialID);
    void OnCancelConditionsMet(const std::string& tutorialID);
    void RemoveUnlockCondition(const std::string& tutorialID);
    void RemoveCancelCondition(const std::string& tutorialID);
    static void RemoveCondition(std::map<std::string, std::unique_ptr<ConditionSet>>& sets,
                                const std::string& tutorialID);

    std::string m_CurrentTutorialID;
    bool m_TutorialsEnabled = false;
    std::map<std::string, std::unique_ptr<ConditionSet>> m_UnlockConditions;
    std::map<std::string, std::unique_ptr<ConditionSet>> m_CancelConditions;
    std::vector<EventManager::EventListenerHandle> m_Handles;
};
