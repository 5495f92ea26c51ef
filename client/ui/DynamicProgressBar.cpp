/*
 * Lays out a timer bar's marks by turning interval ends into fractions of the bar's width and
 * writing them into anchors. Both setup forms walk the intervals from left to right, carrying each
 * end over as the next start, and share the same two placement helpers. Because positions live in
 * the anchors, the marks follow the bar when it is resized.
 */
#include "ui/DynamicProgressBar.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"

#include <charconv>
#include <cmath>
#include <string>

namespace
{
// The shortest text that reads back as the same float ("1.5", "2", "0.33333334").
std::string FloatText(float value)
{
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    // to_chars writes no terminating zero, so the string is built from the end pointer it returns.
    return std::string(buffer, result.ptr);
}
} // namespace

void DynamicProgressBar::Awake()
{
    Disable();
}

void DynamicProgressBar::Disable()
{
    for (const Engine::WeakRef<Engine::UI::RectTransform>& ref : m_dividers)
    {
        if (Engine::UI::RectTransform* divider = ref.Get())
        {
            divider->GetGameObject()->SetActive(false);
        }
    }
    for (const Engine::WeakRef<Engine::UI::Text>& ref : m_timeIntervalTextFields)
    {
        if (Engine::UI::Text* label = ref.Get())
        {
            label->GetGameObject()->SetActive(false);
        }
    }
}

void DynamicProgressBar::PlaceDivider(std::size_t index, float end) const
{
    // An index past the array and an empty slot are treated alike: that mark is skipped.
    Engine::UI::RectTransform* divider = index < m_dividers.size() ? m_dividers[index].Get() : nullptr;
    if (divider == nullptr)
    {
        return;
    }
    divider->GetGameObject()->SetActive(true);
    // Both anchors get the same x, so the divider has no stretch of its own and the width set
    // below is its full width. The anchors' y is kept as the scene has it.
    divider->SetAnchorMin({end, divider->GetAnchorMin().y});
    divider->SetAnchorMax({end, divider->GetAnchorMax().y});
    divider->SetAnchoredPosition({0.0f, 0.0f});
    divider->SetSizeWithCurrentAnchors(Engine::UI::RectTransform::Axis::Horizontal, m_dividerWidth);
}

void DynamicProgressBar::PlaceLabel(std::size_t index, float start, float end, const std::string& text) const
{
    Engine::UI::Text* label =
        index < m_timeIntervalTextFields.size() ? m_timeIntervalTextFields[index].Get() : nullptr;
    Engine::UI::RectTransform* rect = label != nullptr ? label->GetRectTransform() : nullptr;
    if (rect == nullptr)
    {
        return;
    }
    label->GetGameObject()->SetActive(true);
    // Different x anchors stretch the label over its interval, unlike a divider, which sits at one
    // point.
    rect->SetAnchorMin({start, rect->GetAnchorMin().y});
    rect->SetAnchorMax({end, rect->GetAnchorMax().y});
    rect->SetAnchoredPosition({0.0f, 0.0f});
    label->SetText(text);
}

void DynamicProgressBar::InitalizeProgressBar(float maxTime, const std::vector<int>& intervalMaxValues,
                                              const std::vector<int>& intervalTimeValues)
{
    // The negated comparison catches a bar time that is not a number as well as 0 and below;
    // infinity needs the second test.
    if (!(maxTime > 0.0f) || !std::isfinite(maxTime))
    {
        Engine::Debug::LogWarning("DynamicProgressBar " + GetGameObject()->GetName() + ": a bar time of " +
                                  std::to_string(maxTime) + " has no intervals to show");
        Disable();
        return;
    }
    const std::size_t n = intervalMaxValues.size();
    float previous = 0.0f;
    for (std::size_t i = 0; i < n; ++i)
    {
        // The values are running ends on the bar, not interval lengths. For a time of 300 and ends
        // 60, 180, 300, the labels span 0 to 0.2, 0.2 to 0.6 and 0.6 to 1, with dividers at 0.2
        // and 0.6.
        const float end = static_cast<float>(intervalMaxValues[i]) / maxTime;
        if (i + 1 < n)
        {
            PlaceDivider(i, end);
        }
        // A missing time counts as 0 and shows "+0". Integer division drops the remainder, so 119
        // seconds shows "+1".
        const int seconds = i < intervalTimeValues.size() ? intervalTimeValues[i] : 0;
        PlaceLabel(i, previous, end, "+" + std::to_string(seconds / 60));
        previous = end;
    }
}

void DynamicProgressBar::InitalizeProgressBar(int numberOfSegments, float timePerSegment)
{
    // Returns before the division by the segment count and leaves the marks as they are.
    if (numberOfSegments < 1)
    {
        return;
    }
    const std::string text = "+" + FloatText(timePerSegment / 60.0f);
    float previous = 0.0f;
    for (int i = 0; i < numberOfSegments; ++i)
    {
        // Four segments give ends at 0.25, 0.5, 0.75 and 1.
        const float end = previous + 1.0f / static_cast<float>(numberOfSegments);
        PlaceDivider(static_cast<std::size_t>(i), end);
        PlaceLabel(static_cast<std::size_t>(i), previous, end, text);
        previous = end;
    }
}

void DynamicProgressBar::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<DynamicProgressBar>("DynamicProgressBar")
        .Field("m_dividers", &DynamicProgressBar::m_dividers)
        .Field("m_timeIntervalTextFields", &DynamicProgressBar::m_timeIntervalTextFields)
        .Field("m_dividerWidth", &DynamicProgressBar::m_dividerWidth);
}
