#pragma once
// Text: a graphic showing text, with rich-text tags (RichText.h), word wrap at its rectangle's width,
// alignment, overflow handling and auto-sizing, measured with the font's metrics (TextGenerator.h).
//
//   auto* label = rt->GetGameObject()->AddComponent<Engine::UI::Text>();
//   label->SetText("Collect <sprite name=\"cash\"> <color=#FFD700>250</color>");
//   label->SetFontSize(32);
//   label->ForceMeshUpdate();                  // lay out now (otherwise at the canvas update)
//   const Engine::UI::TextInfo& info = label->GetTextInfo();   // lines, runs, the size used
//
// Layout element: min 0, preferred width = the widest line without wrapping, preferred height = the
// height wrapped at the rectangle's current width (no wrapping when it is 0 or less, or wrapping is
// off); with auto-size both are measured at the maximum size.
// Auto-size picks the largest size in [min, max], in steps of 0.01, at which the text fits the
// rectangle (lines no wider, total height no taller); the smallest when nothing fits. GetFontSize
// answers that size after a rebuild (the authored size otherwise). The bounds are font sizes from 0 to
// MaxAutoSizeFontSize: a bound outside (negative, too large, not a number) is taken as the nearest
// size within, with one warning per label.
// Overflow: Overflow shows every line; Truncate drops lines below the rectangle; Ellipsis also ends
// the last shown line (or a line too wide when not wrapping) with "…" that fits the width.
// A malformed tag is shown as plain text with one warning line per text content.

#include "Engine/UI/Graphic.h"
#include "Engine/UI/ILayoutElement.h"
#include "Engine/UI/RichText.h"
#include "Engine/UI/TextAnchor.h"
#include "Engine/UI/TextGenerator.h"
#include "Engine/UI/UIEnumField.h"
#include "Engine/Vector2.h"

#include <string>
#include <utility>
#include <vector>

namespace Engine::UI
{
namespace detail
{
struct Registration;
}

enum class TextOverflowMode
{
    Overflow,
    Ellipsis,
    Truncate,
};

struct TextLineInfo
{
    std::string Text;
    float Width = 0.0f;
    float Height = 0.0f;
    // Top-left of the line relative to the rectangle's top-left corner (y grows downward).
    float X = 0.0f;
    float Y = 0.0f;
};

struct TextInfo
{
    RichTextModel Parsed;
    // The lines as shown (after overflow handling).
    std::vector<TextLineInfo> Lines;
    float FontSize = 0.0f;
    // The size of the shown lines.
    Vector2 Size;
    bool Truncated = false;
};

class Text final : public Graphic, public ILayoutElement
{
public:
    static constexpr float MaxAutoSizeFontSize = 10000.0f;

    const std::string& GetText() const { return m_Text; }
    void SetText(std::string text);
    const std::string& GetFont() const { return m_Font; }
    void SetFont(std::string font);
    // The size used at the last rebuild when auto-sizing, else the authored size.
    float GetFontSize() const;
    void SetFontSize(float size);
    bool GetEnableAutoSizing() const { return m_EnableAutoSizing; }
    void SetEnableAutoSizing(bool enable);
    float GetFontSizeMin() const { return m_FontSizeMin; }
    void SetFontSizeMin(float size);
    float GetFontSizeMax() const { return m_FontSizeMax; }
    void SetFontSizeMax(float size);
    TextAnchor GetAlignment() const { return m_Alignment; }
    void SetAlignment(TextAnchor alignment);
    bool GetEnableWordWrapping() const { return m_EnableWordWrapping; }
    void SetEnableWordWrapping(bool wrap);
    TextOverflowMode GetOverflowMode() const { return m_OverflowMode; }
    void SetOverflowMode(TextOverflowMode mode);
    bool GetRichText() const { return m_RichText; }
    void SetRichText(bool richText);
    float GetLineSpacing() const { return m_LineSpacing; }
    void SetLineSpacing(float spacing);

    // Lays the text out and rebuilds its vertices now.
    void ForceMeshUpdate();
    // The view model of the last layout (laid out first when the text changed).
    const TextInfo& GetTextInfo();
    // The text without tags.
    std::string GetParsedText() const;
    // The laid-out size at the layout font size when wrapped at width (0 or less: no wrapping).
    Vector2 GetPreferredValues(float width) const;

    float GetMinWidth() const override { return 0.0f; }
    float GetPreferredWidth() const override;
    float GetFlexibleWidth() const override { return -1.0f; }
    float GetMinHeight() const override { return 0.0f; }
    float GetPreferredHeight() const override;
    float GetFlexibleHeight() const override { return -1.0f; }

protected:
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    friend struct detail::Registration;

    void Changed(bool layout);
    void EnsureLayout();
    float LayoutFontSize() const;
    // The auto-size bounds within 0 to MaxAutoSizeFontSize, the smaller first.
    std::pair<float, float> AutoSizeBounds() const;

    std::string m_Text;
    std::string m_Font = "DejaVuSans";
    float m_FontSize = 36.0f;
    bool m_EnableAutoSizing = false;
    float m_FontSizeMin = 18.0f;
    float m_FontSizeMax = 72.0f;
    TextAnchor m_Alignment = TextAnchor::UpperLeft;
    bool m_EnableWordWrapping = true;
    TextOverflowMode m_OverflowMode = TextOverflowMode::Overflow;
    bool m_RichText = true;
    float m_LineSpacing = 1.0f;

    TextInfo m_Info;
    bool m_LayoutValid = false;
    Vector2 m_LayoutRectSize;
    std::string m_ReportedText; // the content whose malformed tags were last reported
    bool m_ReportedAutoSize = false;
    bool m_ReportedAutoSizeBounds = false;
    // The last preferred size measured without wrapping and with it, with what it was measured from:
    // a layout pass asks a label for its preferred size several times over, and the text rarely
    // changes between passes.
    struct PreferredSize
    {
        bool Valid = false;
        std::string Text;
        bool RichText = false;
        TextGenerationSettings Settings;
        unsigned Fonts = 0;
        Vector2 Size;
    };
    mutable PreferredSize m_Preferred[2];
};
} // namespace Engine::UI

ENGINE_UI_ENUM_FIELD(Engine::UI::TextOverflowMode, {0, "Overflow"}, {1, "Ellipsis"}, {2, "Truncate"})
