#pragma once

// NewMapReward: the screen shown on arriving at a newly unlocked map. Pushed by the map loader with one
// element of init info, the callback to run once the screen has gone (the popups that follow a map
// load). At push the currency displays read zero and stop following the balance
// (GameEvents::CurrencyZeroOut, CurrencyDisableUpdates); PostLoadScreen (the loader, once its loading
// screen has faded) plays "NewMapIn"; a tap (OnContinue, the panel and continue buttons) hides the
// buttons, bursts the cash particles with the sound "RewardCash", then plays "NewMapOut", releases the
// displays (CurrencyEnableUpdates) and closes. However the screen closes (the back key included) the
// displays are released once.

#include "core/AnimationKey.h"
#include "ui/ScreenBase.h"

#include "Engine/Coroutine.h"
#include "Engine/WeakRef.h"

#include <functional>

namespace Engine
{
class GameObject;
class ParticleSystem;
class Transform;
} // namespace Engine
namespace Engine::UI
{
class CanvasGroup;
class Image;
} // namespace Engine::UI
class AnimatedButton;

class NewMapReward final : public ScreenBase
{
public:
    static const AnimationKey NEW_MAP_IN;
    static const AnimationKey NEW_MAP_OUT;

    void PostLoadScreen();
    void OnContinue();

    // Registers the component type "NewMapReward", its fields and OnContinue.
    static void RegisterType();

    Engine::WeakRef<Engine::UI::CanvasGroup> m_CanvasGroup;
    Engine::WeakRef<Engine::UI::Image> m_CashIcon;
    Engine::WeakRef<Engine::Transform> m_ParticleHolder;
    Engine::WeakRef<Engine::ParticleSystem> m_ParticleSystem;
    Engine::WeakRef<AnimatedButton> m_PanelButton;
    Engine::WeakRef<Engine::GameObject> m_ContinueButton;

protected:
    void OnPush(const ScreenInitInfo& screenInitInfo) override;
    void OnPop() override;
    void OnPopOut() override;

private:
    Engine::Coroutine Burst();
    void OnMapOutComplete();
    void ReleaseDisplays();

    std::function<void()> m_OnComlete;
    bool m_DisplaysFrozen = false;
    bool m_Continued = false;
};
