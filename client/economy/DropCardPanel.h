#pragma once

// DropCardPanel: the store panel that offers a drop card for sale: its name, price, the premium it
// grants per day and at once, the total, and, while the player owns any drop card, the repeat header
// with the plain instant amount struck out and the repeat bonus added. Its buy control shows the
// sale popup (m_OfferPopup, GoldDropPopup) with the product.
//
//   panel->Initialize("dropcard_month");   // the store, for every id of GetAvailabelGoldIDs

#include "core/BigNumber.h"

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine
{
class GameObject;
}
namespace Engine::UI
{
class Text;
}
class CatalogProduct;
class ColorObject;
class PriceTag;
class ScreenIDObject;
class UIGradient;
class UIRegister;

class DropCardPanel final : public Engine::Behaviour
{
public:
    static constexpr const char* BACKING_COLOURS = "BackingColours";
    static constexpr const char* PANEL_HEADER_1 = "PanelHeader1";
    static constexpr const char* PANEL_HEADER_2 = "PanelHeader2";
    static constexpr const char* DROP_CARD_PANEL_HEADER = "DROP_CARD_PANEL_HEADER";
    static constexpr const char* GREAT_DEAL = "GREAT_DEAL";

    void Initialize(const std::string& productID);
    // The buy control.
    void OnBuyPressed();

    const std::string& ProductIDText() const { return m_ProductID; }
    const std::shared_ptr<CatalogProduct>& Product() const { return m_Product; }

    // Registers the component type "DropCardPanel", its fields and its event methods.
    static void RegisterType();

    Engine::WeakRef<ScreenIDObject> m_OfferPopup;
    Engine::WeakRef<UIRegister> m_UIRegister;
    Engine::WeakRef<UIRegister> m_InfoUIRegister;
    Engine::WeakRef<Engine::UI::Text> m_NameLabel;
    Engine::WeakRef<PriceTag> m_PriceTag;
    Engine::WeakRef<Engine::UI::Text> m_TimerText;
    Engine::WeakRef<Engine::GameObject> m_DiscountedAmount;
    Engine::WeakRef<Engine::UI::Text> m_DiscountedAmountText;
    Engine::WeakRef<Engine::UI::Text> m_ActualAmountText;
    Engine::WeakRef<Engine::UI::Text> m_CalenderDayText;
    Engine::WeakRef<Engine::UI::Text> m_TotalText;
    Engine::WeakRef<UIGradient> m_BackingGradient;
    std::vector<Engine::WeakRef<ColorObject>> m_DefaultBackingColors;

private:
    std::string m_ProductID;
    std::shared_ptr<CatalogProduct> m_Product;
    BigNumber instantReward;
    BigNumber instantIntervalReward;
};
