#pragma once

// SpecialOfferPanel: the store's full-width panel of one sales offer (the store copies the panel
// template once per displayable offer and calls Initialize). It shows the offer's product (name,
// description, price, reward rows), the sale badge, background and gradient of the offer's tuning,
// and a countdown banner while the offer has time left; when that runs out the store is asked once
// to rebuild. Its buy button buys at once for real money, after the premium confirmation when
// affordable, and otherwise points to the premium section; its info button opens the offer's detail
// popup (the event one while in an event) with [offer id, product].
//
//   panel->Initialize("sao_weekend_bundle");

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

#include <memory>
#include <string>

namespace Engine
{
class GameObject;
class Transform;
} // namespace Engine
namespace Engine::UI
{
class Image;
class Text;
} // namespace Engine::UI
namespace QSDK
{
class JSONNode;
}
class AnimatedButton;
class CatalogProduct;
class ITimer;
class PriceTag;
class SaleMedallion;
class ScreenIDObject;
class SpriteAssetLookup;
class UIGradient;

class SpecialOfferPanel final : public Engine::Behaviour
{
public:
    SpecialOfferPanel();
    ~SpecialOfferPanel() override;

    void Initialize(const std::string& saoID);
    void OnBuyPressed();
    void OnInfoButtonPressed();
    void OnPurchaseComplete(bool success, const QSDK::JSONNode& grants);
    void OnPurchaseCompletePremium(bool success, const QSDK::JSONNode& grants);

    const std::string& OfferID() const { return m_OfferID; }
    const ITimer* OfferTimer() const { return m_OfferTimer.get(); }

    // Registers the component type "SpecialOfferPanel", its fields and its event methods.
    static void RegisterType();

    Engine::WeakRef<ScreenIDObject> m_OfferScreen;
    Engine::WeakRef<ScreenIDObject> m_EventOfferScreen;
    Engine::WeakRef<Engine::UI::Text> m_NameLabel;
    Engine::WeakRef<Engine::UI::Text> m_DescLabel;
    Engine::WeakRef<PriceTag> m_PriceTag;
    Engine::WeakRef<Engine::UI::Image> m_CustomBGImage;
    Engine::WeakRef<Engine::Transform> m_RewardList;
    // A row with the children "Icon" (image) and "Container"/"Quantity" (text).
    Engine::WeakRef<Engine::GameObject> m_RewardPrefab;
    Engine::WeakRef<Engine::GameObject> m_TimerBanner;
    Engine::WeakRef<Engine::UI::Text> m_TimerLabel;
    Engine::WeakRef<UIGradient> m_UIGradient;
    Engine::WeakRef<AnimatedButton> m_PanelButton;
    Engine::WeakRef<AnimatedButton> m_InfoButton;
    Engine::WeakRef<SaleMedallion> m_SaleMedallion;
    Engine::WeakRef<SpriteAssetLookup> m_CatalogAssetLookup;

protected:
    void Update() override;

private:
    void ShowDescription();
    void ShowBadge(const QSDK::JSONNode& offer);
    void ShowBackground(const QSDK::JSONNode& offer);
    void BuildRows();

    std::string m_OfferID;
    std::shared_ptr<CatalogProduct> m_Product;
    std::unique_ptr<ITimer> m_OfferTimer;
};
