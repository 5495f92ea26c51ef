/*
 * Runs the screen for one station slot: OnPush reads the opener's values, looks up the station and
 * its manager, then fills the panel and the grid. m_CurrentManager is the shared state: the panel
 * shows it and the grid leaves it out, so it has to be updated before ShowManager and
 * PopulateManagers run. Choices from the grid come back through ChangeManager, which reads the
 * slot again before telling the opener. The promotion listener and the token counter begin with
 * OnPush and end with OnPopOut.
 */
#include "managers/ManagerDisplay.h"

#include "core/GameDebug.h"
#include "core/GameEvents/CurrencyEvents.h"
#include "core/GameEvents/ManagerEvents.h"
#include "core/GameEvents/UIEvents.h"
#include "managers/ManagerCellInitializer.h"
#include "managers/ManagerInfo.h"
#include "managers/ManagerLookups.h"
#include "managers/ManagerPanel.h"
#include "managers/ManagerWidgetNew.h"
#include "tuning/maps/Manager.h"
#include "tuning/maps/Map.h"
#include "tuning/maps/Station.h"
#include "ui/ScreenIDObject.h"
#include "world/SpriteLookup.h"
#include "ui/ScreenInitInfo.h"
#include "ui/ScreenManager.h"
#include "ui/UIAnimator.h"
#include "ui/UIRegister.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIEvent.h"

void ManagerDisplay::OnPush(const ScreenInitInfo& screenInitInfo)
{
    // Everything is reset first, so a key the opener leaves out gets its default and not the value
    // of an earlier push.
    m_StationID.clear();
    m_StationIndex = StationDisplay::INVALID;
    m_ManagerID.clear();
    m_ManagerChange = {};
    m_BoostChange = {};
    ScreenInitInfoReader::Walk(
        screenInitInfo,
        {MANAGER_ID_KEY, StationDisplay::STATION_ID_KEY, StationDisplay::STATION_INDEX_KEY,
         StationDisplay::MANAGER_CHANGE_KEY, StationDisplay::BOOST_CHANGE_KEY},
        [&](std::string_view key, const std::any& value)
        {
            // The final else takes whatever the branches above did not match, so a key added to
            // the list needs its own branch before it.
            if (key == MANAGER_ID_KEY)
                m_ManagerID = ScreenInitInfoReader::Text(value);
            else if (key == StationDisplay::STATION_ID_KEY)
                m_StationID = ScreenInitInfoReader::Text(value);
            else if (key == StationDisplay::STATION_INDEX_KEY)
                m_StationIndex = ScreenInitInfoReader::Require<std::int32_t>(key, value);
            else if (key == StationDisplay::MANAGER_CHANGE_KEY)
                m_ManagerChange =
                    ScreenInitInfoReader::Require<StationDisplay::ManagerChangeCallback>(key, value);
            else
                m_BoostChange =
                    ScreenInitInfoReader::Require<StationDisplay::BoostChangeCallback>(key, value);
        });
    const std::shared_ptr<MapsTuning::Map>& map = MapsTuning::CurrentMap();
    m_Station = map != nullptr ? map->GetStation(m_StationID) : nullptr;
    // An unknown station is logged but does not stop the push: the slot counts as empty, the title
    // shows the raw station id and the preference icon is cleared.
    if (m_Station == nullptr)
        Engine::Debug::LogError("ManagerDisplay: station not on the current map: \"" + m_StationID + "\"");
    m_CurrentManager = m_Station != nullptr ? m_Station->GetManager(m_StationIndex) : nullptr;
    if (Engine::UI::Text* title = m_TitleLabel.Get())
        title->SetText(m_Station != nullptr ? m_Station->GetIndexedTitle(m_StationIndex) : m_StationID);
    ShowManager();
    // Only the station's first preference gets an icon. A station without preferences clears the
    // sprite, so none remains from an earlier push.
    if (Engine::UI::Image* preference = m_StationPreference.Get())
        preference->SetSprite(m_Station != nullptr && !m_Station->Prefs().empty()
                                  ? ManagerLookups::SpriteOf(m_PreferenceLookup, m_Station->Prefs().front())
                                  : nullptr);
    // Paired with the event carrying false in OnPopOut, which hides the counter again.
    EventManager::Raise(GameEvents::DisplayManagerTokenEvent(true));
    if (ManagerWidgetNew* widget = m_ManagerWidget.Get())
    {
        // The widget keeps this callback and may outlive the screen. Through the weak reference a
        // late call finds null and does nothing.
        const Engine::WeakRef<ManagerDisplay> self(this);
        widget->Initialize(m_Station, m_StationIndex,
                           [self](MapsTuning::Manager* chosen)
                           {
                               if (ManagerDisplay* screen = self.Get())
                                   screen->ChangeManager(chosen);
                           },
                           false);
    }
    // Runs after m_CurrentManager is set and the widget has its station, since the refill depends
    // on both.
    PopulateManagers();
    // Dropping the old handle first keeps a second push from leaving two listeners. The new
    // listener holds a plain this, so it must be removed before the screen goes away; OnPopOut and
    // OnDestroy both do so.
    m_PromotedHandle.Remove();
    m_PromotedHandle = EventManager::AddListener<GameEvents::ManagerPromoted>(
        EventManager::EventDelegate<GameEvents::ManagerPromoted>([this](const GameEvents::ManagerPromoted&)
                                                                 { ShowManager(); }));
}

// Shows the stored m_CurrentManager without asking the station again, so callers that change the
// slot must update that field first. A promotion keeps the same manager and only needs the panel
// initialized again.
void ManagerDisplay::ShowManager()
{
    if (ManagerPanel* panel = m_ManagerPanel.Get())
    {
        const Engine::WeakRef<ManagerDisplay> self(this);
        panel->Initialize(m_CurrentManager, m_Station,
                          [self]
                          {
                              if (ManagerDisplay* screen = self.Get())
                                  screen->OnBoostManager();
                          });
    }
}

void ManagerDisplay::OnPushIn()
{
    ScreenBase::OnPushIn();
    // Scrolling is enabled only here, after the base class has handled the end of the push, and
    // not in OnPush.
    if (ManagerWidgetNew* widget = m_ManagerWidget.Get())
        widget->EnableScroll();
}

void ManagerDisplay::OnPopOut()
{
    EventManager::Raise(GameEvents::DisplayManagerTokenEvent(false));
    m_PromotedHandle.Remove();
    ScreenBase::OnPopOut();
}

void ManagerDisplay::OnDestroy()
{
    // Covers a screen destroyed without being popped, where the listener would otherwise keep a
    // pointer to a dead object.
    m_PromotedHandle.Remove();
    ScreenBase::OnDestroy();
}

void ManagerDisplay::PopulateManagers()
{
    if (ManagerWidgetNew* widget = m_ManagerWidget.Get())
    {
        // The exclusion must be set before the refill that reads it. It is null when the slot is
        // empty.
        widget->m_ExcludeManager = m_CurrentManager;
        widget->PopulateManagers();
    }
}

// The argument is only what was asked for; the slot decides. If A was chosen but the slot still
// holds B, the panel and grid are refreshed for B, a warning is logged and the opener hears
// nothing. An empty slot ends the same way, so the callback never receives null from here.
void ManagerDisplay::ChangeManager(MapsTuning::Manager* manager)
{
    // The slot is read back: the screen shows, and the opener hears of, what the SDK holds.
    MapsTuning::Manager* held = m_Station != nullptr ? m_Station->GetManager(m_StationIndex) : nullptr;
    m_CurrentManager = held;
    ShowManager();
    PopulateManagers();
    if (held == nullptr || held != manager)
    {
        GameDebug::LogWarning("ManagerDisplay: the slot " + m_StationID + " " + std::to_string(m_StationIndex) +
                              " does not hold " + (manager != nullptr ? manager->ManagerID() : "<none>") +
                              "; the station screen is not told");
        return;
    }
    // The opener is called last, when this screen already shows the new state.
    if (m_ManagerChange)
        m_ManagerChange(held);
}

void ManagerDisplay::OnBoostManager()
{
    // Using the power leaves the slot as it is, yet the opener is told through the manager-change
    // callback, with the same manager. m_BoostChange is not called.
    if (m_ManagerChange)
        m_ManagerChange(m_CurrentManager);
}

void ManagerDisplay::OnInfoPressed()
{
    ScreenManager* screens = ScreenManager::Instance();
    if (m_CurrentManager == nullptr || screens == nullptr)
        return;
    // The slot's manager goes first because the grid leaves it out; the grid's managers follow in
    // card order. With A on the slot and cards C and B, the list is {A, C, B}. Cards without a
    // manager are skipped.
    m_ManagerList = {m_CurrentManager};
    if (ManagerWidgetNew* widget = m_ManagerWidget.Get())
        for (ManagerCellInitializer* card : widget->Initializers())
            if (card->Manager() != nullptr)
                m_ManagerList.push_back(card->Manager());
    // The list alternates keys and values, so each key must stay directly before its value.
    screens->PushNewPopup(m_ManagerInfo.Get(),
                          {std::string(ManagerInfo::MANAGER_ID), m_CurrentManager->ManagerID(),
                           std::string(ManagerInfo::MANAGER_LIST), m_ManagerList,
                           std::string(ManagerInfo::STATION_ID), m_StationID,
                           std::string(ManagerInfo::STATION_INDEX), m_StationIndex});
    EventManager::Raise(GameEvents::UIInteractionEvent("click-info"));
}

ManagerWidgetNew* ManagerDisplay::Widget() const
{
    return m_ManagerWidget.Get();
}

ManagerPanel* ManagerDisplay::Panel() const
{
    return m_ManagerPanel.Get();
}

void ManagerDisplay::Close()
{
    ScreenBase::Close();
}

void ManagerDisplay::RegisterType()
{
    // The registered names are plain strings: renaming a member does not change them, and whatever
    // refers to the old name must be kept in step.
    RegisterScreenFields(Engine::ComponentRegistry::RegisterComponent<ManagerDisplay>("ManagerDisplay"))
        .Field("m_PreferenceLookup", &ManagerDisplay::m_PreferenceLookup)
        .Field("m_ManagerInfo", &ManagerDisplay::m_ManagerInfo)
        .Field("m_StationPreference", &ManagerDisplay::m_StationPreference)
        .Field("m_ManagerPanel", &ManagerDisplay::m_ManagerPanel)
        .Field("m_ManagerWidget", &ManagerDisplay::m_ManagerWidget)
        .Field("m_TitleLabel", &ManagerDisplay::m_TitleLabel);
    Engine::UI::EventMethodRegistry::Register<ManagerDisplay>("Close", &ManagerDisplay::Close);
    Engine::UI::EventMethodRegistry::Register<ManagerDisplay>("OnInfoPressed", &ManagerDisplay::OnInfoPressed);
}
