/*
 * Passes an animation event on to a pip, if that pip still exists.
 */
#include "hud/HudIconAnimEvents.h"

#include "ui/AnimatedButtonIconPip.h"

#include "Engine/Animation/AnimationEventRegistry.h"
#include "Engine/ComponentRegistry.h"

void HudIconAnimEvents::DisableAnimator()
{
    if (AnimatedButtonIconPip* pip = m_pip.Get())
        pip->StopPipAnimationWaitAndPlay();
}

void HudIconAnimEvents::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<HudIconAnimEvents>("HudIconAnimEvents")
        .Field("m_pip", &HudIconAnimEvents::m_pip);
    // The event is registered under this string, so a clip that fires it has to use the same
    // spelling.
    Engine::AnimationEventRegistry::Register<HudIconAnimEvents>("DisableAnimator",
                                                                &HudIconAnimEvents::DisableAnimator);
}
