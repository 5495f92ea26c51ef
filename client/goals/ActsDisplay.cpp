/*
 * Builds the list of act tiles for a map and keeps it current. SetData asks the script for the
 * acts and their order, takes the active acts from the acts manager, and creates and fills one
 * panel per act. Initialize only stores the map and subscribes, so the first build needs a
 * separate SetData call; after that each ActsRefreshedEvent triggers a rebuild. Clean undoes both
 * the subscription and the panels.
 */
#include "goals/ActsDisplay.h"

#include "core/GameDebug.h"
#include "core/GameEvents/GoalEvents.h"
#include "core/GameEvents/UIEvents.h"
#include "goals/ActPanel.h"
#include "goals/ActsManager.h"
#include "goals/GoalJSON.h"
#include "qsdk/Plugin.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/Transform.h"
#include "Engine/UI/LayoutRebuilder.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/ScrollRect.h"

void ActsDisplay::Initialize(const std::string& map_id)
{
    m_Initialized = true;
    m_MapID = map_id;
    // Drops the handles of an earlier call, so that binding again does not rebuild the list twice
    // per event.
    RemoveListeners();
    m_Handles.push_back(EventManager::AddListener<GameEvents::ActsRefreshedEvent>(
        EventManager::EventDelegate<GameEvents::ActsRefreshedEvent>(
            [this](const GameEvents::ActsRefreshedEvent&) { SetData(m_MapID); })));
    m_Handles.push_back(EventManager::AddListener<GameEvents::ShowToolTip>(
        EventManager::EventDelegate<GameEvents::ShowToolTip>(
            [this](const GameEvents::ShowToolTip&)
            {
                if (Engine::UI::ScrollRect* scroll = m_ScrollRect.Get())
                    scroll->StopMovement();
            })));
}

// The map given here is not stored: a later ActsRefreshedEvent rebuilds the list for the map last
// passed to Initialize.
void ActsDisplay::SetData(const std::string& map_id)
{
    ClearPanels();
    m_FirstExpandedPanel = nullptr;
    Engine::GameObject* list = m_PanelList.Get();
    Engine::GameObject* prefab = m_ActPanelPrefab.Get();
    if (list == nullptr || prefab == nullptr)
    {
        GameDebug::LogWarning("ActsDisplay: no panel list or panel template; the acts are not shown");
        return;
    }
    const QSDK::JSONNode answer =
        GoalJSON::Node(QSDK::Plugin::CallQSDKFunction("GetActsForMap", map_id).GetJSONNode());
    const QSDK::JSONNode acts = answer.Get("Acts");
    const QSDK::JSONNode order = answer.Get("ActsInOrder");
    const ActsManager::ActList active = ActsManager::GetUnlockedActs(false);
    for (std::int64_t i = 0; i < GoalJSON::Count(order); ++i)
    {
        const std::string id = GoalJSON::Text(order.Get(i));
        // An id in the order without an entry among the acts is skipped and gets no panel.
        if (id.empty() || !acts.IsObject() || !acts.HasKey(id))
            continue;
        Engine::GameObject* object = Engine::Instantiate(prefab, list->GetTransform());
        object->SetName("Act" + std::to_string(m_Panels.size()));
        // Old panels stay children of the list until the end of the frame, so each new one is
        // moved ahead of them. The index counts panels kept, so skipped ids leave no gap: for A,
        // an unknown id and C, the panels land at 0 and 1.
        object->GetTransform()->SetSiblingIndex(static_cast<int>(m_Panels.size()));
        ActPanel* panel = object->GetComponent<ActPanel>();
        if (panel == nullptr)
        {
            GameDebug::LogWarning("ActsDisplay: the panel template has no ActPanel; act \"" + id +
                                  "\" is not shown");
            Engine::Destroy(object);
            continue;
        }
        m_Panels.emplace_back(panel);
        // Initialize must stay the left operand: it fills the panel and has to run for every act.
        // With the operands swapped, panels after the first expanded one would stay unfilled.
        if (panel->Initialize(id, acts.Get(id), map_id, active) && !m_FirstExpandedPanel.Get())
            m_FirstExpandedPanel = panel;
    }
    if (Engine::UI::RectTransform* rect = Engine::UI::RectTransform::Of(list))
        Engine::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
    if (Engine::GameObject* pip = m_Pip.Get())
        pip->SetActive(ActsManager::HasClaimableActs(false));
}

// Leaves out panels already destroyed; the pointers hold only until the next rebuild.
std::vector<ActPanel*> ActsDisplay::Panels() const
{
    std::vector<ActPanel*> panels;
    for (const auto& ref : m_Panels)
        if (ActPanel* panel = ref.Get())
            panels.push_back(panel);
    return panels;
}

ActPanel* ActsDisplay::FirstExpandedPanel() const
{
    return m_FirstExpandedPanel.Get();
}

void ActsDisplay::Clean()
{
    m_Initialized = false;
    // Listeners go first, so no refresh can rebuild the list once it has been cleared.
    RemoveListeners();
    ClearPanels();
    m_FirstExpandedPanel = nullptr;
}

void ActsDisplay::ClearPanels()
{
    // Destroyed at the end of the frame; hidden now, so that a rebuild in the same frame shows only the
    // new panels.
    for (const auto& ref : m_Panels)
        if (ActPanel* panel = ref.Get())
        {
            panel->GetGameObject()->SetActive(false);
            Engine::Destroy(panel->GetGameObject());
        }
    m_Panels.clear();
}

void ActsDisplay::RemoveListeners()
{
    for (EventManager::EventListenerHandle& handle : m_Handles)
        if (handle.IsValid())
            handle.Remove();
    m_Handles.clear();
}

void ActsDisplay::OnDestroy()
{
    // The listeners capture this, so they must not outlive the component.
    RemoveListeners();
    m_Panels.clear();
}

void ActsDisplay::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<ActsDisplay>("ActsDisplay")
        .Field("m_ActPanelPrefab", &ActsDisplay::m_ActPanelPrefab)
        .Field("m_ScrollRect", &ActsDisplay::m_ScrollRect)
        .Field("m_PanelList", &ActsDisplay::m_PanelList)
        .Field("m_Pip", &ActsDisplay::m_Pip);
}
