#pragma once

// GoldDropPopup: the popup that sells a drop card (pushed with [product]): its name, price, the
// premium per day, at once and in total, and a row of calendar cells. A card of more days than cells
// shows its first days, an empty cell and its last day; a card of no more days than cells shows every
// day (the cells past its last day are hidden). Bought while a card of the same product runs, the
// card's first days and its instant amount carry the repeat bonus. Only a purchase that succeeded is
// reported, shows its instant premium, refreshes the drop cards and the store and closes the popup.

#include "core/BigNumber.h"
#include "core/EventManager.h"
#include "ui/ScreenBase.h"

#include "Engine/Color.h"
#include "Engine/WeakRef.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Engine
{
class GameObject;
}
namespace Engine::UI
{
class Image;
class Text;
} // namespace Engine::UI
namespace GameEvents
{
struct GoldDropTimerRefreshed;
}
namespace QSDK
{
class JSONNode;
}
class CatalogProduct;
class DropCardDay;
class PriceTag;

class GoldDropPopup final : public ScreenBase
{
public:
    void Populate();
    // The buy control.
    void OnBuyPressed();
    void OnPurchaseComplete(bool success, const QSDK::JSONNode& grants);
    void Close() override;

    const std::shared_ptr<CatalogProduct>& Product() const { return m_Product; }
    bool IsOverlapping() const { return m_Overlapping; }

    // Registers the component type "GoldDropPopup", its fields and its event methods.
    static void RegisterType();

    Engine::WeakRef<Engine::UI::Text> m_PremCountText;
    Engine::WeakRef<Engine::UI::Text> m_TitleText;
    Engine::WeakRef<Engine::UI::Text> m_DescText;
    Engine::WeakRef<Engine::UI::Text> m_InstantRewardText;
    Engine::WeakRef<Engine::GameObject> m_Slash;
    Engine::WeakRef<Engine::GameObject> m_BonusCtrl;
    Engine::WeakRef<Engine::UI::Text> m_BonusText;
    Engine::WeakRef<PriceTag> m_PriceTag;
    Engine::WeakRef<Engine::UI::Text> m_TotalGemsText;
    std::vector<Engine::WeakRef<DropCardDay>> m_DayDropCards;
    Engine::WeakRef<Engine::UI::Image> m_HeaderBacking;
    Engine::Color m_HeaderSpriteColor = Engine::Color::White();
    Engine::Color m_BonusHeaderSpriteColor = Engine::Color::White();

protected:
    void OnPush(const ScreenInitInfo& screenInitInfo) override;
    void OnDestroy() override;

private:
    void OnTimerRefreshed(const GameEvents::GoldDropTimerRefreshed&);

    std::shared_ptr<CatalogProduct> m_Product;
    int m_Intervals = 0;
    bool m_Overlapping = false;
    bool m_Consecutive = false;
    // A purchase is under way: further taps buy nothing until it answers.
    bool m_Purchasing = false;
    std::unordered_map<std::string, std::int64_t> m_instantPayout;
    BigNumber instantReward;
    BigNumber instantIntervalReward;
    EventManager::EventListenerHandle m_TimerHandle;
};
