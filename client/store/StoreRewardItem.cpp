/*
 * Shows one reward in either of two layouts and passes its button press to BoostManager. SetData
 * picks the layout, fills it and resets the highlight, so it comes first; the other setters then
 * adjust the line. The id it stores and the flag from SetUseActivateOnClick decide together what
 * OnPurchase does.
 */
#include "store/StoreRewardItem.h"

#include "economy/BoostManager.h"
#include "ui/AnimatedButton.h"
#include "ui/UIGradient.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/UI/ContentSizeFitter.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIEvent.h"

namespace
{
// Widgets are optional throughout: an unset or expired reference is skipped, here and in the
// helpers below.
void SetShown(const Engine::WeakRef<Engine::GameObject>& object, bool shown)
{
    if (Engine::GameObject* target = object.Get())
        target->SetActive(shown);
}

void SetText(const Engine::WeakRef<Engine::UI::Text>& label, const std::string& text)
{
    if (Engine::UI::Text* shown = label.Get())
        shown->SetText(text);
}

// The multiplier shows only with a text.
void SetMultiplier(const Engine::WeakRef<Engine::UI::Text>& label, const std::string& text)
{
    if (Engine::UI::Text* shown = label.Get())
    {
        // An empty text only hides the label, which keeps its old text while hidden.
        shown->GetGameObject()->SetActive(!text.empty());
        if (!text.empty())
            shown->SetText(text);
    }
}
} // namespace

void StoreRewardItem::SetData(Engine::Sprite* icon, const std::string& multText, const std::string& timerText,
                              const std::string& bottomText, const std::string& id)
{
    // Both layouts are hidden before one is shown, so a reused line never shows the two together.
    // A bottom text of "Bonus" shows m_StoreVersion; an empty one shows m_OtherVersion.
    SetShown(m_StoreVersion, false);
    SetShown(m_OtherVersion, false);
    m_RewardID = id;
    // The bottom label is switched by itself, apart from the layout objects.
    if (Engine::UI::Text* bottom = m_BottomText.Get())
        bottom->GetGameObject()->SetActive(!bottomText.empty());
    if (!bottomText.empty())
    {
        SetShown(m_StoreVersion, true);
        if (Engine::UI::Image* image = m_StoreIcon.Get())
            image->SetSprite(icon);
        SetMultiplier(m_StoreMultiplierText, multText);
        SetText(m_StoreTimerText, timerText);
        SetText(m_BottomText, bottomText);
    }
    else
    {
        SetShown(m_OtherVersion, true);
        SetIcon(icon);
        SetMultiplier(m_MultiplierText, multText);
        SetText(m_TimerText, timerText);
        // Undoes an earlier SetUseActivateOnClick(true, ...) as far as clicking goes, and the next
        // step hides the quantity, so both setters must be called after SetData. m_UseActivate
        // itself keeps its value. The store layout touches neither button nor quantity.
        if (AnimatedButton* button = m_Button.Get())
            button->SetInteractive(false, false);
        SetShown(m_QuantityContainer, false);
    }
    SetHighlightVisible(false);
}

void StoreRewardItem::SetHighlightVisible(bool visible)
{
    SetShown(m_HighlightImg, visible);
}

void StoreRewardItem::SetQuantityText(const std::string& text)
{
    // The container is switched on before the label is filled and measured; an empty text hides
    // it.
    SetShown(m_QuantityContainer, !text.empty());
    SetText(m_QuantityLabel, text);
    Engine::UI::Text* label = m_QuantityLabel.Get();
    Engine::GameObject* container = m_QuantityContainer.Get();
    if (label == nullptr || container == nullptr)
        return;
    // Fit first, measure second: the container copies the label's width, which is only up to date
    // once the fitter has run on the new text.
    if (Engine::UI::ContentSizeFitter* fitter = m_QuantityTextSizeFitter.Get())
        fitter->SetLayoutHorizontal();
    const float width = Engine::UI::RectTransform::Of(label->GetGameObject())->GetRect().width;
    Engine::UI::RectTransform::Of(container)->SetSizeWithCurrentAnchors(
        Engine::UI::RectTransform::Axis::Horizontal, width);
}

void StoreRewardItem::SetUseActivateOnClick(bool canClick, bool shouldActivateOnClick)
{
    m_UseActivate = shouldActivateOnClick;
    if (AnimatedButton* button = m_Button.Get())
        button->SetInteractive(canClick, false);
}

void StoreRewardItem::SetIcon(Engine::Sprite* icon)
{
    // Reaches the compact layout's icon only; the store layout's icon is set in SetData alone.
    if (Engine::UI::Image* image = m_Icon.Get())
        image->SetSprite(icon);
}

void StoreRewardItem::DisableIconGradient(bool disable)
{
    // The gradient is looked up on the icon's own object; an icon without one is left as it is.
    if (Engine::UI::Image* image = m_Icon.Get())
        if (UIGradient* gradient = image->GetGameObject()->GetComponent<UIGradient>())
            gradient->SetEnabled(!disable);
}

void StoreRewardItem::SetTimerText(const std::string& text)
{
    // The layout is read back from the object's own active flag, not from a stored choice, so it
    // works even while a parent is inactive. Without a store layout object the compact timer is
    // used.
    const Engine::GameObject* store = m_StoreVersion.Get();
    SetText(store != nullptr && store->GetActiveSelf() ? m_StoreTimerText : m_TimerText, text);
}

void StoreRewardItem::OnPurchase()
{
    // Buys unless SetUseActivateOnClick asked for activation. The id is the one from the last
    // SetData and is empty before it.
    if (m_UseActivate)
        BoostManager::ActivateBoost(m_RewardID, nullptr);
    else
        BoostManager::OnBuyBoost(m_RewardID);
}

void StoreRewardItem::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<StoreRewardItem>("StoreRewardItem")
        .Field("m_Button", &StoreRewardItem::m_Button)
        .Field("m_HighlightImg", &StoreRewardItem::m_HighlightImg)
        .Field("m_StoreVersion", &StoreRewardItem::m_StoreVersion)
        .Field("m_StoreIcon", &StoreRewardItem::m_StoreIcon)
        .Field("m_StoreMultiplierText", &StoreRewardItem::m_StoreMultiplierText)
        .Field("m_StoreTimerText", &StoreRewardItem::m_StoreTimerText)
        .Field("m_BottomText", &StoreRewardItem::m_BottomText)
        .Field("m_OtherVersion", &StoreRewardItem::m_OtherVersion)
        .Field("m_QuantityContainer", &StoreRewardItem::m_QuantityContainer)
        .Field("m_QuantityLabel", &StoreRewardItem::m_QuantityLabel)
        .Field("m_QuantityTextSizeFitter", &StoreRewardItem::m_QuantityTextSizeFitter)
        .Field("m_Icon", &StoreRewardItem::m_Icon)
        .Field("m_MultiplierText", &StoreRewardItem::m_MultiplierText)
        .Field("m_TimerText", &StoreRewardItem::m_TimerText);
    Engine::UI::EventMethodRegistry::Register<StoreRewardItem>("OnPurchase", &StoreRewardItem::OnPurchase);
}
