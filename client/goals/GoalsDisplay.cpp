#include "goals/GoalsDisplay.h"

#include "core/GameDebug.h"
#include "core/GameEvents/GoalEvents.h"
#include "core/GameEvents/UIEvents.h"
#include "goals/ActsDisplay.h"
#include "goals/ActsManager.h"
#include "goals/QuestManager.h"
#include "goals/QuestPanel.h"
#include "offers/SalesOffersManager.h"
#include "tuning/MapsTuning.h"
#include "ui/ScreenIDObject.h"
#include "ui/UIAnimator.h"
#include "ui/UIRegister.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/Transform.h"
#include "Engine/UI/LayoutRebuilder.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UIEvent.h"

#include <set>

void GoalsDisplay::OnPush(const ScreenInitInfo& screenInitInfo)
{
    RemoveListeners();
    m_Handles.push_back(EventManager::AddListener<GameEvents::QuestsRefreshedEvent>(
        EventManager::EventDelegate<GameEvents::QuestsRefreshedEvent>(
            [this](const GameEvents::QuestsRefreshedEvent&) { Refresh(); })));
    m_Handles.push_back(EventManager::AddListener<GameEvents::MapUnlockedEvent>(
        EventManager::EventDelegate<GameEvents::MapUnlockedEvent>([this](const GameEvents::MapUnlockedEvent&)
                                                                  { CloseForPresentation(true); })));
    m_Handles.push_back(EventManager::AddListener<GameEvents::MapCompleteEvent>(
        EventManager::EventDelegate<GameEvents::MapCompleteEvent>([this](const GameEvents::MapCompleteEvent&)
                                                                  { CloseForPresentation(false); })));
    if (ActsManager::IsEnabled())
        m_Handles.push_back(EventManager::AddListener<GameEvents::ActCompletePresentationEvent>(
            EventManager::EventDelegate<GameEvents::ActCompletePresentationEvent>(
                [this](const GameEvents::ActCompletePresentationEvent& e) { OnActPresentation(e); })));

    m_MapID.clear();
    if (!screenInitInfo.empty())
    {
        // A non-string element leaves the screen without a map id.
        if (const auto* id = std::any_cast<std::string>(&screenInitInfo[0]))
            m_MapID = *id;
    }
    else
    {
        m_MapID = MapsTuning::CurrentMapTuningID();
    }
    m_CanTriggerOffers = true;
    if (ActsDisplay* acts = m_MainActsDisplay.Get(); acts != nullptr && ActsManager::IsEnabled())
        acts->Initialize(m_MapID);
    EventManager::Raise(
        GameEvents::UIInteractionEvent(ActsManager::IsEnabled() ? "view-acts" : "view-achievements"));
    Refresh();
}

void GoalsDisplay::Refresh()
{
    ClearRows();
    if (ActsManager::IsEnabled())
    {
        if (ActsDisplay* acts = m_MainActsDisplay.Get())
            acts->SetData(m_MapID);
        else
            GameDebug::LogWarning("GoalsDisplay: no acts list; the map's acts are not shown");
    }
    else
    {
        for (const auto& quest : QuestManager::GetActiveQuestsSorted(false))
            AddRow(quest, "");
    }
    for (const auto& quest : QuestManager::GetActiveQuestsSorted(true))
        AddRow(quest, "");
    if (Engine::GameObject* empty = m_EmptyText.Get())
        empty->SetActive(m_Rows.empty() && !ActsManager::IsEnabled());
    if (Engine::GameObject* list = m_QuestList.Get())
        if (Engine::UI::RectTransform* rect = Engine::UI::RectTransform::Of(list))
            Engine::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
}

void GoalsDisplay::AddRow(const std::shared_ptr<QuestData>& record, const std::string& actID)
{
    Engine::GameObject* list = m_QuestList.Get();
    Engine::GameObject* prefab = m_GoalPanelPrefab.Get();
    if (list == nullptr || prefab == nullptr || !record)
    {
        GameDebug::LogWarning("GoalsDisplay: no quest list or row template; the quest is not shown");
        return;
    }
    Engine::GameObject* row = Engine::Instantiate(prefab, list->GetTransform());
    row->SetName("Quest" + std::to_string(m_Rows.size()));
    QuestPanel* panel = row->GetComponent<QuestPanel>();
    if (panel == nullptr)
    {
        GameDebug::LogWarning("GoalsDisplay: the row template has no QuestPanel; the quest is not shown");
        Engine::Destroy(row);
        return;
    }
    panel->Initialize(record, nullptr, actID);
    m_Rows.emplace_back(panel);
}

std::vector<QuestPanel*> GoalsDisplay::Rows() const
{
    std::vector<QuestPanel*> rows;
    for (const auto& row : m_Rows)
        if (QuestPanel* panel = row.Get())
            rows.push_back(panel);
    return rows;
}

ActsDisplay* GoalsDisplay::MainActsDisplay() const
{
    return m_MainActsDisplay.Get();
}

void GoalsDisplay::ClearRows()
{
    // Destroyed at the end of the frame; hidden now, so that a rebuild in the same frame shows only the
    // new rows.
    for (const auto& row : m_Rows)
        if (QuestPanel* panel = row.Get())
        {
            panel->GetGameObject()->SetActive(false);
            Engine::Destroy(panel->GetGameObject());
        }
    m_Rows.clear();
}

void GoalsDisplay::CloseForPresentation(bool nextMapUnlocked)
{
    m_CanTriggerOffers = false;
    ActsManager::ShowMapComplete(nextMapUnlocked);
    Close();
}

void GoalsDisplay::OnActPresentation(const GameEvents::ActCompletePresentationEvent& e)
{
    m_CanTriggerOffers = false;
    // A completed act, not a started one.
    std::vector<std::string> rewards = e.rewards_list;
    ScreenIDObject* id = m_ActCompletePresentationID.Get();
    if (id != nullptr)
        id->Show({false, e.m_DescString, rewards, e.m_IsOptional});
    Close();
    if (id == nullptr)
    {
        // Without the presentation its end is reported at once, so that the acts manager still moves on to
        // the next act or to the map's end.
        GameDebug::LogWarning("GoalsDisplay: no act-complete presentation; the act's claim is not presented");
        EventManager::Raise(GameEvents::ActCompletePresentationEndedEvent());
    }
}

void GoalsDisplay::Close()
{
    ScreenBase::Close();
    EventManager::Raise(GameEvents::RefreshQuestClaimEvent());
    if (m_CanTriggerOffers)
        SalesOffersManager::TriggerAndDisplayOffers(CLOSE_OFFERS_CONTEXT, nullptr, nullptr);
    // Only the first close of a push may run the offers.
    m_CanTriggerOffers = false;
}

void GoalsDisplay::RemoveListeners()
{
    for (EventManager::EventListenerHandle& handle : m_Handles)
        if (handle.IsValid())
            handle.Remove();
    m_Handles.clear();
}

void GoalsDisplay::OnPopOut()
{
    ScreenBase::OnPopOut();
    RemoveListeners();
    ClearRows();
    if (ActsDisplay* acts = m_MainActsDisplay.Get())
        acts->Clean();
}

void GoalsDisplay::OnDestroy()
{
    RemoveListeners();
    m_Rows.clear();
    ScreenBase::OnDestroy();
}

void GoalsDisplay::RegisterType()
{
    RegisterScreenFields(Engine::ComponentRegistry::RegisterComponent<GoalsDisplay>("GoalsDisplay"))
        .Field("m_QuestList", &GoalsDisplay::m_QuestList)
        .Field("m_GoalPanelPrefab", &GoalsDisplay::m_GoalPanelPrefab)
        .Field("m_EmptyText", &GoalsDisplay::m_EmptyText)
        .Field("m_MainActsDisplay", &GoalsDisplay::m_MainActsDisplay)
        .Field("m_ActCompletePresentationID", &GoalsDisplay::m_ActCompletePresentationID);
    Engine::UI::EventMethodRegistry::Register<GoalsDisplay>("Close", &GoalsDisplay::Close);
}
