#include "tuning/conditions/IsInTutorial.h"

#include "core/GameEvents/TutorialEvents.h"
#include "managers/TutorialManager.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace
{
bool IsBlank(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}
} // namespace

Conditions::IsInTutorial::IsInTutorial(ICondition* parent, const QSDK::JSONNode& value)
    : ConditionBase(parent)
{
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
    ListenTo<GameEvents::TutorialStarted>();
    ListenTo<GameEvents::TutorialCompleted>();
}

bool Conditions::IsInTutorial::Met() const
{
    const TutorialManager& tutorials = TutorialManager::Instance();
    const bool inTutorial =
        IsBlank(m_TutorialID) ? tutorials.IsInTutorial() : tutorials.IsInTutorial(m_TutorialID);
    return inTutorial == m_InTutorial;
}

std::string Conditions::IsInTutorial::ToString() const
{
    return std::string(TUNING_KEY) + ": " + m_TutorialID + " " + BoolText(Met());
}
