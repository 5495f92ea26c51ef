#include "managers/ManagerTypes.h"

#include "economy/EconomyTypes.h"
#include "hud/StationManager.h"
#include "managers/ManagerBoostButton.h"
#include "managers/ManagerBoostButtonWorld.h"
#include "managers/ManagerBoostHandler.h"
#include "managers/ManagerCell.h"
#include "managers/ManagerDisplay.h"
#include "managers/ManagerLevelProgress.h"
#include "managers/ManagerPreference.h"
#include "managers/ManagerWorld.h"
#include "managers/StationManager3D.h"

void ManagerTypes::Register()
{
    // The power buttons read the boost lookup.
    RegisterEconomyTypes();
    ManagerBoostHandler::RegisterType();
    ManagerBoostButton::RegisterType();
    ManagerBoostButtonWorld::RegisterType();
    ManagerPreference::RegisterType();
    ManagerCell::RegisterType();
    ManagerLevelProgress::RegisterType();
    ManagerDisplay::RegisterType();
    ManagerWorld::RegisterType();
    StationManager3D::RegisterType();
    StationManager::RegisterType();
}
