/*
 * Combines the state of the screen manager and the map loader into one check for an uncovered,
 * loaded map.
 */
#include "tuning/conditions/NoScreens.h"

#include "core/GameEvents/UIEvents.h"
#include "ui/ScreenManager.h"
#include "world/MapLoader.h"

Conditions::NoScreens::NoScreens(ICondition* parent, const QSDK::JSONNode&) : ConditionBase(parent)
{
    ListenTo<GameEvents::ScreenPop>();
}

bool Conditions::NoScreens::Met() const
{
    const ScreenManager* screens = ScreenManager::Instance();
    const MapLoader* loader = MapLoader::Instance();
    // Each null test must stay ahead of the call it guards, as either instance may be absent.
    return screens != nullptr && screens->ActiveScreen() == nullptr && loader != nullptr &&
           !loader->IsLoading();
}

std::string Conditions::NoScreens::ToString() const
{
    return std::string(TUNING_KEY) + ": " + BoolText(Met());
}
