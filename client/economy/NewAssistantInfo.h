#pragma once

// NewAssistantInfo: the newer information screen about the assistants; its content is layout data,
// so its push does nothing.

#include "ui/ScreenBase.h"

class NewAssistantInfo final : public ScreenBase
{
public:
    // Registers the component type "NewAssistantInfo", its fields and its close control.
    static void RegisterType();

protected:
    void OnPush(const ScreenInitInfo&) override {}
};
