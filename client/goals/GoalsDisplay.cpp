/*
 * Drives one full-screen view from push to pop. A push resolves the map id, decides which tabs are
 * offered, fills the page it opens on and subscribes to the events that refresh or close it. Later
 * updates go through Refresh, which tears the achievements list down and builds it anew from
 * QuestManager, and through SetData on the acts list. The closing paths share one flag,
 * m_CanTriggerOffers: a path that must not lead to offers clears it before calling Close, which
 * reads it. Popping or destroying the screen drops the subscriptions, whose callbacks hold a raw
 * pointer to it.
 */
#include "goals/GoalsDisplay.h"

#include "boot/GameManager.h"
#include "core/Currency.h"
#include "core/GameDebug.h"
#include "core/GameEvents/CurrencyEvents.h"
#include "core/GameEvents/GoalEvents.h"
#include "core/GameEvents/UIEvents.h"
#include "goals/ActPanel.h"
#include "goals/ActsDisplay.h"
#include "goals/ActsManager.h"
#include "goals/ChallengesDisplay.h"
#include "goals/ChallengesManager.h"
#include "goals/GoalJSON.h"
#include "goals/QuestManager.h"
#include "goals/QuestPanel.h"
#include "offers/SalesOffersManager.h"
#include "qsdk/Param.h"
#include "qsdk/Plugin.h"
#include "tuning/MapsTuning.h"
#include "ui/ScreenIDObject.h"
#include "ui/ScreenManager.h"
#include "ui/Tab.h"
#include "ui/Tabs.h"
#include "ui/UIAnimator.h"
#include "ui/UIRegister.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/Transform.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/LayoutRebuilder.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/ScrollRect.h"
#include "Engine/UI/UIEvent.h"

#include <set>

namespace
{
// The event type is named by the caller and the callable's type is deduced, so a lambda can be
// passed directly. The returned handle has to be kept in m_Handles, because RemoveListeners can
// only end subscriptions it finds there.
template <class E, class F> EventManager::EventListenerHandle Listen(F&& f)
{
    return EventManager::AddListener<E>(EventManager::EventDelegate<E>(std::forward<F>(f)));
}
} // namespace

// The steps depend on each other: the map id is needed to ask for challenges, the challenges
// answer decides the acts tab, and both decide the opening tab. Refresh and RefreshPips come last
// because they read the state set here.
void GoalsDisplay::OnPush(const ScreenInitInfo& screenInitInfo)
{
    // Drops what an earlier push may have left, so that no event is handled twice by the same
    // screen.
    RemoveListeners();
    m_Handles.push_back(Listen<GameEvents::QuestsRefreshedEvent>(
        [this](const GameEvents::QuestsRefreshedEvent&) { OnQuestsRefreshed(); }));
    m_Handles.push_back(Listen<GameEvents::MapUnlockedEvent>([this](const GameEvents::MapUnlockedEvent&)
                                                             { CloseForPresentation(true); }));
    m_Handles.push_back(Listen<GameEvents::MapCompleteEvent>([this](const GameEvents::MapCompleteEvent&)
                                                             { CloseForPresentation(false); }));
    m_Handles.push_back(Listen<GameEvents::ChallengeActionTakenEvent>(
        [this](const GameEvents::ChallengeActionTakenEvent&) { CloseWithoutOffers(); }));
    m_Handles.push_back(Listen<GameEvents::ShowToolTip>(
        [this](const GameEvents::ShowToolTip&)
        {
            if (Engine::UI::ScrollRect* scroll = m_OptionalScrollRect.Get())
                scroll->StopMovement();
        }));
    // Act claims are heard only where acts run; elsewhere the handler has nothing to present.
    if (ActsManager::IsEnabled())
        m_Handles.push_back(Listen<GameEvents::ActCompletePresentationEvent>(
            [this](const GameEvents::ActCompletePresentationEvent& e) { OnActPresentation(e); }));

    // Cleared first so that a screen pushed again does not keep the previous map's id when element
    // 0 has another type. The cast needs exactly std::string: an element holding a const char*
    // does not match and leaves the id empty, without falling back to the current map.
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

    const bool optional = QSDK::Plugin::CallQSDKFunction("GetOptionalQuestsActive").GetBool();
    m_ChallengesActive = ChallengesManager::CanShowChallenges(m_MapID);
    bool achievements = false;
    if (!ActsManager::IsEnabled())
    {
        m_ActsActive = false;
        // The map's main quests are in the achievements list too, so it has content with or without
        // optional quests.
        achievements = true;
    }
    else
    {
        // Challenges and acts exclude each other within a push, so at most one of these two tabs
        // is offered.
        m_ActsActive = !m_ChallengesActive;
        // A missing or non-numeric threshold reads as 0, which leaves the decision to the optional
        // flag alone. With a threshold of 3, two completed acts keep the tab hidden and the third
        // shows it from the next push on, since the tabs are decided only here.
        const std::int64_t threshold = GoalJSON::Whole(
            GoalJSON::Node(GameManager::GetTuning("game")).Get("FeaturesLockedWithActs").Get("Achievements"));
        achievements = optional && ActsManager::AllCompletedActsCount() >= threshold;
    }
    ShowTab(CHALLENGES, m_ChallengesActive);
    ShowTab(ACHIEVEMENTS, achievements);
    ShowTab(ACTS, m_ActsActive);
    if (Engine::UI::Image* header = m_HeaderIcon.Get())
        if (Engine::Sprite* icon = m_ChallengesActive ? m_ChallengesIcon.Get() : m_GoalsIcon.Get())
            header->SetSprite(icon);

    if (ActsDisplay* acts = m_MainActsDisplay.Get())
    {
        // The list object is switched on before it is filled and stays off when acts are not
        // shown; in that case it is not initialized either, which is why OnQuestsRefreshed tests
        // m_ActsActive before touching it.
        acts->GetGameObject()->SetActive(m_ActsActive);
        if (m_ActsActive)
        {
            acts->Initialize(m_MapID);
            acts->SetData(m_MapID);
        }
    }
    else if (m_ActsActive)
    {
        GameDebug::LogWarning("GoalsDisplay: no acts list; the map's acts are not shown");
    }
    if (Engine::GameObject* challenges = m_ChallengesContentPanel.Get())
        challenges->SetActive(m_ChallengesActive);
    if (ChallengesDisplay* list = m_ChallengesDisplay.Get(); list != nullptr && m_ChallengesActive)
        list->Initialize(m_MapID);
    if (Engine::GameObject* content = m_OptionalContentPanel.Get())
        content->SetActive(false);
    // Assigned directly instead of through SetDisplayOptional, which would rebuild the list and
    // report a tab change the player did not make.
    m_DisplayOptional = false;
    m_CanTriggerOffers = true;

    Tabs* tabs = m_Tabs.Get();
    if (m_ChallengesActive)
    {
        if (tabs != nullptr)
            tabs->Initialize(TabAt(CHALLENGES));
        // This request to close is heard only on a push that shows challenges; pushes that open on
        // acts or achievements ignore it.
        m_Handles.push_back(Listen<GameEvents::CloseGoalsDisplay>([this](const GameEvents::CloseGoalsDisplay&)
                                                                  { CloseWithoutOffers(); }));
    }
    else if (m_ActsActive)
    {
        if (tabs != nullptr)
            tabs->Initialize(TabAt(ACTS));
        EventManager::Raise(GameEvents::UIInteractionEvent("view-acts"));
    }
    else
    {
        if (tabs != nullptr)
            tabs->Initialize(TabAt(ACHIEVEMENTS));
        // Raised here because setting the flag below bypasses SetDisplayOptional, which would
        // otherwise report the view.
        EventManager::Raise(GameEvents::UIInteractionEvent("view-achievements"));
        // The tab opened on is the achievements list: shown at once.
        m_DisplayOptional = true;
    }
    // Builds rows only if the screen opened on achievements. In the other cases it still clears
    // leftover rows and keeps the content panel hidden.
    Refresh();
    RefreshPips();
}

Tab* GoalsDisplay::TabAt(int index) const
{
    const Tabs* tabs = m_Tabs.Get();
    return tabs != nullptr ? tabs->At(index) : nullptr;
}

// The decision is recorded even when the tab object is missing, so TabShown answers what the push
// offers and not what the layout contains. The bound 3 is the size of m_TabShown and must grow
// with it if a tab is added.
void GoalsDisplay::ShowTab(int index, bool shown)
{
    if (index >= 0 && index < 3)
        m_TabShown[index] = shown;
    if (Tab* tab = TabAt(index))
        tab->GetGameObject()->SetActive(shown);
}

bool GoalsDisplay::TabShown(int index) const
{
    return index >= 0 && index < 3 && m_TabShown[index];
}

// Choosing the page already shown does nothing: no rebuild and no second interaction event. The
// flag has to change before Refresh, which reads it to decide whether to build.
void GoalsDisplay::SetDisplayOptional(bool val)
{
    if (val == m_DisplayOptional)
        return;
    m_DisplayOptional = val;
    Refresh();
    EventManager::Raise(GameEvents::UIInteractionEvent(val ? "view-achievements" : "view-acts"));
}

// A full rebuild, with no reuse of old rows. The order of creation is the order in the list:
// spacer, main quests if the map runs no acts, optional quests, claimed ones. For example, 2 main,
// 3 optional and 1 claimed quest without acts give six rows, named Quest0 to Quest5.
void GoalsDisplay::Refresh()
{
    ClearRows();
    if (Engine::GameObject* content = m_OptionalContentPanel.Get())
        content->SetActive(m_DisplayOptional);
    if (!m_DisplayOptional)
        return;
    AddSpacer();
    std::vector<QuestManager::QuestRecord> quests;
    if (!ActsManager::IsEnabled())
        quests = QuestManager::GetActiveQuestsSorted(false);
    for (const auto& quest : QuestManager::GetActiveQuestsSorted(true))
        quests.push_back(quest);
    // A null row means that the list or its template is unusable; the quest is skipped and the
    // loop goes on.
    for (const auto& quest : quests)
        if (QuestPanel* row = AddRow())
            row->Initialize(quest, nullptr);
    const std::set<std::string>& claimed = QuestManager::GetClaimedQuests(true);
    // The tuning is fetched from the script only when there is a claimed quest to describe.
    if (!claimed.empty())
    {
        const QSDK::JSONNode tuning =
            GoalJSON::Node(QSDK::Plugin::CallQSDKFunction("GetQuestTuning").GetJSONNode()).Get("Quests");
        // A std::set iterates in ascending id order, so finished rows are sorted by id and not by
        // the time of the claim. Node is applied again because the "Quests" entry itself may be
        // missing.
        for (const std::string& id : claimed)
            if (QuestPanel* row = AddRow())
                row->InitializeCompleted(id, GoalJSON::Node(tuning).Get(id));
    }
    // Counts quest rows only; the spacer is held outside m_Rows, so a list with nothing but the
    // spacer still shows the empty text.
    if (Engine::GameObject* empty = m_EmptyText.Get())
        empty->SetActive(m_Rows.empty());
    // Lays the list out at once, now that the rows are in place, instead of leaving it to a later
    // layout pass.
    if (Engine::GameObject* list = m_OptionalList.Get())
        if (Engine::UI::RectTransform* rect = Engine::UI::RectTransform::Of(list))
            Engine::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
}

// The question follows the content of the list: with acts it holds optional quests only, without
// them the main quests count as well.
void GoalsDisplay::RefreshPips()
{
    if (Engine::GameObject* pip = m_OptionalPip.Get())
        pip->SetActive(ActsManager::IsEnabled() ? QuestManager::HasClaimableQuests(true)
                                                : QuestManager::HasClaimableQuests());
}

void GoalsDisplay::OnStartNewTheatre()
{
    // Map selection is a general full screen: pushed on the layer that makes it, not on the main layer,
    // which has no such screen.
    ScreenIDObject* id = m_MapScreenID.Get();
    if (id == nullptr)
    {
        GameDebug::LogWarning("GoalsDisplay: no map selection screen; the map list is not opened");
        return;
    }
    id->ShowNew(true, {});
}

void GoalsDisplay::OnQuestsRefreshed()
{
    // The currency displays catch up with the quest rewards.
    EventManager::Raise(GameEvents::CurrencyUpdated(Currency::GetCurrency(Currency::REGULAR)));
    // SetData alone is enough, since OnPush has already initialized the list for this map.
    if (m_ActsActive)
        if (ActsDisplay* acts = m_MainActsDisplay.Get())
            acts->SetData(m_MapID);
    Refresh();
    // Needed whichever page is open: the mark tells about the achievements while another tab is
    // shown, when Refresh builds nothing.
    RefreshPips();
}

// Creates a blank row that the caller must fill with Initialize or InitializeCompleted. The row's
// object belongs to the scene under the list; m_Rows holds a weak reference to its panel.
QuestPanel* GoalsDisplay::AddRow()
{
    Engine::GameObject* list = m_OptionalList.Get();
    Engine::GameObject* prefab = m_GoalPanelPrefab.Get();
    if (list == nullptr || prefab == nullptr)
    {
        GameDebug::LogWarning("GoalsDisplay: no achievements list or row template; the quest is not shown");
        return nullptr;
    }
    Engine::GameObject* row = Engine::Instantiate(prefab, list->GetTransform());
    // Numbered before the row is added, so the first is Quest0. A row rejected below is not added
    // and its number is used again.
    row->SetName("Quest" + std::to_string(m_Rows.size()));
    QuestPanel* panel = row->GetComponent<QuestPanel>();
    if (panel == nullptr)
    {
        GameDebug::LogWarning("GoalsDisplay: the row template has no QuestPanel; the quest is not shown");
        Engine::Destroy(row);
        return nullptr;
    }
    m_Rows.emplace_back(panel);
    return panel;
}

// The spacer is optional decoration: without it the quest rows are built all the same.
void GoalsDisplay::AddSpacer()
{
    Engine::GameObject* list = m_OptionalList.Get();
    Engine::GameObject* prefab = m_ActPanelPrefab.Get();
    if (list == nullptr || prefab == nullptr)
        return;
    Engine::GameObject* spacer = Engine::Instantiate(prefab, list->GetTransform());
    spacer->SetName("Spacer");
    ActPanel* panel = spacer->GetComponent<ActPanel>();
    if (panel == nullptr)
    {
        GameDebug::LogWarning("GoalsDisplay: the act panel template has no ActPanel; no spacer heads the list");
        Engine::Destroy(spacer);
        return;
    }
    panel->InitializeEmpty();
    m_OptionalSpacer = spacer;
}

// Rows whose panel has been destroyed elsewhere are left out, so the result can be shorter than
// m_Rows and holds no null pointers. The pointers should not be kept across a Refresh, which
// replaces the rows.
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
    // Emptied so that numbering restarts at Quest0 and the empty text is judged on the new rows
    // alone.
    m_Rows.clear();
    if (Engine::GameObject* spacer = m_OptionalSpacer.Get())
    {
        spacer->SetActive(false);
        Engine::Destroy(spacer);
    }
    // Destruction is deferred, so the reference could still resolve within this frame. Resetting
    // it keeps a second clear from handling the same object again if AddSpacer returns early in
    // between.
    m_OptionalSpacer = {};
}

void GoalsDisplay::CloseForPresentation(bool nextMapUnlocked)
{
    // Must precede Close, which would otherwise run the offers on top of the presentation.
    m_CanTriggerOffers = false;
    ActsManager::ShowMapComplete(nextMapUnlocked);
    Close();
}

void GoalsDisplay::CloseWithoutOffers()
{
    m_CanTriggerOffers = false;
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
    // Close comes before the end of the presentation is reported below, so this screen has already
    // been told to close when listeners move the act line on.
    Close();
    if (id == nullptr)
    {
        // Without the presentation its end is reported at once, so that the acts manager still moves on to
        // the next act or to the map's end.
        GameDebug::LogWarning("GoalsDisplay: no act-complete presentation; the act's claim is not presented");
        EventManager::Raise(GameEvents::ActCompletePresentationEndedEvent());
    }
}

// Reached from the registered UI method with the flag still set by OnPush, and from the handlers
// above with it cleared. A repeated call raises the claim refresh again but runs no offers.
void GoalsDisplay::Close()
{
    ScreenBase::Close();
    EventManager::Raise(GameEvents::RefreshQuestClaimEvent());
    if (m_CanTriggerOffers)
        SalesOffersManager::TriggerAndDisplayOffers(CLOSE_OFFERS_CONTEXT, nullptr, nullptr);
    // Only the first close of a push may run the offers.
    m_CanTriggerOffers = false;
}

// Can be called repeatedly: the list is emptied each time, so OnPush, OnPopOut and OnDestroy can
// each call it without knowing whether another did.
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
    // Before the rows are cleared, so that a quest refresh can no longer rebuild the list of a
    // screen that has been popped.
    RemoveListeners();
    ClearRows();
    // Both lists are cleaned whichever one this push used.
    if (ActsDisplay* acts = m_MainActsDisplay.Get())
        acts->Clean();
    if (ChallengesDisplay* list = m_ChallengesDisplay.Get())
        list->Clean();
}

void GoalsDisplay::OnDestroy()
{
    RemoveListeners();
    // Only the references are dropped; unlike ClearRows, this neither hides nor destroys the row
    // objects.
    m_Rows.clear();
    ScreenBase::OnDestroy();
}

void GoalsDisplay::RegisterType()
{
    // The strings are the keys by which fields are bound, so renaming a member means keeping its
    // string or changing the data that uses it. State built at run time, such as m_Rows and
    // m_OptionalSpacer, is not registered.
    RegisterScreenFields(Engine::ComponentRegistry::RegisterComponent<GoalsDisplay>("GoalsDisplay"))
        .Field("m_GoalsIcon", &GoalsDisplay::m_GoalsIcon)
        .Field("m_ChallengesIcon", &GoalsDisplay::m_ChallengesIcon)
        .Field("m_HeaderIcon", &GoalsDisplay::m_HeaderIcon)
        .Field("m_GoalPanelPrefab", &GoalsDisplay::m_GoalPanelPrefab)
        .Field("m_ActPanelPrefab", &GoalsDisplay::m_ActPanelPrefab)
        .Field("m_MapScreenID", &GoalsDisplay::m_MapScreenID)
        .Field("m_ActCompletePresentationID", &GoalsDisplay::m_ActCompletePresentationID)
        .Field("m_Tabs", &GoalsDisplay::m_Tabs)
        .Field("m_OptionalContentPanel", &GoalsDisplay::m_OptionalContentPanel)
        .Field("m_OptionalPip", &GoalsDisplay::m_OptionalPip)
        .Field("m_OptionalList", &GoalsDisplay::m_OptionalList)
        .Field("m_OptionalScrollRect", &GoalsDisplay::m_OptionalScrollRect)
        .Field("m_EmptyText", &GoalsDisplay::m_EmptyText)
        .Field("m_ChallengesContentPanel", &GoalsDisplay::m_ChallengesContentPanel)
        .Field("m_MainActsDisplay", &GoalsDisplay::m_MainActsDisplay)
        .Field("m_ChallengesDisplay", &GoalsDisplay::m_ChallengesDisplay);
    // Makes these methods callable by name from UI events; a name that differs from the one a
    // button uses leaves that button without its method.
    Engine::UI::EventMethodRegistry::Register<GoalsDisplay>("Close", &GoalsDisplay::Close);
    Engine::UI::EventMethodRegistry::Register<GoalsDisplay>("SetDisplayOptional",
                                                            &GoalsDisplay::SetDisplayOptional);
    Engine::UI::EventMethodRegistry::Register<GoalsDisplay>("SetDisplayChallenges",
                                                            &GoalsDisplay::SetDisplayChallenges);
    Engine::UI::EventMethodRegistry::Register<GoalsDisplay>("OnStartNewTheatre",
                                                            &GoalsDisplay::OnStartNewTheatre);
}
