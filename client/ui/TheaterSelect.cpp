/*
 * Fills a scrolling screen with one panel per listed map and passes the player's choice to the map
 * loader. OnPush and the refresh event both run PopulateTheaters, which rebinds the panels kept in
 * m_Panels; Present and ScrollTo then work from that map, so they need a fill first. A choice
 * waits in m_NextMapID until OnDisable makes the switch. Scrolling is off while the screen fills
 * and comes back on unless m_LockScroll holds it.
 */
#include "ui/TheaterSelect.h"

#include "core/GameDebug.h"
#include "core/GameEvents/GoalEvents.h"
#include "core/GameEvents/OfferEvents.h"
#include "core/GameEvents/UIEvents.h"
#include "core/StringExtension.h"
#include "goals/ActsManager.h"
#include "goals/QuestManager.h"
#include "hud/TheaterPanel.h"
#include "offers/CrossPromotionTheaterSelectHelper.h"
#include "offers/FranchiseManager.h"
#include "qsdk/Plugin.h"
#include "tuning/detail/Documents.h"
#include "tutorials/TutorialManager.h"
#include "ui/AnimatedButton.h"
#include "ui/IScreenHandler.h"
#include "ui/LocalizationManager.h"
#include "ui/ScreenIDObject.h"
#include "ui/ScreenManager.h"
#include "ui/UIAnimator.h"
#include "ui/UIRegister.h"
#include "ui/VerticalList.h"
#include "world/MapLoader.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/Transform.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/ScrollRect.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIEvent.h"

#include <algorithm>
#include <any>
#include <unordered_set>

namespace
{
constexpr const char* TUTORIAL_FRANCHISE = "Tutorial_Franchise";

// Hides and destroys the children of the list that are not kept; destroyed at the end of the frame, so
// that a fill in the same frame lays out only what it shows.
void DestroyChildren(VerticalList* list, const std::unordered_set<const Engine::GameObject*>& kept)
{
    if (list == nullptr)
        return;
    Engine::Transform* parent = list->GetTransform();
    // The children are collected before any is detached, because detaching shifts the indices:
    // with children 0, 1 and 2, removing 0 inside the counting loop would move 1 into its place
    // and skip it.
    std::vector<Engine::Transform*> children;
    for (int i = 0, count = parent->GetChildCount(); i < count; ++i)
        if (Engine::Transform* child = parent->GetChild(i); !kept.contains(child->GetGameObject()))
            children.push_back(child);
    for (Engine::Transform* child : children)
    {
        child->GetGameObject()->SetActive(false);
        child->SetParent(nullptr, false);
        Engine::Destroy(child->GetGameObject());
    }
}

// Takes null for a panel whose object is already gone. Detaching it at once keeps it out of the
// sibling order that the rest of the fill relies on.
void DestroyPanel(TheaterPanel* panel)
{
    if (panel == nullptr)
        return;
    Engine::GameObject* object = panel->GetGameObject();
    object->SetActive(false);
    object->GetTransform()->SetParent(nullptr, false);
    Engine::Destroy(object);
}
} // namespace

std::vector<std::string> TheaterSelect::MapsList()
{
    std::vector<std::string> maps;
    QSDK::JSONNode node = TuningDetail::Tuning(GAME).Get(MAPS);
    for (std::int64_t i = 0, count = node.GetChildCount(); i < count; ++i)
        maps.push_back(node.Get(i).GetString());
    return maps;
}

// The prefix is matched anywhere in the id, so "X_Event_1" is skipped as well as "Event_1". The
// size test comes before the subtraction: for the 3-letter id "abc", 3 - 7 would wrap around to a
// huge position and compare would throw.
bool TheaterSelect::IsSkippedMap(const std::string& mapID)
{
    const std::string_view postfix = CUSTOM_POSTFIX;
    return mapID.find(EVENT_PREFIX) != std::string::npos ||
           (mapID.size() >= postfix.size() &&
            mapID.compare(mapID.size() - postfix.size(), postfix.size(), postfix) == 0);
}

// Only records the choice, and the last call before the screen is disabled wins. An empty mapID
// means no switch. OnDisable tests isEventMap before isChallengeMap and uses challengeID only for
// a challenge.
void TheaterSelect::SetNextMapID(const std::string& mapID, bool isEventMap, const std::string& challengeID,
                                 bool isChallengeMap)
{
    m_NextMapID = mapID;
    m_IsEventMap = isEventMap;
    m_ChallengeID = challengeID;
    m_IsChallengeMap = isChallengeMap;
}

void TheaterSelect::SetScrollEnabled(bool enabled)
{
    if (Engine::UI::ScrollRect* scroll = m_ScrollRect.Get())
        scroll->SetEnabled(enabled);
}

void TheaterSelect::OnPush(const ScreenInitInfo& screenInitInfo)
{
    // A choice left from an earlier showing must not start a switch when this one closes.
    m_NextMapID.clear();
    SetScrollEnabled(false);
    if (Engine::UI::ScrollRect* scroll = m_ScrollRect.Get())
        scroll->SetNormalizedPosition({0.0f, 1.0f});
    m_LockScroll = false;

    // The count comes from the acts when they are enabled, otherwise from the quests. Below 1 the
    // header shows the general description, since there is no number to format.
    const int unlockCount =
        ActsManager::IsEnabled() ? ActsManager::UnlockCount() : QuestManager::UnlockCount();
    if (Engine::UI::Text* header = m_HeaderText.Get())
        header->SetText(unlockCount < 1 ? LocalizationManager::Get("THEATER_SELECT_DESCIPTION")
                                        : StringExtension::FormatSafe(
                                              LocalizationManager::Get("COMPLETE_INFO_DESC"), unlockCount));

    // The fill comes before any scrolling, because Present looks the panel up in m_Panels and
    // reads its laid-out position.
    const std::string ready = PopulateTheaters();
    const std::string mode =
        !screenInitInfo.empty() ? ScreenInitInfoReader::Text(screenInitInfo[0]) : std::string();
    if (mode == PRESENT)
    {
        // ScrollTo changes only y, so x is reset here. If the map has no panel, the content simply
        // stays at this origin.
        if (Engine::UI::RectTransform* content =
                m_Content.Get() ? Engine::UI::RectTransform::Of(m_Content.Get()) : nullptr)
            content->SetAnchoredPosition({0.0f, 0.0f});
        const std::string mapID =
            screenInitInfo.size() > 1 ? ScreenInitInfoReader::Text(screenInitInfo[1]) : "";
        TheaterPanel* panel = Present(mapID, false);
        const PresentCallback* callback = screenInitInfo.size() > 2
                                              ? ScreenInitInfoReader::As<PresentCallback>(screenInitInfo[2])
                                              : nullptr;
        if (callback != nullptr && *callback)
            (*callback)(panel);
        else
            GameDebug::LogWarning("TheaterSelect: \"Present\" without a panel callback");
        // Keeps OnPushIn and the refresh listener from turning scrolling back on; the next OnPush
        // lifts the lock.
        m_LockScroll = true;
    }
    else
    {
        TutorialManager& tutorials = TutorialManager::Instance();
        const bool franchiseTutorial = tutorials.IsInTutorial(TUTORIAL_FRANCHISE);
        // A ready franchise reward wins over "GoToFranchise". During a tutorial other than the
        // franchise one the reward is not presented, but a "GoToFranchise" request still scrolls.
        // The franchise tutorial shows the panel at the bottom of the view instead of the middle.
        if ((!tutorials.IsInTutorial() || franchiseTutorial) && !ready.empty())
            Present(ready, franchiseTutorial);
        else if (mode == GO_TO_FRANCHISE)
            ScrollToFranchised();
    }
    EventManager::Raise(GameEvents::UIInteractionEvent(GameEvents::UIInteractionEvent::VIEW_THEATRES));
    if (AnimatedButton* close = m_CloseButton.Get())
        close->SetInteractive(!CelebrationShown(), true);
}

void TheaterSelect::OnPushIn()
{
    ScreenBase::OnPushIn();
    // OnPush turned scrolling off, so the content cannot be dragged until the push has finished.
    if (!m_LockScroll)
        SetScrollEnabled(true);
}

// Returns the first franchised map, in tuning order, whose cooldown is 0 or less, or an empty
// string if there is none. With cooldowns 30, 0 and 0 the second map is returned.
std::string TheaterSelect::PopulateTheaters()
{
    std::string ready;
    TheaterPanel* prefab = m_TheaterPanelPrefab.Get();
    VerticalList* regular = m_RegularTheaters.Get();
    VerticalList* franchised = m_FranchisedTheaters.Get();
    if (prefab == nullptr || regular == nullptr)
    {
        // Without a template or regular section nothing can be bound, so the old panels go too and
        // m_Panels does not describe a list that is no longer maintained.
        DestroyPanels();
        GameDebug::LogWarning("TheaterSelect: no panel template or regular section; no maps are listed");
        return ready;
    }
    // A map's panel is kept from the last fill and bound afresh to the map's data: making the panels
    // from their template is most of a push's work. Panels of maps no longer listed go.
    std::map<std::string, Engine::WeakRef<TheaterPanel>> previous;
    // After the swap m_Panels holds only what this fill adds, which lets the loop below detect an
    // id listed twice. What stays in previous at the end belongs to maps that got no panel this
    // time.
    previous.swap(m_Panels);
    m_FranchisedTheaterOrder.clear();
    std::unordered_set<const Engine::GameObject*> kept;
    FranchiseManager& franchise = FranchiseManager::Instance();
    int regularIndex = 0;
    int franchisedIndex = 0;
    // Puts a panel at the next place of its section, making a copy only when there is none to
    // reuse. Each section has its own index: with maps A, B and C where B is franchised, A and C
    // get 0 and 1 in the regular section, B gets 0 in the franchised one, and the coming-soon
    // panel gets 2 after C.
    const auto bind = [&](TheaterPanel* panel, VerticalList* section, int& index,
                          const std::string& mapID) -> TheaterPanel*
    {
        if (panel == nullptr)
        {
            Engine::GameObject* copy = Engine::Instantiate(prefab->GetGameObject(), section->GetTransform());
            panel = copy->GetComponent<TheaterPanel>();
            if (panel == nullptr)
            {
                // A template without a TheaterPanel still yields a visible object that takes up a
                // place. It is kept for this fill only: the map's entry is null, so the next fill
                // makes a new copy and DestroyChildren removes this one.
                copy->SetActive(true);
                kept.insert(copy);
                copy->GetTransform()->SetSiblingIndex(index++);
                return nullptr;
            }
        }
        Engine::GameObject* object = panel->GetGameObject();
        // A map can change section between fills, for instance when it becomes franchised; its
        // panel then moves instead of being made again.
        if (object->GetTransform()->GetParent() != section->GetTransform())
            object->GetTransform()->SetParent(section->GetTransform(), false);
        if (object->GetTransform()->GetSiblingIndex() != index)
            object->GetTransform()->SetSiblingIndex(index);
        ++index;
        object->SetActive(true);
        // An object missing from this set is destroyed by the DestroyChildren calls further down.
        kept.insert(object);
        panel->Initialize(mapID, this, false, false, false);
        return panel;
    };
    const std::vector<std::string> maps = MapsList();
    // Must precede the loop: both the franchise test and the panels' Initialize can draw on these
    // answers.
    PrefetchMapData(maps);
    for (const std::string& mapID : maps)
    {
        if (IsSkippedMap(mapID) || m_Panels.contains(mapID))
            continue;
        // The answer is only looked at here, not taken, so the panel can still claim it through
        // TakeMapData. Without a franchised section every map is listed as regular.
        const auto data = m_MapData.find(mapID);
        const bool isFranchised =
            franchised != nullptr &&
            franchise.IsMapFranchised(mapID, data != m_MapData.end() ? data->second : QSDK::JSONNode());
        const auto found = previous.find(mapID);
        TheaterPanel* reused = found != previous.end() ? found->second.Get() : nullptr;
        // Erased even when the panel itself is gone, so that the clean-up after the loop meets
        // only unlisted maps.
        if (found != previous.end())
            previous.erase(found);
        TheaterPanel* panel = isFranchised ? bind(reused, franchised, franchisedIndex, mapID)
                                           : bind(reused, regular, regularIndex, mapID);
        m_Panels[mapID] = panel;
        if (isFranchised)
        {
            m_FranchisedTheaterOrder.push_back(mapID);
            if (ready.empty() && franchise.GetCooldown(mapID) <= 0)
                ready = mapID;
        }
    }
    // The answers are valid for this fill only. A panel that asks later gets a null node and
    // fetches current data itself.
    m_MapData.clear();
    for (auto& [mapID, panel] : previous)
        DestroyPanel(panel.Get());
    // The header depends on the feature, not on the number of maps: with franchises enabled and
    // none franchised it shows above the "FRANCHISES_DESC_EMPTY" text.
    if (Engine::GameObject* header = m_FranchisedHeader.Get())
        header->SetActive(franchise.IsEnabled());
    if (Engine::UI::Text* desc = m_FranchisedDesc.Get())
        desc->SetText(LocalizationManager::Get(m_FranchisedTheaterOrder.empty() ? "FRANCHISES_DESC_EMPTY"
                                                                                : "FRANCHISES_DESC"));
    // The empty id marks the coming-soon panel. It is bound after the loop, when regularIndex
    // equals the number of regular maps, so it lands behind them.
    m_ComingSoonPanel = bind(m_ComingSoonPanel.Get(), regular, regularIndex, std::string());
    // Whatever else the sections hold (the last fill's cross promotion) is made again.
    DestroyChildren(regular, kept);
    DestroyChildren(franchised, kept);
    // Runs after the sweep, which would destroy anything the helper adds because it is not in
    // kept, and before Reposition, so that its additions are laid out too.
    if (CrossPromotionTheaterSelectHelper* helper = m_CrossPromotionHelper.Get())
        helper->Initialize(regular->GetTransform());
    regular->Reposition();
    if (franchised != nullptr)
        franchised->Reposition();
    if (VerticalList* content = m_Content.Get())
        content->Reposition();
    return ready;
}

// Fills m_MapData with one call for all maps. The list "A", "Event_B", "C", "A" is asked as "A,C",
// and answers 0 and 1 go to A and C. On a bad answer the map stays empty and TakeMapData returns
// null nodes.
void TheaterSelect::PrefetchMapData(const std::vector<std::string>& maps)
{
    m_MapData.clear();
    std::vector<std::string> asked;
    std::string joined;
    for (const std::string& mapID : maps)
    {
        // An id that would not survive the joining is asked for by its panel alone.
        if (IsSkippedMap(mapID) || mapID.empty() || mapID.find(',') != std::string::npos ||
            std::find(asked.begin(), asked.end(), mapID) != asked.end())
            continue;
        // The separator depends on asked, so the id is appended to the string before it is added
        // there.
        joined += (asked.empty() ? "" : ",") + mapID;
        asked.push_back(mapID);
    }
    if (asked.empty())
        return;
    const QSDK::JSONNode answers = QSDK::Plugin::CallQSDKFunction("GetMapDataEach", joined).GetJSONNode();
    // Answers are matched to ids by position alone, so one too many or too few could give a map
    // another map's data; the whole reply is then dropped.
    if (answers == nullptr || !answers.IsValid() || !answers.IsArray() ||
        answers.GetChildCount() != static_cast<std::int64_t>(asked.size()))
    {
        GameDebug::LogWarning("TheaterSelect: \"GetMapDataEach\" gave no answer for each map; each panel asks "
                              "for its own");
        return;
    }
    for (std::size_t i = 0; i < asked.size(); ++i)
        m_MapData[asked[i]] = answers.Get(static_cast<std::int64_t>(i));
}

QSDK::JSONNode TheaterSelect::TakeMapData(const std::string& mapID)
{
    const auto found = m_MapData.find(mapID);
    if (found == m_MapData.end())
        return {};
    // The node is moved out before the erase, which destroys the entry and invalidates the
    // iterator.
    QSDK::JSONNode data = std::move(found->second);
    m_MapData.erase(found);
    return data;
}

// With nothing kept, this clears the sections completely, including objects that are not panels,
// and then drops the references to them.
void TheaterSelect::DestroyPanels()
{
    const std::unordered_set<const Engine::GameObject*> none;
    DestroyChildren(m_RegularTheaters.Get(), none);
    DestroyChildren(m_FranchisedTheaters.Get(), none);
    m_Panels.clear();
    m_ComingSoonPanel = nullptr;
    m_FranchisedTheaterOrder.clear();
}

TheaterPanel* TheaterSelect::Present(const std::string& mapID, bool bottom)
{
    const auto found = m_Panels.find(mapID);
    TheaterPanel* panel = found != m_Panels.end() ? found->second.Get() : nullptr;
    if (panel == nullptr)
        return nullptr;
    // The panel's position is relative to its section, so the section is passed along for ScrollTo
    // to add its offset within the content.
    Engine::Transform* parent = panel->GetTransform()->GetParent();
    ScrollTo(Engine::UI::RectTransform::Of(panel->GetGameObject()),
             parent != nullptr ? Engine::UI::RectTransform::Of(parent->GetGameObject()) : nullptr, bottom);
    return panel;
}

void TheaterSelect::ScrollTo(Engine::UI::RectTransform* item, Engine::UI::RectTransform* container,
                             bool bottom)
{
    Engine::UI::ScrollRect* scroll = m_ScrollRect.Get();
    Engine::UI::RectTransform* content = scroll != nullptr ? scroll->GetContent() : nullptr;
    const Engine::UI::RectTransform* view =
        scroll != nullptr ? Engine::UI::RectTransform::Of(scroll->GetGameObject()) : nullptr;
    if (item == nullptr || content == nullptr || view == nullptr)
        return;
    // V is the view's height, C the content's, h the item's, and c the container's offset within
    // the content. Positions grow more negative downward, hence the negations below.
    const float V = view->GetHeight();
    const float c = container != nullptr ? container->GetAnchoredPosition().y : 0.0f;
    const float C = content->GetHeight();
    const float h = item->GetHeight();
    // With the item at -900, its section at -300, V = 600 and h = 200, the item spans 1200 to 1400
    // from the top. Centring gives 900 + 300 - 300 + 100 = 1000; bottom takes off another 200, so
    // the view ends at 1400 with the item. If C is 1500, the limit is 900: the centred 1000
    // becomes 900, while 800 stays.
    float y = -item->GetAnchoredPosition().y - c - V / 2.0f + h / 2.0f;
    if (bottom)
        y -= V / 2.0f - h / 2.0f;
    // Short content (C below V) stays at the top: the upper bound is never below 0.
    y = std::clamp(y, 0.0f, std::max(0.0f, C - V));
    content->SetAnchoredPosition({content->GetAnchoredPosition().x, y});
}

void TheaterSelect::ScrollToFranchised()
{
    // No container is passed, so the header's own position is taken as its offset within the
    // content.
    if (Engine::GameObject* header = m_FranchisedHeader.Get())
        ScrollTo(Engine::UI::RectTransform::Of(header), nullptr, false);
}

void TheaterSelect::SetFirstFrachiseButtonDynamicKeys()
{
    // The order comes from the last fill. This picks the first franchised map listed, which need
    // not be the one whose reward is ready.
    if (m_FranchisedTheaterOrder.empty())
        return;
    const auto found = m_Panels.find(m_FranchisedTheaterOrder.front());
    if (found != m_Panels.end())
        if (TheaterPanel* panel = found->second.Get())
            panel->SetButtonDynamicKeys(true, true);
}

bool TheaterSelect::CelebrationShown() const
{
    ScreenManager* screens = ScreenManager::Instance();
    IScreenHandler* popups = screens != nullptr ? screens->NewPopups() : nullptr;
    ScreenIDObject* celebration = m_MapCelebration.Get();
    ScreenBase* active = popups != nullptr ? popups->ActiveScreen() : nullptr;
    // Both pointers are tested first; otherwise no active popup and a celebration without a screen
    // would compare equal as null and count as shown.
    return celebration != nullptr && active != nullptr && active == celebration->ScreenReference();
}

void TheaterSelect::OnCloseButtonPressed()
{
    // Checked again at the click, because OnPush sets the button's state only once and the
    // celebration may open or close afterwards.
    if (!CelebrationShown())
        Close();
}

void TheaterSelect::OnPopOut()
{
    ScreenBase::OnPopOut();
    // The panels stay for the next push, which binds them afresh; their countdowns stop meanwhile.
    for (auto& [mapID, panel] : m_Panels)
        if (TheaterPanel* shown = panel.Get())
            shown->Release();
    // A recorded map means the player is leaving for it, so the offer is tried only on a plain
    // close. This relies on OnDisable, which clears the id, running later.
    if (m_NextMapID.empty())
        FranchiseManager::Instance().TryDisplayAssistantSpecialOffer();
}

void TheaterSelect::OnEnable()
{
    // The listeners capture this, so their handles are kept and OnDisable must remove them;
    // otherwise an event could reach a destroyed screen, and each new enable would add a second
    // listener.
    m_Handles.push_back(EventManager::AddListener<GameEvents::ChallengeActionTakenEvent>(
        EventManager::EventDelegate<GameEvents::ChallengeActionTakenEvent>(
            [this](const GameEvents::ChallengeActionTakenEvent&) { Close(); })));
    m_Handles.push_back(EventManager::AddListener<GameEvents::TheaterSelectRefresh>(
        EventManager::EventDelegate<GameEvents::TheaterSelectRefresh>(
            [this](const GameEvents::TheaterSelectRefresh&)
            {
                SetScrollEnabled(false);
                if (Engine::UI::ScrollRect* scroll = m_ScrollRect.Get())
                    scroll->SetNormalizedPosition({0.0f, 1.0f});
                // The ready map is ignored here: a refresh returns the player to the start of the
                // list and does not present a reward.
                PopulateTheaters();
                if (!m_LockScroll)
                    SetScrollEnabled(true);
            })));
}

void TheaterSelect::OnDisable()
{
    for (EventManager::EventListenerHandle& handle : m_Handles)
        handle.Remove();
    m_Handles.clear();
    if (m_NextMapID.empty())
        return;
    // The id is copied and cleared before the loader runs, so one choice causes one switch even if
    // the screen is disabled again. It is dropped as well when there is no loader.
    const std::string next = m_NextMapID;
    m_NextMapID.clear();
    MapLoader* loader = MapLoader::Instance();
    if (loader == nullptr)
    {
        GameDebug::LogWarning("TheaterSelect: no map loader; the switch to " + next + " is not made");
        return;
    }
    if (m_IsEventMap)
        loader->SwitchToEvent(next);
    else if (m_IsChallengeMap)
        loader->SwitchToChallenge(next, m_ChallengeID);
    else
        loader->SwitchToMap(next);
}

void TheaterSelect::OnDestroy()
{
    // Does nothing when OnDisable has already emptied the list.
    for (EventManager::EventListenerHandle& handle : m_Handles)
        handle.Remove();
    m_Handles.clear();
    ScreenBase::OnDestroy();
    DestroyPanels();
}

void TheaterSelect::RegisterType()
{
    // References not set through these fields stay null, and the methods then skip the part
    // concerned; only the panel template and the regular section are needed for a list at all.
    RegisterScreenFields(Engine::ComponentRegistry::RegisterComponent<TheaterSelect>("TheaterSelect"))
        .Field("m_TheaterPanelPrefab", &TheaterSelect::m_TheaterPanelPrefab)
        .Field("m_ScrollRect", &TheaterSelect::m_ScrollRect)
        .Field("m_Content", &TheaterSelect::m_Content)
        .Field("m_RegularTheaters", &TheaterSelect::m_RegularTheaters)
        .Field("m_FranchisedTheaters", &TheaterSelect::m_FranchisedTheaters)
        .Field("m_FranchisedHeader", &TheaterSelect::m_FranchisedHeader)
        .Field("m_FranchisedDesc", &TheaterSelect::m_FranchisedDesc)
        .Field("m_CrossPromotionHelper", &TheaterSelect::m_CrossPromotionHelper)
        .Field("m_HeaderText", &TheaterSelect::m_HeaderText)
        .Field("m_CloseButton", &TheaterSelect::m_CloseButton)
        .Field("m_MapCelebration", &TheaterSelect::m_MapCelebration);
    Engine::UI::EventMethodRegistry::Register<TheaterSelect>("OnCloseButtonPressed",
                                                             &TheaterSelect::OnCloseButtonPressed);
}
