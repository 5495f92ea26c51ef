/*
 * The negation of TutorialComplete for one stored id: it can start out met and stop being met once
 * the tutorial manager reports that tutorial as complete.
 */
#include "tuning/conditions/TutorialNotComplete.h"

#include "tutorials/TutorialManager.h"

#include <utility>

Conditions::TutorialNotComplete::TutorialNotComplete(ICondition* parent, const QSDK::JSONNode& value)
    : ConditionBase(parent)
{
    m_TutorialID = value.GetString();
}

bool Conditions::TutorialNotComplete::Met() const
{
    return !TutorialManager::Instance().IsTutorialComplete(m_TutorialID);
}

std::string Conditions::TutorialNotComplete::ToString() const
{
    return std::string(TUNING_KEY) + ": " + m_TutorialID + " " + BoolText(Met());
}
