#pragma once

// DropCardButton: the HUD button of drop cards. It animates into its HUD list while the card with
// the most grants left has a grant ready, and otherwise waits for that grant's countdown (whose end
// raises GameEvents::GoldDropTimerRefreshed); it follows the drop cards' refreshes once the boot flow
// has completed. Its tap is the design's (a store link in the bundled HUD).

#include "core/EventManager.h"

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

#include <memory>

namespace GameEvents
{
struct DropCardRefreshed;
struct GoldDropTimerRefreshed;
} // namespace GameEvents
class DynamicListItem;
class ServerTimer;

class DropCardButton final : public Engine::Behaviour
{
public:
    DropCardButton();
    ~DropCardButton() override;

    void Initialize();
    bool HasTimer() const { return m_Timer != nullptr; }

    // Registers the component type "DropCardButton" and its fields.
    static void RegisterType();

    Engine::WeakRef<DynamicListItem> m_DynamicListItem;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;
    void Update() override;

private:
    void Subscribe();
    void OnRefreshed(const GameEvents::DropCardRefreshed&);
    void OnTimerRefreshed(const GameEvents::GoldDropTimerRefreshed&);

    std::unique_ptr<ServerTimer> m_Timer;
    EventManager::EventListenerHandle m_RefreshedHandle;
    EventManager::EventListenerHandle m_TimerHandle;
};
