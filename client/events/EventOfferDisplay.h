#pragma once

// EventOfferDisplay: the event sales-offer screen: the offer's product (name and price), one
// EventRewardPanel row per reward of the product (SalesOffersManager::ParseRewards), the offer's
// colours, and either the offer's countdown (the screen closes itself when it runs out), its header
// text, or neither (the timer backing hidden). Pushed with the init info [offer id, CatalogProduct].
//
// Tuning "sales_offers"."Offers".<offer id>: "bg_color" and "panel_color" ("r g b", each 0 to 255;
// absent, or not three such numbers, gives the default colour, the latter with a warning) and
// "HeaderText" (a localization id, or [format id, argument, ...], each argument filling {0} in turn).
//
// The buy button buys the product through the catalog. A purchase that succeeded marks the offer
// bought, reports it, presents its grants on the reward-opening screen (not a single banker, ad pass
// or marketing guru assistant; a station product without grants presents the station) and refreshes
// the store.

#include "ui/ScreenBase.h"

#include "Engine/Color.h"
#include "Engine/WeakRef.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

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
class CatalogProduct;
class EventRewardPanel;
class ITimer;

class EventOfferDisplay : public ScreenBase
{
public:
    static constexpr Engine::Color DEFAULT_BACKING{0.376f, 0.533f, 0.717f, 1.0f};
    static constexpr Engine::Color DEFAULT_PANEL{0.341f, 0.498f, 0.682f, 1.0f};

    // The colour of an "r g b" text (three numbers 0 to 255 separated by single blanks, alpha 1); none
    // for any other value.
    static std::optional<Engine::Color> ParseColor(const QSDK::JSONNode& value);
    // The text of a "HeaderText": a localization id's text, or the localized format of [format id,
    // argument, ...] filled with each argument in turn (each filling {0}); none for any other value.
    static std::optional<std::string> HeaderText(const QSDK::JSONNode& header);
    // The ids presented for a purchase answer: the grant list itself or its "Grants", each grant an
    // id or an object with "ItemID".
    static std::vector<std::string> GrantedIDs(const QSDK::JSONNode& grants);

    void OnBuy();
    void OnPurchaseComplete(bool success, const QSDK::JSONNode& grants);

    const std::string& OfferID() const { return m_SAOID; }
    const std::shared_ptr<CatalogProduct>& Product() const { return m_Product; }

    // Registers the component type "EventOfferDisplay", its fields, and OnBuy and Close as event
    // methods.
    static void RegisterType();

protected:
    void Update() override;
    void OnPush(const ScreenInitInfo& screenInitInfo) override;
    void OnPopOut() override;

private:
    Engine::Color OfferColor(const QSDK::JSONNode& offer, const char* key, Engine::Color fallback) const;
    void DestroyRows();

    Engine::WeakRef<Engine::UI::Image> m_Backing;
    Engine::WeakRef<Engine::UI::Text> m_NameLabel;
    Engine::WeakRef<Engine::UI::Text> m_TimerText;
    Engine::WeakRef<Engine::UI::Text> m_PriceLabel;
    Engine::WeakRef<Engine::GameObject> m_TimerBacking;
    Engine::WeakRef<Engine::Transform> m_RewardList;
    Engine::WeakRef<EventRewardPanel> m_RewardPrefab;

    std::shared_ptr<CatalogProduct> m_Product;
    std::unique_ptr<ITimer> m_OfferTimer;
    std::string m_SAOID;
    std::string m_TimerShown;
    bool m_Purchasing = false;
};
