#include "ui/AnimationBehaviourTypes.h"

#include "ui/AnimationRandomStartTime.h"
#include "ui/AutoRotate.h"
#include "ui/BobUpDown.h"
#include "ui/CurtainAnimator.h"
#include "ui/ImageFlicker.h"
#include "ui/OscillatingRotation.h"
#include "ui/RandomAnimBehaviour.h"
#include "ui/RockingChair.h"
#include "ui/RotatingControl.h"
#include "ui/UIBounce.h"
#include "ui/UIGuideLines.h"

void RegisterAnimationBehaviourTypes()
{
    AnimationRandomStartTime::RegisterType();
    AutoRotate::RegisterType();
    BobUpDown::RegisterType();
    CurtainAnimator::RegisterType();
    ImageFlicker::RegisterType();
    OscillatingRotation::RegisterType();
    RandomAnimBehaviour::RegisterType();
    RockingChair::RegisterType();
    RotatingControl::RegisterType();
    UIBounce::RegisterType();
    UIGuideLines::RegisterType();
}
