#pragma once

// BoostBar: one row of a boost list: the boost's icon, name ("BOOST_NAME" with its multiplier text),
// duration, owned count ("YOU_GOT" and the count), activate and buy buttons; or, in a box's odds list,
// the chance of winning it ("0.0%"). A row that shows buttons follows ActiveBoostRefreshEvent while
// enabled, so an activation or buy elsewhere refreshes every visible row.
//
// Activate runs BoostManager::ActivateBoost (at the limit the replace confirmation offers to replace
// the first running boost with this one). Buy, when the price is affordable, buys one unit and then
// announces it with the OK popup ("ITEM_ADDED_TITLE", "BOOST_ADDED") once the purchase has answered
// success; when it is not affordable, the insufficient-currency popup for "Premium", whose OK opens the
// store at its premium section.
//
//   list->Add(std::make_unique<BoostBarInitializer>("earnings_2x", true, -1.0f));

#include "core/Cost.h"
#include "core/EventManager.h"
#include "core/ItemInitializer.h"

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

#include <memory>
#include <optional>
#include <string>

namespace Engine
{
class GameObject;
}
namespace Engine::UI
{
class Image;
class Text;
} // namespace Engine::UI
class AnimatedButton;
class CatalogProduct;

class BoostBar : public Engine::Behaviour
{
public:
    void Initialize(const std::string& boost_id, bool is_purchasable, float probability);
    void SetData();

    void OnBoostActivated();
    void OnBoostReplace();
    void OnBoostPurchase();
    void OnGoToStore();
    void OnInfoPressed();
    void ClearEventHandles();

    const std::string& BoostID() const { return m_BoostID; }
    int Count() const { return m_Count; }

    // Registers the component type "BoostBar", its fields and its button methods.
    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Listen();

    Engine::WeakRef<Engine::UI::Image> m_Portrait;
    Engine::WeakRef<Engine::UI::Text> m_MultLabel;
    Engine::WeakRef<Engine::UI::Text> m_TimeLabel;
    Engine::WeakRef<Engine::UI::Text> m_InventoryLabel;
    Engine::WeakRef<Engine::UI::Text> m_PriceLabel;
    Engine::WeakRef<Engine::GameObject> m_PurchaseButton;
    Engine::WeakRef<AnimatedButton> m_ActivateButton;
    Engine::WeakRef<Engine::GameObject> m_Buttons;
    Engine::WeakRef<Engine::GameObject> m_Probability;
    Engine::WeakRef<Engine::UI::Text> m_ProbabilityText;
    std::string m_BoostID;
    std::shared_ptr<CatalogProduct> m_product;
    std::optional<Cost> m_Cost;
    int m_Count = 0;
    bool m_ShowProbability = false;
    EventManager::EventListenerHandle m_BoostRefreshedHandle;
};

// One row of a boost list: the boost id, whether it is sold there, and its chance in percent (-1 or
// less: no chance shown).
class BoostBarInitializer final : public ItemInitializer<BoostBar>
{
public:
    BoostBarInitializer(std::string boostID, bool can_purchase, float probability)
        : BoostID(std::move(boostID)), IsPurchasable(can_purchase), Probability(probability)
    {
    }
    void Initialize(BoostBar& item) override { item.Initialize(BoostID, IsPurchasable, Probability); }
    // Orders by BoostID as text.
    int CompareTo(const BoostBarInitializer& other) const { return BoostID.compare(other.BoostID); }

    std::string BoostID;
    bool IsPurchasable = false;
    float Probability = -1.0f;
};
