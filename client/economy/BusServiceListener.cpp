/*
 * Keeps the HUD button and its list slot in step with whether a bus is waiting, and times the bus
 * boost. Awake subscribes to the availability, claim and offline-earnings events; the last two
 * lead to SetTimer, which asks the SDK for the boost time left. OnFrame then watches that timer
 * and broadcasts the production rate once when it runs out.
 */
#include "economy/BusServiceListener.h"

#include "boot/GameManager.h"
#include "core/GameEvents/SimulationEvents.h"
#include "economy/ProductionRateData.h"
#include "qsdk/Param.h"
#include "qsdk/Plugin.h"
#include "ui/ButtonBase.h"
#include "ui/DynamicListItem.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/UI/Graphic.h"

#include <cstdint>

void BusServiceListener::Awake()
{
    // The button starts off and waits for an availability event to turn it on.
    if (ButtonBase* button = m_Button.Get(); button != nullptr && button->Interactive())
        button->SetInteractive(false, false);
    SetRaycastTarget();
    m_Handle = EventManager::AddListener(this, &BusServiceListener::ShowButton);
    m_ClaimedHandle = EventManager::AddListener<GameEvents::BusServiceClaimedEvent>(
        this, &BusServiceListener::StartTimer);
    m_OfflineHandle =
        EventManager::AddListener<GameEvents::PostOfflineEarnings>(this, &BusServiceListener::StartTimer);
    const GameManager* game = GameManager::Instance();
    if (game != nullptr && game->BootflowComplete)
        SetTimer();
    if (DynamicListItem* slot = m_DynamicListItem.Get())
        slot->SetInList(ButtonInteractive());
}

void BusServiceListener::OnDestroy()
{
    m_Handle.Remove();
    m_ClaimedHandle.Remove();
    m_OfflineHandle.Remove();
    m_Timer.reset();
}

bool BusServiceListener::ButtonInteractive() const
{
    const ButtonBase* button = m_Button.Get();
    return button != nullptr && button->Interactive();
}

void BusServiceListener::ShowButton(const GameEvents::BusServiceAvailableEvent& e)
{
    ButtonBase* button = m_Button.Get();
    // An event that repeats the current state stops here, so the slot is enabled or disabled only
    // on a real change.
    if (button == nullptr || e.m_Available == button->Interactive())
        return;
    button->SetInteractive(e.m_Available, false);
    SetRaycastTarget();
    if (DynamicListItem* slot = m_DynamicListItem.Get())
        slot->Enable(button->Interactive());
}

void BusServiceListener::SetRaycastTarget()
{
    // A button that takes no taps lets them through to the park below it.
    if (Engine::UI::Graphic* target = m_RaycastTarget.Get())
        target->SetRaycastTarget(ButtonInteractive());
}

void BusServiceListener::StartTimer(const GameEvents::BusServiceClaimedEvent&)
{
    SetTimer();
}

void BusServiceListener::StartTimer(const GameEvents::PostOfflineEarnings&)
{
    SetTimer();
}

void BusServiceListener::SetTimer()
{
    // Dropped before the SDK is asked, so an answer of 0 leaves no old countdown running.
    m_Timer.reset();
    const double seconds =
        QSDK::Plugin::CallQSDKFunction(QSDK::Param(GET_BUS_BOOST_TIME_REMAINING)).GetDouble();
    // The cast drops the fraction: 90.7 seconds left starts a timer of 90.
    if (seconds > 0.0)
        m_Timer.emplace(static_cast<std::int64_t>(seconds));
}

void BusServiceListener::OnFrame()
{
    if (!m_Timer.has_value() || !m_Timer->Elapsed())
        return;
    // Cleared first, so the next frame returns early and the rate is broadcast once per boost.
    m_Timer.reset();
    ProductionRateData::RefreshAndBroadcast();
}

void BusServiceListener::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<BusServiceListener>("BusServiceListener")
        .Field("m_Button", &BusServiceListener::m_Button)
        .Field("m_RaycastTarget", &BusServiceListener::m_RaycastTarget)
        .Field("m_DynamicListItem", &BusServiceListener::m_DynamicListItem);
}
