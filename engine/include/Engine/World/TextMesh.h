#pragma once
// TextMesh: text shown in the world (labels over stations, counters), as a record. The text may hold
// inline tags such as <sprite name="Clock">; they are kept as written.
//
//   label->SetText("<sprite name=\"Clock\">12s");
//   EXPECT_EQ(label->GetText(), ...);

#include "Engine/Behaviour.h"
#include "Engine/Color.h"

#include <string>
#include <utility>

namespace Engine::World
{
namespace detail
{
struct WorldRegistration;
}

class TextMesh : public Behaviour
{
public:
    const std::string& GetText() const { return m_Text; }
    void SetText(std::string text) { m_Text = std::move(text); }
    Color GetColor() const { return m_Color; }
    void SetColor(Color color) { m_Color = color; }
    float GetFontSize() const { return m_FontSize; }
    void SetFontSize(float size) { m_FontSize = size; }

private:
    friend struct detail::WorldRegistration;
    std::string m_Text;
    Color m_Color = Color::White();
    float m_FontSize = 36.0f;
};
} // namespace Engine::World
