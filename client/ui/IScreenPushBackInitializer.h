#pragma once

// IScreenPushBackInitializer: implemented by a screen that wants to be returned to, with fresh init
// info, after a screen pushed over it closes (IScreenHandler::PushOver).

#include "ui/ScreenInitInfo.h"

class ScreenIDObject;

class IScreenPushBackInitializer
{
public:
    virtual ~IScreenPushBackInitializer() = default;
    // The id to return to.
    virtual ScreenIDObject* ScreenID() const = 0;
    // The init info to return with.
    virtual ScreenInitInfo GetPushBackInitInfo() const = 0;

protected:
    IScreenPushBackInitializer() = default;
    IScreenPushBackInitializer(const IScreenPushBackInitializer&) = default;
    IScreenPushBackInitializer& operator=(const IScreenPushBackInitializer&) = default;
};
