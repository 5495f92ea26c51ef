/*
 * Shows one boost product in a popup and buys it on request. OnPush fills the texts, the icon and
 * the price from the product that BoostID() reads. OnBuy either starts the purchase, whose
 * callback shows the outcome, or offers the way to the premium store section when the player
 * cannot pay. The callbacks can run after the popup is gone, so neither relies on it still being
 * there.
 */
#include "store/ConsumablesPopup.h"

#include "events/EventRewardInfoType.h"

#include "Engine/UI/ContentSizeFitter.h"
#include "Engine/UI/RectTransform.h"
#include "store/SaleMedallion.h"
#include "ui/ScreenIDObject.h"
#include "ui/UIAnimator.h"
#include "ui/UIRegister.h"

#include "core/Currency.h"
#include "core/GameEvents/BoostEvents.h"
#include "core/GameEvents/StoreEvents.h"
#include "core/StringExtension.h"
#include "economy/BoostManager.h"
#include "store/CatalogProduct.h"
#include "store/EStoreSection.h"
#include "store/NewPurchaseButton.h"
#include "ui/LocalizationManager.h"
#include "ui/ScreenManager.h"

#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIEvent.h"

#include <algorithm>
#include <cctype>

std::string ConsumablesPopup::BoostID() const
{
    // A boost's product id is its boost id.
    return m_Product != nullptr ? m_Product->ProductID().Bare() : std::string();
}

void ConsumablesPopup::OnPush(const ScreenInitInfo& screenInitInfo)
{
    // The base push runs before BoostID() reads m_Product, so the lookup sees the product as the
    // base leaves it.
    StorePopup::OnPush(screenInitInfo);
    const BoostInfo info = BoostManager::GetBoostInfo(BoostID(), "");
    if (Engine::UI::Image* icon = m_Icon.Get())
        icon->SetSprite(info.Icon);
    if (Engine::UI::Text* title = m_Title.Get())
        title->SetText(StringExtension::FormatSafe(LocalizationManager::Get("BOOST_NAME"), info.MultiplierText));
    // The description key is the boost type in capitals plus "_DESC": a type "speed" would give
    // "SPEED_DESC". The type is copied because info is const.
    std::string type = info.BoostType;
    std::transform(type.begin(), type.end(), type.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    if (Engine::UI::Text* desc = m_Desc.Get())
        desc->SetText(LocalizationManager::Get(type + "_DESC"));
    if (NewPurchaseButton* button = m_PurchaseButton.Get())
        button->Initialize(m_Product, "");
}

// Returns without buying when there is no product or its cost cannot be paid. In the second case
// the popup for missing currency is shown if a screen manager exists.
void ConsumablesPopup::OnBuy()
{
    if (m_Product == nullptr)
        return;
    ScreenManager* screens = ScreenManager::Instance();
    if (!m_Product->CurrentCost().CanAfford())
    {
        // The weak reference lets the button work in both cases: a living popup handles it through
        // OnGoToStore, and otherwise the same store link is raised directly.
        Engine::WeakRef<ConsumablesPopup> self(this);
        if (screens != nullptr)
            screens->ShowInsufficientCurrencyPopup(
                Currency::PREMIUM,
                [self]
                {
                    if (ConsumablesPopup* popup = self.Get())
                        popup->OnGoToStore();
                    else
                        EventManager::Raise(GameEvents::GoToStoreLink(Store::EStoreSection::Premium));
                },
                true, nullptr);
        return;
    }
    // The outcome is told once the purchase answers: a refused or failed one never reads "added".
    BoostManager::OnBuyBoost(BoostID(),
                             [](bool bought)
                             {
                                 ScreenManager* manager = ScreenManager::Instance();
                                 if (manager == nullptr)
                                     return;
                                 if (bought)
                                     manager->ShowOkPopup(LocalizationManager::Get("ITEM_ADDED_TITLE"),
                                                          LocalizationManager::Get("BOOST_ADDED"), nullptr, true);
                                 else
                                     manager->ShowOkPopup(LocalizationManager::Get("PURCHASE_FAILED_TITLE"),
                                                          LocalizationManager::Get("PURCHASE_FAILED_DESC"), nullptr,
                                                          true);
                             });
}

void ConsumablesPopup::OnGoToStore()
{
    EventManager::Raise(GameEvents::GoToStoreLink(Store::EStoreSection::Premium));
}

// Without a product the event carries an empty boost id.
void ConsumablesPopup::OnInfoPressed()
{
    EventManager::Raise(GameEvents::ProdBoostInfoEvent(BoostID(), EventRewardInfoType::GachaBoostInfo, nullptr));
}

void ConsumablesPopup::RegisterType()
{
    RegisterPopupFields(Engine::ComponentRegistry::RegisterComponent<ConsumablesPopup>("ConsumablesPopup"))
        .Field("m_Icon", &ConsumablesPopup::m_Icon)
        .Field("m_Title", &ConsumablesPopup::m_Title)
        .Field("m_Desc", &ConsumablesPopup::m_Desc);
    using Registry = Engine::UI::EventMethodRegistry;
    // Close is registered beside the popup's own methods, so a button can call it by name as well.
    Registry::Register<ConsumablesPopup>("OnBuy", &ConsumablesPopup::OnBuy);
    Registry::Register<ConsumablesPopup>("OnInfoPressed", &ConsumablesPopup::OnInfoPressed);
    Registry::Register<ConsumablesPopup>("Close", &ConsumablesPopup::Close);
}
