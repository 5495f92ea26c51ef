#pragma once

// SpecialBundleOfferPopup: the purchase popup of a bundle sales offer, pushed with the store-popup
// init info [product, "sale_offer", offer id, "template", template] by the store's bundle items and by
// SalesOffersManager::ShowOfferScreen. It shows the bundle's picture, its reward rows (one
// SpecialBundleOfferPopupItem each, rebuilt on every push and destroyed when it pops out), an offer
// countdown for an event bundle (the offer's time, else the event's), and buys: a real-money bundle
// through the platform store (the popup closes on the answer), any other after the premium
// confirmation, the purchase answer deciding. A push without "sale_offer" sells no offer: its purchase
// reports to no offer.

#include "store/StorePopup.h"

#include <memory>

namespace Engine
{
class GameObject;
class Transform;
} // namespace Engine
namespace Engine::UI
{
class Image;
} // namespace Engine::UI
namespace QSDK
{
class JSONNode;
}
class ITimer;
class SpecialBundleOfferPopupItem;
class SpecialOfferPopupItem;
class SpriteAssetLookup;
class SpriteLookup;
class ToolTipButton;
class VerticalList;

class SpecialBundleOfferPopup final : public StorePopup
{
public:
    SpecialBundleOfferPopup();
    ~SpecialBundleOfferPopup() override;

    // Bound to the purchase button's purchase event.
    void OnBuy();
    void OnPurchaseComplete(bool success, const QSDK::JSONNode& grants);
    void OnPurchaseCompletePremium(bool success, const QSDK::JSONNode& grants);

    const ITimer* OfferTimer() const { return m_OfferTimer.get(); }

    // Registers the component type "SpecialBundleOfferPopup", its fields and its event methods.
    static void RegisterType();

    Engine::WeakRef<SpecialBundleOfferPopupItem> m_BundleRewardPrefab;
    // Kept as scene data; rows of this popup are bundle rows.
    Engine::WeakRef<SpecialOfferPopupItem> m_RewardPrefab;
    Engine::WeakRef<SpriteAssetLookup> m_SAOAssetLookup;
    Engine::WeakRef<SpriteLookup> m_BannerIconLookup;
    Engine::WeakRef<Engine::GameObject> m_InfoCard;
    Engine::WeakRef<Engine::GameObject> m_InfoCardNoImage;
    Engine::WeakRef<Engine::GameObject> m_InfoContent;
    Engine::WeakRef<Engine::GameObject> m_TitleBanner;
    Engine::WeakRef<Engine::UI::Image> m_LeadBannerImage;
    Engine::WeakRef<Engine::UI::Text> m_Title;
    Engine::WeakRef<Engine::GameObject> m_IconContainer;
    Engine::WeakRef<Engine::UI::Image> m_Icon;
    Engine::WeakRef<Engine::GameObject> m_Glow;
    Engine::WeakRef<Engine::GameObject> m_ItemListContainer;
    Engine::WeakRef<VerticalList> m_VerticalGrid;
    Engine::WeakRef<Engine::GameObject> m_TimerBanner;
    Engine::WeakRef<Engine::UI::Text> m_TimerLabel;
    Engine::WeakRef<Engine::UI::Text> m_EventLabel;
    Engine::WeakRef<Engine::UI::Text> m_EventName;
    Engine::WeakRef<Engine::GameObject> m_ToolTip;
    Engine::WeakRef<ToolTipButton> m_ToolTipButton;

protected:
    void OnPush(const ScreenInitInfo& screenInitInfo) override;
    void OnPopOut() override;
    void Update() override;

private:
    void ShowPicture();
    void BuildRows();
    void StartTimer();
    void ShowTitle();
    void PlaceInfoContent();
    void DestroyRows();

    std::unique_ptr<ITimer> m_OfferTimer;
};
