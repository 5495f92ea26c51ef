#pragma once

// DropCardPopup: a static popup about drop cards; its content is layout data, so its push does
// nothing.

#include "ui/ScreenBase.h"

class DropCardPopup final : public ScreenBase
{
public:
    // Registers the component type "DropCardPopup", its fields and its close control.
    static void RegisterType();

protected:
    void OnPush(const ScreenInitInfo&) override {}
};
