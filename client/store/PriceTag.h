#pragma once

// PriceTag: a product's price label. A product paid with real money waits for the platform store:
// until GameEvents::IAPSystemInitialized the label is hidden and the loading indicator shown; then the
// store's localized price appears and the post-initialised action runs (once).
//
//   m_PriceTag->SetProduct(product);

#include "core/EventManager.h"

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

#include <functional>
#include <memory>

namespace Engine
{
class GameObject;
}
namespace Engine::UI
{
class Text;
}
namespace GameEvents
{
struct IAPSystemInitialized;
}
class CatalogProduct;

class PriceTag final : public Engine::Behaviour
{
public:
    void SetProduct(const std::shared_ptr<CatalogProduct>& product);
    // The label shows the product's price text; the loading indicator hides.
    void SetPrice();

    Engine::UI::Text* PriceText() const;
    const std::function<void()>& PostInitializedAction() const { return m_PostInitializedAction; }
    void SetPostInitializedAction(std::function<void()> action)
    {
        m_PostInitializedAction = std::move(action);
    }
    bool IsWaitingForStore() const { return m_Handle.IsSubscribed(); }

    // Registers the component type "PriceTag" and its fields.
    static void RegisterType();

    Engine::WeakRef<Engine::UI::Text> m_PriceText;
    Engine::WeakRef<Engine::GameObject> m_Loading;

protected:
    void OnDestroy() override;

private:
    void OnIAPSystemInitialized(const GameEvents::IAPSystemInitialized& e);

    std::shared_ptr<CatalogProduct> m_Product;
    std::function<void()> m_PostInitializedAction;
    EventManager::EventListenerHandle m_Handle;
};
