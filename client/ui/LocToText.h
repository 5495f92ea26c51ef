#pragma once

// LocToText: binds a text component to a localization id. It shows the id's text when it starts and on
// each SetTextById (not later changes of the table), upper-cased outside rich-text tags when asked.
//
//   "components": [{"type": "LocToText", "fields": {"m_Text": {"object": "Popup/Yes/Label", "component":
//                   "Text"}, "m_LocId": "CONFIRM_YES", "m_UpperCase": true}}]
//
// ToUpper keeps every tag ("<" up to the first ">" after the last "<" before it) unchanged; a "<" that
// no ">" follows is not a tag: the rest is upper-cased as text, with a warning line.

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

#include <cstddef>
#include <string>

namespace Engine::UI
{
class Text;
}

class LocToText : public Engine::Behaviour
{
public:
    void Apply();
    void SetTextById(const std::string& locId);
    // The text component on the same object becomes the target.
    void AutoSetTMPReference();

    Engine::UI::Text* Text() const;
    void SetText(Engine::UI::Text* text);
    const std::string& LocID() const { return m_LocId; }
    bool UpperCase() const { return m_UpperCase; }
    void SetUpperCase(bool upperCase) { m_UpperCase = upperCase; }

    // The text upper-cased outside tags.
    static std::string ToUpper(const std::string& s);
    // The position of the ">" that ends the tag whose "<" is at startIndex; npos when none does.
    static std::size_t FindClosingBracket(const std::string& s, std::size_t startIndex);

    // Registers the component type "LocToText" and its fields for scene and prefab files.
    static void RegisterType();

protected:
    void Start() override;

private:
    Engine::WeakRef<Engine::UI::Text> m_Text;
    std::string m_LocId;
    bool m_UpperCase = false;
};
