/*
 * Holds what a command button shows and does, with a label delegate taking precedence over the
 * fixed text.
 */
#include "devtools/DebugMenuButtonData.h"

#include <utility>

DebugMenuButtonData::DebugMenuButtonData(std::string label, Action action, LabelDelegate labelDelegate,
                                         std::optional<Engine::Color> color,
                                         std::optional<Engine::Color> labelColor)
    : m_Action(std::move(action)), m_LabelDelegate(std::move(labelDelegate)), m_Label(std::move(label))
{
    // Only the alpha is replaced: opaque red (1, 0, 0, 1) is stored as (1, 0, 0, 0.5), while a
    // label colour keeps its own alpha.
    if (color)
        m_Color = Engine::Color(color->r, color->g, color->b, BackgroundAlpha);
    if (labelColor)
        m_LabelColor = *labelColor;
}

DebugMenuButtonData& DebugMenuButtonData::SetImage(const Engine::Sprite* picture)
{
    Image = picture;
    return *this;
}

std::string DebugMenuButtonData::GetLabel() const
{
    return m_LabelDelegate ? m_LabelDelegate() : m_Label;
}

void DebugMenuButtonData::CallAction() const
{
    if (m_Action)
        m_Action();
}
