#pragma once

// ExamplePopup: an example screen of the screen framework; its push does nothing.

#include "ui/ScreenBase.h"

class ExamplePopup final : public ScreenBase
{
public:
    static void RegisterType();

protected:
    void OnPush(const ScreenInitInfo& screenInitInfo) override;
};
