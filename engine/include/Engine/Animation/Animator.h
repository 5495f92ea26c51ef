#pragma once
// Animator: the component that plays an AnimatorController on its game object: parameters, one
// current state per layer with its time, transitions, animation events and state-machine behaviours.
// The headless engine moves no bones; what the game sees is the state machine.
//
//   auto* animator = customer->AddComponent<Engine::Animator>();
//   animator->SetController(Engine::Resources::Load<Engine::AnimatorController>("Animation/Customer"));
//   animator->SetBool("Walking", true);                    // a transition to "Walk" fires next frame
//   animator->SetTrigger(Engine::Animator::StringToHash("Pulse"));
//   animator->Play("Teleporter_RampUp", 0, 0.0f);          // jump now: state, layer, normalised time
//   float t = animator->GetCurrentAnimatorStateInfo(0).NormalizedTime;
//   animator->SetCullingMode(Engine::AnimatorCullingMode::AlwaysAnimate);
//
// Frames: every enabled Animator on an active object advances once per frame after the behaviours'
// Update (by the game's scaled delta, or the unscaled one in UnscaledTime mode, times GetSpeed() and
// the state's speed). A step moves the current state's time, delivers the animation events the step
// passed (AnimationEventRegistry.h), then takes at most one transition per layer. Normalised time is
// the state's time over its length: it keeps growing past 1 for a clip that does not loop (callers
// test >= 1 for "finished") and counts the loops of a looping clip; a state of length 0 reads 1.
//
// Play, Rebind and SetController act at once (the state info reads the new state on return) and run
// the behaviours' exit and enter callbacks then. Parameters reset to the controller's defaults when
// the Animator starts a controller; disabling the component keeps state and parameters, deactivating
// its game object resets them on the next activation unless SetKeepStateOnDisable(true).
//
// Culling: the headless engine has no camera, so SetVisible(false) stands for "no renderer of this
// object is on screen". CullCompletely then stops the Animator (no time, events or transitions);
// AlwaysAnimate and CullUpdateTransforms step it as usual.
//
// Bad input: an unknown parameter, a parameter of another type, an unknown state or layer, or a call
// without a controller logs a warning naming the Animator's object and changes nothing; getters answer
// 0 / false then.
//
// Tests and tools: Advance(seconds) steps it now; FireEvent delivers an event as a clip would.

#include "Engine/Animation/AnimationClip.h"
#include "Engine/Animation/AnimationTypes.h"
#include "Engine/Animation/NameHash.h"
#include "Engine/Behaviour.h"
#include "Engine/FieldTraits.h"
#include "Engine/WeakRef.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{
class AnimatorController;

namespace AnimationDetail
{
struct CompiledController;
struct CompiledTransition;
class AnimationModule;
} // namespace AnimationDetail

enum class AnimatorCullingMode
{
    AlwaysAnimate,
    CullUpdateTransforms,
    CullCompletely,
};

enum class AnimatorUpdateMode
{
    Normal,
    UnscaledTime,
};

struct AnimatorStateInfo
{
    std::int32_t ShortNameHash = 0;
    // Name hash of "<layer name>.<state name>".
    std::int32_t FullPathHash = 0;
    float NormalizedTime = 0.0f;
    // Seconds of the state's clip.
    float Length = 0.0f;
    float Speed = 1.0f;
    bool Loop = false;

    // True for the state's own name or its "<layer>.<state>" path.
    bool IsName(std::string_view name) const;
};

class Animator : public Behaviour
{
public:
    static constexpr std::int32_t StringToHash(std::string_view name)
    {
        return Animation::StringToHash(name);
    }

    Animator();
    ~Animator() override;

    AnimatorController* GetController() const;
    // Starts the controller: every layer in its default state at time 0, parameters at their defaults.
    // Null stops the Animator.
    void SetController(AnimatorController* controller);
    // Back to the default states and parameter defaults of the current controller.
    void Rebind();

    // Parameters, by name or by name hash.
    void SetBool(std::string_view name, bool value);
    void SetBool(std::int32_t id, bool value);
    bool GetBool(std::string_view name) const;
    bool GetBool(std::int32_t id) const;
    void SetInteger(std::string_view name, int value);
    void SetInteger(std::int32_t id, int value);
    int GetInteger(std::string_view name) const;
    int GetInteger(std::int32_t id) const;
    void SetFloat(std::string_view name, float value);
    void SetFloat(std::int32_t id, float value);
    float GetFloat(std::string_view name) const;
    float GetFloat(std::int32_t id) const;
    // A trigger stays set until a transition that tests it is taken, or it is reset.
    void SetTrigger(std::string_view name);
    void SetTrigger(std::int32_t id);
    void ResetTrigger(std::string_view name);
    void ResetTrigger(std::int32_t id);
    bool HasParameter(std::int32_t id) const;

    // Jumps to the state now, at this normalised time (0 = its start). Layer -1 takes the first layer
    // that has the state.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0.0f);
    void Play(std::int32_t stateNameHash, int layer = -1, float normalizedTime = 0.0f);
    bool HasState(int layer, std::int32_t stateNameHash) const;

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    // The current state's name on the layer; empty without a controller or for a bad layer.
    const std::string& GetCurrentStateName(int layer = 0) const;
    int GetLayerCount() const;
    // -1 when no layer has that name.
    int GetLayerIndex(std::string_view layerName) const;

    float GetSpeed() const { return m_Speed; }
    // Negative and non-finite speeds are refused with a warning.
    void SetSpeed(float speed);
    AnimatorCullingMode GetCullingMode() const { return m_CullingMode; }
    void SetCullingMode(AnimatorCullingMode mode) { m_CullingMode = mode; }
    AnimatorUpdateMode GetUpdateMode() const { return m_UpdateMode; }
    void SetUpdateMode(AnimatorUpdateMode mode) { m_UpdateMode = mode; }
    bool GetKeepStateOnDisable() const { return m_KeepStateOnDisable; }
    void SetKeepStateOnDisable(bool keep) { m_KeepStateOnDisable = keep; }
    bool IsVisible() const { return m_Visible; }
    void SetVisible(bool visible) { m_Visible = visible; }

    // Steps the Animator by this many seconds now (scaled by its speed), as a frame would.
    void Advance(float seconds);
    // Delivers the event to the receivers on this object; false (and a warning) when none took it.
    bool FireEvent(const AnimationEvent& event);
    bool FireEvent(std::string_view functionName);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class AnimationDetail::AnimationModule;
    friend void Animation::RegisterTypes();

    struct ParameterValue
    {
        float Float = 0.0f;
        int Int = 0;
        bool Bool = false;
    };
    struct LayerState
    {
        int State = -1;
        float Time = 0.0f;  // seconds in the state, scaled by speeds; never negative
        bool Fresh = false; // entered since the last step: events at the entry time still fire
    };

    // Frame step from the module.
    void StepFrame();
    void Step(float seconds);
    void StepLayer(const AnimationDetail::CompiledController& compiled, int layerIndex, float seconds);
    void Bind();
    // These answer false when a behaviour's callback changed the Animator meanwhile (the caller stops).
    bool EnterStateMachine(int layerIndex);
    bool EnterState(int layerIndex, int stateIndex, float normalizedTime);
    bool ExitState(int layerIndex);
    void TryTransitions(const AnimationDetail::CompiledController& compiled, int layerIndex);
    bool ConditionsHold(const AnimationDetail::CompiledTransition& transition) const;
    void DeliverEvent(const AnimationEvent& event, const std::string& stateName);
    // Whether the step that started at this change count must stop (the Animator was changed, disabled
    // or destroyed by a callback).
    bool Interrupted(std::uint64_t changeCount) const;
    // Binds again when the controller was rebuilt or destroyed; false without a controller.
    bool EnsureBound();
    int FindParameter(std::int32_t id, std::string_view name, int type, const char* action) const;
    std::string DescribeParameter(std::int32_t id, std::string_view name) const;
    AnimatorStateInfo MakeStateInfo(int layerIndex) const;
    void PlayState(std::int32_t hash, std::string_view name, int layer, float normalizedTime);

    WeakRef<AnimatorController> m_Controller;
    std::shared_ptr<const AnimationDetail::CompiledController> m_Compiled;
    std::vector<ParameterValue> m_Parameters;
    std::vector<LayerState> m_Layers;
    float m_Speed = 1.0f;
    AnimatorCullingMode m_CullingMode = AnimatorCullingMode::AlwaysAnimate;
    AnimatorUpdateMode m_UpdateMode = AnimatorUpdateMode::Normal;
    bool m_KeepStateOnDisable = false;
    bool m_Visible = true;
    bool m_NeedsBind = true;
    std::uint64_t m_ChangeCount = 0;
    int m_ModuleSlot = -1;
};

template <> struct FieldTraits<AnimatorCullingMode>
{
    static bool Read(const FieldValue& value, AnimatorCullingMode& out, FieldReadContext& context,
                     std::string& error);
    static void Remap(AnimatorCullingMode&, const ObjectRemap&) {}
};

template <> struct FieldTraits<AnimatorUpdateMode>
{
    static bool Read(const FieldValue& value, AnimatorUpdateMode& out, FieldReadContext& context,
                     std::string& error);
    static void Remap(AnimatorUpdateMode&, const ObjectRemap&) {}
};
} // namespace Engine
