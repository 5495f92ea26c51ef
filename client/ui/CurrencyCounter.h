#pragma once

// CurrencyCounter: one counter of a currency header, made of the header's own fields: the counter's
// rect, the size fitter that fits it to its label, and the label.

#include "Engine/WeakRef.h"

#include <string>

namespace Engine::UI
{
class ContentSizeFitter;
class RectTransform;
class Text;
} // namespace Engine::UI

struct CurrencyCounter
{
    Engine::WeakRef<Engine::UI::RectTransform>& Rect;
    Engine::WeakRef<Engine::UI::ContentSizeFitter>& Fitter;
    Engine::WeakRef<Engine::UI::Text>& Label;

    // Sets the label (two decimals up to 999,999 when decimals is set, else whole; abbreviated above
    // that), fits it, and widens the rect to the label. A counter without a label is left alone.
    void Show(double value, bool decimals) const;
    // Show on a counter that may be hidden: it is made active for the layout, then put back as it was.
    // A label that already shows the value, fitted, is left as it is.
    void ShowKeepingActive(double value) const;

private:
    void ShowText(Engine::UI::Text& label, std::string text) const;
};
