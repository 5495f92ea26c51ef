#pragma once

// AssistantInfo: an information screen about the assistants; its content is layout data, so its push
// does nothing.

#include "ui/ScreenBase.h"

class AssistantInfo final : public ScreenBase
{
public:
    // Registers the component type "AssistantInfo", its fields and its close control.
    static void RegisterType();

protected:
    void OnPush(const ScreenInitInfo&) override {}
};
