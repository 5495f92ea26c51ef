#pragma once

// PiggyBankPopup: a piggy bank's purchase popup (init info [bank id]), a store popup whose product is
// the bank's "ProductID": the bank's fill and amount (no blank after the sprite), its description,
// the crossed-out price and sale badge of the product, the countdown of a bank with a "Timeout", and the
// purchase button, shown only while the bank is purchasable; a buy keeps the popup open. When the bank's
// time runs out the popup closes and asks the store to refresh.

#include "store/StorePopup.h"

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
class ITimer;

class PiggyBankPopup final : public StorePopup
{
public:
    PiggyBankPopup();
    ~PiggyBankPopup() override;

    void OnBuy();
    const std::string& PiggyID() const { return m_PiggyID; }

    // Registers the component type "PiggyBankPopup", its fields and its button methods.
    static void RegisterType();

    Engine::WeakRef<Engine::UI::Text> m_DescLabel;
    Engine::WeakRef<Engine::GameObject> m_TimerBanner;
    Engine::WeakRef<Engine::UI::Text> m_TimerLabel;
    Engine::WeakRef<Engine::UI::Image> m_barProgress;
    Engine::WeakRef<Engine::UI::Text> m_amountLabel;

protected:
    void OnPush(const ScreenInitInfo& screenInitInfo) override;
    void Update() override;

private:
    std::unique_ptr<ITimer> m_Timer;
    std::string m_TimerText;
    std::string m_PiggyID;
};
