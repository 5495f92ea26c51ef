#include "ui/CurrencyCounter.h"

#include "core/BigNumber.h"

#include "Engine/GameObject.h"
#include "Engine/UI/ContentSizeFitter.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"

void CurrencyCounter::Show(double value, bool decimals) const
{
    Engine::UI::Text* label = Label.Get();
    if (label == nullptr)
        return;
    const BigNumber number(value);
    label->SetText(decimals ? number.ToString()
                            : number.ToString(value > BigNumber::THRESHOLD, false, false));
    if (Engine::UI::ContentSizeFitter* fitter = Fitter.Get())
        fitter->SetLayoutHorizontal();
    if (Engine::UI::RectTransform* rect = Rect.Get())
    {
        const Engine::UI::RectTransform* labelRect = Engine::UI::RectTransform::Of(label);
        if (labelRect != nullptr && labelRect != rect)
            rect->SetSizeDelta({labelRect->GetRect().width, rect->GetSizeDelta().y});
    }
}

void CurrencyCounter::ShowKeepingActive(double value) const
{
    Engine::UI::RectTransform* rect = Rect.Get();
    if (Label.Get() == nullptr)
        return;
    const bool wasActive = rect != nullptr && rect->GetGameObject()->GetActiveSelf();
    if (rect != nullptr)
        rect->GetGameObject()->SetActive(true);
    Show(value, false);
    if (rect != nullptr)
        rect->GetGameObject()->SetActive(wasActive);
}
