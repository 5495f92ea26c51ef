/*
 * Shows a product's price, or a loading object in its place while an in-app product waits for the
 * store to initialize; the initialization event then sets the price and runs the optional
 * follow-up action.
 */
#include "store/PriceTag.h"

#include "core/GameEvents/StoreEvents.h"
#include "store/CatalogProduct.h"
#include "store/IAPManager.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/UI/Text.h"

void PriceTag::SetProduct(const std::shared_ptr<CatalogProduct>& product)
{
    m_Product = product;
    // Ends any wait left from the previous product, so a reused tag holds at most one listener.
    m_Handle.Remove();
    const IAPManager* store = IAPManager::Instance();
    // A null store counts as not initialized, so an in-app product waits; a null product gets an
    // empty label at once.
    if (product == nullptr || !product->IsIAP() || (store != nullptr && store->Initialized()))
    {
        SetPrice();
        return;
    }
    m_Handle = EventManager::AddListener(this, &PriceTag::OnIAPSystemInitialized);
    if (Engine::UI::Text* label = m_PriceText.Get())
        label->GetGameObject()->SetActive(false);
    if (Engine::GameObject* loading = m_Loading.Get())
        loading->SetActive(true);
}

Engine::UI::Text* PriceTag::PriceText() const
{
    return m_PriceText.Get();
}

void PriceTag::SetPrice()
{
    if (Engine::UI::Text* label = m_PriceText.Get())
    {
        label->SetText(m_Product != nullptr ? m_Product->ToString() : std::string());
        label->GetGameObject()->SetActive(true);
    }
    if (Engine::GameObject* loading = m_Loading.Get())
        loading->SetActive(false);
}

void PriceTag::OnIAPSystemInitialized(const GameEvents::IAPSystemInitialized&)
{
    m_Handle.Remove();
    SetPrice();
    if (m_PostInitializedAction)
    {
        // Calling a copy lets the action replace or clear m_PostInitializedAction while it runs.
        const std::function<void()> action = m_PostInitializedAction;
        action();
    }
}

void PriceTag::OnDestroy()
{
    m_Handle.Remove();
}

void PriceTag::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<PriceTag>("PriceTag")
        .Field("m_PriceText", &PriceTag::m_PriceText)
        .Field("m_Loading", &PriceTag::m_Loading);
}
