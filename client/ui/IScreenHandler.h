#pragma once

// IScreenHandler: one layer of screens (main, half screen, popups, ...). Here only the screen it
// shows; pushing and popping arrive with the UI framework.

class ScreenBase;

class IScreenHandler
{
public:
    virtual ~IScreenHandler() = default;

    // The screen the layer shows, or is showing or hiding; null when it shows none.
    virtual ScreenBase* ActiveScreen() const = 0;

protected:
    IScreenHandler() = default;
    IScreenHandler(const IScreenHandler&) = default;
    IScreenHandler& operator=(const IScreenHandler&) = default;
};
