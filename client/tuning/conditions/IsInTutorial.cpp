/*
 * Reduces three shapes of tuning value to a wanted state and an optional tutorial id, then
 * compares them with the tutorial manager's live state.
 */
#include "tuning/conditions/IsInTutorial.h"

#include "tuning/detail/Documents.h"

#include "core/GameEvents/TutorialEvents.h"
#include "tutorials/TutorialManager.h"

#include <utility>

Conditions::IsInTutorial::IsInTutorial(ICondition* parent, const QSDK::JSONNode& value)
    : ConditionBase(parent)
{
    // A value of any other kind keeps the field defaults, so it means "in any tutorial".
    if (value.IsBool())
    {
        m_InTutorial = value.GetBool();
    }
    else if (value.IsString())
    {
        m_TutorialID = value.GetString();
    }
    else if (value.IsObject())
    {
        m_TutorialID = value.Get("TutorialID").GetString();
        m_InTutorial = value.HasKey("InTutorial") ? value.Get("InTutorial").GetBool() : true;
    }
    // Both events are needed: a start can meet a wanted true, and a completion can meet a wanted
    // false.
    ListenTo<GameEvents::TutorialStarted>();
    ListenTo<GameEvents::TutorialCompleted>();
}

bool Conditions::IsInTutorial::Met() const
{
    const TutorialManager& tutorials = TutorialManager::Instance();
    const bool inTutorial =
        TuningDetail::IsBlank(m_TutorialID) ? tutorials.IsInTutorial() : tutorials.IsInTutorial(m_TutorialID);
    return inTutorial == m_InTutorial;
}

std::string Conditions::IsInTutorial::ToString() const
{
    return std::string(TUNING_KEY) + ": " + m_TutorialID + " " + BoolText(Met());
}
