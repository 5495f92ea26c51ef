/*
 * Plays clip states on a transform hierarchy by turning elapsed time into curve values. Binding
 * resolves a clip's paths into applied curves and a length, and every lookup by key binds pending
 * states first. Playback itself is just an index into the state list and a timer of seconds
 * remaining, which Update counts down. The frame shown is therefore the length minus the timer,
 * and a timer of 0 means nothing is playing.
 */
#include "ui/UIAnimator.h"

#include "ui/AnimationCurveObject.h"
#include "ui/AnimationCurveReferenceObject.h"
#include "ui/UIAnimationClip.h"
#include "ui/UIAnimationProperty.h"
#include "ui/UIRegister.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Time.h"
#include "Engine/Transform.h"

#include <algorithm>

ENGINE_STRUCT_FIELDS(UIAnimator::AnimationState)

namespace
{
bool IsBlank(const std::string& text)
{
    // Text that is empty or only whitespace has no such character, so both count as blank.
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}
} // namespace

UIAnimator::AnimationState::AnimationState(std::string name, UIAnimationClip* clip, Engine::Transform* root)
    : m_Name(std::move(name)), m_Clip(clip)
{
    ParceUIAnimationClip(root);
}

// The curves are left out because they point at targets in the source's hierarchy. The key stays
// default too, so the copy can't be found by key until it is bound.
UIAnimator::AnimationState::AnimationState(const AnimationState& other)
    : m_Name(other.m_Name), m_Clip(other.m_Clip)
{
}

UIAnimator::AnimationState& UIAnimator::AnimationState::operator=(const AnimationState& other)
{
    // Without this check, self-assignment would throw away a valid binding.
    if (this != &other)
    {
        m_Name = other.m_Name;
        m_Clip = other.m_Clip;
        m_AnimationKey = AnimationKey();
        m_Curves.clear();
        m_TimeLength = 0.0f;
        m_Bound = false;
    }
    return *this;
}

void UIAnimator::AnimationState::ParceUIAnimationClip(Engine::Transform* root)
{
    m_AnimationKey = AnimationKey(m_Name);
    m_Curves.clear();
    m_TimeLength = 0.0f;
    // Set before the early return, so a state without a clip or root counts as bound with length 0
    // and is not tried again by EnsureBound.
    m_Bound = true;
    const UIAnimationClip* clip = m_Clip.Get();
    if (clip == nullptr || root == nullptr)
    {
        return;
    }
    for (const UIAnimationClip::CurveInfo& info : clip->Curves())
    {
        AnimationCurveObject* curve = info.curve.Get();
        AnimationCurveReferenceObject* reference = info.curveReference.Get();
        // The length counts every curve, also one whose target is missing.
        if (curve != nullptr)
        {
            // The longest curve decides: curves of 0.2 s and 0.5 s give a state of 0.5 s.
            m_TimeLength = std::max(m_TimeLength, curve->Length());
        }
        else if (reference != nullptr && reference->length() > 0)
        {
            // Takes the last key's time as the length; the check above keeps back() off an empty
            // list.
            m_TimeLength = std::max(m_TimeLength, reference->keys().back().m_Time);
        }
        // A blank path selects the root itself.
        Engine::Transform* target = IsBlank(info.path) ? root : root->Find(info.path);
        if (target == nullptr)
        {
            continue;
        }
        UIAnimationProperty* property = info.property.Get();
        // A direct curve wins over a reference, as it does for the length above. The cast of the
        // null picks the constructor overload, since a bare nullptr would fit either pointer type.
        UIAnimationAppliedCurve applied =
            curve != nullptr ? UIAnimationAppliedCurve(property, curve, target)
            : reference != nullptr
                ? UIAnimationAppliedCurve(property, reference, target)
                : UIAnimationAppliedCurve(property, static_cast<AnimationCurveObject*>(nullptr), target);
        if (applied.Valid())
        {
            m_Curves.push_back(std::move(applied));
        }
    }
}

void UIAnimator::AnimationState::Interpolate(float t) const
{
    for (const UIAnimationAppliedCurve& curve : m_Curves)
    {
        curve.Interpolate(t);
    }
}

bool UIAnimator::PlayAnim(const AnimationKey& key, Callback callback)
{
    // The leading :: is needed because the member function UIRegister hides the class name here.
    if (::UIRegister* entry = m_UIRegister.Get())
    {
        entry->PlayEvent(key);
    }
    AnimationState* state = GetState(key);
    if (state == nullptr)
    {
        return false;
    }
    // Kept as an index, not a pointer, because the list may reallocate when a state is added.
    m_CurrentAnimState = static_cast<int>(state - m_AnimationStates.data());
    m_AnimTimer = state->Length();
    state->Interpolate(0.0f);
    m_FinishCallback = std::move(callback);
    // Update returns early when the timer is 0, so a state of length 0 has to finish here.
    if (m_FinishCallback && m_AnimTimer <= 0.0f)
    {
        // Moved to a local first, because the callback may call PlayAnim and store a new callback
        // in the member. Clearing the member after the call would lose that one.
        Callback finished = std::move(m_FinishCallback);
        m_FinishCallback = nullptr;
        finished();
    }
    return true;
}

void UIAnimator::StopAnim(const AnimationKey& key)
{
    EndAnim(key);
    // An unknown key leaves the timer and any pending callback untouched.
    if (GetState(key) == nullptr)
    {
        return;
    }
    m_AnimTimer = 0.0f;
    if (m_FinishCallback)
    {
        Callback finished = std::move(m_FinishCallback);
        m_FinishCallback = nullptr;
        finished();
    }
}

void UIAnimator::EndAnim(const AnimationKey& key)
{
    if (AnimationState* state = GetState(key))
    {
        m_AnimTimer = 0.0f;
        m_CurrentAnimState = static_cast<int>(state - m_AnimationStates.data());
        // The timer is already 0, so Update will not overwrite this frame.
        state->Interpolate(state->Length());
    }
}

void UIAnimator::BeginAnim(const AnimationKey& key)
{
    if (AnimationState* state = GetState(key))
    {
        m_AnimTimer = 0.0f;
        m_CurrentAnimState = static_cast<int>(state - m_AnimationStates.data());
        state->Interpolate(0.0f);
    }
}

bool UIAnimator::IsInState(const AnimationKey& key)
{
    const AnimationState* state = GetState(key);
    // Compares addresses, so of two states sharing a key only the first can match.
    return state != nullptr && state == Current();
}

float UIAnimator::GetAnimTime(const AnimationKey& key)
{
    const AnimationState* state = GetState(key);
    return state != nullptr ? state->Length() : 0.0f;
}

UIAnimator::AnimationState* UIAnimator::GetState(const AnimationKey& key)
{
    EnsureBound();
    const auto found =
        std::find_if(m_AnimationStates.begin(), m_AnimationStates.end(),
                     [&key](const AnimationState& state) { return state.GetAnimationKey() == key; });
    // The pointer goes into the vector and is valid only until the list grows.
    return found != m_AnimationStates.end() ? &*found : nullptr;
}

const UIAnimator::AnimationState* UIAnimator::GetCurrentState() const
{
    // Covers both the initial -1 and an index beyond the list.
    return m_CurrentAnimState >= 0 && m_CurrentAnimState < static_cast<int>(m_AnimationStates.size())
               ? &m_AnimationStates[static_cast<std::size_t>(m_CurrentAnimState)]
               : nullptr;
}

UIAnimator::AnimationState* UIAnimator::Current()
{
    return const_cast<AnimationState*>(GetCurrentState());
}

UIRegister* UIAnimator::UIRegister() const
{
    return m_UIRegister.Get();
}

void UIAnimator::SetUIRegister(::UIRegister* entry)
{
    m_UIRegister = entry;
}

void UIAnimator::AddState(std::string name, UIAnimationClip* clip)
{
    EnsureBound();
    // The constructor binds at once. If the vector grows, existing states keep their bindings
    // because their move is noexcept; copying them would leave them unbound.
    m_AnimationStates.emplace_back(std::move(name), clip, GetTransform());
}

void UIAnimator::DescribeView(std::map<std::string, std::string>& extra) const
{
    if (const AnimationState* state = GetCurrentState())
    {
        extra["UIAnimator.State"] = state->GetName();
    }
    if (m_AnimTimer > 0.0f)
    {
        extra["UIAnimator.Animating"] = "true";
    }
}

void UIAnimator::Awake()
{
    EnsureBound();
}

void UIAnimator::Update()
{
    AnimationState* state = Current();
    if (state == nullptr || m_AnimTimer <= 0.0f)
    {
        return;
    }
    const float dt = m_UnscaledTime ? Engine::Time::GetUnscaledDeltaTime() : Engine::Time::GetDeltaTime();
    // With 0.3 s left and a frame of 0.1 s, only 0.05 s is taken, leaving 0.25 s.
    m_AnimTimer -= std::min(dt, MAX_STEP);
    if (m_AnimTimer <= 0.0f)
    {
        // Clamped so that the interpolation below lands exactly on the state's length, not past
        // it.
        m_AnimTimer = 0.0f;
        if (m_FinishCallback)
        {
            Callback finished = std::move(m_FinishCallback);
            m_FinishCallback = nullptr;
            finished();
        }
    }
    // Read again: the callback may have played another state, whose first frame shows now.
    if (const AnimationState* current = Current())
    {
        current->Interpolate(current->Length() - m_AnimTimer);
    }
}

void UIAnimator::EnsureBound()
{
    // Cheap to repeat: states already bound are skipped, so every lookup can call this.
    for (AnimationState& state : m_AnimationStates)
    {
        if (!state.IsBound())
        {
            state.ParceUIAnimationClip(GetTransform());
        }
    }
}

void UIAnimator::RegisterType()
{
    // Only the name and clip are registered; key, curves and length are derived from them when the
    // state is bound.
    Engine::ComponentRegistry::RegisterStruct<AnimationState>("UIAnimator.AnimationState")
        .Field("m_Name", &AnimationState::m_Name)
        .Field("m_Clip", &AnimationState::m_Clip);
    Engine::ComponentRegistry::RegisterComponent<UIAnimator>("UIAnimator")
        .Field("m_UIRegister", &UIAnimator::m_UIRegister)
        .Field("m_UnscaledTime", &UIAnimator::m_UnscaledTime)
        .Field("m_AnimationStates", &UIAnimator::m_AnimationStates);
}
