#pragma once

// BusServiceListener: the glue of the HUD bus button. The button takes taps only while a bus waits
// (GameEvents::BusServiceAvailableEvent); what a tap opens is scene data (the bus service popup). It
// also keeps the bus boost's countdown ("GetBusBoostTimeRemaining", read after a claim and after the
// offline earnings) and, when the boost ends, re-reads the production rate so the HUD rate drops back.
//
// Made before the boot flow has completed it reads the boost only on the next claim or
// PostOfflineEarnings.

#include "core/EventManager.h"
#include "core/ServerTimer.h"

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

#include <optional>

namespace GameEvents
{
struct BusServiceAvailableEvent;
struct BusServiceClaimedEvent;
struct PostOfflineEarnings;
} // namespace GameEvents
namespace Engine::UI
{
class Graphic;
}
class ButtonBase;
class DynamicListItem;

class BusServiceListener final : public Engine::Behaviour
{
public:
    static constexpr const char* GET_BUS_BOOST_TIME_REMAINING = "GetBusBoostTimeRemaining";

    void ShowButton(const GameEvents::BusServiceAvailableEvent& e);
    void StartTimer(const GameEvents::BusServiceClaimedEvent& e);
    void StartTimer(const GameEvents::PostOfflineEarnings& e);
    void SetTimer();
    const std::optional<ServerTimer>& GetTimer() const { return m_Timer; }
    // The per-frame step: once the boost has ended, the production rate is read again.
    void OnFrame();

    static void RegisterType();

protected:
    void Awake() override;
    void Update() override { OnFrame(); }
    void OnDestroy() override;

private:
    bool ButtonInteractive() const;
    void SetRaycastTarget();

    Engine::WeakRef<ButtonBase> m_Button;
    // The button's touch target: off while the button takes no taps.
    Engine::WeakRef<Engine::UI::Graphic> m_RaycastTarget;
    Engine::WeakRef<DynamicListItem> m_DynamicListItem;
    EventManager::EventListenerHandle m_Handle;
    EventManager::EventListenerHandle m_ClaimedHandle;
    EventManager::EventListenerHandle m_OfflineHandle;
    std::optional<ServerTimer> m_Timer;
};
