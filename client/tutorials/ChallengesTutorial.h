#pragma once

// ChallengesTutorial: the tutorial screen that teaches challenge mode from the map-select screen. Its
// custom steps:
//
//   "SetFirstFrachiseButtonDynamicKeys"  the first franchised map's panel buttons get the registry keys
//                                        the steps point at (when the map-select screen exists); the
//                                        ordinary step
//   "SetTheaterSelectToFranchiseMap"     the map list scrolled to the franchised maps (when the screen
//                                        exists); the ordinary step
//   "SetChallengesScreen"                lets the player act until the step's "WaitForScreenPop" screen
//                                        closes, then pushes the challenges screen for "Map_001"; the popup
//
// When it pops out, the current map's challenge start offer is shown. The game knows this tutorial as
// "Tutorial_Challenges".

#include "tutorials/TutorialBase.h"

class ScreenIDObject;

class ChallengesTutorial : public TutorialBase
{
public:
    static constexpr const char* TUTORIAL_ID = "Tutorial_Challenges";
    static constexpr const char* CHALLENGES_MAP = "Map_001";

    static void RegisterType();

protected:
    void OnPopOut() override;
    const CustomStepTable& CustomSteps() const override;

private:
    Engine::Coroutine SetFirstFrachiseButtonDynamicKeys();
    Engine::Coroutine SetTheaterSelectToFranchiseMap();
    Engine::Coroutine SetChallengesScreen();

    Engine::WeakRef<ScreenIDObject> m_ChallengesPopup;
    Engine::WeakRef<ScreenIDObject> m_TheaterSelect;
};
