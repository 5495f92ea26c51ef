#pragma once

// HudIconAnimEvents: the target of the event at the end of a HUD icon's wiggle animation: it hands the
// end to the icon's pip, which waits its loop delay and wiggles again.

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

class AnimatedButtonIconPip;

class HudIconAnimEvents final : public Engine::Behaviour
{
public:
    void DisableAnimator();

    // Registers the component type "HudIconAnimEvents", its field and its animation event.
    static void RegisterType();

    Engine::WeakRef<AnimatedButtonIconPip> m_pip;
};
