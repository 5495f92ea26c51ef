#pragma once

// DynamicProgressBar: a timer bar divided into labelled intervals: a divider mark at the end of each
// interval (not after the last one) and a "+<minutes>" label spanning each interval. Marks are placed
// by their anchors' x, as fractions of the bar.
//
//   bar->InitalizeProgressBar(300.0f, {60, 180, 300}, {60, 120, 119});   // ends at 0.2, 0.6, 1
//   bar->InitalizeProgressBar(4, 90.0f);                                  // four equal "+1.5" segments
//   bar->Disable();                                                       // no marks (also on waking)
//
// The first form labels each interval with its time in whole minutes (truncated); the second with
// the segment time in minutes as a number ("+1.5") and places a divider at the end of every segment
// for which the scene has one. A bar time of 0 or less (or not a number) shows no marks and is
// reported. Marks beyond those the scene provides are left out.

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

#include <cstddef>
#include <string>
#include <vector>

namespace Engine::UI
{
class RectTransform;
class Text;
} // namespace Engine::UI

class DynamicProgressBar final : public Engine::Behaviour
{
public:
    void InitalizeProgressBar(float maxTime, const std::vector<int>& intervalMaxValues,
                              const std::vector<int>& intervalTimeValues);
    void InitalizeProgressBar(int numberOfSegments, float timePerSegment);
    // Deactivates every divider and every label.
    void Disable();

    // Registers the component type "DynamicProgressBar" and its fields for scene and prefab files.
    static void RegisterType();

    std::vector<Engine::WeakRef<Engine::UI::RectTransform>> m_dividers;
    std::vector<Engine::WeakRef<Engine::UI::Text>> m_timeIntervalTextFields;
    float m_dividerWidth = 4.0f;

protected:
    void Awake() override;

private:
    void PlaceDivider(std::size_t index, float end) const;
    void PlaceLabel(std::size_t index, float start, float end, const std::string& text) const;
};
