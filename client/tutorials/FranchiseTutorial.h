#pragma once

// FranchiseTutorial: the tutorial screen that shows the global upgrades of the collectibles screen. Its
// custom step "SetCollectiblesPopupSection" switches the collectibles screen, when it exists, to its
// "Global Upgrades" panel scrolled to the car upgrades, then shows the popup. The game knows this
// tutorial as "Tutorial_Franchise".

#include "tutorials/TutorialBase.h"

class ScreenIDObject;

class FranchiseTutorial : public TutorialBase
{
public:
    static constexpr const char* TUTORIAL_ID = "Tutorial_Franchise";

    static void RegisterType();

protected:
    const CustomStepTable& CustomSteps() const override;

private:
    Engine::Coroutine SetCollectiblesPopupSection();

    Engine::WeakRef<ScreenIDObject> m_collectiblesPopup;
};
