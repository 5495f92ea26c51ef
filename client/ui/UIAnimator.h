#pragma once

// UIAnimator: plays the keyed animation states of a UI element (screens, popups, buttons, list items,
// presentations). A state is a clip (UIAnimationClip) bound to the animator's hierarchy: each curve
// drives one property of one object below the animator's object. Playing a key first raises the same
// key as a UI event at the animator's registry path (its UIRegister), so every animation is also an
// event for sounds and tutorials. A state plays once from its start to its end, then holds its last
// frame; there is no looping and no blending.
//
//   animator->PlayAnim("PushIn", [this] { PushedIn(); });   // false when there is no such state
//   animator->EndAnim("Closed");                            // last frame now, silently
//   if (animator->IsAnimating()) { ... }
//
// Each frame step is capped at 0.05 s, so a state slows down rather than skipping ahead when frames are
// long. The finish callback runs once, when the state finishes or is stopped; playing another state
// drops a pending callback without calling it. Callbacks may play other states of the same animator.
// In files: "m_AnimationStates": [{"m_Name": "PushIn", "m_Clip": {"resource": "ui/clips/PopupIn"}}];
// the states are bound to the hierarchy once, when the animator first wakes or is first used.

#include "core/AnimationKey.h"
#include "ui/UIAnimationAppliedCurve.h"

#include "Engine/Behaviour.h"
#include "Engine/UI/ViewTree.h"
#include "Engine/WeakRef.h"

#include <functional>
#include <string>
#include <vector>

class UIAnimationClip;
class UIRegister;

class UIAnimator : public Engine::Behaviour, public Engine::UI::IViewDescriber
{
public:
    using Callback = std::function<void()>;
    // Frame steps longer than this advance a state by this much only.
    static constexpr float MAX_STEP = 0.05f;

    class AnimationState
    {
    public:
        AnimationState() = default;
        // Builds the state of the clip over the hierarchy under root.
        AnimationState(std::string name, UIAnimationClip* clip, Engine::Transform* root);
        // A copy is unbound (it binds again to its own hierarchy).
        AnimationState(const AnimationState& other);
        AnimationState& operator=(const AnimationState& other);
        AnimationState(AnimationState&&) noexcept = default;
        AnimationState& operator=(AnimationState&&) noexcept = default;

        // Binds the clip's curves to their targets below root and computes the length.
        void ParceUIAnimationClip(Engine::Transform* root);
        // Applies every bound curve at t seconds, in clip order.
        void Interpolate(float t) const;

        const AnimationKey& GetAnimationKey() const { return m_AnimationKey; }
        const std::string& GetName() const { return m_Name; }
        float Length() const { return m_TimeLength; }
        const std::vector<UIAnimationAppliedCurve>& Curves() const { return m_Curves; }
        bool IsBound() const { return m_Bound; }

        std::string m_Name;
        Engine::WeakRef<UIAnimationClip> m_Clip;

    private:
        AnimationKey m_AnimationKey;
        std::vector<UIAnimationAppliedCurve> m_Curves;
        float m_TimeLength = 0.0f;
        bool m_Bound = false;
    };

    // Raises the key as a UI event (also when there is no state for it), then plays the state from its
    // start; false when there is none (the callback is never called then). A state of length 0 calls
    // the callback before returning. A listener that throws stops here: the animation does not start.
    bool PlayAnim(const AnimationKey& key, Callback callback = {});
    // Jumps to the end of the key's state and calls the pending finish callback.
    void StopAnim(const AnimationKey& key);
    // Makes the key's state current and applies its last frame; no event, no callback.
    void EndAnim(const AnimationKey& key);
    // Makes the key's state current and applies its first frame, without playing it.
    void BeginAnim(const AnimationKey& key);
    // The key's state exists and is the current state (playing or finished).
    bool IsInState(const AnimationKey& key);
    bool IsAnimating() const { return m_AnimTimer > 0.0f; }
    // The length of the key's state in seconds; 0 when there is none.
    float GetAnimTime(const AnimationKey& key);
    // The first state (in list order) whose key equals the key, or null.
    AnimationState* GetState(const AnimationKey& key);
    // The state last played, begun or ended, or null.
    const AnimationState* GetCurrentState() const;

    ::UIRegister* UIRegister() const;
    void SetUIRegister(::UIRegister* entry);
    bool GetUnscaledTime() const { return m_UnscaledTime; }
    void SetUnscaledTime(bool unscaled) { m_UnscaledTime = unscaled; }
    // Adds a state of the clip (authoring from code); it binds at once.
    void AddState(std::string name, UIAnimationClip* clip);

    // The view tree shows the current state as "UIAnimator.State".
    void DescribeView(std::map<std::string, std::string>& extra) const override;

    // Registers the component type "UIAnimator", its fields and the state struct.
    static void RegisterType();

protected:
    void Awake() override;
    void Update() override;

private:
    void EnsureBound();
    AnimationState* Current();

    Engine::WeakRef<::UIRegister> m_UIRegister;
    bool m_UnscaledTime = false;
    std::vector<AnimationState> m_AnimationStates;

    int m_CurrentAnimState = -1;
    float m_AnimTimer = 0.0f;
    Callback m_FinishCallback;
};
