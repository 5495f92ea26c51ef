/*
 * Sets the curve value as the object's local scale outright, so a scale authored on the object is
 * replaced.
 */
#include "ui/ScreenAnimator.h"

#include "ui/AnimationCurveObject.h"
#include "ui/ScreenBase.h"

#include "Engine/Transform.h"

void ScreenAnimator::ApplyValue(float value)
{
    GetTransform()->SetLocalScale({value, value, 1.0f});
}

void ScreenAnimator::RegisterType()
{
    RegisterCurveFields(Engine::ComponentRegistry::RegisterComponent<ScreenAnimator>("ScreenAnimator"));
}
