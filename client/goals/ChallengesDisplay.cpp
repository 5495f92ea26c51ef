/*
 * Builds the challenge rows of one map under a list object and scrolls the expanded row into
 * place. Initialize stores the map and subscribes to toggle and tooltip events; Fill then rebuilds
 * the rows from the script's state and the tuning order, either at once or when the object is next
 * enabled. Placement comes a frame after each fill through PlaceNextFrame, and again whenever a
 * panel reports itself opened; both go through SetDisplay. Until Initialize has run, and after
 * Clean, enabling the object builds nothing.
 */
#include "goals/ChallengesDisplay.h"

#include "boot/GameManager.h"
#include "core/GameDebug.h"
#include "core/GameEvents/GoalEvents.h"
#include "core/GameEvents/UIEvents.h"
#include "goals/ChallengePanel.h"
#include "qsdk/Param.h"
#include "qsdk/Plugin.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/Transform.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/ContentSizeFitter.h"
#include "Engine/UI/HorizontalOrVerticalLayoutGroup.h"
#include "Engine/UI/LayoutRebuilder.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/ScrollRect.h"

namespace
{
template <class E, class F> EventManager::EventListenerHandle Listen(F&& f)
{
    return EventManager::AddListener<E>(EventManager::EventDelegate<E>(std::forward<F>(f)));
}

// Gives null both for a null object and for one whose transform is not a RectTransform, so callers
// need a single check.
Engine::UI::RectTransform* RectOf(Engine::GameObject* object)
{
    return object != nullptr ? dynamic_cast<Engine::UI::RectTransform*>(object->GetTransform()) : nullptr;
}
} // namespace

// May be called again for another map: the old handles are removed first, otherwise each toggle
// would be handled twice.
void ChallengesDisplay::Initialize(const std::string& mapID)
{
    m_Initialized = true;
    m_MapID = mapID;
    for (const EventManager::EventListenerHandle& handle : m_Handles)
        handle.Remove();
    m_Handles.clear();
    m_Handles.push_back(Listen<GameEvents::ChallengeToggledEvent>(
        [this](const GameEvents::ChallengeToggledEvent& e)
        {
            // A panel that closes only gets the fitter switched on again and the list stays where
            // it is. A panel that opens is placed with the fitter off, and the fitter comes back
            // on afterwards.
            Engine::UI::ContentSizeFitter* fitter = m_PanelList.Get();
            if (fitter != nullptr)
                fitter->SetEnabled(true);
            if (!e.m_Active)
                return;
            if (fitter != nullptr)
                fitter->SetEnabled(false);
            SetDisplay(e.m_Panel.Get());
            if (fitter != nullptr)
                fitter->SetEnabled(true);
        }));
    m_Handles.push_back(Listen<GameEvents::ShowToolTip>(
        [this](const GameEvents::ShowToolTip&)
        {
            if (Engine::UI::ScrollRect* scroll = m_ScrollRect.Get())
                scroll->StopMovement();
        }));
    // An object that is already active got its OnEnable while m_Initialized was still false, so it
    // must be filled here. An inactive one is filled by OnEnable later.
    if (GetGameObject()->GetActiveInHierarchy())
        Fill();
}

void ChallengesDisplay::OnEnable()
{
    Fill();
}

void ChallengesDisplay::Clean()
{
    m_Initialized = false;
    for (const EventManager::EventListenerHandle& handle : m_Handles)
        handle.Remove();
    m_Handles.clear();
    // Iterates over a copy of the child list, because DestroyImmediate takes each child out of the
    // live list during the loop.
    if (Engine::UI::ContentSizeFitter* fitter = m_PanelList.Get())
        for (Engine::Transform* child :
             std::vector<Engine::Transform*>(fitter->GetGameObject()->GetTransform()->GetChildren()))
            Engine::DestroyImmediate(child->GetGameObject());
    m_FirstExpandedPanel = nullptr;
}

// The listeners capture this, so they must be gone before the object is. Unlike Clean, this leaves
// the rows alone.
void ChallengesDisplay::OnDestroy()
{
    m_Initialized = false;
    for (const EventManager::EventListenerHandle& handle : m_Handles)
        handle.Remove();
    m_Handles.clear();
}

// Lists the rows in display order. Rows with an empty challenge id and objects already destroyed
// are left out.
std::vector<ChallengePanel*> ChallengesDisplay::Panels() const
{
    std::vector<ChallengePanel*> panels;
    if (Engine::UI::ContentSizeFitter* fitter = m_PanelList.Get())
        for (Engine::Transform* child : fitter->GetGameObject()->GetTransform()->GetChildren())
            if (ChallengePanel* panel = child->GetGameObject()->GetComponent<ChallengePanel>();
                panel != nullptr && !panel->ChallengeID().empty() && !child->GetGameObject()->IsDestroyed())
                panels.push_back(panel);
    return panels;
}

// Throws away the old rows and builds new ones. Without a list or a row prefab it stops before
// touching the existing children.
void ChallengesDisplay::Fill()
{
    if (!m_Initialized)
        return;
    Engine::UI::ContentSizeFitter* fitter = m_PanelList.Get();
    Engine::GameObject* prefab = m_ChallengePanelPrefab.Get();
    if (fitter == nullptr || prefab == nullptr)
    {
        GameDebug::LogWarning("ChallengesDisplay: no row template or list; no challenge is shown");
        return;
    }
    Engine::Transform* container = fitter->GetGameObject()->GetTransform();
    for (Engine::Transform* child : std::vector<Engine::Transform*>(container->GetChildren()))
        Engine::DestroyImmediate(child->GetGameObject());
    Engine::UI::ScrollRect* scroll = m_ScrollRect.Get();
    if (scroll != nullptr)
    {
        // Scrolling stays off while the rows are replaced; PlaceNextFrame turns it on again. A
        // normalized position of 1 is the top of the list.
        scroll->SetEnabled(false);
        scroll->SetVerticalNormalizedPosition(1.0f);
    }
    // Made while the container is empty, so it becomes the first child. Its height is measured at
    // the end of Fill.
    Engine::GameObject* blank = Engine::Instantiate(prefab, container);
    blank->SetActive(true);
    blank->SetName("Blank");
    if (ChallengePanel* panel = blank->GetComponent<ChallengePanel>())
        panel->InitializeEmpty();

    m_FirstExpandedPanel = nullptr;
    const QSDK::JSONNode state =
        QSDK::Plugin::CallQSDKFunction("GetChallengesStateForMap", m_MapID).GetJSONNode();
    const QSDK::JSONNode order = GameManager::GetTuning("challenges").Get("ActiveList").Get(m_MapID);
    ChallengePanel* first = nullptr;
    ChallengePanel* running = nullptr;
    // The tuning list gives the order and the script's state decides which entries appear: a list
    // of a, b, c with a state holding only a and c gives rows a and c. A missing list or an
    // unusable state leaves just the blank row.
    for (std::int64_t i = 0; order != nullptr && order.IsArray() && i < order.GetChildCount(); ++i)
    {
        const std::string id = order.Get(i).GetString();
        if (id.empty() || state == nullptr || !state.IsValid() || !state.IsObject() || !state.HasKey(id))
            continue;
        Engine::GameObject* object = Engine::Instantiate(prefab, container);
        object->SetActive(true);
        object->SetName(id);
        ChallengePanel* panel = object->GetComponent<ChallengePanel>();
        if (panel == nullptr)
            continue;
        // A true result marks this row as the running one; if several rows return true, the last
        // wins.
        if (panel->Initialize(id, m_MapID, state.Get(id), fitter))
            running = panel;
        if (first == nullptr)
            first = panel;
    }
    m_FirstExpandedPanel = running != nullptr ? running : first;
    if (ChallengePanel* panel = m_FirstExpandedPanel.Get())
        panel->OnExpand(true);
    fitter->SetEnabled(false);
    StartCoroutine(PlaceNextFrame());
    fitter->SetEnabled(true);
    Engine::UI::Canvas::ForceUpdateCanvases();
    // Read only after ForceUpdateCanvases, when the blank row has been laid out. The height is
    // kept for later fills and measured again only while it is still 0.
    if (m_PanelHeight == 0.0f)
        if (Engine::UI::RectTransform* rect = RectOf(blank))
            m_PanelHeight = rect->GetRect().height;
}

Engine::Coroutine ChallengesDisplay::PlaceNextFrame()
{
    // Fill starts this coroutine before it has measured m_PanelHeight, so placing without the wait
    // would use a height of 0 on the first fill.
    co_await Engine::NextFrame{};
    SetDisplay(nullptr);
    if (Engine::UI::ScrollRect* scroll = m_ScrollRect.Get())
        scroll->SetEnabled(true);
}

// Moves the list so that the given row comes to the top; null stands for the panel Fill chose.
// Does nothing if the row, the list or the scroll view is gone.
void ChallengesDisplay::SetDisplay(ChallengePanel* panel)
{
    if (panel == nullptr)
        panel = m_FirstExpandedPanel.Get();
    Engine::UI::ContentSizeFitter* fitter = m_PanelList.Get();
    Engine::UI::ScrollRect* scroll = m_ScrollRect.Get();
    if (panel == nullptr || fitter == nullptr || scroll == nullptr)
        return;
    Engine::UI::RectTransform* container = RectOf(fitter->GetGameObject());
    Engine::UI::RectTransform* row = RectOf(panel->GetGameObject());
    if (container == nullptr || row == nullptr)
        return;
    // Opening or closing a row shifts the rows below it, so the layout is rebuilt before any
    // position is read.
    Engine::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(container);
    Engine::Transform* view = scroll->GetGameObject()->GetTransform();
    // Both heights are taken in the scroll view's space, so their difference is the row's distance
    // below the container whatever the current scroll offset.
    const float a = view->InverseTransformPoint(container->GetPosition()).y;
    const float b = view->InverseTransformPoint(row->GetPosition()).y;
    const auto* layout = fitter->GetGameObject()->GetComponent<Engine::UI::VerticalLayoutGroup>();
    const float top = layout != nullptr ? static_cast<float>(layout->GetPadding().Top) : 0.0f;
    // Padding and blank row height are taken off that distance. With a at 0, b at -300, a top
    // padding of 10 and a height of 100, the list is anchored at y = 190.
    container->SetAnchoredPosition({container->GetRect().width / 2.0f, a - b - top - m_PanelHeight});
}

void ChallengesDisplay::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<ChallengesDisplay>("ChallengesDisplay")
        .Field("m_ChallengePanelPrefab", &ChallengesDisplay::m_ChallengePanelPrefab)
        .Field("m_ScrollRect", &ChallengesDisplay::m_ScrollRect)
        .Field("m_PanelList", &ChallengesDisplay::m_PanelList);
}

ChallengePanel* ChallengesDisplay::FirstExpandedPanel() const
{
    return m_FirstExpandedPanel.Get();
}
