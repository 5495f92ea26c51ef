#include "tutorials/TutorialManager.h"

#include "tuning/MapsTuning.h"
#include "tuning/detail/Documents.h"

#include "core/GameEvents/BootEvents.h"
#include "core/GameEvents/SimulationEvents.h"
#include "core/GameEvents/TutorialEvents.h"

using TuningDetail::IsBlank;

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

bool TutorialManager::IsTutorialMarkedComplete(std::string_view tutorialID)
{
    QSDK::JSONNode completed = TuningDetail::TeamDoc().Get({"Tutorial", "Completed"});
    if (!completed.HasKey(tutorialID))
        return false;
    QSDK::JSONNode value = completed.Get(tutorialID);
    return value.IsNumber() && value.GetDouble() == 1.0;
}

bool TutorialManager::IsTutorialComplete(std::string_view tutorialID) const
{
    return IsTutorialMarkedComplete(tutorialID) && !IsInTutorial(tutorialID);
}

bool TutorialManager::IsInTutorial() const
{
    return !IsBlank(m_CurrentTutorialID);
}

bool TutorialManager::IsInTutorial(std::string_view tutorialID) const
{
    if (IsBlank(tutorialID))
        return false;
    return tutorialID == m_CurrentTutorialID;
}

void TutorialManager::MarkTutorialComplete(const std::string& tutorialID)
{
    TuningDetail::CallScript("CommandSetTutorialComplete", {tutorialID});
}

void TutorialManager::OnColdBootComplete(const GameEvents::ColdBootCompleteEvent&)
{
    m_TutorialsEnabled = false;
}

void TutorialManager::OnWarmBootComplete(const GameEvents::WarmBootCompleteEvent&)
{
    m_TutorialsEnabled = false;
}

void TutorialManager::OnPostOfflineEarnings(const GameEvents::PostOfflineEarnings&)
{
    m_TutorialsEnabled = true;
    EventManager::Raise(GameEvents::TutorialEnabled());
}

QSDK::JSONNode TutorialManager::GetTutorialsTuning()
{
    return TuningDetail::Tuning("tutorials");
}

QSDK::JSONNode TutorialManager::GetTutorialTuning(std::string_view tutorialID)
{
    return GetTutorialsTuning().Get({"Tutorials", tutorialID});
}

std::string TutorialManager::TutorialLabel()
{
    QSDK::JSONNode label = GetTutorialsTuning().Get("TutorialLabel");
    return label.IsString() ? label.GetString() : "";
}

bool TutorialManager::CheckRollback()
{
    QSDK::JSONNode first = TuningDetail::Tuning("tutorials").Get("FirstTutorial");
    const std::string firstTutorial = first.IsString() ? first.GetString() : "";
    if (IsBlank(firstTutorial) || MapsTuning::CurrentMapDataID() != MapsTuning::StartingMap() ||
        IsTutorialMarkedComplete(firstTutorial))
        return false;
    TuningDetail::CallScript("CommandRollBackWelcomeTutorial");
    return true;
}
