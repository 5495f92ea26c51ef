#pragma once

// HireManager: the hire panel of the hire screen. It offers two manager boxes of tuning
// "manager_boxes": the legendary box (paid with one "ManagerToken" while one is held, else at its
// price) and the regular "chance" box, shows both prices and each box's odds, buys a box with
// "CommandPurchaseManagerBox" and hands the bought box to the reward-opening screen
// (GameEvents::GachaPurchasedEvent). The box ids are scene settings; while the managers tutorial is not
// complete, or the level-up or rarity tutorial runs, the tutorial's box is offered instead.
//
// A box the SDK answers with "CanAward" false shows "MAXED_OUT" and cannot be bought; a box the SDK
// prices with nothing (no tuning) is offered as the same. A purchase the SDK refuses or answers without
// a box raises nothing and runs no hire callback. After a purchase the panel takes no other purchase
// until the bought box was opened (GameEvents::GachaBoxOpenedEvent) or the panel is set up anew by a
// push of its screen, so a double tap buys one box.

#include "core/Cost.h"
#include "core/EventManager.h"

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

#include <functional>
#include <string>
#include <vector>

class GachaBoxOdds;
class PurchaseButton;

class HireManager final : public Engine::Behaviour
{
public:
    static constexpr const char* GET_BOX_PURCHASE_COST = "GetBoxPurchaseCost";
    static constexpr const char* COMMAND_PURCHASE_MANAGER_BOX = "CommandPurchaseManagerBox";
    static constexpr const char* MANAGER_TOKEN = "ManagerToken";
    static constexpr const char* MAXED_OUT = "MAXED_OUT";

    using HireCallback = std::function<void()>;

    // Stores the callback (run after every purchase) and shows both offers as the SDK prices them now.
    void Initialize(HireCallback onHireManager);
    // Bound to the two purchase buttons.
    void HireLegendary();
    void HireChance();
    // Lets the panel take a purchase again (its screen left, or was pushed anew).
    void Unlock() { m_AwaitingBox = false; }

    const std::string& RegularPurchase() const;
    const std::string& LegendaryPurchase() const;
    const Cost& LegendaryCost() const { return m_LegendaryCost; }
    const Cost& ChanceCost() const { return m_ChanceCost; }
    bool LegendaryCanAward() const { return m_LegendaryCanAward; }
    bool ChanceCanAward() const { return m_ChanceCanAward; }
    bool AwaitingBox() const { return m_AwaitingBox; }

    // Registers the component type "HireManager", its fields and its two button methods.
    static void RegisterType();

    Engine::WeakRef<PurchaseButton> m_LegendaryPriceLabel;
    Engine::WeakRef<PurchaseButton> m_ChancePriceLabel;
    std::string m_LegendaryPurchase;
    std::string m_RegularPurchase;
    std::string m_TutorialPurchase;
    std::string m_ManagerTutorialID;
    std::string m_TutorialLevelUpPurchase;
    std::string m_ManagerLevelUpTutorialID;
    std::string m_TutorialRarityPurchase;
    std::string m_ManagerRarityTutorialID;
    Engine::WeakRef<GachaBoxOdds> m_LegendaryBoxOdds;
    Engine::WeakRef<GachaBoxOdds> m_CommonBoxOdds;

protected:
    void OnDestroy() override;

private:
    // Sends the purchase of the box; answers whether the SDK sold it (the events then raised and the
    // hire step run).
    bool Purchase(const std::string& boxID, bool premium, const Cost& paid);
    void HireStep();

    Cost m_LegendaryTokenCost{MANAGER_TOKEN, 1.0};
    Cost m_LegendaryCost{std::vector<std::string>{}, std::vector<double>{}};
    Cost m_ChanceCost{std::vector<std::string>{}, std::vector<double>{}};
    bool m_LegendaryCanAward = false;
    bool m_ChanceCanAward = false;
    bool m_AwaitingBox = false;
    HireCallback m_OnHireManager;
    EventManager::EventListenerHandle m_BoxOpenedHandle;
};
