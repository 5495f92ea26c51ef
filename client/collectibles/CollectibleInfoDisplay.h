#pragma once

// CollectibleInfoDisplay: the info popup of one collectible, opened from a collectibles-screen cell or
// from event rewards. It holds the card (CollectibleData), buys a purchasable collectible, claims one
// that was earned, switches between a poster and the global upgrade it grants, and opens a manager's
// info. Init info (positional): [collectible id, the opening CollectibleItem or null, claim info
// ("0" hides it), is poster, is event reward, a callback run after the pop-out].
//
// A purchase is gated by "CanClaimPoster" / "CanClaim"; during "Tutorial_GlobalUpgrades" and
// "Tutorial_Franchise" their tutorial collectibles are bought with the free products. A premium
// shortfall closes the popup and offers the store; declining it pushes the same collectible again.
// A claim the script refuses (its command raises) changes nothing on screen and is logged. The card of a
// mythic manager also shows its power and preferences (CollectibleManagerInfo).

#include "ui/ScreenBase.h"

#include "Engine/WeakRef.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace QSDK
{
class JSONNode;
}
class CatalogItem;
class CollectibleData;
class CollectibleItem;
class CollectibleManagerInfo;
class Cost;
class ScreenIDObject;

class CollectibleInfoDisplay final : public ScreenBase
{
public:
    static constexpr const char* NOT_ENOUGH_PREMIUM_TITLE = "NOT_ENOUGH_PREMIUM_TITLE";
    static constexpr const char* NOT_ENOUGH_PREMIUM_DESC = "NOT_ENOUGH_PREMIUM_DESC";
    static constexpr const char* GLOBALUPGRADE_TUTORIAL = "Tutorial_GlobalUpgrades";
    static constexpr const char* GLOBALUPGRADE_TUTORIAL_ITEM_ID = "Customer_Pilgrim_Purchase";
    static constexpr const char* GLOBALUPGRADE_TUTORIAL_PURCHASE_ID = "customer_pilgrim_purchase_free";
    static constexpr const char* FRANCHISE_TUTORIAL = "Tutorial_Franchise";
    static constexpr const char* FRANCHISE_TUTORIAL_ITEM_ID = "Car_CometCar_Purchase";
    static constexpr const char* FRANCHISE_TUTORIAL_PURCHASE_ID = "customer_cometcar_purchase_free";

    void SetDependants(const std::string& globalUpgradeID, const std::string& posterID);
    void OnPurchase();
    void OnCannotAfford();
    void OnProductPurchased(bool success, const QSDK::JSONNode& answer);
    void OnClaim();
    void OnCollectibleInfo();
    void OnCollectibleClaim();
    void OnManagerInfo();
    void OnGoToStore();
    void BackToScreen();
    void DEBUG_SetPosterMaxedLevel();

    const std::string& CollectibleID() const { return m_CollectibleID; }
    bool IsPosterShown() const { return m_IsPoster; }
    CollectibleData* Card() const;
    // The product id the last purchase went to ("" before one).
    const std::string& LastProductID() const { return m_LastProductID; }

    static void RegisterType();

    Engine::WeakRef<ScreenIDObject> m_ManagerInfo;
    Engine::WeakRef<CollectibleData> m_CollectibleData;
    Engine::WeakRef<Engine::GameObject> m_DebugButton;
    // The mythic manager's power and preference pages, on the card of a manager collectible.
    Engine::WeakRef<CollectibleManagerInfo> m_ManagerInfoPanel;

protected:
    void OnPush(const ScreenInitInfo& screenInitInfo) override;
    void OnPopOut() override;

private:
    // The claim command's answer: false (and a log line) when the script refused it.
    static bool Claimed(const char* command, const std::string& id);
    void RaiseManagerAvailability();
    void InitializeManagerInfo(const QSDK::JSONNode& tuning);
    ScreenInitInfo EntryInfo() const;

    bool m_NotEnoughCurrencyInfo = false;
    bool m_IsPoster = false;
    bool m_IsEventReward = false;
    bool m_ShowClaimInfo = true;
    std::string m_CollectibleID;
    std::string m_CollectibleCatagory;
    std::string m_RewardGlobalUpgradeID;
    std::string m_RewardInfoPosterID;
    std::string m_LastProductID;
    std::shared_ptr<CatalogItem> m_CatalogItem;
    std::shared_ptr<Cost> m_Cost;
    Engine::WeakRef<CollectibleItem> m_ScrollItem;
    std::function<void()> m_EventCallback;
};
