#pragma once

// CollectablesPopup: an empty screen; its push does nothing.

#include "ui/ScreenBase.h"

class CollectablesPopup final : public ScreenBase
{
public:
    static void RegisterType();

protected:
    void OnPush(const ScreenInitInfo&) override {}
};
