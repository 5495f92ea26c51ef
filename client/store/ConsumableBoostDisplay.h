#pragma once

// ConsumableBoostDisplay: the boost screen. Its title names the map's boost kind ("EARNINGS_BOOSTS"
// or "TIME_BOOSTS"); its panel shows the running boost, the boost boxes and the boost rows. Opening it
// is reported to analytics and as the UI interaction "view-boosts".

#include "ui/ScreenBase.h"

#include <memory>

namespace Engine::UI
{
class Text;
}
class ConsumableBoostPanel;
class ProductionBoost;

class ConsumableBoostDisplay final : public ScreenBase
{
public:
    // Registers the component type "ConsumableBoostDisplay", its fields and its event methods.
    static void RegisterType();

    Engine::WeakRef<ConsumableBoostPanel> m_BoostPanel;
    Engine::WeakRef<Engine::UI::Text> m_BoostPanelTitle;

protected:
    void OnPush(const ScreenInitInfo& screenInitInfo) override;

private:
    std::shared_ptr<ProductionBoost> m_CurrentBoost;
};
