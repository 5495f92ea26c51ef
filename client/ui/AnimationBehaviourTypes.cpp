/*
 * Calls the static RegisterType of thirteen behaviours in turn; each one supplies its own type
 * name and field list, so nothing about a type is stored here.
 */
#include "ui/AnimationBehaviourTypes.h"

#include "ui/AnimatedButtonIconPip.h"
#include "ui/AnimationRandomStartTime.h"
#include "ui/AutoRotate.h"
#include "ui/BobUpDown.h"
#include "ui/CurtainAnimator.h"
#include "ui/ImageFlicker.h"
#include "ui/OscillatingRotation.h"
#include "ui/RandomAnimBehaviour.h"
#include "ui/RibbonAnimator.h"
#include "ui/RockingChair.h"
#include "ui/RotatingControl.h"
#include "ui/UIBounce.h"
#include "ui/UIGuideLines.h"

// A new behaviour needs both its include above and a call in this list; no call passes a result to
// the next.
void RegisterAnimationBehaviourTypes()
{
    AnimatedButtonIconPip::RegisterType();
    AnimationRandomStartTime::RegisterType();
    AutoRotate::RegisterType();
    BobUpDown::RegisterType();
    CurtainAnimator::RegisterType();
    ImageFlicker::RegisterType();
    OscillatingRotation::RegisterType();
    RandomAnimBehaviour::RegisterType();
    RibbonAnimator::RegisterType();
    RockingChair::RegisterType();
    RotatingControl::RegisterType();
    UIBounce::RegisterType();
    UIGuideLines::RegisterType();
}
