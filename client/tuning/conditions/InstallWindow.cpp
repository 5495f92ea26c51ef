/*
 * Turns a pair of account-creation bounds into a check against the player document, read anew at
 * each evaluation.
 */
#include "tuning/conditions/InstallWindow.h"

#include "tuning/detail/Documents.h"

#include <utility>

Conditions::InstallWindow::InstallWindow(ICondition* parent, const QSDK::JSONNode& value)
    : ConditionBase(parent)
{
    // The bounds come by position: index 0 is the start, index 1 the end.
    m_StartValue = value.Get(std::int64_t{0}).GetLong();
    m_EndValue = value.Get(std::int64_t{1}).GetLong();
}

bool Conditions::InstallWindow::Met() const
{
    QSDK::JSONNode team = TuningDetail::TeamDoc();
    if (!team.HasKey("Created"))
        return true;
    const std::int64_t created = team.Get("Created").GetLong();
    // With bounds 100 and -1, an account created at 100 passes and one at 99 does not.
    return (m_StartValue == -1 || created >= m_StartValue) && (m_EndValue == -1 || created <= m_EndValue);
}

std::string Conditions::InstallWindow::ToString() const
{
    return std::string(TUNING_KEY) + ": " + std::to_string(m_StartValue) + " to " +
           std::to_string(m_EndValue) + " " + BoolText(Met());
}
