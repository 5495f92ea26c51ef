#pragma once

// RibbonAnimator: the ribbon-cut presentation of the map-complete screen. When the object starts it
// shows the first frame of its UI state "Cut"; Trigger plays that state (which also raises the UI
// event "Cut", and with it the cut's sound), then sets the trigger "Cut" on the ribbon's animation
// controller and calls back once the ribbon's clip has ended: one frame, one more frame, then the
// clip's length in game time.
//
//   ribbon->Trigger([this] { OnRibbonCut(); });
//
// Without a UI animator, or when it has no state "Cut", the ribbon is cut at once (with a warning), so
// that the presentation never waits for a callback that cannot come. The stored callback is taken out
// before it runs, so a callback may store the next one. A missing clip waits no time.

#include "core/AnimationKey.h"

#include "Engine/Behaviour.h"
#include "Engine/Coroutine.h"
#include "Engine/WeakRef.h"

#include <functional>

namespace Engine
{
class AnimationClip;
class Animator;
} // namespace Engine
class UIAnimator;

class RibbonAnimator final : public Engine::Behaviour
{
public:
    static inline const AnimationKey CUT = "Cut";

    void Trigger(std::function<void()> onComplete);
    bool HasPendingCallback() const { return static_cast<bool>(m_OnAnimComplete); }

    // Registers the component type "RibbonAnimator".
    static void RegisterType();

    Engine::WeakRef<UIAnimator> m_UIAnimator;
    Engine::WeakRef<Engine::Animator> m_RibbonAnimator;
    // Only its length is used.
    Engine::WeakRef<Engine::AnimationClip> m_CutClip;

protected:
    void Start() override;

private:
    void RibbonIn();
    Engine::Coroutine WaitForRibbon();

    std::function<void()> m_OnAnimComplete;
};
