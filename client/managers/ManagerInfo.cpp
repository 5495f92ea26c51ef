/*
 * Drives a popup that shows a manager, lets the player page to its neighbours, and assigns or
 * promotes the one in the centre. OnPush turns the loosely typed init info into members, then
 * fills one card or three, depending on whether a list came with it. From then on m_Manager is the
 * shared state: RefreshPanels moves it with the carousel, and the assign and promote actions work
 * on it. Both actions check the resulting state before telling the opener through the change
 * callbacks, and the close callback waits for OnPopOut.
 */
#include "managers/ManagerInfo.h"

#include "managers/ManagerReward.h"
#include "qsdk/Plugin.h"
#include "tuning/RarityLookup.h"
#include "tuning/maps/Manager.h"
#include "tuning/maps/Map.h"
#include "tuning/maps/Station.h"
#include "ui/CyclicStickyScroll.h"
#include "ui/ScreenIDObject.h"
#include "ui/ScreenInitInfo.h"
#include "ui/UIAnimator.h"
#include "ui/UIRegister.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/UI/ScrollRect.h"
#include "Engine/UI/UIEvent.h"

#include <algorithm>
#include <exception>

void ManagerInfo::OnPush(const ScreenInitInfo& screenInitInfo)
{
    // Everything the init info can set is cleared first. The walk below touches only keys that are
    // present, so a value from an earlier push would otherwise survive into this one.
    m_EventMilestoneLimitation.reset();
    m_EventRewardInfo = false;
    m_EventRewardReceived = false;
    m_Managers.reset();
    m_EventCallback = {};
    m_Station = nullptr;
    m_StationID.clear();
    m_StationIndex = 0;
    m_OnManagerChange.clear();
    m_Manager = nullptr;

    const std::shared_ptr<MapsTuning::Map>& map = MapsTuning::CurrentMap();
    // The key list and the branches belong together: the last branch tests no key and takes
    // whatever is left as EVENT_REWARD_CLBK. A key added to the list needs its own branch above
    // it.
    ScreenInitInfoReader::Walk(
        screenInitInfo,
        {MANAGER_ID, STATION_ID, STATION_INDEX, ON_MANAGER_CHANGE, MANAGER_LIST, EVENT_REWARD,
         EVENT_REWARD_RECEIVED, EVENT_REWARD_LIMIT, EVENT_REWARD_CLBK},
        [&](std::string_view key, const std::any& value)
        {
            if (key == MANAGER_ID)
                m_Manager = map != nullptr ? map->GetManager(ScreenInitInfoReader::Text(value)) : nullptr;
            else if (key == STATION_ID)
            {
                m_StationID = ScreenInitInfoReader::Text(value);
                m_Station = map != nullptr ? map->GetStation(m_StationID) : nullptr;
            }
            else if (key == STATION_INDEX)
            {
                // A value of another type gives a null pointer, and the index keeps its reset
                // value of 0.
                if (const std::int32_t* index = ScreenInitInfoReader::As<std::int32_t>(value))
                    m_StationIndex = *index;
            }
            else if (key == ON_MANAGER_CHANGE)
            {
                // An empty std::function is dropped here, because RaiseManagerChange calls each
                // entry unchecked and an empty one would throw.
                if (const ManagerChangeCallback* callback =
                        ScreenInitInfoReader::As<ManagerChangeCallback>(value);
                    callback != nullptr && *callback)
                    m_OnManagerChange.push_back(*callback);
            }
            else if (key == MANAGER_LIST)
            {
                if (const ManagerList* list = ScreenInitInfoReader::As<ManagerList>(value))
                    m_Managers = *list;
            }
            else if (key == EVENT_REWARD)
            {
                if (const bool* flag = ScreenInitInfoReader::As<bool>(value))
                    m_EventRewardInfo = *flag;
            }
            else if (key == EVENT_REWARD_RECEIVED)
            {
                if (const bool* flag = ScreenInitInfoReader::As<bool>(value))
                    m_EventRewardReceived = *flag;
            }
            else if (key == EVENT_REWARD_LIMIT)
                m_EventMilestoneLimitation = ScreenInitInfoReader::Text(value);
            else if (const auto* callback = ScreenInitInfoReader::As<std::function<void()>>(value))
                m_EventCallback = *callback;
        });
    // The push goes on after this error; InitializeCard skips a null manager and both actions
    // refuse to run.
    if (m_Manager == nullptr)
        Engine::Debug::LogError("ManagerInfo: opened without a manager of the current map");
    // An empty station ID is no error: the popup can be opened just to look at a manager. Only an
    // ID that finds no station is reported.
    if (!m_StationID.empty() && m_Station == nullptr)
        Engine::Debug::LogError("ManagerInfo: station not on the current map: \"" + m_StationID + "\"");
    // Done for the manager the popup opens with; paging in RefreshPanels does not repeat it.
    if (m_Manager != nullptr)
        m_Manager->New(false);

    Engine::UI::ScrollRect* scroll = m_ScrollRect.Get();
    // No list means nothing to page through, so scrolling is turned off and only the centre card
    // is filled.
    if (!m_Managers)
    {
        if (scroll != nullptr)
            scroll->SetEnabled(false);
        InitializeCard(m_ManagerInfoPanel.Get(), m_Manager);
        return;
    }
    const ManagerList& managers = *m_Managers;
    const auto found = std::find(managers.begin(), managers.end(), m_Manager);
    // The distance from the start is the index. In a list A, B, C, opening on A gives 0, and the
    // neighbours -1 and 1 become C and B.
    m_ManagerIndex = static_cast<std::int32_t>(found - managers.begin());
    CyclicStickyScroll* carousel = m_CyclicStickyScroll.Get();
    if (carousel != nullptr)
        carousel->Index = m_ManagerIndex;
    // GetManagerIndex cannot wrap within an empty list, so that case gives null before the vector
    // is indexed, and InitializeCard then leaves the card alone.
    const auto at = [&](std::int32_t index)
    { return managers.empty() ? nullptr : managers[static_cast<std::size_t>(GetManagerIndex(index))]; };
    InitializeCard(m_PrevManagerInfoPanel.Get(), at(m_ManagerIndex - 1));
    InitializeCard(m_ManagerInfoPanel.Get(), m_Manager);
    InitializeCard(m_NextManagerInfoPanel.Get(), at(m_ManagerIndex + 1));
    if (carousel != nullptr)
    {
        // The listener outlives a push, so it is added once per instance; a second one would
        // refill the cards twice for each clamp.
        if (!m_ClampListened)
        {
            carousel->OnClamp.AddListener([this](int index) { RefreshPanels(index); });
            m_ClampListened = true;
        }
        // Set on each push, as the next list may have another length.
        carousel->MaxIndex = static_cast<std::int32_t>(managers.size());
    }
    if (scroll != nullptr)
        scroll->SetEnabled(true);
    for (ManagerReward* card :
         {m_PrevManagerInfoPanel.Get(), m_ManagerInfoPanel.Get(), m_NextManagerInfoPanel.Get()})
        if (card != nullptr)
            card->InfoScroll(scroll);
}

// All cards share the event, limitation and station values of the current push and differ only in
// the manager. A null card or manager leaves the card as it stands.
void ManagerInfo::InitializeCard(ManagerReward* card, MapsTuning::Manager* manager) const
{
    if (card == nullptr || manager == nullptr)
        return;
    card->Initialize(manager->ManagerID(), false, m_EventRewardInfo, m_EventRewardReceived,
                     m_EventMilestoneLimitation.value_or(""), m_Station, m_StationIndex);
}

// The C++ remainder keeps the sign of the dividend, hence the added count and second remainder.
// With 5 managers, -1 gives -1 + 5 = 4, 7 gives 2 and -6 gives 4. Without entries the index comes
// back unchanged, so callers must rule out an empty list before indexing.
std::int32_t ManagerInfo::GetManagerIndex(std::int32_t index) const
{
    const auto count = static_cast<std::int32_t>(m_Managers ? m_Managers->size() : 0);
    if (count == 0)
        return index;
    // Wraps indices more than one list length away too.
    return ((index % count) + count) % count;
}

// The index may lie outside the list: with 4 managers, index 4 fills the cards with entries 3, 0
// and 1.
void ManagerInfo::RefreshPanels(int index)
{
    if (!m_Managers || m_Managers->empty())
        return;
    const ManagerList& managers = *m_Managers;
    const auto at = [&](std::int32_t i) { return managers[static_cast<std::size_t>(GetManagerIndex(i))]; };
    InitializeCard(m_PrevManagerInfoPanel.Get(), at(index - 1));
    InitializeCard(m_ManagerInfoPanel.Get(), at(index));
    InitializeCard(m_NextManagerInfoPanel.Get(), at(index + 1));
    // Assign and promote use m_Manager, so it must follow the card now in the centre.
    m_Manager = at(index);
}

// The card gets the ID even when the current map has no such manager; m_Manager is then null and
// OnLevelUp only logs. No event data or station is passed on.
void ManagerInfo::Initialize(const std::string& managerID, bool unlocked)
{
    const std::shared_ptr<MapsTuning::Map>& map = MapsTuning::CurrentMap();
    m_Manager = map != nullptr ? map->GetManager(managerID) : nullptr;
    if (ManagerReward* card = m_ManagerInfoPanel.Get())
        card->Initialize(managerID, unlocked, false, false, "", nullptr, 0);
}

// The manager may be null, since OnLevelUp passes whatever the station instance holds; callbacks
// have to accept that.
void ManagerInfo::RaiseManagerChange(MapsTuning::Manager* manager) const
{
    // A callback may push or close screens; the list is copied first.
    const std::vector<ManagerChangeCallback> callbacks = m_OnManagerChange;
    for (const ManagerChangeCallback& callback : callbacks)
        callback(manager);
}

// Clears the instance, places the centre manager, then reads the station back to see who really
// stands there. The card is refreshed and the popup closed whether or not the placement worked.
void ManagerInfo::OnAssignManager()
{
    if (m_Manager == nullptr || m_Station == nullptr)
    {
        Engine::Debug::LogError("ManagerInfo: assign pressed without a manager or a station");
        return;
    }
    MapsTuning::Manager* occupant = m_Station->GetManager(m_StationIndex);
    try
    {
        // The occupant leaves before the new manager is placed, and is given the ID of the one
        // taking over.
        if (occupant != nullptr)
            occupant->UnassignManager(m_Manager->ManagerID());
        m_Manager->AssignManager(m_StationID, m_StationIndex, false);
    }
    catch (const std::exception& exception)
    {
        // A throw from either step ends here, so the read-back, refresh and close below still run.
        Engine::Debug::LogError(std::string("ManagerInfo: assignment failed: ") + exception.what());
        QSDK::Plugin::CallQSDKFunction(QSDK::Param("CommandStrataWarning"),
                                       QSDK::Param("OnAssignManagerException"),
                                       QSDK::Param(std::string(exception.what())));
    }
    // The callbacks hear only of an assignment the SDK holds.
    MapsTuning::Manager* standing = m_Station->GetManager(m_StationIndex);
    if (standing == m_Manager)
        RaiseManagerChange(m_Manager);
    else
        Engine::Debug::LogError("ManagerInfo: " + m_Manager->ManagerID() + " was not placed at " +
                                m_StationID + " " + std::to_string(m_StationIndex));
    if (ManagerReward* card = m_ManagerInfoPanel.Get())
        card->Refresh();
    Close();
}

// LevelUp's outcome is judged by comparing levels: from level 3, a later reading of 3 counts as
// refused, and 4 starts the presentation and informs the opener.
void ManagerInfo::OnLevelUp()
{
    if (m_Manager == nullptr)
    {
        Engine::Debug::LogError("Manager data is invalid, why could you press this button. This is bad");
        return;
    }
    // Must be read before LevelUp, as it is the only measure of whether anything changed.
    const int before = m_Manager->GetManagerStats().Level;
    m_Manager->LevelUp();
    // A promotion the SDK refused is not played and tells nobody.
    if (m_Manager->GetManagerStats().Level <= before)
    {
        Engine::Debug::LogWarning("ManagerInfo: the promotion of " + m_Manager->ManagerID() + " was refused");
        if (ManagerReward* card = m_ManagerInfoPanel.Get())
            card->Refresh();
        return;
    }
    if (ManagerReward* card = m_ManagerInfoPanel.Get())
        card->StartLevelUp();
    // With no listeners a missing station does not matter, so the error below is kept for the case
    // where someone is waiting for news.
    if (m_OnManagerChange.empty())
        return;
    // The callbacks hear of the manager at the station instance, which need not be the one just
    // promoted.
    if (m_Station != nullptr)
        RaiseManagerChange(m_Station->GetManager(m_StationIndex));
    else
        Engine::Debug::LogError("Station is null, why?");
}

ManagerReward* ManagerInfo::ManagerInfoPanel() const
{
    return m_ManagerInfoPanel.Get();
}

ManagerReward* ManagerInfo::NextManagerInfoPanel() const
{
    return m_NextManagerInfoPanel.Get();
}

ManagerReward* ManagerInfo::PrevManagerInfoPanel() const
{
    return m_PrevManagerInfoPanel.Get();
}

// Adds nothing to the base; RegisterType registers this override as a UI action.
void ManagerInfo::Close()
{
    ScreenBase::Close();
}

void ManagerInfo::OnPopOut()
{
    ScreenBase::OnPopOut();
    if (m_EventCallback)
    {
        // The callback may push this screen again, and OnPush clears m_EventCallback. The copy
        // keeps the running function alive through that.
        const std::function<void()> callback = m_EventCallback;
        callback();
    }
}

void ManagerInfo::RegisterType()
{
    RegisterScreenFields(Engine::ComponentRegistry::RegisterComponent<ManagerInfo>("ManagerInfo"))
        .Field("m_RarityLookup", &ManagerInfo::m_RarityLookup)
        .Field("m_ManagerInfoPanel", &ManagerInfo::m_ManagerInfoPanel)
        .Field("m_NextManagerInfoPanel", &ManagerInfo::m_NextManagerInfoPanel)
        .Field("m_PrevManagerInfoPanel", &ManagerInfo::m_PrevManagerInfoPanel)
        .Field("m_ScrollRect", &ManagerInfo::m_ScrollRect)
        .Field("m_CyclicStickyScroll", &ManagerInfo::m_CyclicStickyScroll);
    // These strings are registered separately from the C++ names, so renaming a method leaves its
    // event name unchanged.
    Engine::UI::EventMethodRegistry::Register<ManagerInfo>("OnAssignManager", &ManagerInfo::OnAssignManager);
    Engine::UI::EventMethodRegistry::Register<ManagerInfo>("OnLevelUp", &ManagerInfo::OnLevelUp);
    Engine::UI::EventMethodRegistry::Register<ManagerInfo>("Close", &ManagerInfo::Close);
}
