#pragma once

// ExampleMenu: an example screen of the screen framework; its push does nothing.

#include "ui/ScreenBase.h"

class ExampleMenu final : public ScreenBase
{
public:
    static void RegisterType();

protected:
    void OnPush(const ScreenInitInfo& screenInitInfo) override;
};
