/*
 * Keeps a clip's length finite and not negative, and its events sorted by time within that length.
 * Changes to either end in SetEvents, which restores both rules for the events.
 */
#include "Engine/Animation/AnimationClip.h"

#include "Engine/Debug.h"

#include <algorithm>
#include <cmath>

namespace Engine
{
namespace
{
std::string ClipName(const AnimationClip& clip)
{
    if (!clip.GetResourcePath().empty())
    {
        return clip.GetResourcePath();
    }
    return clip.GetName().empty() ? std::string("(unnamed clip)") : clip.GetName();
}
} // namespace

void AnimationClip::SetLength(float seconds)
{
    if (!std::isfinite(seconds) || seconds < 0.0f)
    {
        Debug::LogError("AnimationClip '" + ClipName(*this) + "': length " + std::to_string(seconds) +
                        " is not a duration; 0 is used");
        seconds = 0.0f;
    }
    m_Length = seconds;
    // Fits the events to the new length: cutting a 2 s clip to 1 s moves an event at 1.5 s to 1 s,
    // and lengthening it again does not move it back.
    SetEvents(std::move(m_Events));
}

void AnimationClip::AddEvent(AnimationEvent event)
{
    std::vector<AnimationEvent> events = m_Events;
    events.push_back(std::move(event));
    SetEvents(std::move(events));
}

void AnimationClip::SetEvents(std::vector<AnimationEvent> events)
{
    for (AnimationEvent& event : events)
    {
        // Negated so that NaN, which fails both comparisons, is caught too.
        if (!(event.Time >= 0.0f && event.Time <= m_Length))
        {
            const float clamped = std::isnan(event.Time) ? 0.0f : std::clamp(event.Time, 0.0f, m_Length);
            Debug::LogWarning("AnimationClip '" + ClipName(*this) + "': event '" + event.FunctionName +
                              "' at " + std::to_string(event.Time) + " s lies outside the clip; moved to " +
                              std::to_string(clamped) + " s");
            event.Time = clamped;
        }
    }
    // Stable, so events at the same time keep their given order.
    std::stable_sort(events.begin(), events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.Time < b.Time; });
    m_Events = std::move(events);
}

void AnimationClip::OnAfterLoad()
{
    // Puts the loaded length and events through the same checks as values set by code.
    SetLength(m_Length);
}
} // namespace Engine
