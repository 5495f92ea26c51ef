/*
 * Keeps the wanted flag from construction and compares it with a scene check made anew at each Met
 * call, so a false flag is met by any other scene name.
 */
#include "tuning/conditions/UsingNewUI.h"

#include "tuning/detail/Documents.h"

#include "core/GameEvents/BootEvents.h"

#include <utility>

Conditions::UsingNewUI::UsingNewUI(ICondition* parent, const QSDK::JSONNode& value) : ConditionBase(parent)
{
    m_UICheck = value.GetBool();
    ListenTo<GameEvents::ColdBootCompleteEvent>();
}

bool Conditions::UsingNewUI::Met() const
{
    return (TuningDetail::Tuning("game").Get("MainScene").GetString() == "MainMenuRedux") == m_UICheck;
}

std::string Conditions::UsingNewUI::ToString() const
{
    return std::string(TUNING_KEY) + ": " + BoolText(Met());
}
