#pragma once

// TutorialManager: the tutorial state of the process (one instance, kept across scenes). Here: the
// current tutorial id, the enabled flag and the completion queries that the conditions make, plus
// marking a tutorial complete. The flag goes false at every boot completion and true (raising
// GameEvents::TutorialEnabled) when the offline-earnings presentation is over. Running tutorials
// (starting, pushing, finishing) arrives with the tutorials subsystem.

#include "qsdk/JSONNode.h"

#include "core/EventManager.h"

#include <string>
#include <string_view>
#include <vector>

namespace GameEvents
{
struct ColdBootCompleteEvent;
struct WarmBootCompleteEvent;
struct PostOfflineEarnings;
} // namespace GameEvents

class TutorialManager
{
public:
    // Made (and subscribed) on first use.
    static TutorialManager& Instance();

    bool TutorialsEnabled() const { return m_TutorialsEnabled; }
    // The player document's "Tutorial" -> "Completed" -> id is the number 1 (any other value: no).
    static bool IsTutorialMarkedComplete(std::string_view tutorialID);
    // Marked complete and not the current tutorial.
    bool IsTutorialComplete(std::string_view tutorialID) const;
    // Some tutorial is current (the id is not blank).
    bool IsInTutorial() const;
    // False for a blank id; else whether it is the current tutorial.
    bool IsInTutorial(std::string_view tutorialID) const;
    // "CommandSetTutorialComplete" with the id.
    void MarkTutorialComplete(const std::string& tutorialID);

    // Tuning "tutorials", and its "Tutorials" -> id (a handle that names no node when there is none).
    static QSDK::JSONNode GetTutorialsTuning();
    static QSDK::JSONNode GetTutorialTuning(std::string_view tutorialID);
    // Tuning "tutorials" -> "TutorialLabel" ("" when missing).
    static std::string TutorialLabel();
    // When the current map is the starting map and the first tutorial (tuning "tutorials" ->
    // "FirstTutorial", when it names one) is not marked complete: "CommandRollBackWelcomeTutorial",
    // and true. Otherwise false.
    static bool CheckRollback();

private:
    TutorialManager();

    void OnColdBootComplete(const GameEvents::ColdBootCompleteEvent& e);
    void OnWarmBootComplete(const GameEvents::WarmBootCompleteEvent& e);
    void OnPostOfflineEarnings(const GameEvents::PostOfflineEarnings& e);

    std::string m_CurrentTutorialID;
    bool m_TutorialsEnabled = false;
    std::vector<EventManager::EventListenerHandle> m_Handles;
};
