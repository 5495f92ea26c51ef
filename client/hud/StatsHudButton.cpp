/*
 * Shows or hides one HUD button from two flags: permission, read from tuning once in Awake, and
 * enablement, which the two event handlers stop working on once it is set.
 */
#include "hud/StatsHudButton.h"

#include "core/GameDocuments.h"
#include "core/GameEvents/GoalEvents.h"
#include "core/GameEvents/SimulationEvents.h"
#include "goals/ActsManager.h"
#include "hud/HudTuning.h"
#include "qsdk/JSONNode.h"
#include "ui/ScreenIDObject.h"
#include "ui/ScreenManager.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/UI/UIEvent.h"

void StatsHudButton::Awake()
{
    m_Handles.push_back(EventManager::AddListener(this, &StatsHudButton::OnActsRefreshed));
    m_Handles.push_back(EventManager::AddListener(this, &StatsHudButton::OnPostOfflineEarnings));
    m_IsAllowed = HudTuning::GetBool("game", "ShowStatButton");
    const QSDK::JSONNode locked =
        GameDocuments::GetTuning("game").Get("FeaturesLockedWithActs").Get("GameStatsDisplay");
    // Tuning that is missing or not a number gives 0, so no completed act is needed.
    m_ActsToComplete = locked.IsNumber() ? locked.GetLong() : 0;
    CheckEnabled();
}

void StatsHudButton::OnDestroy()
{
    for (const EventManager::EventListenerHandle& handle : m_Handles)
        EventManager::RemoveListener(handle);
    m_Handles.clear();
}

void StatsHudButton::Show(bool shown)
{
    GetGameObject()->SetActive(shown);
}

void StatsHudButton::CheckEnabled()
{
    // Below the threshold the flag keeps its value: with 3 acts required and 2 completed it stays
    // false. At 3 it takes the acts system's own state, so without acts it remains false here.
    if (ActsManager::AllCompletedActsCount() >= m_ActsToComplete)
        m_IsEnabled = ActsManager::IsEnabled();
    Show(m_IsEnabled && m_IsAllowed);
}

void StatsHudButton::OnActsRefreshed(const GameEvents::ActsRefreshedEvent&)
{
    if (m_IsAllowed && !m_IsEnabled)
        CheckEnabled();
}

void StatsHudButton::OnPostOfflineEarnings(const GameEvents::PostOfflineEarnings&)
{
    if (!m_IsAllowed || m_IsEnabled)
        return;
    // With acts on, this event is just another check of the threshold; without them it enables the
    // button directly.
    if (ActsManager::IsEnabled())
    {
        CheckEnabled();
        return;
    }
    m_IsEnabled = true;
    Show(m_IsEnabled);
}

void StatsHudButton::OnClick()
{
    if (ScreenManager* screens = ScreenManager::Instance())
        screens->PushNewFullScreen(m_ScreenID.Get(), false);
}

void StatsHudButton::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<StatsHudButton>("StatsHudButton")
        .Field("m_ScreenID", &StatsHudButton::m_ScreenID)
        .Field("m_Tab", &StatsHudButton::m_Tab);
    Engine::UI::EventMethodRegistry::Register<StatsHudButton>("OnClick", &StatsHudButton::OnClick);
}
