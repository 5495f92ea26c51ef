/*
 * Keeps a tutorial id and asks the tutorial manager about it at each evaluation, so no completion
 * state is stored here and the completion event serves purely as a prompt to re-check.
 */
#include "tuning/conditions/TutorialComplete.h"

#include "core/GameEvents/TutorialEvents.h"
#include "tutorials/TutorialManager.h"

#include <utility>

Conditions::TutorialComplete::TutorialComplete(ICondition* parent, const QSDK::JSONNode& value)
    : ConditionBase(parent)
{
    m_TutorialID = value.GetString();
    ListenTo<GameEvents::TutorialCompleted>();
}

bool Conditions::TutorialComplete::Met() const
{
    return TutorialManager::Instance().IsTutorialComplete(m_TutorialID);
}

std::string Conditions::TutorialComplete::ToString() const
{
    return std::string(TUNING_KEY) + ": " + m_TutorialID + " " + BoolText(Met());
}
