#pragma once

// ScreenSlider: an older screen transition that drives the vertical position of its object, local
// position (0, v, 0) for curve value v (see ScreenCurveAnimator).

#include "ui/ScreenCurveAnimator.h"

class ScreenSlider final : public ScreenCurveAnimator
{
public:
    // Registers the component type "ScreenSlider" and its fields.
    static void RegisterType();

protected:
    void ApplyValue(float value) override;
};
