#pragma once

// CurtainAnimator: the curtain of the act-complete presentation. Trigger opens or closes it and calls
// back once its clip has ended; TriggerClosed puts it into its closed state (and keeps the stored
// callback).
//
//   curtain->Trigger([this] { ShowAct(); }, true);   // "Open": trigger, two frames, the clip's length
//   curtain->TriggerClosed();                        // "Closed": waits for the closed clip
//
// Each call sets its trigger (the key's name hash) on m_CurtainAnimator and starts a routine: one
// frame, one more frame, then the clip's length in game time (m_CurtainClosedAnim for "Closed",
// m_CurtainAnim otherwise), then the stored callback, taken out before it runs, so a callback may
// store the next one. Routines started while one runs all run; the first to end takes the callback.
// A missing clip waits no time.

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

class CurtainAnimator final : public Engine::Behaviour
{
public:
    static inline const AnimationKey OPEN = "Open";
    static inline const AnimationKey CLOSE = "Close";
    static inline const AnimationKey CLOSED = "Closed";

    void Trigger(std::function<void()> onComplete, bool isOpen);
    void TriggerClosed();
    bool HasPendingCallback() const { return static_cast<bool>(m_OnAnimComplete); }

    // Registers the component type "CurtainAnimator".
    static void RegisterType();

    Engine::WeakRef<Engine::Animator> m_CurtainAnimator;
    // Length of the opening and of the closing.
    Engine::WeakRef<Engine::AnimationClip> m_CurtainAnim;
    // Length of the closed state.
    Engine::WeakRef<Engine::AnimationClip> m_CurtainClosedAnim;

private:
    Engine::Coroutine WaitForCurtain(AnimationKey trigger);

    std::function<void()> m_OnAnimComplete;
};
