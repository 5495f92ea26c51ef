#pragma once

// PiggyBankPanel: the old store's panel of an active piggy bank: its fill and amount (no blank after
// the sprite), its description, its price tag while purchasable (else the more-info button), the full
// label and rays once the bank is full, and the countdown of a bank with a "Timeout" (when it runs out
// the panel stays and asks the store to refresh). Its info and buy buttons push the bank's info screen
// as a popup with [bank id].

#include "Engine/Behaviour.h"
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
class CatalogProduct;
class ITimer;
class PriceTag;
class ScreenIDObject;
class UIRegister;

class PiggyBankPanel final : public Engine::Behaviour
{
public:
    PiggyBankPanel();
    ~PiggyBankPanel() override;

    void Initialize(const std::string& piggyID);
    void OnInfoButtonPressed();
    void OnBuyPressed();
    const std::string& PiggyID() const { return m_PiggyID; }
    bool HasTimer() const { return m_Timer != nullptr; }

    // Registers the component type "PiggyBankPanel", its fields and its button methods.
    static void RegisterType();

    Engine::WeakRef<ScreenIDObject> m_PiggyBankInfoScreen;
    Engine::WeakRef<Engine::UI::Text> m_DescLabel;
    Engine::WeakRef<PriceTag> m_PriceTag;
    Engine::WeakRef<Engine::GameObject> m_FullLabel;
    Engine::WeakRef<Engine::GameObject> m_FullRays;
    Engine::WeakRef<Engine::GameObject> m_TimerBanner;
    Engine::WeakRef<Engine::UI::Text> m_TimerLabel;
    Engine::WeakRef<Engine::UI::Image> m_barProgress;
    Engine::WeakRef<Engine::UI::Text> m_amountLabel;
    Engine::WeakRef<UIRegister> m_InfoButton;
    Engine::WeakRef<Engine::GameObject> m_MoreInfoContainer;
    Engine::WeakRef<UIRegister> m_MoreInfoButton;

protected:
    void Update() override;

private:
    void ShowInfoScreen();

    std::shared_ptr<CatalogProduct> m_Product;
    std::unique_ptr<ITimer> m_Timer;
    std::string m_TimerText;
    std::string m_PiggyID;
};
