/*
 * Lights or hides a button's pip from two flags, one for the daily reward and one for drop cards.
 * Enabling subscribes at once if the boot flow is complete, and otherwise waits for a boot event
 * to do so. A refresh handler recomputes its own flag and then lets UpdatePip combine both, so
 * neither source can switch off a pip the other still needs.
 */
#include "store/StoreHudButton.h"

#include "boot/GameManager.h"
#include "core/GameEvents/BoostEvents.h"
#include "core/GameEvents/BootEvents.h"
#include "core/GameEvents/OfferEvents.h"
#include "economy/GoldDropManager.h"
#include "offers/DailyRewards.h"
#include "offers/DailyRewardsReference.h"
#include "ui/AnimatedButtonIconPip.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"

namespace
{
bool BootFlowComplete()
{
    // A missing game manager counts as an unfinished boot, so OnEnable then waits for an event.
    const GameManager* game = GameManager::Instance();
    return game != nullptr && game->BootflowComplete;
}
} // namespace

void StoreHudButton::OnEnable()
{
    if (BootFlowComplete())
    {
        Subscribe();
        return;
    }
    // Enabled with the HUD before the boot has finished: start following once it has.
    m_BootHandle = EventManager::AddListener<GameEvents::PostColdBootCompleteEvent>(
        EventManager::EventDelegate<GameEvents::PostColdBootCompleteEvent>(
            [this](const GameEvents::PostColdBootCompleteEvent&) { OnBootComplete(); }));
    // Either a cold or a warm boot can end the wait; whichever reports first makes OnBootComplete
    // drop both handles, so the other does not subscribe again.
    m_WarmBootHandle = EventManager::AddListener<GameEvents::WarmBootCompleteEvent>(
        EventManager::EventDelegate<GameEvents::WarmBootCompleteEvent>(
            [this](const GameEvents::WarmBootCompleteEvent&) { OnBootComplete(); }));
}

void StoreHudButton::OnBootComplete()
{
    m_BootHandle.Remove();
    m_WarmBootHandle.Remove();
    if (IsActiveAndEnabled())
        Subscribe();
}

void StoreHudButton::Subscribe()
{
    // Dropping the old handles first keeps a repeated call from running each handler twice per
    // event.
    RemoveListeners();
    m_Handles.push_back(EventManager::AddListener<GameEvents::DailyRewardsTimerRefreshed>(
        EventManager::EventDelegate<GameEvents::DailyRewardsTimerRefreshed>(
            [this](const GameEvents::DailyRewardsTimerRefreshed&) { OnDailyRewardsRefreshed(); })));
    m_Handles.push_back(EventManager::AddListener<GameEvents::DropCardRefreshed>(
        EventManager::EventDelegate<GameEvents::DropCardRefreshed>(
            [this](const GameEvents::DropCardRefreshed&) { CheckDropCards(); })));
    m_Handles.push_back(EventManager::AddListener<GameEvents::GoldDropTimerRefreshed>(
        EventManager::EventDelegate<GameEvents::GoldDropTimerRefreshed>(
            [this](const GameEvents::GoldDropTimerRefreshed&) { CheckDropCards(); })));
    // A card may have become ready before these listeners existed, so the state is read once
    // without waiting for an event.
    CheckDropCards();
}

void StoreHudButton::CheckDropCards()
{
    const std::vector<std::string> ids = GoldDropManager::GetActiveGoldIdsInOrder();
    if (ids.empty())
        return;
    m_DropCardFlag = false;
    // One ready card is enough: with three active cards of which only the second is Ready, the
    // loop stops there with the flag true.
    for (const std::string& id : ids)
        if (GoldDropManager::GetGoldDropIntervalState(id, GoldDropManager::GetGoldDropCurrentIntervalIdx(id)) ==
            GoldDropManager::GD_Interval_State::Ready)
        {
            m_DropCardFlag = true;
            break;
        }
    UpdatePip();
}

void StoreHudButton::OnDailyRewardsRefreshed()
{
    const DailyRewardsReference* reference = m_DailyRewardsReference.Get();
    const DailyRewards* daily = reference != nullptr ? reference->Reference() : nullptr;
    m_DailyRewardsFlag = daily != nullptr && daily->Claimable();
    UpdatePip();
}

void StoreHudButton::UpdatePip()
{
    AnimatedButtonIconPip* pip = m_Pip.Get();
    if (pip == nullptr)
        return;
    // The pip's object shows it; it is switched on before the wiggle starts, which runs on it.
    const bool lit = m_DailyRewardsFlag || m_DropCardFlag;
    if (lit)
        pip->GetGameObject()->SetActive(true);
    // Switching off runs the other way round: the pip is disabled first, while its object is still
    // active.
    pip->EnablePip(lit);
    if (!lit)
        pip->GetGameObject()->SetActive(false);
}

void StoreHudButton::RemoveListeners()
{
    // The listeners capture this object's raw pointer, so they must be gone before it is
    // destroyed.
    for (EventManager::EventListenerHandle& handle : m_Handles)
        handle.Remove();
    m_Handles.clear();
}

void StoreHudButton::OnDisable()
{
    m_BootHandle.Remove();
    m_WarmBootHandle.Remove();
    RemoveListeners();
    m_DailyRewardsFlag = false;
    m_DropCardFlag = false;
}

void StoreHudButton::OnDestroy()
{
    OnDisable();
}

void StoreHudButton::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<StoreHudButton>("StoreHudButton")
        .Field("m_DailyRewardsReference", &StoreHudButton::m_DailyRewardsReference)
        .Field("m_Pip", &StoreHudButton::m_Pip);
}
