#pragma once

// StationCompleteToaster: the "station complete" toast of the completion presentation, made under the
// screen manager and played by it; a TextPopToaster.

#include "ui/TextPopToaster.h"

class StationCompleteToaster final : public TextPopToaster
{
public:
    // Registers the component type "StationCompleteToaster" and its fields.
    static void RegisterType();
};
