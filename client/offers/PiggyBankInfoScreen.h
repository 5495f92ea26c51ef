#pragma once

// PiggyBankInfoScreen: a piggy bank's info screen (init info [bank id]): the bank's fill and amount,
// the progress that fills it (one PiggyRequirementLine per "Increments" entry), the price (waiting for
// the platform store up to m_WaitTime seconds of real time), the banners of its "BannerText" and
// "DiscountText", and the countdown of a bank with a "Timeout". The buy button takes presses while the
// bank is purchasable; a press buys it (PiggyBankManager::PurchaseBank) and closes the screen. When the
// bank's time runs out the screen closes and asks the store to refresh.

#include "core/EventManager.h"
#include "qsdk/JSONNode.h"
#include "ui/ScreenBase.h"

#include "Engine/Coroutine.h"
#include "Engine/WeakRef.h"

#include <memory>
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
class ITimer;
class PiggyRequirementLine;

class PiggyBankInfoScreen final : public ScreenBase
{
public:
    PiggyBankInfoScreen();
    ~PiggyBankInfoScreen() override;

    void OnBuyPressed();
    const std::string& PiggyID() const { return m_PiggyID; }
    bool HasTimer() const { return m_Timer != nullptr; }

    // Registers the component type "PiggyBankInfoScreen", its fields and its button methods.
    static void RegisterType();

    Engine::WeakRef<AnimatedButton> m_BuyButton;
    Engine::WeakRef<Engine::UI::Text> m_PriceLabel;
    Engine::WeakRef<Engine::GameObject> m_EnabledDescription;
    Engine::WeakRef<Engine::GameObject> m_DisabledDescription;
    Engine::WeakRef<Engine::UI::Text> m_DisabledDescriptionLabel;
    Engine::WeakRef<Engine::GameObject> m_TimerBanner;
    Engine::WeakRef<Engine::UI::Text> m_TimerLabel;
    Engine::WeakRef<Engine::GameObject> m_PriceContainer;
    Engine::WeakRef<Engine::GameObject> m_loadingPriceContainer;
    float m_WaitTime = 5.0f;
    Engine::WeakRef<Engine::UI::Image> m_piggyProgress;
    Engine::WeakRef<Engine::UI::Text> m_amountLabel;
    Engine::WeakRef<Engine::UI::Text> m_filledUpLabel;
    Engine::WeakRef<Engine::GameObject> m_PriceBanner;
    Engine::WeakRef<Engine::UI::Text> m_PriceBannerLabel;
    Engine::WeakRef<Engine::UI::Text> m_PriceDiscountLabel;
    Engine::WeakRef<Engine::GameObject> m_RequirementsList;
    Engine::WeakRef<PiggyRequirementLine> m_RequirementLine;

protected:
    void OnPush(const ScreenInitInfo& screenInitInfo) override;
    void Update() override;
    void OnClose() override;
    void OnDestroy() override;

private:
    void ShowPrice();
    void StopPriceWait();
    Engine::Coroutine PriceWait();
    void FillRequirements(const QSDK::JSONNode& tuning);

    std::shared_ptr<CatalogProduct> m_Product;
    std::unique_ptr<ITimer> m_Timer;
    std::string m_TimerTextString;
    std::string m_TimerText;
    std::string m_PiggyID;
    Engine::RoutineHandle m_PriceWait;
    EventManager::EventListenerHandle m_StoreReady;
};
