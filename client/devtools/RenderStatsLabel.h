#pragma once

// Vantor::RenderStatsLabel: a frame-rate label. Each frame it adds the unscaled frame time to a history
// of the last m_dtMaxHistory frames (fewer until that many have passed); at most every UpdateRate
// seconds of unscaled time (so also while the time scale is 0) it writes the mean as
// "{fps} fps / {ms} ms", each right-aligned in four characters with two decimals, to the text label on
// its object.

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

#include <deque>

namespace Engine::UI
{
class Text;
}

namespace Vantor
{
class RenderStatsLabel final : public Engine::Behaviour
{
public:
    float UpdateRate = 0.2f;

    static void RegisterType();

protected:
    void Start() override;
    void Update() override;

private:
    float m_lastUpdate = 0.0f;
    Engine::WeakRef<Engine::UI::Text> m_textComponent;
    float m_dtAccumulator = 0.0f;
    std::deque<float> m_dtHistory;
    int m_dtMaxHistory = 30;
};
} // namespace Vantor
