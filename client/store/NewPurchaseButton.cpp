/*
 * Shows a price on a button, picks the button's face by currency and affordability, and routes a
 * click. Either Initialize overload stores the cost and override text that InternalInit draws. A
 * real-money product bound before the platform store is ready shows a loading state instead, and
 * the store's event finishes the binding later. While the button is enabled, balance events redraw
 * it so that the face follows what the player can afford. A click either invokes the purchase
 * event or leads to the handling of a lacking balance.
 */
#include "store/NewPurchaseButton.h"

#include "core/Currency.h"
#include "core/GameEvents/CurrencyEvents.h"
#include "core/GameEvents/StoreEvents.h"
#include "store/CatalogProduct.h"
#include "store/EStoreSection.h"
#include "store/IAPManager.h"
#include "store/PriceText.h"
#include "ui/AnimatedButton.h"
#include "ui/ScreenManager.h"
#include "world/SpriteLookup.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"

void NewPurchaseButton::Initialize(const std::shared_ptr<CatalogProduct>& product,
                                   const std::string& overrideCostString)
{
    m_Product = product;
    // Ends a wait left by an earlier binding; otherwise the store's event would later clear the
    // override text of the new one.
    m_StoreHandle.Remove();
    const IAPManager* store = IAPManager::Instance();
    // An override text needs no store price, so it is shown at once even while the store is
    // starting. A missing manager counts as not ready.
    if (overrideCostString.empty() && product != nullptr && product->IsIAP() &&
        (store == nullptr || !store->Initialized()))
    {
        m_StoreHandle = EventManager::AddListener(this, &NewPurchaseButton::OnIAPSystemInitialized);
        // The face is set by key here because the cost isn't read until the store is ready, and
        // ButtonImageKey chooses by cost.
        SetFace(KeyOr(m_IAPButton, BUTTON_IAP));
        if (Engine::UI::Text* label = m_PriceLabel.Get())
            label->GetGameObject()->SetActive(false);
        if (Engine::GameObject* loading = m_Loading.Get())
            loading->SetActive(true);
        return;
    }
    if (product != nullptr)
        m_Cost = product->CurrentCost();
    // An empty override is stored as no value, so InternalInit tests only for presence.
    m_OverrideCostString =
        overrideCostString.empty() ? std::nullopt : std::optional<std::string>(overrideCostString);
    InternalInit();
}

void NewPurchaseButton::Initialize(const Cost& cost, const std::string& overrideCostString)
{
    m_Cost = cost;
    m_OverrideCostString =
        overrideCostString.empty() ? std::nullopt : std::optional<std::string>(overrideCostString);
    InternalInit();
}

void NewPurchaseButton::OnIAPSystemInitialized(const GameEvents::IAPSystemInitialized&)
{
    // The wait is one-shot: once the price is known, further store events must not redraw the
    // button through this handler.
    m_StoreHandle.Remove();
    if (m_Product != nullptr)
        m_Cost = m_Product->CurrentCost();
    // The wait begins only without an override, so text still held here belongs to an earlier
    // binding.
    m_OverrideCostString.reset();
    InternalInit();
}

void NewPurchaseButton::InternalInit()
{
    if (Engine::UI::Text* label = m_PriceLabel.Get())
    {
        label->GetGameObject()->SetActive(true);
        // The first source present wins: override, then product, then bare cost. With none of them
        // the label keeps its text.
        if (m_OverrideCostString)
            label->SetText(PriceText::CutOverride(*m_OverrideCostString));
        else if (m_Product != nullptr)
            // The platform store's price whole; a game-currency cost without its decimals, as every price.
            label->SetText(m_Product->IsIAP() ? m_Product->ToString() : PriceText::OfCost(m_Product->CurrentCost()));
        else if (m_Cost)
            label->SetText(PriceText::OfCost(*m_Cost));
    }
    if (Engine::GameObject* loading = m_Loading.Get())
        loading->SetActive(false);
    // Without a cost there is nothing to choose a face by, so the current one stays.
    if (!m_Cost)
        return;
    // With m_ShowCanNotAfford on, a cost of 500 against a balance of 300 takes the can-not-afford
    // face; against 800 it takes the face of its currency. With it off, the currency's face is
    // used in both cases.
    if (!m_ShowCanNotAfford || m_Cost->CanAfford())
        SetFace(ButtonImageKey());
    else
        SetFace(KeyOr(m_CanNotAffordButton, BUTTON_CAN_NOT_AFFORD));
}

std::string NewPurchaseButton::KeyOr(const std::string& key, const char* builtIn)
{
    // An empty configured key means the built-in one, so a button needs keys only where it
    // differs.
    return key.empty() ? std::string(builtIn) : key;
}

std::string NewPurchaseButton::ButtonImageKey() const
{
    if (m_Cost && m_Cost->IsIAP())
        return KeyOr(m_IAPButton, BUTTON_IAP);
    if (m_Cost && m_Cost->IsPremium())
        return KeyOr(m_PremiumButton, BUTTON_PREMIUM);
    if (m_Cost && m_Cost->IsFranchise())
        return KeyOr(m_FranchiseButton, BUTTON_FRANCHISE);
    // Cash is the fallback for each remaining currency and also for a button without a cost.
    return KeyOr(m_CashButton, BUTTON_CASH);
}

Engine::Sprite* NewPurchaseButton::ButtonImage() const
{
    Engine::WeakRef<Engine::Sprite> sprite;
    SpriteLookup* lookup = m_ButtonLookup.Get();
    if (lookup != nullptr && lookup->TryGetValue(ButtonImageKey(), sprite))
        return sprite.Get();
    return nullptr;
}

void NewPurchaseButton::SetFace(const std::string& key)
{
    Engine::UI::Image* filling = m_Filling.Get();
    SpriteLookup* lookup = m_ButtonLookup.Get();
    Engine::WeakRef<Engine::Sprite> sprite;
    // A key the lookup doesn't hold leaves the present sprite in place, whereas ButtonImage
    // answers null for it.
    if (filling != nullptr && lookup != nullptr && lookup->TryGetValue(key, sprite))
        filling->SetSprite(sprite.Get());
}

void NewPurchaseButton::OnPurchase()
{
    // Tested before the cost, because a real-money product is paid in the platform store and has
    // no balance to compare.
    if (m_Product != nullptr && m_Product->IsIAP())
    {
        m_OnPurchase.Invoke();
        return;
    }
    if (m_Cost && m_Cost->CanAfford())
    {
        m_OnPurchase.Invoke();
        return;
    }
    // Persistent handlers of the can-not-afford event replace the popup below; they don't run in
    // addition to it.
    if (m_OnCanNotAfford.GetPersistentEventCount() > 0)
    {
        m_OnCanNotAfford.Invoke();
        return;
    }
    if (ScreenManager* screens = ScreenManager::Instance())
    {
        // The button may be gone by the time the player confirms. Both branches raise the same
        // store link, so the player reaches the premium section either way.
        Engine::WeakRef<NewPurchaseButton> self(this);
        screens->ShowInsufficientCurrencyPopup(
            Currency::PREMIUM,
            [self]
            {
                if (NewPurchaseButton* button = self.Get())
                    button->OnGoToStore();
                else
                    EventManager::Raise(GameEvents::GoToStoreLink(Store::EStoreSection::Premium));
            },
            false, nullptr);
    }
}

void NewPurchaseButton::OnGoToStore()
{
    EventManager::Raise(GameEvents::GoToStoreLink(Store::EStoreSection::Premium));
}

void NewPurchaseButton::OnEnable()
{
    m_Handles.push_back(EventManager::AddListener(this, &NewPurchaseButton::OnCurrency));
    m_Handles.push_back(EventManager::AddListener(this, &NewPurchaseButton::OnPremium));
    m_Handles.push_back(EventManager::AddListener(this, &NewPurchaseButton::OnFranchise));
}

void NewPurchaseButton::OnDisable()
{
    // These handles are added on each enable, so they are removed and the list emptied here;
    // otherwise each enable would add another set of redraws.
    for (const EventManager::EventListenerHandle& handle : m_Handles)
        handle.Remove();
    m_Handles.clear();
}

void NewPurchaseButton::OnDestroy()
{
    // The wait for the store is kept apart from m_Handles and survives a disable, so a hidden
    // button still gets its price when the store comes up. It must end here, since the listener
    // was registered with this object.
    m_StoreHandle.Remove();
}

void NewPurchaseButton::OnCurrency(const GameEvents::CurrencyUpdated&)
{
    // A first binding that still waits for the store has no cost yet, so a balance change doesn't
    // end its loading state early. The two handlers below keep the same rule.
    if (m_Cost)
        InternalInit();
}

void NewPurchaseButton::OnPremium(const GameEvents::PremiumUpdated&)
{
    if (m_Cost)
        InternalInit();
}

void NewPurchaseButton::OnFranchise(const GameEvents::FranchiseUpdated&)
{
    if (m_Cost)
        InternalInit();
}

void NewPurchaseButton::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<NewPurchaseButton>("NewPurchaseButton")
        .Field("m_ShowCanNotAfford", &NewPurchaseButton::m_ShowCanNotAfford)
        .Field("m_Button", &NewPurchaseButton::m_Button)
        .Field("m_Filling", &NewPurchaseButton::m_Filling)
        .Field("m_PriceLabel", &NewPurchaseButton::m_PriceLabel)
        .Field("m_Loading", &NewPurchaseButton::m_Loading)
        .Field("m_OnPurchase", &NewPurchaseButton::m_OnPurchase)
        .Field("m_OnCanNotAfford", &NewPurchaseButton::m_OnCanNotAfford)
        .Field("m_ButtonLookup", &NewPurchaseButton::m_ButtonLookup)
        .Field("m_IAPButton", &NewPurchaseButton::m_IAPButton)
        .Field("m_PremiumButton", &NewPurchaseButton::m_PremiumButton)
        .Field("m_FranchiseButton", &NewPurchaseButton::m_FranchiseButton)
        .Field("m_CashButton", &NewPurchaseButton::m_CashButton)
        .Field("m_CanNotAffordButton", &NewPurchaseButton::m_CanNotAffordButton);
    Engine::UI::EventMethodRegistry::Register<NewPurchaseButton>("OnPurchase",
                                                                 &NewPurchaseButton::OnPurchase);
    Engine::UI::EventMethodRegistry::Register<NewPurchaseButton>("OnGoToStore",
                                                                 &NewPurchaseButton::OnGoToStore);
}
