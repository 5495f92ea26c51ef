/*
 * Gathers the component registrations of the manager screens, cards, power buttons and hiring
 * panels behind a single call. Register runs straight through: economy types first, then the types
 * named here, with the list types handed to their own registration function. It keeps no state of
 * its own; the results live in the engine's component registry.
 */
#include "managers/ManagerTypes.h"

#include "economy/EconomyTypes.h"
#include "hud/StationManager.h"
#include "managers/ManagerBoostButton.h"
#include "managers/ManagerBoostButtonWorld.h"
#include "managers/ManagerBoostHandler.h"
#include "managers/ManagerCell.h"
#include "managers/ManagerDisplay.h"
#include "managers/ManagerInfo.h"
#include "managers/ManagerLevelBar.h"
#include "managers/ManagerLevelInfo.h"
#include "managers/ManagerLevelUp.h"
#include "managers/ManagerLevelUpButton.h"
#include "managers/ManagerListTypes.h"
#include "managers/ManagerPagination.h"
#include "managers/ManagerPromoteButton.h"
#include "managers/ManagerLevelProgress.h"
#include "managers/ManagerPreference.h"
#include "managers/ManagerReward.h"
#include "managers/ManagerStarPortrait.h"
#include "managers/ManagerWorld.h"
#include "managers/HireManager.h"
#include "managers/ManagerPanel.h"
#include "managers/ManagerPurchase.h"
#include "managers/ManagerPurchasedToaster.h"
#include "managers/ManagerWidgetNew.h"
#include "managers/NewManagersOffice.h"
#include "managers/StationManager3D.h"
#include "tuning/Rarity.h"
#include "tuning/RarityLookup.h"
#include "ui/ColorObject.h"

#include "Engine/ComponentRegistry.h"

// ColorObject is the one type looked up before it is registered, so an entry made earlier by other
// code is left alone. The remaining calls are made without a check here, so a second call to
// Register would repeat them.
void ManagerTypes::Register()
{
    // The power buttons read the boost lookup.
    RegisterEconomyTypes();
    ManagerBoostHandler::RegisterType();
    ManagerBoostButton::RegisterType();
    ManagerBoostButtonWorld::RegisterType();
    ManagerPreference::RegisterType();
    ManagerCell::RegisterType();
    // These three nest: the reward card holds a weak reference to the star portrait, which holds
    // one to the level progress. They are registered from the innermost outwards.
    ManagerLevelProgress::RegisterType();
    ManagerStarPortrait::RegisterType();
    ManagerReward::RegisterType();
    ManagerInfo::RegisterType();
    ManagerLevelBar::RegisterType();
    ManagerPagination::RegisterType();
    ManagerLevelInfo::RegisterType();
    ManagerPromoteButton::RegisterType();
    ManagerLevelUpButton::RegisterType();
    ManagerLevelUp::RegisterType();
    // The cards' rarity assets and their colours.
    if (Engine::ComponentRegistry::Find(typeid(ColorObject)) == nullptr)
        ColorObject::RegisterType();
    Rarity::RegisterType();
    RarityLookup::RegisterType();
    ManagerDisplay::RegisterType();
    ManagerWorld::RegisterType();
    StationManager3D::RegisterType();
    StationManager::RegisterType();
    // A new list type belongs in that function rather than in this sequence.
    ManagerListTypes::Register();
    // Hiring and the managers screen.
    ManagerPanel::RegisterType();
    ManagerWidgetNew::RegisterType();
    HireManager::RegisterType();
    ManagerPurchase::RegisterType();
    ManagerPurchasedToaster::RegisterType();
    NewManagersOffice::RegisterType();
}
