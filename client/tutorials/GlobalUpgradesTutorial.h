#pragma once

// GlobalUpgradesTutorial: the tutorial screen that teaches global upgrades and the special customers
// they bring. A player who already holds a collectible ("Collectibles" "CollectibleInventory" in the
// team document) has the run skip once at push ("SkipToStep"), and the later steps take their skipped
// paths. Its custom steps:
//
//   "SetCustomersSection"      the collectibles screen, when it exists, scrolled to its customer
//                              upgrades; the ordinary step
//   "CloseCollectibleScreen"   lets the player close the step's "WaitForScreenPop" screen (no wait when
//                              skipped), then "Tutorial" is locked again and the step's popup shows
//   "SpawnCustomerAtEntrance"  a pooled customer in the "Pilgrim" model placed at one of the building's
//                              entrances, the camera on it; the popup (shown even without a customer)
//
// The game knows this tutorial as "Tutorial_GlobalUpgrades".

#include "tutorials/TutorialBase.h"

class ScreenIDObject;

class GlobalUpgradesTutorial : public TutorialBase
{
public:
    static constexpr const char* TUTORIAL_ID = "Tutorial_GlobalUpgrades";
    static constexpr const char* CUSTOMER_MODEL = "Pilgrim";
    static constexpr float ENTRANCE_RADIUS = 3.0f;

    bool Skipped() const { return m_Skipped; }

    static void RegisterType();

protected:
    void OnPush(const ScreenInitInfo& screenInitInfo) override;
    const CustomStepTable& CustomSteps() const override;

private:
    Engine::Coroutine SetCustomersSection();
    Engine::Coroutine CloseCollectibleScreen();
    Engine::Coroutine SpawnCustomerAtEntrance();

    Engine::WeakRef<ScreenIDObject> m_collectiblesPopup;
    bool m_Skipped = false;
};
