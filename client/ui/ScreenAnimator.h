#pragma once

// ScreenAnimator: an older screen transition that drives the uniform scale of its object, (v, v, 1)
// for curve value v (see ScreenCurveAnimator).

#include "ui/ScreenCurveAnimator.h"

class ScreenAnimator final : public ScreenCurveAnimator
{
public:
    // Registers the component type "ScreenAnimator" and its fields.
    static void RegisterType();

protected:
    void ApplyValue(float value) override;
};
