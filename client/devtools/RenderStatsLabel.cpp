/*
 * Averages recent frame times and writes the result to a text label at a limited rate. Start finds
 * the label and empties the history; Update then samples every frame while the label exists but
 * formats text only when UpdateRate has passed. The running sum and the history must change
 * together, because the mean is one divided by the size of the other.
 */
#include "devtools/RenderStatsLabel.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/Time.h"
#include "Engine/UI/Text.h"

#include <cstdio>

namespace Vantor
{
void RenderStatsLabel::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<RenderStatsLabel>("Vantor.RenderStatsLabel")
        .Field("UpdateRate", &RenderStatsLabel::UpdateRate);
}

void RenderStatsLabel::Start()
{
    m_textComponent = GetGameObject()->GetComponent<Engine::UI::Text>();
    m_dtHistory.clear();
    m_dtAccumulator = 0.0f;
}

void RenderStatsLabel::Update()
{
    Engine::UI::Text* label = m_textComponent.Get();
    if (label == nullptr)
        return;
    const float dt = Engine::Time::GetUnscaledDeltaTime();
    m_dtAccumulator += dt;
    m_dtHistory.push_back(dt);
    // Dropping the oldest frame from both sum and history keeps the mean a sliding one without
    // adding up the whole history each frame.
    if (static_cast<int>(m_dtHistory.size()) > m_dtMaxHistory)
    {
        m_dtAccumulator -= m_dtHistory.front();
        m_dtHistory.pop_front();
    }
    const float now = Engine::Time::GetUnscaledTime();
    // Only the text waits for the interval; the sample above is already taken, so no frame is
    // missing from the mean.
    if (now - m_lastUpdate < UpdateRate)
        return;
    m_lastUpdate = now;
    // The push above guarantees a size of at least 1 here. With every frame at 0.02 s the label
    // reads "50.00 fps / 20.00 ms"; a mean of 0 shows 0 fps instead of dividing by zero.
    const float mean = m_dtAccumulator / static_cast<float>(m_dtHistory.size());
    char text[64];
    std::snprintf(text, sizeof text, "%4.2f fps / %4.2f ms", mean > 0.0f ? 1.0f / mean : 0.0f, mean * 1000.0f);
    label->SetText(text);
}
} // namespace Vantor
