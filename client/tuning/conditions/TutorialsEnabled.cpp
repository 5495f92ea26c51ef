/*
 * Passes on the tutorial manager's own enabled state, read at each evaluation; the tuning value is
 * ignored, so the key's presence alone sets the requirement.
 */
#include "tuning/conditions/TutorialsEnabled.h"

#include "core/GameEvents/TutorialEvents.h"
#include "tutorials/TutorialManager.h"

#include <utility>

Conditions::TutorialsEnabled::TutorialsEnabled(ICondition* parent, const QSDK::JSONNode&)
    : ConditionBase(parent)
{
    ListenTo<GameEvents::TutorialEnabled>();
}

bool Conditions::TutorialsEnabled::Met() const
{
    return TutorialManager::Instance().TutorialsEnabled();
}

std::string Conditions::TutorialsEnabled::ToString() const
{
    return std::string(TUNING_KEY) + ": " + BoolText(Met());
}
