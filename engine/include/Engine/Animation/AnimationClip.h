#pragma once
// AnimationClip: a data asset that stands for one animation of a model: its length in seconds,
// whether it loops, and its animation events (a method name with optional arguments at a clip time).
// The headless engine moves no bones; a clip's length, loop flag and events are what the game sees of
// it. Animator states play clips (AnimatorController.h); game code reads a clip's length to wait for
// it.
//
//   auto* cut = Engine::Resources::Load<Engine::AnimationClip>("Animation/RibbonCut");
//   co_await Engine::WaitForSeconds{cut->GetLength()};
//
// Asset file:
//   {"type": "AnimationClip", "fields": {"length": 1.5, "loop": false,
//     "events": [{"time": 1.5, "functionName": "OnStateComplete"},
//                {"time": 0.4, "functionName": "OnTrampolineBounce", "intParameter": 2}]}}
// Events are kept in time order; an event time outside [0, length] is clamped into it with a warning,
// a negative or non-finite length becomes 0 with an error line.

#include "Engine/Animation/AnimationTypes.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/DataAsset.h"

#include <string>
#include <vector>

namespace Engine
{
// One animation event: when the clip's time passes Time, the Animator calls the receivers registered
// for FunctionName (AnimationEventRegistry.h) on the components of its game object.
struct AnimationEvent
{
    float Time = 0.0f;
    std::string FunctionName;
    std::string StringParameter;
    float FloatParameter = 0.0f;
    int IntParameter = 0;
};

class AnimationClip : public DataAsset
{
public:
    float GetLength() const { return m_Length; }
    void SetLength(float seconds);
    bool IsLooping() const { return m_Loop; }
    void SetLooping(bool loop) { m_Loop = loop; }
    const std::vector<AnimationEvent>& GetEvents() const { return m_Events; }
    // Inserts in time order (clamped into [0, length]).
    void AddEvent(AnimationEvent event);
    void SetEvents(std::vector<AnimationEvent> events);

protected:
    void OnAfterLoad() override;

private:
    friend void Animation::RegisterTypes();

    float m_Length = 0.0f;
    bool m_Loop = false;
    std::vector<AnimationEvent> m_Events;
};
} // namespace Engine

ENGINE_STRUCT_FIELDS(Engine::AnimationEvent)
