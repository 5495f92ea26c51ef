/*
 * Fills the boost screen on each push: it picks the title from the map's boost kind, takes the
 * first running production boost, hands it to the panel and then reports the opening.
 */
#include "store/ConsumableBoostDisplay.h"

#include "ui/ScreenIDObject.h"
#include "ui/UIAnimator.h"
#include "ui/UIRegister.h"

#include "core/GameEvents/UIEvents.h"
#include "economy/BoostManager.h"
#include "events/EventsManager.h"
#include "platform/AnalyticsManager.h"
#include "store/ConsumableBoostPanel.h"
#include "ui/LocalizationManager.h"

#include "Engine/UI/Text.h"
#include "Engine/UI/UIEvent.h"

void ConsumableBoostDisplay::OnPush(const ScreenInitInfo&)
{
    if (Engine::UI::Text* title = m_BoostPanelTitle.Get())
        title->SetText(LocalizationManager::Get(
            BoostManager::ProdBoostType() == BoostManager::EARNINGS_BOOSTS ? "EARNINGS_BOOSTS" : "TIME_BOOSTS"));
    // The member outlives a push, so it is cleared first; otherwise a boost from an earlier
    // opening would reach the panel when none runs now.
    m_CurrentBoost = nullptr;
    if (BoostManager::IsProdBoostActive())
    {
        const auto& active = BoostManager::GetActiveProdBoosts();
        if (!active.empty())
            m_CurrentBoost = active.front();
    }
    // A null boost is passed on as well, and the panel then shows its no-boost state.
    if (ConsumableBoostPanel* panel = m_BoostPanel.Get())
        panel->Initialize(m_CurrentBoost);
    AnalyticsManager::OnEventBoostOpened(EventsManager::GetActiveMapDataKey());
    EventManager::Raise(GameEvents::UIInteractionEvent("view-boosts"));
}

void ConsumableBoostDisplay::RegisterType()
{
    RegisterScreenFields(Engine::ComponentRegistry::RegisterComponent<ConsumableBoostDisplay>("ConsumableBoostDisplay"))
        .Field("m_BoostPanel", &ConsumableBoostDisplay::m_BoostPanel)
        .Field("m_BoostPanelTitle", &ConsumableBoostDisplay::m_BoostPanelTitle);
    Engine::UI::EventMethodRegistry::Register<ConsumableBoostDisplay>("Close", &ConsumableBoostDisplay::Close);
}
