/*
 * Looks up the preference's display title in localization by its TitleID.
 */
#include "tuning/maps/Preference.h"

#include "ui/LocalizationManager.h"

std::string MapsTuning::Preference::Title() const
{
    return LocalizationManager::Get(TitleID());
}
