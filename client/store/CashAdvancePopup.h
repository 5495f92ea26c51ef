#pragma once

// CashAdvancePopup: the purchase popup of a cash pack (pushed with [product, ...]): its name, the cash
// of its hours at the current production rate, its icon and its price. Its purchase button lets the
// click through only when the pack is affordable; with tuning "game"."ShowCurrencyPurchaseConfirm" a
// pack paid with game currency is bought only once the player confirms. A granted pack presents the
// cash the purchase answer granted.

#include "core/Cost.h"
#include "store/StorePopup.h"

#include <cstdint>
#include <optional>

namespace Engine::UI
{
class Image;
}
namespace QSDK
{
class JSONNode;
}
class SpriteAssetLookup;

class CashAdvancePopup final : public StorePopup
{
public:
    static constexpr const char* CONFIRM_TITLE = "ADPASS_TOKEN_PURCHASE_CONFIRM_TITLE";
    static constexpr const char* CONFIRM_DESC = "ADPASS_TOKEN_PURCHASE_CONFIRM_DESC";

    // Bound to the purchase button's purchase event.
    void OnBuy();
    void OnPurchaseConfirmed(bool choice);
    void OnPurchaseComplete(bool success, const QSDK::JSONNode& answer);
    // Raises GameEvents::GoToStoreLink with the premium section.
    void OnGoToStore();
    double GetCurrencyRateByHour(float totalHours) const;
    std::int64_t Hours() const { return m_Hours; }

    // Registers the component type "CashAdvancePopup", its fields and its event methods.
    static void RegisterType();

    Engine::WeakRef<Engine::UI::Text> m_TitleLabel;
    Engine::WeakRef<Engine::UI::Text> m_AmountLabel;
    Engine::WeakRef<Engine::UI::Image> m_Icon;
    Engine::WeakRef<SpriteAssetLookup> m_CatalogAssetLookup;

protected:
    void OnPush(const ScreenInitInfo& screenInitInfo) override;

private:
    void Buy();

    std::int64_t m_Hours = 1;
    std::optional<Cost> m_Cost;
};
