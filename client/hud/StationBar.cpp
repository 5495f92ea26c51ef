/*
 * Shows one station of the current map as under construction, complete, linked to the store,
 * locked by acts or for sale, and handles its buttons. A refresh has three steps: BeginRefresh
 * reads the station and picks a state, RefreshEach puts the open questions for all bars together,
 * and FinishRefresh applies the answers. A single bar goes through the same path as a list of one.
 * A purchase runs the plugin command, raises the events, calls the owner's callback and refreshes
 * the bar. Update follows a running construction and refreshes once it ends.
 */
#include "hud/StationBar.h"

#include "core/AnimationKey.h"
#include "core/Cost.h"
#include "core/EventManager.h"
#include "core/GameEvents/CurrencyEvents.h"
#include "core/GameEvents/StationEvents.h"
#include "core/GameEvents/StoreEvents.h"
#include "core/NumberFormat.h"
#include "core/StringExtension.h"
#include "economy/ProductionRateData.h"
#include "events/EventsManager.h"
#include "goals/ActsManager.h"
#include "qsdk/Param.h"
#include "qsdk/Plugin.h"
#include "simulation/SimManager.h"
#include "stations/Station.h"
#include "store/EStoreSection.h"
#include "store/PurchaseButton.h"
#include "tuning/MapsTuning.h"
#include "tuning/maps/Map.h"
#include "tuning/maps/Station.h"
#include "ui/ColorObject.h"
#include "ui/LocalizationManager.h"
#include "ui/ScreenBase.h"
#include "ui/ScreenIDObject.h"
#include "ui/ScreenManager.h"
#include "ui/UIRegister.h"
#include "world/MapLoader.h"
#include "world/MapStationIconsLookup.h"
#include "world/SpriteAssetLookup.h"
#include "world/SpriteLookup.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIEvent.h"

#include <algorithm>
#include <memory>

namespace
{
// A label that is not assigned or no longer exists is skipped, so a bar may lack some of its
// parts.
void SetText(const Engine::WeakRef<Engine::UI::Text>& label, const std::string& text)
{
    if (Engine::UI::Text* shown = label.Get())
        shown->SetText(text);
}

void SetShown(const Engine::WeakRef<Engine::GameObject>& object, bool shown)
{
    if (Engine::GameObject* target = object.Get())
        target->SetActive(shown);
}

// The regular price of the next instance is 0: a free station.
bool IsFree(const std::optional<Cost>& cost)
{
    // No price at all is not the same as a price of 0 and does not count as free.
    if (!cost)
        return false;
    for (const auto& [type, amount] : cost->GetCosts())
        if (type == "Regular" && amount == 0.0)
            return true;
    return false;
}

// Null when no map is current or the map does not know the station; callers check for both at
// once.
const MapsTuning::Station* Record(const std::string& stationID)
{
    const std::shared_ptr<MapsTuning::Map>& map = MapsTuning::CurrentMap();
    return map != nullptr ? map->GetStation(stationID) : nullptr;
}

// The current map's station icons: the bar's own lookups, else the map loader's.
SpriteAssetLookup* StationIcons(MapStationIconsLookup* lookups)
{
    if (lookups == nullptr)
        if (const MapLoader* loader = MapLoader::Instance())
            lookups = loader->m_MapStationIconLookup.Get();
    return lookups != nullptr ? lookups->GetLookup() : nullptr;
}
} // namespace

// What one bar carries from BeginRefresh to FinishRefresh. Keeping it outside the bar lets
// RefreshEach gather the questions of several bars before any of them is finished.
struct StationBar::Refresh
{
    StationBar* Bar = nullptr;
    const MapsTuning::Station* Record = nullptr;
    std::optional<Cost> Price;
    // The state is for sale unless the act lock, still to be asked, answers acts to complete.
    bool AskActs = false;
    // Set by BeginRefresh as a provisional answer and taken back in RefreshEach when the act lock
    // applies.
    bool ForSale = false;
    // Acts still to complete; 0 means not locked, and also that the lock was not asked for.
    std::int64_t Acts = 0;
};

void StationBar::Initialize(const std::string& stationID, BoughtCallback onStationBought)
{
    // The id, callback and icons must be in place before InitInternal, which reads the id and
    // icons at once.
    m_StationID = stationID;
    m_OnStationBought = std::move(onStationBought);
    m_StationIcons = StationIcons(m_MapStationIcons.Get());
    InitInternal();
}

// Pairs bars and ids by position and stops at the shorter list: with three bars and two ids the
// third bar is left as it was. A null bar is skipped together with its id, so later pairs do not
// shift.
void StationBar::InitializeEach(const std::vector<StationBar*>& bars,
                                const std::vector<std::string>& stationIDs,
                                const BoughtCallback& onStationBought)
{
    std::vector<StationBar*> taken;
    for (std::size_t i = 0; i < bars.size() && i < stationIDs.size(); ++i)
    {
        StationBar* bar = bars[i];
        if (bar == nullptr)
            continue;
        bar->m_StationID = stationIDs[i];
        bar->m_OnStationBought = onStationBought;
        bar->m_StationIcons = StationIcons(bar->m_MapStationIcons.Get());
        taken.push_back(bar);
    }
    // Refreshed together only after all bars have their ids, so that their questions can be
    // joined.
    RefreshEach(taken);
}

void StationBar::InitInternal()
{
    RefreshEach({this});
}

// Refreshes the bars with as few plugin calls as possible: one joined question for the act locks
// and one for the prices, where a list allows it. Bars whose station is unknown drop out in the
// first loop and are not finished.
void StationBar::RefreshEach(const std::vector<StationBar*>& bars)
{
    std::vector<Refresh> refreshes;
    refreshes.reserve(bars.size());
    for (StationBar* bar : bars)
    {
        Refresh refresh;
        refresh.Bar = bar;
        if (bar->BeginRefresh(refresh))
            refreshes.push_back(std::move(refresh));
    }

    // These pointers lead into the refreshes list, which must not grow or be reordered from here
    // on.
    std::vector<Refresh*> asking;
    for (Refresh& refresh : refreshes)
        if (refresh.AskActs)
            asking.push_back(&refresh);
    bool answered = false;
    // Ids that would not survive the joining leave each bar to ask for its own.
    const bool joinable = std::none_of(asking.begin(), asking.end(),
                                       [](const Refresh* refresh)
                                       { return refresh->Bar->m_StationID.find(',') != std::string::npos; });
    // A single question gains nothing from joining and goes straight to the call further down.
    if (asking.size() > 1 && joinable)
    {
        std::string joined;
        // Stations "A" and "B" are sent as "A,B", which is why an id holding a comma rules out
        // joining.
        for (const Refresh* refresh : asking)
            joined += (joined.empty() ? "" : ",") + refresh->Bar->m_StationID;
        const QSDK::JSONNode answers =
            QSDK::Plugin::CallQSDKFunction(QSDK::Param(IS_STATION_LOCKED_WITH_ACTS_EACH), QSDK::Param(joined))
                .GetJSONNode();
        // Answers are matched by position, so the list is accepted only with exactly one item per
        // station asked. Two answers for three stations are all discarded, since it would be
        // unclear whose they are.
        if (answers != nullptr && answers.IsValid() && answers.IsArray() &&
            answers.GetChildCount() == static_cast<std::int64_t>(asking.size()))
        {
            for (std::size_t i = 0; i < asking.size(); ++i)
                asking[i]->Acts = answers.Get(static_cast<std::int64_t>(i)).GetLong();
            answered = true;
        }
        else
        {
            Engine::Debug::LogWarning(std::string("StationBar: \"") + IS_STATION_LOCKED_WITH_ACTS_EACH +
                                      "\" gave no answer for each station; each bar asks for its own");
        }
    }
    // Reached for a single bar, for ids that cannot be joined and after an unusable joined answer.
    // With nothing to ask the loop does nothing.
    if (!answered)
        for (Refresh* refresh : asking)
            refresh->Acts = QSDK::Plugin::CallQSDKFunction(QSDK::Param(IS_STATION_LOCKED_WITH_ACTS),
                                                           QSDK::Param(refresh->Bar->m_StationID))
                                .GetLong();

    // Remembers which bar each price came from. If bars 0 and 2 of three are for sale, this holds
    // {0, 2}, and the second answer goes to bar 2.
    std::vector<std::size_t> priced;
    std::vector<Cost> prices;
    for (std::size_t i = 0; i < refreshes.size(); ++i)
    {
        Refresh& refresh = refreshes[i];
        // The act lock overrides the sale, so a locked station's price is not asked for below.
        refresh.ForSale = refresh.ForSale && refresh.Acts == 0;
        if (refresh.ForSale && refresh.Price && refresh.Bar->m_UnlockButton.Get() != nullptr)
        {
            priced.push_back(i);
            prices.push_back(*refresh.Price);
        }
    }
    // One bar's price button asks for itself; a list's prices are asked together.
    std::vector<std::optional<bool>> affordable(refreshes.size());
    // Entries left empty here tell FinishRefresh that no answer was fetched for that bar.
    if (prices.size() > 1)
    {
        const std::vector<bool> answers = Cost::CanAffordEach(prices);
        for (std::size_t k = 0; k < priced.size(); ++k)
            affordable[priced[k]] = answers[k];
    }
    // Runs for bars that are not for sale as well, because it also hides their price button and
    // fills their preference icons.
    for (std::size_t i = 0; i < refreshes.size(); ++i)
        refreshes[i].Bar->FinishRefresh(refreshes[i], affordable[i]);
}

// Fills the labels and picks the state, testing in order: construction, full count, free in an
// event, and otherwise for sale or locked. Returns false, with the bar's display unchanged, when
// the station is not on the current map.
bool StationBar::BeginRefresh(Refresh& refresh)
{
    const MapsTuning::Station* station = Record(m_StationID);
    if (station == nullptr)
    {
        Engine::Debug::LogError("StationBar: no station " + m_StationID + " on the current map");
        return false;
    }
    refresh.Record = station;
    m_CurrentAmount = station->GetCount();
    m_MaxAmount = station->Max();
    SetText(m_NameLabel, station->Title());
    SetText(m_DescriptionLabel, station->Description());
    // The sprite is set to null when there is no icon lookup, so a reused bar does not keep
    // another station's icon.
    if (Engine::UI::Image* icon = m_Icon.Get())
        icon->SetSprite(m_StationIcons != nullptr ? m_StationIcons->Get(m_StationID) : nullptr);
    SetText(m_UnlockProgress, std::to_string(m_CurrentAmount) + " / " + std::to_string(m_MaxAmount));
    if (UIRegister* entry = m_UnlockRegister.Get())
        entry->SetDynamicKeys({AnimationKey(m_StationID)});
    // The construction button is found by its station as the price button is, one path per bar.
    if (Engine::GameObject* construction = m_ConstructionButton.Get())
        if (UIRegister* entry = construction->GetComponent<UIRegister>())
            entry->SetDynamicKeys({AnimationKey(m_StationID)});
    // Back to the defaults first. A bar is refreshed many times, and the states below switch on
    // just what they need, so an overlay, lock or store link from the last state would otherwise
    // stay visible.
    Tint(m_HeaderColor);
    SetShown(m_IconConstructionOverlay, false);
    SetShown(m_StationLockedButton, false);
    SetShown(m_StoreLinkButton, false);

    m_CurrentStation = nullptr;
    // Looks up the newest instance, counting from 0: with a count of 3 it is index 2. With a count
    // of 0 there is none. It must be set before UnderConstruction is asked below.
    if (const SimManager* sim = SimManager::Instance(); sim != nullptr && m_CurrentAmount > 0)
        m_CurrentStation = sim->GetStationById(m_StationID, static_cast<int>(m_CurrentAmount - 1));

    refresh.Price = station->GetCost();
    const bool inEvent = EventsManager::IsInEvents();
    // Cleared here and set again by FinishRefresh only if the lock still applies.
    m_ActsToUnlock = 0;
    // Tested before the full count, so that the last instance, say 5 of 5, shows its construction
    // first and the check mark only when it is finished.
    if (UnderConstruction())
    {
        SetShown(m_IconConstructionOverlay, true);
        SetShown(m_ConstructionButton, true);
        SetShown(m_CompleteCheck, false);
        Tint(m_HeaderConstructionColor);
    }
    else if (m_CurrentAmount >= m_MaxAmount)
    {
        SetShown(m_CompleteCheck, true);
        SetShown(m_ConstructionButton, false);
    }
    else if (inEvent && IsFree(refresh.Price))
    {
        // ForSale stays false in this state, so FinishRefresh hides the price button and the store
        // link takes its place.
        SetShown(m_StoreLinkButton, true);
        SetShown(m_ConstructionButton, false);
        SetShown(m_CompleteCheck, false);
        Tint(m_StoreColor);
    }
    else
    {
        // During an event or with acts disabled the lock is not asked; Acts then stays 0 and the
        // station is for sale.
        refresh.AskActs = !inEvent && ActsManager::IsEnabled();
        refresh.ForSale = true;
    }
    return true;
}

// Applies the answers gathered by RefreshEach. The price button and the preference icons are
// handled for all states, the rest only for a locked station or one for sale.
void StationBar::FinishRefresh(const Refresh& refresh, std::optional<bool> affordable)
{
    if (refresh.AskActs && refresh.Acts != 0)
    {
        // Kept for the popup that OnLockedWithActsPressed shows later.
        m_ActsToUnlock = refresh.Acts;
        SetShown(m_StationLockedButton, true);
        SetText(m_StationLockedText, StringExtension::FormatSafe(
                                         LocalizationManager::Get("UNLOCK_WITH_ACTS"),
                                         NumberFormat::ToFixed(static_cast<double>(refresh.Acts), 0, true)));
        SetShown(m_ConstructionButton, false);
        SetShown(m_CompleteCheck, false);
    }
    else if (refresh.ForSale)
    {
        SetShown(m_ConstructionButton, false);
        SetShown(m_CompleteCheck, false);
    }
    PurchaseButton* price = m_UnlockButton.Get();
    // This one line shows the price button for a sale and hides it in the other states.
    if (Engine::GameObject* priceObject = price != nullptr ? price->GetGameObject() : nullptr)
        priceObject->SetActive(refresh.ForSale);
    if (refresh.ForSale && price != nullptr && refresh.Price)
    {
        if (affordable)
            price->Initialize(*refresh.Price, std::nullopt, "", "", *affordable);
        else
            price->Initialize(*refresh.Price, std::nullopt, "", "");
    }
    ShowIcons(refresh.Record->Prefs());
}

// False as well when no instance is held or the one held no longer exists, so callers may use
// m_CurrentStation directly after a true answer.
bool StationBar::UnderConstruction() const
{
    const Station* station = m_CurrentStation.Get();
    return station != nullptr && station->IsUnderConstruction();
}

// Header and frame always take the same colour, so the two cannot show different states.
void StationBar::Tint(const Engine::WeakRef<ColorObject>& colour)
{
    const Engine::Color tint = ColorObject::ToColor(colour.Get());
    if (Engine::UI::Image* header = m_HeaderBacking.Get())
        header->SetColor(tint);
    if (Engine::UI::Image* frame = m_Frame.Get())
        frame->SetColor(tint);
}

// Fills the icons from the left and hides the rest. A tag without a sprite takes no place: if the
// first of three tags has none, the second goes to icon 0 and the third to icon 1.
void StationBar::ShowIcons(const std::vector<std::string>& tags)
{
    SpriteLookup* icons = m_PreferenceIcons.Get();
    std::size_t shown = 0;
    for (const std::string& tag : tags)
    {
        if (shown >= m_Icons.size())
            break; // more tags than the bar has icons: the first ones are shown
        Engine::UI::Image* image = m_Icons[shown].Get();
        Engine::WeakRef<Engine::World::Sprite> sprite;
        if (icons == nullptr || !icons->TryGetValue(tag, sprite) || sprite.Get() == nullptr)
        {
            Engine::Debug::LogWarning("StationBar: no icon for the tag \"" + tag + "\" of " + m_StationID);
            continue;
        }
        if (image == nullptr)
            continue;
        image->SetSprite(sprite.Get());
        image->GetGameObject()->SetActive(true);
        ++shown;
    }
    // Starts at the first unused icon, which may still show a tag from an earlier refresh.
    for (std::size_t i = shown; i < m_Icons.size(); ++i)
        if (Engine::UI::Image* image = m_Icons[i].Get())
            image->GetGameObject()->SetActive(false);
}

// Buys one instance. The early returns leave everything as it is; events, callback and refresh
// follow only after the command has answered with an object.
void StationBar::OnUnlockPressed()
{
    if (UnderConstruction())
        return;
    const MapsTuning::Station* station = Record(m_StationID);
    if (station == nullptr)
        return;
    // Asked again at the press, because the bar shows the state of its last refresh, which may
    // have changed since.
    if (!QSDK::Plugin::CallQSDKFunction(QSDK::Param(CAN_PURCHASE_STATION), QSDK::Param(m_StationID))
             .GetBool())
        return;
    // Read before the command: once the purchase is through, the station's cost is that of the
    // following instance, while the event must carry the price of this one.
    const std::optional<Cost> cost = station->GetCost();
    if (!cost)
        return;
    const auto price = std::make_shared<const Cost>(*cost);
    const QSDK::JSONNode answer =
        QSDK::Plugin::CallQSDKFunction(QSDK::Param(COMAND_PURCHASE_STATION), QSDK::Param(m_StationID))
            .GetJSONNode();
    if (answer == nullptr || !answer.IsValid() || !answer.IsObject())
    {
        // A refused command bought nothing: no event may tell the world otherwise.
        Engine::Debug::LogError(std::string("\"") + COMAND_PURCHASE_STATION + "\" for " + m_StationID +
                                " was refused; nothing is bought");
        return;
    }
    // The count is read after the command and includes the new instance: going from 3 to 4 gives
    // index 3.
    const std::int64_t index = station->GetCount() - 1;
    if (index < 0)
        return;
    // A copy keeps the id the same for all steps below, even if a listener gives this bar another
    // station meanwhile.
    const std::string stationID = m_StationID;
    EventManager::Raise(GameEvents::UpdateStationEvent(stationID, static_cast<int>(index), "", price,
                                                       QSDK::JSONNode(), false),
                        stationID);
    EventManager::Raise(GameEvents::StationPurchasedEvent());
    const std::string currency = price->GetCurrencyType();
    // The new balance comes from the command's own answer, found under the currency the price was
    // in.
    const QSDK::JSONNode balanceNode = answer.Get({"CurrencyData", "Currencies", currency});
    if (balanceNode == nullptr || !balanceNode.IsValid() || !balanceNode.IsNumber())
    {
        // Never shown as a balance of 0: the displays keep theirs until the next balance event.
        Engine::Debug::LogError(std::string("\"") + COMAND_PURCHASE_STATION + "\" for " + stationID +
                                " answered no \"" + currency + "\" balance; the balance shown is kept");
    }
    else if (currency == "Regular")
    {
        EventManager::Raise(GameEvents::CurrencyUpdated(balanceNode.GetDouble()));
    }
    else
    {
        EventManager::Raise(GameEvents::PremiumUpdated(balanceNode.GetDouble()));
    }
    ProductionRateData::BroadcastFromAnswer(answer);
    if (m_OnStationBought)
        m_OnStationBought(stationID, static_cast<std::int32_t>(index));
    // Comes last, so the bar picks up the new count and, if building has begun, switches to the
    // construction state.
    InitInternal();
}

// Updates the remaining time while the newest instance is being built and notices the moment it is
// done.
void StationBar::Update()
{
    if (UnderConstruction())
    {
        // Without a timer the progress text stays as it was.
        if (const ServerTimer* timer = m_CurrentStation.Get()->GetConstructionTimer())
            SetText(m_ConstructionProgress, timer->ToString());
        return;
    }
    // The visible construction button serves as the memory that a construction was running, since
    // BeginRefresh shows it only in that state. If it is hidden, there is no ending to report.
    const Engine::GameObject* construction = m_ConstructionButton.Get();
    if (construction == nullptr || !construction->GetActiveInHierarchy())
        return;
    // The construction has just ended.
    if (m_OnStationBought)
        m_OnStationBought(m_StationID, static_cast<std::int32_t>(m_CurrentAmount - 1));
    // Leaves the construction state and hides its button, which keeps the next Update from
    // reporting the same ending again.
    InitInternal();
}

void StationBar::OnConstructionPressed()
{
    // The instance may have been finished since the button was shown, and the screen needs one
    // that is still being built.
    if (!UnderConstruction())
        return;
    if (ScreenManager* screens = ScreenManager::Instance())
        screens->PushNewFullScreen(
            m_StationConstructionScreen.Get(), false,
            {std::string("Station"), m_CurrentStation, std::string("ReturnManager"), true});
}

void StationBar::OnLockedWithActsPressed()
{
    // Localized texts in place of the placeholders "{ Locked with acts}" and "{describe}".
    if (ScreenManager* screens = ScreenManager::Instance())
        screens->ShowOkPopup(LocalizationManager::Get("STATION_LOCKED_WITH_ACTS_TITLE"),
                             StringExtension::FormatSafe(
                                 LocalizationManager::Get("STATION_LOCKED_WITH_ACTS_DESC"),
                                 NumberFormat::ToFixed(static_cast<double>(m_ActsToUnlock), 0, true)),
                             nullptr, false);
}

void StationBar::OnStoreLinkPressed()
{
    // The active screen is closed before the link event goes out. Without a screen manager or an
    // active screen the event is still raised.
    if (ScreenManager* screens = ScreenManager::Instance())
        if (ScreenBase* active = screens->ActiveScreen())
            active->Close();
    EventManager::Raise(GameEvents::GoToStoreLink(Store::EStoreSection::SAO));
}

void StationBar::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<StationBar>("StationBar")
        .Field("m_MapStationIcons", &StationBar::m_MapStationIcons)
        .Field("m_PreferenceIcons", &StationBar::m_PreferenceIcons)
        .Field("m_HeaderBacking", &StationBar::m_HeaderBacking)
        .Field("m_Frame", &StationBar::m_Frame)
        .Field("m_HeaderColor", &StationBar::m_HeaderColor)
        .Field("m_StoreColor", &StationBar::m_StoreColor)
        .Field("m_HeaderConstructionColor", &StationBar::m_HeaderConstructionColor)
        .Field("m_Icon", &StationBar::m_Icon)
        .Field("m_NameLabel", &StationBar::m_NameLabel)
        .Field("m_DescriptionLabel", &StationBar::m_DescriptionLabel)
        .Field("m_UnlockProgress", &StationBar::m_UnlockProgress)
        .Field("m_UnlockButton", &StationBar::m_UnlockButton)
        .Field("m_UnlockRegister", &StationBar::m_UnlockRegister)
        .Field("m_IconConstructionOverlay", &StationBar::m_IconConstructionOverlay)
        .Field("m_ConstructionButton", &StationBar::m_ConstructionButton)
        .Field("m_ConstructionProgress", &StationBar::m_ConstructionProgress)
        .Field("m_CompleteCheck", &StationBar::m_CompleteCheck)
        .Field("m_StationLockedButton", &StationBar::m_StationLockedButton)
        .Field("m_StationLockedText", &StationBar::m_StationLockedText)
        .Field("m_StoreLinkButton", &StationBar::m_StoreLinkButton)
        .Field("m_Icons", &StationBar::m_Icons)
        .Field("m_StationConstructionScreen", &StationBar::m_StationConstructionScreen);
    // Button events find these handlers by the registered text. "onConstructionPressed" starts
    // with a small letter, unlike the method, and must stay as it is for events that use that
    // name.
    Engine::UI::EventMethodRegistry::Register<StationBar>("OnUnlockPressed", &StationBar::OnUnlockPressed);
    Engine::UI::EventMethodRegistry::Register<StationBar>("onConstructionPressed",
                                                          &StationBar::OnConstructionPressed);
    Engine::UI::EventMethodRegistry::Register<StationBar>("OnLockedWithActsPressed",
                                                          &StationBar::OnLockedWithActsPressed);
    Engine::UI::EventMethodRegistry::Register<StationBar>("OnStoreLinkPressed", &StationBar::OnStoreLinkPressed);
}
