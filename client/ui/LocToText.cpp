/*
 * Shows the text of a localization id in a text component. Start and SetTextById both go through
 * Apply, which asks LocalizationManager for the text and sends it through ToUpper when the
 * upper-case flag is set. ToUpper walks the string tag by tag: FindClosingBracket gives the end of
 * each tag, the tag is copied as it is, and PlainUpper converts the stretches between tags.
 */
#include "ui/LocToText.h"

#include "ui/LocalizationManager.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/UI/Text.h"

namespace
{
// Upper case of ASCII letters and of the Latin-1 letters written as two UTF-8 bytes (à..þ but ÷);
// other bytes are copied as they are.
std::string PlainUpper(const std::string& text, std::size_t begin, std::size_t end)
{
    std::string out;
    out.reserve(end - begin);
    for (std::size_t i = begin; i < end; ++i)
    {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 'a' && c <= 'z')
        {
            out += static_cast<char>(c - 'a' + 'A');
        }
        else if (c == 0xC3 && i + 1 < end)
        {
            // The pair is consumed together, hence the extra step of the index. Capitals lie 0x20
            // below their small letters: é (C3 A9) becomes C3 89. ÿ (C3 BF) is left out because
            // its capital is not in this block, and ß (C3 9F) lies below the range.
            const auto next = static_cast<unsigned char>(text[i + 1]);
            out += text[i];
            out += static_cast<char>(next >= 0xA0 && next <= 0xBE && next != 0xB7 ? next - 0x20 : next);
            ++i;
        }
        else
        {
            out += text[i];
        }
    }
    return out;
}
} // namespace

void LocToText::Apply()
{
    // SetText and SetUpperCase only store their value, so a change made through them shows at the
    // next Apply.
    if (Engine::UI::Text* text = m_Text.Get())
    {
        const std::string shown = LocalizationManager::Get(m_LocId);
        text->SetText(m_UpperCase ? ToUpper(shown) : shown);
    }
}

void LocToText::SetTextById(const std::string& locId)
{
    m_LocId = locId;
    Apply();
}

void LocToText::AutoSetTMPReference()
{
    m_Text = GetComponent<Engine::UI::Text>();
}

Engine::UI::Text* LocToText::Text() const
{
    return m_Text.Get();
}

void LocToText::SetText(Engine::UI::Text* text)
{
    m_Text = text;
}

void LocToText::Start()
{
    Apply();
}

std::size_t LocToText::FindClosingBracket(const std::string& s, std::size_t startIndex)
{
    std::size_t start = startIndex;
    while (true)
    {
        const std::size_t open = s.find('<', start + 1);
        const std::size_t close = s.find('>', start + 1);
        // In "<b<i>" from 0, the "<" at 2 comes before the ">" at 4, so the search restarts at 2
        // and returns 4.
        if (open != std::string::npos && (close == std::string::npos || open < close))
        {
            start = open;
            continue;
        }
        return close;
    }
}

std::string LocToText::ToUpper(const std::string& s)
{
    std::string result;
    result.reserve(s.size());
    std::size_t p = 0;
    while (p < s.size())
    {
        const std::size_t open = s.find('<', p);
        if (open == std::string::npos)
        {
            result += PlainUpper(s, p, s.size());
            break;
        }
        result += PlainUpper(s, p, open);
        const std::size_t close = FindClosingBracket(s, open);
        if (close == std::string::npos)
        {
            Engine::Debug::LogWarning("Unclosed rich-text tag in: " + s);
            result += PlainUpper(s, open, s.size());
            break;
        }
        // The + 1 takes the ">" along: "Hi <b>you</b>" gives "HI <b>YOU</b>".
        result.append(s, open, close - open + 1);
        p = close + 1;
    }
    return result;
}

void LocToText::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<LocToText>("LocToText")
        .Field("m_Text", &LocToText::m_Text)
        .Field("m_LocId", &LocToText::m_LocId)
        .Field("m_UpperCase", &LocToText::m_UpperCase);
}
