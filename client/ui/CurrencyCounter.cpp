#include "ui/CurrencyCounter.h"

#include "core/BigNumber.h"

#include "Engine/GameObject.h"
#include "Engine/UI/ContentSizeFitter.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"

#include <string>
#include <utility>

namespace
{
std::string Format(double value, bool decimals)
{
    const BigNumber number(value);
    return decimals ? number.ToString() : number.ToString(value > BigNumber::THRESHOLD, false, false);
}
} // namespace

void CurrencyCounter::Show(double value, bool decimals) const
{
    if (Engine::UI::Text* label = Label.Get())
        ShowText(*label, Format(value, decimals));
}

void CurrencyCounter::ShowText(Engine::UI::Text& label, std::string text) const
{
    label.SetText(std::move(text));
    if (Engine::UI::ContentSizeFitter* fitter = Fitter.Get())
        fitter->SetLayoutHorizontal();
    if (Engine::UI::RectTransform* rect = Rect.Get())
    {
        const Engine::UI::RectTransform* labelRect = Engine::UI::RectTransform::Of(&label);
        if (labelRect != nullptr && labelRect != rect)
            rect->SetSizeDelta({labelRect->GetRect().width, rect->GetSizeDelta().y});
    }
}

void CurrencyCounter::ShowKeepingActive(double value) const
{
    Engine::UI::RectTransform* rect = Rect.Get();
    Engine::UI::Text* label = Label.Get();
    if (label == nullptr)
        return;
    std::string text = Format(value, false);
    // A label that already reads so, in a rect already as wide as it, is what showing it again would
    // leave: switching a hidden counter on and off for nothing would have the canvas walk its whole
    // draw list again at the next update.
    const Engine::UI::RectTransform* labelRect = Engine::UI::RectTransform::Of(label);
    if (label->GetText() == text &&
        (rect == nullptr || labelRect == nullptr || labelRect == rect ||
         rect->GetSizeDelta().x == labelRect->GetRect().width))
        return;
    const bool wasActive = rect != nullptr && rect->GetGameObject()->GetActiveSelf();
    if (rect != nullptr)
        rect->GetGameObject()->SetActive(true);
    ShowText(*label, std::move(text));
    if (rect != nullptr)
        rect->GetGameObject()->SetActive(wasActive);
}
