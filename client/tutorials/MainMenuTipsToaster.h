#pragma once

// MainMenuTipsToaster: the tips toast over the park. Hidden when it starts; after each screen pop that
// leaves no screen active it refreshes for its configured context (index 0, with the delay).

#include "core/EventManager.h"
#include "tutorials/TipsToaster.h"

namespace GameEvents
{
struct ScreenPop;
}

class MainMenuTipsToaster final : public TipsToaster
{
public:
    // Registers the component type "MainMenuTipsToaster" and its fields and click method.
    static void RegisterType();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnScreenPop(const GameEvents::ScreenPop& e);

    EventManager::EventListenerHandle m_ScreenPopHandle;
};
