#pragma once

// IScreenHandler: one layer of screens (the main screen, half screens, popups, ...; also the
// tutorials' and the server-error scene's screen hosts). A layer shows one screen at a time as its
// active screen and keeps a back stack of entries to return to; it refuses pushes and pops while its
// active screen animates (the push or pop answers false and is lost, not queued).

#include "ui/ScreenInitInfo.h"

class IScreenPushBackInitializer;
class ScreenBase;
class ScreenIDObject;
class TouchBlocker;

class IScreenHandler
{
public:
    virtual ~IScreenHandler() = default;

    // The screen the layer shows, or is showing or hiding; null when it shows none.
    virtual ScreenBase* ActiveScreen() const = 0;
    // The layer's touch blocker, or null.
    virtual ::TouchBlocker* TouchBlocker() const = 0;
    // Whether the layer owns the id (makes its screen).
    virtual bool IsHandlerFor(const ScreenIDObject* screenID) const = 0;
    // Makes the screen of the id on this layer.
    virtual void InstantiateScreen(ScreenIDObject* screenID) = 0;
    // Pushes over the current screen, keeping a way back: popping the new screen brings back the
    // initializer's screen with its init info (or, without one, the screen that was covered).
    virtual bool PushOver(IScreenPushBackInitializer* pushbackInitializer, ScreenIDObject* screenData,
                          ScreenInitInfo screenInitInfo) = 0;
    // Pushes, clearing the back stack first; the flag is kept with the entry.
    virtual bool Push(ScreenIDObject* screenData, bool isGlobalScreen, ScreenInitInfo screenInitInfo) = 0;
    virtual bool Push(ScreenIDObject* screenData, ScreenInitInfo screenInitInfo) = 0;
    virtual bool Pop(ScreenBase* screen) = 0;

protected:
    IScreenHandler() = default;
    IScreenHandler(const IScreenHandler&) = default;
    IScreenHandler& operator=(const IScreenHandler&) = default;
};
