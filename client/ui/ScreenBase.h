#pragma once

// ScreenBase: the base of every screen. Here only its UI registry entry, which the conditions
// compare with tuning paths; pushing, popping and the screen lifecycle arrive with the UI framework.

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

class UIRegister;

class ScreenBase : public Engine::Behaviour
{
public:
    // The screen's UI registry entry, or null.
    ::UIRegister* UIRegister() const;
    void SetUIRegister(::UIRegister* entry);

private:
    Engine::WeakRef<::UIRegister> m_UIRegister;
};
