/*
 * Parses a UI path once at construction and matches it against the active screen's registry entry
 * at each evaluation.
 */
#include "tuning/conditions/OnScreen.h"

#include "core/GameEvents/UIEvents.h"
#include "ui/ScreenBase.h"
#include "ui/ScreenManager.h"
#include "ui/UIRegister.h"

Conditions::OnScreen::OnScreen(ICondition* parent, const QSDK::JSONNode& value)
    : ConditionBase(parent), m_Path(UIRegister::ParsePathJSON(value))
{
    ListenTo<GameEvents::ScreenPush>();
}

bool Conditions::OnScreen::Met() const
{
    const ScreenManager* screens = ScreenManager::Instance();
    // A missing manager, screen or entry passes a null down these steps, so the last line needs
    // just one test.
    const ScreenBase* screen = screens != nullptr ? screens->ActiveScreen() : nullptr;
    const ::UIRegister* entry = screen != nullptr ? screen->UIRegister() : nullptr;
    return entry != nullptr && entry->Compare(&m_Path);
}

std::string Conditions::OnScreen::ToString() const
{
    return std::string(TUNING_KEY) + ": " + BoolText(Met());
}
