/*
 * Looks up the power's display title in localization by its TitleID.
 */
#include "tuning/maps/ManagerPower.h"

#include "ui/LocalizationManager.h"

std::string MapsTuning::ManagerPower::Title() const
{
    return LocalizationManager::Get(TitleID());
}
