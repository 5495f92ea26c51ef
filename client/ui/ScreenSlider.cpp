/*
 * Turns a curve value into a position; x and z are overwritten with 0, so offsets there are lost.
 */
#include "ui/ScreenSlider.h"

#include "ui/AnimationCurveObject.h"
#include "ui/ScreenBase.h"

#include "Engine/Transform.h"

void ScreenSlider::ApplyValue(float value)
{
    GetTransform()->SetLocalPosition({0.0f, value, 0.0f});
}

void ScreenSlider::RegisterType()
{
    RegisterCurveFields(Engine::ComponentRegistry::RegisterComponent<ScreenSlider>("ScreenSlider"));
}
