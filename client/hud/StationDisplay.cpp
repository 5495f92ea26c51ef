/*
 * Runs the station screen: a push resolves the station id and index against the current map, fills
 * the stats, the manager row, the completion ring and the upgrade buttons, and selects one upgrade
 * for the bar. A purchase starts in the bar's callback, is checked and then commanded through the
 * script plugin, and its answer is broadcast as events before the shown numbers are read again.
 * m_Station, m_StationIndex and m_SelectedUpgrade are the state these steps share, and a null
 * m_Station turns the refresh methods into no-ops. Scrolling is off from the push until OnPushIn,
 * and off again from OnPopOut.
 */
#include "hud/StationDisplay.h"

#include "boot/GameManager.h"
#include "core/BigNumber.h"
#include "core/Cost.h"
#include "core/Currency.h"
#include "core/GameDocuments.h"
#include "core/GameEvents/CurrencyEvents.h"
#include "core/GameEvents/StationEvents.h"
#include "core/StringExtension.h"
#include "core/TimerUtils.h"
#include "economy/BoostActiveGlow.h"
#include "economy/ProductionRateData.h"
#include "hud/StationManager.h"
#include "hud/UpgradeBar.h"
#include "hud/UpgradeButton.h"
#include "hud/UpgradeStat.h"
#include "qsdk/Param.h"
#include "qsdk/Plugin.h"
#include "stations/Station.h"
#include "store/PurchaseButton.h"
#include "tuning/maps/Map.h"
#include "tuning/maps/Station.h"
#include "tuning/maps/Upgrade.h"
#include "ui/ScreenIDObject.h"
#include "ui/UIAnimator.h"
#include "ui/UIRegister.h"
#include "ui/UIRegistry.h"
#include "ui/UpgradeButtonList.h"
#include "ui/VerticalGrid.h"
#include "world/CameraHandler.h"
#include "world/CameraHandlerReference.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/Time.h"
#include "Engine/Transform.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/ScrollRect.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIEvent.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>

// Played through the screen's UIRegister as the last step of OnPush and stopped in OnPop.
const AnimationKey StationDisplay::ON_STATION_DISPLAY{"StationDisplay"};
// Played on m_ProgressUIAnimator near or at full completion, and stopped in OnPopOut.
const AnimationKey StationDisplay::PULSE{"StationProgressPulse"};

namespace
{
// An unset or destroyed label is skipped, so callers need no check of their own.
void SetText(const Engine::WeakRef<Engine::UI::Text>& label, const std::string& text)
{
    if (Engine::UI::Text* shown = label.Get())
        shown->SetText(text);
}

// Reads one on/off entry of the "game" tuning. A missing document, a missing key or a value that
// is not a bool all read as false: an entry holding the number 1 leaves the switch off.
bool GameSwitch(const char* key)
{
    const QSDK::JSONNode game = GameDocuments::GetTuning("game");
    return game.IsObject() && game.HasKey(key) && game.Get(key).IsBool() && game.Get(key).GetBool();
}

// Sends a script function the station id and the index widened to 64 bits. The answer may hold no
// node, so callers that use it test it with Present first.
QSDK::JSONNode Call(const char* function, const std::string& stationID, std::int32_t index)
{
    return QSDK::Plugin::CallQSDKFunction(QSDK::Param(function), QSDK::Param(stationID),
                                          QSDK::Param(static_cast<std::int64_t>(index)))
        .GetJSONNode();
}

// The same call with the upgrade id as a fourth parameter, used for the purchase check and the
// purchase command.
QSDK::JSONNode Call(const char* function, const std::string& stationID, std::int32_t index,
                    const std::string& upgradeID)
{
    return QSDK::Plugin::CallQSDKFunction(QSDK::Param(function), QSDK::Param(stationID),
                                          QSDK::Param(static_cast<std::int64_t>(index)),
                                          QSDK::Param(upgradeID))
        .GetJSONNode();
}

// A script answer that holds a node (a refused call answers none).
bool Present(const QSDK::JSONNode& node)
{
    return node != nullptr && node.IsValid();
}

// Empty text counts as blank, since all_of is true for an empty range. The character is taken as
// unsigned char because std::isspace is undefined for negative values, which the bytes of UTF-8
// text can have where char is signed.
bool IsBlank(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}
} // namespace

UpgradeButton* StationDisplay::SelectedUpgrade() const
{
    return m_SelectedUpgrade.Get();
}

// Both switches are read once here, so a later tuning change does not reach a screen that is
// already awake.
void StationDisplay::Awake()
{
    m_StationCompletePresentationActive = GameSwitch("StationCompletePresentationActive");
    m_ManagersBoostUnlikedStations = GameSwitch("ManagersBoostUnlikedStations");
}

// The handle kept here is what OnDisable needs to remove the listener, so the rate events are
// heard only while the component is enabled.
void StationDisplay::OnEnable()
{
    m_RateHandle = EventManager::AddListener(this, &StationDisplay::OnCurrencyRateUpdated);
}

void StationDisplay::OnDisable()
{
    EventManager::RemoveListener(m_RateHandle);
    m_RateHandle = {};
}

// The event's content is not used: the stats are read again from the station. While OnUpgrade
// applies a purchase the refresh is skipped, because OnUpgrade calls SetStationInfo itself once
// the listeners have run.
void StationDisplay::OnCurrencyRateUpdated(const GameEvents::CurrencyRateUpdated&)
{
    if (m_Station != nullptr && !m_ApplyingPurchase)
        SetStationInfo();
}

void StationDisplay::SetScrollEnabled(bool enabled)
{
    if (Engine::UI::ScrollRect* scroll = m_ScrollRect.Get())
        scroll->SetEnabled(enabled);
}

// Builds the whole screen for one station instance. The order matters: the station is resolved
// before anything reads it, the manager row is set up before the glows that read its boost flag,
// and the buttons are filled before one of them can be selected.
void StationDisplay::OnPush(const ScreenInitInfo& screenInitInfo)
{
    if (Engine::UI::ScrollRect* scroll = m_ScrollRect.Get())
        if (Engine::UI::RectTransform* content = scroll->GetContent())
            content->SetAnchoredPosition({0.0f, 0.0f});
    SetScrollEnabled(false);
    // Cleared first because the return screen is set only when the init info carries one;
    // otherwise Close would show the screen left from an earlier push.
    m_ReturnScreenID = nullptr;
    std::string upgradeToSelect;
    GoalLevels goals;

    // RETURN_SCREEN is the one listed key without a comparison, so it lands in the last branch. A
    // value there that does not hold a ScreenIDObject pointer leaves the return screen null.
    ScreenInitInfoReader::Walk(
        screenInitInfo, {STATION_ID_KEY, STATION_INDEX_KEY, UPGRADE_ID_KEY, GOAL_UPGRADES_KEY, RETURN_SCREEN},
        [&](std::string_view key, const std::any& value)
        {
            if (key == STATION_ID_KEY)
                m_StationID = ScreenInitInfoReader::Text(value);
            else if (key == STATION_INDEX_KEY)
                m_StationIndex = ScreenInitInfoReader::Require<std::int32_t>(key, value);
            else if (key == UPGRADE_ID_KEY)
                upgradeToSelect = ScreenInitInfoReader::Text(value);
            else if (key == GOAL_UPGRADES_KEY)
                goals = ScreenInitInfoReader::Require<GoalLevels>(key, value);
            else if (const auto* screen = ScreenInitInfoReader::As<ScreenIDObject*>(value))
                m_ReturnScreenID = *screen;
        });

    const std::shared_ptr<MapsTuning::Map>& map = MapsTuning::CurrentMap();
    // Null both without a current map and for an id the map does not have. The cast is needed
    // because m_Station is a pointer to a non-const station.
    m_Station = map != nullptr ? const_cast<MapsTuning::Station*>(map->GetStation(m_StationID)) : nullptr;
    // The leading :: names the type; inside this class plain UIRegister is the member function
    // that returns the entry.
    if (::UIRegister* entry = UIRegister())
        entry->SetDynamicKeys({AnimationKey(m_StationID)});
    // Dropped before the buttons are filled again, since a button may show a different upgrade
    // afterwards. It also makes OnUpgrade return at once until a new selection is made.
    m_SelectedUpgrade = nullptr;
    // With no station the screen still opens: the raw id is the title, every upgrade button is
    // hidden and the bar is switched off. The return comes before the selection and the
    // ON_STATION_DISPLAY event, so neither happens.
    if (m_Station == nullptr)
    {
        m_Manager = nullptr;
        Engine::Debug::LogError("Station not on the current map: \"" + m_StationID +
                                "\"; the station screen shows "
                                "no station");
        SetText(m_TitleLabel, m_StationID);
        PopuplateUpgrades({});
        if (UpgradeBar* bar = m_UpgradeBar.Get())
            bar->GetGameObject()->SetActive(false);
        return;
    }

    m_Manager = m_Station->GetManager(m_StationIndex);
    InitializeManagerRow();
    SwitchBoostGlows();
    SetText(m_TitleLabel, m_Station->GetIndexedTitle(m_StationIndex));
    SetStationInfo();
    // Only the ring and the label are updated here. CompleteIfFull is not called, so opening a
    // station that is already full does not start the completion presentation.
    UpdateStationUpgradesCompletion(UpgradeProgress());
    PopuplateUpgrades(goals);

    UpgradeButtonList* buttons = m_UpgradeButtons.Get();
    UpgradeButton* selection = nullptr;
    // The first button is the default selection. PopuplateUpgrades deactivates the buttons it does
    // not fill, so an inactive first button means that the station shows no upgrades and nothing
    // is selected.
    if (buttons != nullptr && buttons->Count() > 0 && buttons->Item(0)->GetGameObject()->GetActiveSelf())
        selection = buttons->Item(0);
    // A requested upgrade replaces the default and is scrolled into view. If no button carries its
    // id an error is logged and the default stays selected.
    if (!upgradeToSelect.empty() && !IsBlank(upgradeToSelect))
    {
        UpgradeButton* found = nullptr;
        for (int i = 0; buttons != nullptr && i < buttons->Count() && found == nullptr; ++i)
            if (UpgradeButton* button = buttons->Item(i);
                button != nullptr && button->UpgradeID() == upgradeToSelect)
                found = button;
        if (found != nullptr)
        {
            selection = found;
            ScrollTo(found);
        }
        else
            Engine::Debug::LogError("Upgrade not found in station list: " + upgradeToSelect);
    }

    UpgradeBar* bar = m_UpgradeBar.Get();
    if (bar != nullptr)
        bar->GetGameObject()->SetActive(selection != nullptr);
    if (selection != nullptr)
    {
        m_SelectedUpgrade = selection;
        selection->SetSelected(true);
        // The bar hands its callback the instance node it has read, and OnUpgrade reuses that node
        // in place of reading the instance again.
        if (bar != nullptr)
            bar->Initialize(selection->Upgrade(), m_StationIndex,
                            [this](const QSDK::JSONNode& read) { OnUpgrade(read); });
        EventManager::Raise(
            GameEvents::UpgradeSelectedEvent(m_StationID, m_StationIndex, selection->UpgradeID()),
            m_StationID);
    }
    if (Engine::GameObject* debug = m_DebugUpgradesReset.Get())
        debug->SetActive(false);
    if (::UIRegister* entry = UIRegister())
        entry->PlayEvent(ON_STATION_DISPLAY);
}

// Scrolling is given back here, after OnPush has placed the content with code.
void StationDisplay::OnPushIn()
{
    ScreenBase::OnPushIn();
    SetScrollEnabled(true);
}

void StationDisplay::OnPop()
{
    ScreenBase::OnPop();
    if (CameraHandlerReference* reference = m_CameraHandler.Get())
        if (CameraHandler* camera = reference->Reference())
            camera->OnUnfocusCamera();
    if (::UIRegister* entry = UIRegister())
        entry->StopEvent(ON_STATION_DISPLAY);
}

// The selection is still held at this point, so the closing UpgradeSelectedEvent can take its
// station id from the selected upgrade. With nothing selected no event is raised.
void StationDisplay::OnPopOut()
{
    SetScrollEnabled(false);
    if (UIAnimator* ring = m_ProgressUIAnimator.Get())
        ring->StopAnim(PULSE);
    ScreenBase::OnPopOut();
    if (UpgradeButton* selected = m_SelectedUpgrade.Get();
        selected != nullptr && selected->Upgrade() != nullptr)
    {
        const std::string& stationID = selected->Upgrade()->GetStation().StationID();
        EventManager::Raise(GameEvents::UpgradeSelectedEvent(stationID, m_StationIndex, ""), stationID);
    }
}

// Also run by OnManagerChange, so the row is always given the current m_Manager. The callback lets
// the row report a boost change, which refreshes both the glows and the stats.
void StationDisplay::InitializeManagerRow()
{
    if (StationManager* row = m_ManagerPanel.Get())
        row->Initialize(
            m_Station, m_Manager, [this] { OnBoostChange(); }, m_ManagersBoostUnlikedStations);
}

// The state comes from the manager row, not from the tuning, so the row has to be initialised
// first. Without a row every glow is switched off.
void StationDisplay::SwitchBoostGlows()
{
    const StationManager* row = m_ManagerPanel.Get();
    const bool active = row != nullptr && row->ManagerBoostActive;
    for (const Engine::WeakRef<BoostActiveGlow>& entry : m_ActiveBoostGlows)
        if (BoostActiveGlow* glow = entry.Get())
            glow->EnableBoostFX(active);
}

// Called back by the manager screen that OnSelectManager opens. The new manager is stored before
// the row is initialised, because the row is given m_Manager.
void StationDisplay::OnManagerChange(MapsTuning::Manager* manager)
{
    m_Manager = manager;
    InitializeManagerRow();
    if (m_Station != nullptr)
        SetStationInfo();
}

// Reached both from the manager row and from the manager screen, so a boost switched in either
// place updates the glows and the stats.
void StationDisplay::OnBoostChange()
{
    SwitchBoostGlows();
    if (m_Station != nullptr)
        SetStationInfo();
}

void StationDisplay::OnSelectManager()
{
    ScreenIDObject* screen = m_ManagerSelectID.Get();
    if (screen == nullptr)
    {
        Engine::Debug::LogError("StationDisplay: no manager screen is set; the manager row opens nothing");
        return;
    }
    // The list alternates key and value, so a new entry needs both, in that order. The two
    // callbacks capture this and bring the changes made on that screen back to OnManagerChange and
    // OnBoostChange.
    screen->Show({std::string(STATION_ID_KEY), m_StationID, std::string(STATION_INDEX_KEY), m_StationIndex,
                  std::string(MANAGER_CHANGE_KEY),
                  ManagerChangeCallback([this](MapsTuning::Manager* manager) { OnManagerChange(manager); }),
                  std::string(BOOST_CHANGE_KEY), BoostChangeCallback([this] { OnBoostChange(); })});
}

// The return screen, if one was given at push, is shown before this screen closes. CompleteIfFull
// closes through here too, so that path also shows it.
void StationDisplay::Close()
{
    if (ScreenIDObject* returnScreen = m_ReturnScreenID.Get())
        returnScreen->Show();
    ScreenBase::Close();
}

// Moves the selection, the bar and the listeners to the given button. A button without an upgrade
// changes nothing, and the old selection stays.
void StationDisplay::SelectUpgrade(UpgradeButton* button)
{
    if (button == nullptr || button->Upgrade() == nullptr)
        return;
    // The old button is unselected before the new one is selected. In the other order, choosing
    // the button that is already selected would leave it unselected.
    if (UpgradeButton* previous = m_SelectedUpgrade.Get())
        previous->Unselect();
    m_SelectedUpgrade = button;
    button->Select(true);
    if (UpgradeBar* bar = m_UpgradeBar.Get())
    {
        bar->GetGameObject()->SetActive(true);
        bar->Initialize(button->Upgrade(), m_StationIndex,
                        [this](const QSDK::JSONNode& read) { OnUpgrade(read); });
    }
    const std::string& stationID = button->Upgrade()->GetStation().StationID();
    EventManager::Raise(GameEvents::UpgradeSelectedEvent(stationID, m_StationIndex, button->UpgradeID()),
                        stationID);
}

void StationDisplay::RefreshPendingUpgrades()
{
    RefreshPendingUpgrades(QSDK::JSONNode());
}

// Collects the buttons that wait for a refresh and hands them over as one batch with one instance
// node. A button that is not active and enabled is left out and not refreshed here. With none
// waiting, no call is made.
void StationDisplay::RefreshPendingUpgrades(const QSDK::JSONNode& instance)
{
    std::vector<UpgradeButton*> pending;
    UpgradeButtonList* buttons = m_UpgradeButtons.Get();
    for (int i = 0; buttons != nullptr && i < buttons->Count(); ++i)
        if (UpgradeButton* button = buttons->Item(i); button != nullptr && button->RefreshPending() &&
                                                      button->IsActiveAndEnabled())
            pending.push_back(button);
    if (!pending.empty())
        UpgradeButton::Refresh(pending, instance);
}

void StationDisplay::OnUpgrade()
{
    OnUpgrade(QSDK::JSONNode());
}

// Buys one level of the selected upgrade in two script calls: the check, which changes nothing
// here, and then the command. Until the command has given usable currencies, each early return
// leaves the events unraised and the display as it was.
void StationDisplay::OnUpgrade(const QSDK::JSONNode& barInstance)
{
    UpgradeButton* selected = m_SelectedUpgrade.Get();
    if (selected == nullptr || selected->Upgrade() == nullptr || m_Station == nullptr)
        return;
    const float now = Engine::Time::GetUnscaledTime();
    // A second tap within DOUBLE_TAP_GUARD of the last purchase is dropped. A negative
    // m_LastPurchaseTime passes, so the first purchase is not held back.
    if (m_LastPurchaseTime >= 0.0f && now - m_LastPurchaseTime < DOUBLE_TAP_GUARD)
        return;
    MapsTuning::Upgrade* upgrade = selected->Upgrade();
    const std::string& stationID = m_Station->StationID();
    // Copied, unlike the station id, which stays a reference into m_Station.
    const std::string upgradeID = upgrade->UpgradeID();

    const QSDK::JSONNode check = Call(CAN_UPGRADE_STATION, stationID, m_StationIndex, upgradeID);
    // Each entry of the answer is looked up once (a missing one reads as no bool).
    const bool answered = Present(check) && check.IsObject();
    const QSDK::JSONNode canAfford = answered ? check.Get("CanAfford") : QSDK::JSONNode();
    if (!answered || !canAfford.IsBool())
    {
        Engine::Debug::LogError(std::string("\"") + CAN_UPGRADE_STATION + "\" answered " +
                                (Present(check) ? check.WriteJson(false) : std::string("nothing")) + " for " +
                                stationID + " " + std::to_string(m_StationIndex) + " " + upgradeID +
                                "; nothing is bought");
        return;
    }
    // Being unable to pay is a normal answer, so it ends without an error. The guard time has not
    // been set yet, so the next tap is asked about at once.
    if (!canAfford.GetBool())
        return;
    const QSDK::JSONNode conversionAnswer = check.Get("UseConversion");
    const bool useConversion = conversionAnswer.IsBool() && conversionAnswer.GetBool();
    // The node of the shown instance, read once for the whole purchase (by the bar, which has just read
    // its level): each read through it reads the team as it is then, after the command and its
    // listeners as before them.
    const QSDK::JSONNode instance =
        barInstance != nullptr ? barInstance : m_Station->InstanceNode(m_StationIndex);
    // The prices of the level the check was asked about (the command has not run yet).
    const int level = static_cast<int>(upgrade->GetCurrentLevelIn(instance));
    // The price is worked out before the command raises the level, since afterwards the same
    // lookup would give the next level's price. When the check asks for conversion but the upgrade
    // has no conversion cost, the normal cost is reported.
    std::optional<Cost> conversion = upgrade->GetConversionCost(m_StationIndex, level);
    const auto price = std::make_shared<const Cost>(
        useConversion && conversion.has_value() ? *conversion : upgrade->GetCost(m_StationIndex, level));

    // Set before the command is sent, so a refused command also holds back the next tap.
    m_LastPurchaseTime = now;
    const QSDK::JSONNode answer = Call(COMMAND_UPGRADE_STATION, stationID, m_StationIndex, upgradeID);
    const QSDK::JSONNode currencies = Present(answer) && answer.IsObject()
                                          ? answer.Get("CurrencyData").Get("Currencies")
                                          : QSDK::JSONNode();
    // Without a currency table in the answer the purchase counts as refused. Returning here keeps
    // listeners from hearing of an upgrade that has no balances to go with it.
    if (!Present(currencies) || !currencies.IsObject())
    {
        Engine::Debug::LogError(
            std::string("\"") + COMMAND_UPGRADE_STATION + "\" for " + stationID + " " +
            std::to_string(m_StationIndex) + " " + upgradeID + " was refused or answered " +
            (Present(answer) ? answer.WriteJson(false) : std::string("nothing")) + "; nothing is bought");
        return;
    }
    // The bar's price button is initialised again below for the new level: the balances of the
    // answer are looked at once, then (or at the end, when the bar shows another upgrade by then).
    struct PriceHold
    {
        // Held weakly because the listeners run before the release and may destroy the button.
        Engine::WeakRef<PurchaseButton> Button;
        explicit PriceHold(PurchaseButton* button) : Button(button)
        {
            if (button != nullptr)
                button->HoldBalanceRefresh();
        }
        ~PriceHold()
        {
            if (PurchaseButton* button = Button.Get())
                button->ReleaseBalanceRefresh();
        }
        // Copying is barred because a copy would release the same hold a second time.
        PriceHold(const PriceHold&) = delete;
        PriceHold& operator=(const PriceHold&) = delete;
    } priceHold(m_UpgradeBar.Get() != nullptr ? m_UpgradeBar.Get()->m_UpgradeButton.Get() : nullptr);
    {
        // The rate event raised by the answer would show the stats before the purchase is
        // announced; they are shown once, below, after every listener has taken it up.
        struct PurchaseScope
        {
            // The destructor clears the flag however the block is left. A flag left set would make
            // OnCurrencyRateUpdated ignore every later rate event.
            bool& Flag;
            explicit PurchaseScope(bool& flag) : Flag(flag) { Flag = true; }
            ~PurchaseScope() { Flag = false; }
            PurchaseScope(const PurchaseScope&) = delete;
            PurchaseScope& operator=(const PurchaseScope&) = delete;
        } scope(m_ApplyingPurchase);
        // Balances go first, then the production rates, then the station event, so a listener of
        // the station event finds the first two already announced.
        Currency::RaiseCurrencyEvents(currencies);
        ProductionRateData::BroadcastFromAnswer(answer);
        EventManager::Raise(GameEvents::UpdateStationEvent(stationID, m_StationIndex, upgradeID, price,
                                                           answer.Get("PiggyBankData"), useConversion),
                            stationID);
    }

    // A listener may have changed the selection during the events. The button and the bar are then
    // left alone, because they belong to another upgrade.
    if (UpgradeButton* still = m_SelectedUpgrade.Get(); still != nullptr && still->Upgrade() == upgrade)
    {
        // The instance's node as the purchase left it.
        still->ResetState(instance);
        // The button has just read the upgrade's level and asked about its next price, which is the
        // bar's.
        if (UpgradeBar* bar = m_UpgradeBar.Get())
            bar->Initialize(
                upgrade, m_StationIndex, [this](const QSDK::JSONNode& read) { OnUpgrade(read); },
                still->ShownLevel(),
                still->IsActiveAndEnabled() ? std::optional<bool>(still->Affordable()) : std::nullopt);
    }
    // Runs after the purchase flag is cleared and makes up for the rate refreshes that were
    // skipped while it was set.
    SetStationInfo();
    // The ring and the completion check read the same levels: once.
    const float progress = UpgradeProgress(instance);
    UpdateStationUpgradesCompletion(progress);
    CompleteIfFull(progress);
}

float StationDisplay::UpgradeProgress() const
{
    return m_Station != nullptr ? UpgradeProgress(m_Station->InstanceNode(m_StationIndex)) : 0.0f;
}

// The two counts are outputs that UpgradeProgressIn requires and that are not used here. Without a
// station the result is 0, which CompleteIfFull never takes as complete.
float StationDisplay::UpgradeProgress(const QSDK::JSONNode& instance) const
{
    if (m_Station == nullptr)
        return 0.0f;
    std::int64_t unlocked = 0;
    std::int64_t total = 0;
    return m_Station->UpgradeProgressIn(instance, unlocked, total);
}

// The switch is tested before the progress is worked out, so the levels are not read when the
// presentation is off.
void StationDisplay::CheckIfFullyComplete()
{
    if (m_StationCompletePresentationActive && m_Station != nullptr)
        CompleteIfFull(UpgradeProgress());
}

// Starts the completion presentation at a progress of exactly 1; 0.99 does nothing. Each missing
// part, be it the switch, the presentation screen or the world station, returns before Close, so
// the screen stays open.
void StationDisplay::CompleteIfFull(float progress)
{
    if (!m_StationCompletePresentationActive || m_Station == nullptr || progress != 1.0f)
        return;
    ScreenIDObject* presentation = m_StationCompletePresentation.Get();
    if (presentation == nullptr)
        return;
    // The world instance shown, found by id and index (its registry path also carries the keys of
    // its own register, which scenes set as they like).
    Station* station = nullptr;
    // Both parts are compared because instances of one station share the id and differ by index.
    for (Station* candidate : Engine::FindObjectsOfType<Station>())
        if (candidate->StationID() == m_StationID && candidate->StationIndex() == m_StationIndex)
            station = candidate;
    if (station == nullptr)
        return;
    ScreenIDObject* self = ScreenID();
    // This screen is closed before the presentation is shown, and the world station starts its own
    // part last.
    Close();
    presentation->Show({Engine::WeakRef<Station>(station), self});
    station->StationCompletePresentation();
}

// The answer of the reset is not looked at: the game reboots either way, provided there is a
// GameManager.
void StationDisplay::DEBUG_UpgradeReset()
{
    Call(DEBUG_RESET_STATION_UPGRADES, m_StationID, m_StationIndex);
    if (GameManager* manager = GameManager::Instance())
        manager->Reboot(GameManager::BootReason::None, false);
}

// Reads the stats once and fills the three labels from that one reading, so they cannot show
// different moments. Each label is optional.
void StationDisplay::SetStationInfo()
{
    if (m_Station == nullptr)
        return;
    const MapsTuning::Station::StationStats stats = m_Station->GetStationStats(m_StationIndex, true);
    if (UpgradeStat* capacity = m_CapacityLabel.Get())
        capacity->Initialize(StringExtension::ToText(stats.Capacity));
    if (UpgradeStat* value = m_ValueLabel.Get())
        value->Initialize(BigNumber(stats.Value).ToString());
    if (UpgradeStat* duration = m_DurationLabel.Get())
        duration->Initialize(TimerUtils::DurationToString(stats.Duration));
}

void StationDisplay::UpdateStationUpgradesCompletion(float progress)
{
    if (m_Station == nullptr)
        return;
    Engine::UI::Image* ring = m_UpgradeRadialCompletion.Get();
    Engine::UI::Text* label = m_UpgradeCompletionPertentageLabel.Get();
    // The label is moved by its own width: half of it at 100%, all of it below that. The width is
    // measured before the text changes, so it is that of the rect as it stood. For a width of 80
    // the offset is -40 when complete and -80 otherwise.
    Engine::UI::RectTransform* labelRect = label != nullptr ? Engine::UI::RectTransform::Of(label) : nullptr;
    const float width = labelRect != nullptr ? labelRect->GetRect().width : 0.0f;
    Engine::Transform* container = ring != nullptr ? ring->GetTransform()->GetParent() : nullptr;
    bool pulse = false;
    if (progress == 1.0f)
    {
        // The ring's parent is hidden at full progress, which is why the fill amount is not
        // updated in this branch.
        if (container != nullptr)
            container->GetGameObject()->SetActive(false);
        if (label != nullptr)
            label->SetText("100%");
        if (labelRect != nullptr)
            labelRect->SetAnchoredPosition({-width / 2.0f, 0.0f});
        pulse = true;
    }
    else
    {
        if (container != nullptr)
            container->GetGameObject()->SetActive(true);
        if (ring != nullptr)
            ring->SetFillAmount(progress);
        // Rounded down, so 100% appears only when everything is done: 0.999 gives 99.9 and shows
        // "99%".
        if (label != nullptr)
            label->SetText(std::to_string(static_cast<int>(std::floor(progress * 100.0f))) + "%");
        if (labelRect != nullptr)
            labelRect->SetAnchoredPosition({-width, 0.0f});
        // The pulse starts just before completion: 0.96 pulses and 0.95 does not.
        pulse = progress > 0.95f;
    }
    if (pulse)
        if (UIAnimator* animator = m_ProgressUIAnimator.Get())
            animator->PlayAnim(PULSE);
}

// Fills the buttons in the station's upgrade order and deactivates the rest. It runs without a
// station as well, and then hides them all.
void StationDisplay::PopuplateUpgrades(const GoalLevels& goalUpgrades)
{
    UpgradeButtonList* buttons = m_UpgradeButtons.Get();
    if (buttons == nullptr)
        return;
    int used = 0;
    if (m_Station != nullptr)
    {
        // One call answers for all upgrades of the instance; each entry is looked up below.
        const QSDK::JSONNode locks = Call(GET_UPGRADE_LOCKS_WITH_ACTS, m_StationID, m_StationIndex);
        const QSDK::JSONNode order = m_Station->UpgradeOrder();
        const std::int64_t count = Present(order) && order.IsArray() ? order.GetChildCount() : 0;
        // The order index i and the button index used advance separately, so an entry that is left
        // out makes no gap. With five entries of which the second is unknown, buttons 0 to 3 are
        // filled and hiding starts at 4.
        for (std::int64_t i = 0; i < count; ++i)
        {
            const QSDK::JSONNode entry = order.Get(i);
            const std::string upgradeID = entry.IsString() ? entry.GetString() : std::string();
            const std::unique_ptr<MapsTuning::Upgrade>* upgrade = m_Station->Upgrades().Find(upgradeID);
            if (upgrade == nullptr || *upgrade == nullptr)
            {
                Engine::Debug::LogWarning(
                    "The upgrade order of " + m_StationID + " names " +
                    (entry.IsValid() ? entry.WriteJson(false) : std::string("nothing")) +
                    ", not an upgrade of the station on this map; it is left out");
                continue;
            }
            // Goals are keyed by the upgrade's address, so they match only when built from the
            // same map's upgrade objects. An upgrade without a goal gets level 0.
            const auto goal = goalUpgrades.find(upgrade->get());
            const std::int64_t goalLevel = goal != goalUpgrades.end() ? goal->second : 0;
            // Stays 0 when the locks answer is missing, has no entry for this upgrade or holds
            // something other than a number.
            std::int64_t acts = 0;
            if (Present(locks) && locks.IsObject() && locks.HasKey(upgradeID) &&
                locks.Get(upgradeID).IsNumber())
                acts = locks.Get(upgradeID).GetLong();
            UpgradeButton* button = buttons->Item(used);
            if (button == nullptr)
                break;
            button->Initialize(this, upgrade->get(), goalLevel, acts);
            button->GetGameObject()->SetActive(true);
            ++used;
        }
    }
    for (int i = used; i < buttons->Count(); ++i)
        if (UpgradeButton* button = buttons->Item(i))
            button->GetGameObject()->SetActive(false);
    // Repositioned after the buttons have been switched on and off, so the layout follows the
    // final set.
    if (VerticalGrid* grid = m_UpgradesList.Get())
        grid->Reposition();
}

void StationDisplay::ScrollTo(UpgradeButton* button)
{
    Engine::UI::ScrollRect* scroll = m_ScrollRect.Get();
    Engine::UI::RectTransform* content = scroll != nullptr ? scroll->GetContent() : nullptr;
    Engine::UI::RectTransform* item = Engine::UI::RectTransform::Of(button);
    Engine::UI::RectTransform* view = scroll != nullptr ? Engine::UI::RectTransform::Of(scroll) : nullptr;
    if (content == nullptr || item == nullptr || view == nullptr)
        return;
    // Items lower in the list have a negative anchored y, so its size is the distance down the
    // content. An item at -500 with height 100 gives 450 for its top edge.
    const float y = std::fabs(item->GetAnchoredPosition().y);
    const float h = item->GetRect().height;
    const float c = content->GetRect().height;
    const float v = view->GetRect().height;
    // The offset is capped at the content's end. With content 900 and view 600 the cap is 300, so
    // the 450 above becomes 300, while an item at -250 gives 200 and is not capped. Content
    // shorter than the view has a cap of 0.
    content->SetAnchoredPosition({0.0f, std::min(y - h / 2.0f, std::max(0.0f, c - v))});
}

// The strings are separate from the member names, so renaming a member in C++ does not change the
// name it is registered under. A new serialised field or button method needs its own entry here.
void StationDisplay::RegisterType()
{
    RegisterScreenFields(Engine::ComponentRegistry::RegisterComponent<StationDisplay>("StationDisplay"))
        .Field("m_CameraHandler", &StationDisplay::m_CameraHandler)
        .Field("m_UIRegistry", &StationDisplay::m_UIRegistry)
        .Field("m_ProgressUIAnimator", &StationDisplay::m_ProgressUIAnimator)
        .Field("m_ManagerSelectID", &StationDisplay::m_ManagerSelectID)
        .Field("m_StationCompletePresentation", &StationDisplay::m_StationCompletePresentation)
        .Field("m_TitleLabel", &StationDisplay::m_TitleLabel)
        .Field("m_CapacityLabel", &StationDisplay::m_CapacityLabel)
        .Field("m_ValueLabel", &StationDisplay::m_ValueLabel)
        .Field("m_DurationLabel", &StationDisplay::m_DurationLabel)
        .Field("m_ScrollRect", &StationDisplay::m_ScrollRect)
        .Field("m_UpgradeBar", &StationDisplay::m_UpgradeBar)
        .Field("m_ManagerPanel", &StationDisplay::m_ManagerPanel)
        .Field("m_ActiveBoostGlows", &StationDisplay::m_ActiveBoostGlows)
        .Field("m_UpgradesList", &StationDisplay::m_UpgradesList)
        .Field("m_UpgradeButtons", &StationDisplay::m_UpgradeButtons)
        .Field("m_UpgradeRadialCompletion", &StationDisplay::m_UpgradeRadialCompletion)
        .Field("m_UpgradeCompletionPertentageLabel", &StationDisplay::m_UpgradeCompletionPertentageLabel)
        .Field("m_DebugUpgradesReset", &StationDisplay::m_DebugUpgradesReset);
    Engine::UI::EventMethodRegistry::Register<StationDisplay>("DEBUG_UpgradeReset",
                                                              &StationDisplay::DEBUG_UpgradeReset);
    Engine::UI::EventMethodRegistry::Register<StationDisplay>("Close", &StationDisplay::Close);
    Engine::UI::EventMethodRegistry::Register<StationDisplay>("OnSelectManager",
                                                              &StationDisplay::OnSelectManager);
}
