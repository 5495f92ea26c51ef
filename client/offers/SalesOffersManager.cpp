/*
 * Decides which sales offers start and which one is put on screen, leaving the conditions to
 * tuning scripts and keeping the session's caps and candidate list here. Initialize reads the
 * tuning, fills the candidates and runs the first TriggerAndDisplayOffers; each run of that method
 * triggers what the script allows, then DisplayPass removes offers and shows at most one. Offer
 * state lives in the player document, which the commands change, and SalesOfferRefreshed is raised
 * so that listeners can follow. ParseRewards stands apart: it turns a catalog item into rows with
 * an icon, a name and an amount.
 */
#include "offers/SalesOffersManager.h"

#include "core/GameDebug.h"
#include "core/GameEvents/OfferEvents.h"
#include "core/Inventory.h"
#include "core/InventoryItem.h"
#include "economy/BoostInfo.h"
#include "economy/BoostManager.h"
#include "events/EventsManager.h"
#include "platform/AnalyticsManager.h"
#include "store/Catalog.h"
#include "store/CatalogItem.h"
#include "store/CatalogProduct.h"
#include "store/ProductID.h"
#include "tuning/MapsTuning.h"
#include "tuning/detail/Documents.h"
#include "tuning/maps/Map.h"
#include "tuning/maps/Station.h"
#include "tutorials/TutorialManager.h"
#include "ui/LocalizationManager.h"
#include "ui/ScreenIDObject.h"
#include "world/MapStationIconsLookup.h"
#include "world/SpriteAssetLookup.h"
#include "world/SpriteLookup.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Resources.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr const char* ROOT = "sales_offers";
constexpr const char* EVENT_BUNDLE = "event_bundle";

// The script object is fetched anew for each question, so no handle to it is held between calls.
QSDK::QSDKObject OfferManager()
{
    return TuningDetail::CallScript("get_sales_offers_manager").GetQSDKObject();
}

// Questions to the offer script go through here, while changes to offers go out as named commands
// through TuningDetail::CallScript.
QSDK::Param Ask(std::string_view method, std::initializer_list<QSDK::Param> arguments)
{
    return TuningDetail::CallMethod(OfferManager(), method, arguments);
}

// A node that is not a string reads as empty, and callers treat empty as absent.
std::string TextOf(const QSDK::JSONNode& node)
{
    return node.IsString() ? node.GetString() : std::string();
}

// True for an offer that neither stops at the session's caps nor counts toward them; an offer
// without the flag is capped.
bool IgnoresCaps(const QSDK::JSONNode& offers, const std::string& id)
{
    const QSDK::JSONNode flag = offers.Get({id.c_str(), "IgnoreMaxTriggerCount"});
    return flag.IsValid() && flag.GetBool();
}

std::string TemplateOf(const QSDK::JSONNode& offers, const std::string& id)
{
    return TextOf(offers.Get({id.c_str(), "template"}));
}

// An empty object counts as nothing: tuning without offers is malformed, and a store without
// triggered offers is skipped.
bool HasKeys(const QSDK::JSONNode& node)
{
    return node.IsObject() && node.GetChildCount() > 0;
}

// A whole number of tuning: an integer, or a finite double without a fraction.
bool IsWhole(const QSDK::JSONNode& node)
{
    if (!node.IsNumber())
        return false;
    // 3 and 3.0 pass; 2.5, NaN and infinity do not, so the later cast to an integer loses no
    // fraction.
    const double value = node.GetDouble();
    return std::isfinite(value) && std::floor(value) == value;
}

// The instance, its assets loaded on first use when the scene came after the boot's asset routine.
SalesOffersManager* Manager()
{
    SalesOffersManager* self = SalesOffersManager::Instance();
    if (self != nullptr && !self->AssetsLoaded())
        self->LoadNow();
    return self;
}

// An empty name means the scene set none, and it yields null without asking Resources.
template <class T> T* LoadNamed(const std::string& name)
{
    return name.empty() ? nullptr : Engine::Resources::Load<T>(name);
}

// The amount key of a currency or inventory grant: the first element of an array, else the first key.
std::string AmountKey(const QSDK::JSONNode& grants)
{
    // An array yields a key, usable for the icon, but AmountOf reads objects only and gives 0 for
    // it.
    if (grants.IsArray())
        return grants.GetChildCount() > 0 ? TextOf(grants.Get(0)) : std::string();
    if (grants.IsObject())
    {
        const std::vector<std::string> keys = grants.GetKeys();
        return keys.empty() ? std::string() : keys.front();
    }
    return std::string();
}

// A fraction is cut toward zero, so 2.9 counts as 2; a missing key, an empty key or a value that
// is no number counts as 0.
std::int64_t AmountOf(const QSDK::JSONNode& grants, const std::string& key)
{
    if (!grants.IsObject() || key.empty())
        return 0;
    const QSDK::JSONNode amount = grants.Get(key);
    return amount.IsNumber() ? static_cast<std::int64_t>(amount.GetDouble()) : 0;
}
} // namespace

// ---- reward rows ---------------------------------------------------------------------------------------

RewardInfo* RewardRows::Find(const std::string& id)
{
    // Rows keep the order they were added in, so the lookup is a linear search for the first
    // match; null means the id has no row yet.
    for (auto& [key, row] : m_Rows)
        if (key == id)
            return &row;
    return nullptr;
}

const RewardInfo* RewardRows::Find(const std::string& id) const
{
    for (const auto& [key, row] : m_Rows)
        if (key == id)
            return &row;
    return nullptr;
}

// Does not look for an existing row: a second one under the same id would be out of Find's reach,
// so AddRow calls Find first.
RewardInfo& RewardRows::Add(const std::string& id, RewardInfo row)
{
    m_Rows.emplace_back(id, std::move(row));
    return m_Rows.back().second;
}

// ---- the component -------------------------------------------------------------------------------------

void SalesOffersManager::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<SalesOffersManager>("SalesOffersManager")
        .Field("m_CatalogLookupAsset", &SalesOffersManager::m_CatalogLookupAsset)
        .Field("m_CollectibleLookupAsset", &SalesOffersManager::m_CollectibleLookupAsset)
        .Field("m_MapStationLookupAsset", &SalesOffersManager::m_MapStationLookupAsset)
        .Field("m_BundleOfferScreenAsset", &SalesOffersManager::m_BundleOfferScreenAsset)
        .Field("m_EventOfferScreenAsset", &SalesOffersManager::m_EventOfferScreenAsset)
        .Field("m_AssistantOfferScreenAsset", &SalesOffersManager::m_AssistantOfferScreenAsset)
        .Field("m_StationOfferScreenAsset", &SalesOffersManager::m_StationOfferScreenAsset)
        .Field("m_CollectibleOfferScreenAsset", &SalesOffersManager::m_CollectibleOfferScreenAsset)
        .Field("m_CurrencyOfferScreenAsset", &SalesOffersManager::m_CurrencyOfferScreenAsset)
        .Field("m_BoostOfferScreenAsset", &SalesOffersManager::m_BoostOfferScreenAsset)
        .Field("m_GachaOfferScreenAsset", &SalesOffersManager::m_GachaOfferScreenAsset)
        .Field("m_ManagerOfferScreenAsset", &SalesOffersManager::m_ManagerOfferScreenAsset)
        .Field("m_ManagerLookupAsset", &SalesOffersManager::m_ManagerLookupAsset);
}

// Loads by the names the scene gives. m_Loaded is set even when an asset is missing, so it says
// that loading was tried, not that each pointer is set.
void SalesOffersManager::LoadNow()
{
    m_Loaded = true;
    m_CatalogAssetLookup = LoadNamed<SpriteAssetLookup>(m_CatalogLookupAsset);
    m_CollectibleAssetLookup = LoadNamed<SpriteAssetLookup>(m_CollectibleLookupAsset);
    m_MapStationLookup = LoadNamed<MapStationIconsLookup>(m_MapStationLookupAsset);
    m_BundleOfferScreen = LoadNamed<ScreenIDObject>(m_BundleOfferScreenAsset);
    m_EventOfferScreen = LoadNamed<ScreenIDObject>(m_EventOfferScreenAsset);
    m_AssistantOfferScreen = LoadNamed<ScreenIDObject>(m_AssistantOfferScreenAsset);
    m_StationOfferScreen = LoadNamed<ScreenIDObject>(m_StationOfferScreenAsset);
    m_CollectibleOfferScreen = LoadNamed<ScreenIDObject>(m_CollectibleOfferScreenAsset);
    m_CurrencyOfferScreen = LoadNamed<ScreenIDObject>(m_CurrencyOfferScreenAsset);
    m_BoostOfferScreen = LoadNamed<ScreenIDObject>(m_BoostOfferScreenAsset);
    m_GachaOfferScreen = LoadNamed<ScreenIDObject>(m_GachaOfferScreenAsset);
    m_ManagerOfferScreen = LoadNamed<ScreenIDObject>(m_ManagerOfferScreenAsset);
    // A manager lookup that is already set is kept, unlike the other assets, which are loaded
    // again on each call.
    if (m_ManagerLookup == nullptr)
        m_ManagerLookup = LoadNamed<SpriteLookup>(m_ManagerLookupAsset);
}

// The boot routine's half of a handshake with OnAwake: if the instance exists after one frame it
// is loaded here, otherwise s_LoadPending leaves the loading to the instance when it wakes.
Engine::Coroutine SalesOffersManager::LoadAssets()
{
    co_await Engine::NextFrame{};
    SalesOffersManager* self = Instance();
    if (self == nullptr)
    {
        // The main scene comes after the boot's asset routine: its instance loads when it wakes.
        s_LoadPending = true;
        co_return;
    }
    self->LoadNow();
    self->LogMissingAssets();
}

// A duplicate leaves the pending flag alone, so that the real instance can still pick it up. With
// the flag unset nothing is loaded here; LoadAssets or the first call of Manager does it.
void SalesOffersManager::OnAwake()
{
    if (!s_LoadPending || IsDuplicate())
        return;
    s_LoadPending = false;
    LoadNow();
    LogMissingAssets();
}

void SalesOffersManager::LogMissingAssets() const
{
    // Whether or not anything loaded, each missing lookup and screen is named: an error when its asset
    // name is set and did not load, a warning when the scene names none (a screen not bundled yet).
    const struct
    {
        // The asset name beside this pointer is a reference to a member, which outlives this local
        // table.
        const void* loaded;
        const std::string& asset;
        const char* name;
    } checks[] = {
        {m_CatalogAssetLookup, m_CatalogLookupAsset, "m_CatalogLookup"},
        {m_MapStationLookup, m_MapStationLookupAsset, "m_MapStationLookup"},
        {m_BundleOfferScreen, m_BundleOfferScreenAsset, "m_OfferScreen"},
        {m_EventOfferScreen, m_EventOfferScreenAsset, "m_EventOfferScreen"},
        {m_AssistantOfferScreen, m_AssistantOfferScreenAsset, "m_AssistantOfferScreen"},
        {m_StationOfferScreen, m_StationOfferScreenAsset, "m_StationOfferScreen"},
        {m_CollectibleOfferScreen, m_CollectibleOfferScreenAsset, "m_CollectibleOfferScreen"},
        {m_CurrencyOfferScreen, m_CurrencyOfferScreenAsset, "m_CurrencyOfferScreen"},
        {m_BoostOfferScreen, m_BoostOfferScreenAsset, "m_BoostOfferScreen"},
        {m_GachaOfferScreen, m_GachaOfferScreenAsset, "m_GachaOfferScreen"},
        {m_ManagerOfferScreen, m_ManagerOfferScreenAsset, "m_ManagerOfferScreen"},
    };
    for (const auto& check : checks)
    {
        if (check.loaded != nullptr)
            continue;
        const std::string text =
            std::string("SalesOffersManager - ") + check.name + " IS NULL!!! Don't ignore me, fix this!";
        if (check.asset.empty())
            GameDebug::LogWarning(text);
        else
            GameDebug::LogError(text);
    }
}

// ---- tuning --------------------------------------------------------------------------------------------

SalesOffersManager::Tuning SalesOffersManager::ReadTuning(QSDK::JSONNode& root, bool warn)
{
    // The caller's root is filled in every case, but only Valid means that Active, Offers and both
    // limits can be read without further tests. Absent tuning is not warned about.
    root = TuningDetail::Tuning(ROOT);
    if (root == nullptr || !root.IsValid())
        return Tuning::Absent;
    // The chain stops at the first problem and reports that one. The object test comes first
    // because the later ones look up keys in root.
    const char* bad = nullptr;
    if (!root.IsObject())
        bad = "\"sales_offers\" is not an object";
    else if (!root.Get("Active").IsArray())
        bad = "\"sales_offers\" \"Active\" is not an array";
    else if (!HasKeys(root.Get("Offers")))
        bad = "\"sales_offers\" \"Offers\" holds no offer";
    else if (!root.Get("Rules").IsObject())
        bad = "\"sales_offers\" \"Rules\" is not an object";
    else if (!IsWhole(root.Get({"Rules", "MaxTriggeredOffersInSingleSession"})))
        bad = "\"sales_offers\" \"Rules\" \"MaxTriggeredOffersInSingleSession\" is not a whole number";
    else if (!IsWhole(root.Get({"Rules", "MaxDisplayedOffersInSingleSession"})))
        bad = "\"sales_offers\" \"Rules\" \"MaxDisplayedOffersInSingleSession\" is not a whole number";
    if (bad == nullptr)
        return Tuning::Valid;
    // Initialize asks for the warning and the other callers do not, so one bad document is not
    // reported again at each trigger.
    if (warn)
        GameDebug::LogWarning(std::string("SalesOffersManager: tuning ") + bad + "; no offer triggers");
    return Tuning::Malformed;
}

// ---- the session ---------------------------------------------------------------------------------------

void SalesOffersManager::Initialize()
{
    // The lists are emptied before the tuning is read, so invalid tuning leaves no candidates from
    // an earlier call.
    m_TuningAllActiveOffers.clear();
    m_CanTriggerOffers.clear();
    QSDK::JSONNode root;
    if (ReadTuning(root, true) != Tuning::Valid)
        return;
    const QSDK::JSONNode active = root.Get("Active");
    const QSDK::JSONNode rules = root.Get("Rules");
    // A new session counts from zero. The counters are reset only with valid tuning, which is also
    // the only case in which they are compared with the limits.
    m_SessionTriggeredCount = 0;
    m_SessionDisplayedCount = 0;
    // ReadTuning has already shown both limits to be whole numbers, so the casts drop nothing.
    m_MaxSessionTriggeredCount =
        static_cast<std::int64_t>(rules.Get("MaxTriggeredOffersInSingleSession").GetDouble());
    m_MaxSessionDisplayedCount =
        static_cast<std::int64_t>(rules.Get("MaxDisplayedOffersInSingleSession").GetDouble());

    // One question covers the whole list; the answer maps an id to whether it may trigger now or
    // later. An id it leaves out or answers with false is kept in m_TuningAllActiveOffers but is
    // no candidate.
    const QSDK::JSONNode answer = Ask("can_trigger_offers_now_or_future", {active}).GetJSONNode();
    for (int i = 0; i < active.GetChildCount(); ++i)
    {
        const std::string id = TextOf(active.Get(i));
        if (id.empty())
            continue;
        if (answer != nullptr && answer.IsObject() && answer.HasKey(id) && answer.Get(id).GetBool())
            m_CanTriggerOffers.push_back(id);
        m_TuningAllActiveOffers.push_back(id);
    }
    TriggerAndDisplayOffers("Initialize", nullptr, nullptr);
}

// The two unnamed parameters have no effect. Triggering runs first and the player document is read
// afterwards, so an offer that starts in this call can be displayed in the same call.
void SalesOffersManager::TriggerAndDisplayOffers(const std::string& context, ScreenIDObject*,
                                                 const std::vector<std::string>*)
{
    // The context is logged even when invalid tuning or a tutorial ends the call at once.
    s_TriggeredContexts.push_back(context);
    QSDK::JSONNode root;
    if (ReadTuning(root, false) != Tuning::Valid || TutorialManager::Instance().IsInTutorial())
        return;
    const QSDK::JSONNode offers = root.Get("Offers");
    s_TriggeredOffers.clear();

    // The script takes the ids as one string: candidates A and B are sent as "A;B".
    std::string joined;
    for (const std::string& id : m_CanTriggerOffers)
        joined += (joined.empty() ? "" : ";") + id;
    bool countedTrigger = false;
    if (!m_CanTriggerOffers.empty())
    {
        const QSDK::JSONNode answer = Ask("can_trigger_offers_now", {joined, context}).GetJSONNode();
        if (answer == nullptr || !answer.IsObject())
        {
            GameDebug::LogWarning("SalesOffersManager: \"can_trigger_offers_now\" answered no object in \"" +
                                  context + "\"; no offer triggers");
        }
        else
        {
            for (const std::string& id : m_CanTriggerOffers)
            {
                const bool ignore = IgnoresCaps(offers, id);
                // Take a limit of 2 with 1 already counted, and three ready offers: A and B are
                // capped, C ignores the caps. A takes the last place, B is passed over and stays a
                // candidate for a later call, and C still triggers.
                if ((m_SessionTriggeredCount < m_MaxSessionTriggeredCount || ignore) && answer.HasKey(id) &&
                    answer.Get(id).GetBool())
                {
                    // Recorded before the command is sent, so a refused offer also leaves the
                    // candidates below and is not tried again until Initialize rebuilds them.
                    s_TriggeredOffers.push_back(id);
                    // A refused trigger (the script raised) changed nothing and counts for nothing.
                    if (TuningDetail::CallScript("CommandTriggerSalesOffer", {id, context}).GetJSONNode() ==
                        nullptr)
                    {
                        GameDebug::LogWarning("SalesOffersManager: the trigger of \"" + id +
                                              "\" was refused");
                        continue;
                    }
                    s_TriggeredLog.push_back(id);
                    AnalyticsManager::OnSAOTrigger(id);
                    // An offer that ignores the caps takes no place from the capped ones.
                    if (!ignore)
                    {
                        ++m_SessionTriggeredCount;
                        countedTrigger = true;
                    }
                }
            }
        }
    }
    // Removal waits until the loop above has finished, because erasing from the list while walking
    // it would invalidate the loop's iterator.
    for (const std::string& id : s_TriggeredOffers)
        m_CanTriggerOffers.erase(std::remove(m_CanTriggerOffers.begin(), m_CanTriggerOffers.end(), id),
                                 m_CanTriggerOffers.end());
    // One event stands for all the offers counted in this call; the empty id names no single
    // offer.
    if (countedTrigger)
        EventManager::Raise(GameEvents::SalesOfferRefreshed(std::string(), false));

    // The player document tells whether this is an event map (the cached flag may be a map behind).
    bool displayed = false;
    const QSDK::JSONNode team = TuningDetail::TeamDoc();
    // The event map's own store goes first. The displayed flag is shared by the two passes, so an
    // event offer on screen keeps main offers from being displayed in this call, though they can
    // still be removed.
    if (EventsManager::IsInEvents())
    {
        const QSDK::JSONNode eventOffers =
            team.Get({EventsManager::GetActiveMapDataKey().c_str(), "sales_offers"});
        if (HasKeys(eventOffers))
            DisplayPass(offers, eventOffers, context, displayed);
    }
    // The document is fetched again because the event pass may have sent commands that change it.
    const QSDK::JSONNode mainOffers = TuningDetail::TeamDoc().Get("sales_offers");
    if (HasKeys(mainOffers))
        DisplayPass(offers, mainOffers, context, displayed);
}

// Walks one store of triggered offers. An offer goes through removal, the cap, the script's
// permission and the choice of a screen, in that order, and whichever step stops it leaves the
// next offer its chance.
void SalesOffersManager::DisplayPass(const QSDK::JSONNode& offers, const QSDK::JSONNode& triggered,
                                     const std::string& context, bool& displayed)
{
    const bool inEvent = EventsManager::IsInEvents();
    for (const std::string& id : triggered.GetKeys())
    {
        if (Ask("can_remove_offer_now", {id, context}).GetBool())
        {
            TuningDetail::CallScript("CommandRemoveSalesOffer", {id, context});
            continue;
        }
        // After one display the loop goes on only to remove offers.
        if (displayed)
            continue;
        const bool ignore = IgnoresCaps(offers, id);
        // With a limit of 1 and 1 already counted, a capped offer stops here before the script is
        // asked, while one that ignores the caps goes on.
        if (!(m_SessionDisplayedCount < m_MaxSessionDisplayedCount || ignore))
            continue;
        if (!Ask("can_display_offer_now", {id, context}).GetBool())
            continue;
        // The screen is chosen before anything is sent: an offer no screen can show is not displayed.
        const std::string productID = TextOf(triggered.Get({id.c_str(), "productID"}));
        const std::string offerTemplate = TemplateOf(offers, id);
        // An unknown product has an empty type, which matches no entry in ChooseOfferScreen; only
        // an event bundle can still find a screen.
        const std::shared_ptr<CatalogProduct> product = Catalog::GetProduct(ProductID(productID));
        const std::string productType = product != nullptr ? product->Type() : std::string();
        ScreenIDObject* screen = ChooseOfferScreen(offerTemplate, productType, inEvent);
        if (screen == nullptr)
        {
            GameDebug::LogWarning("SalesOffersManager: no screen shows the offer \"" + id +
                                  "\" (product type \"" + productType + "\"); it is not displayed");
            continue;
        }
        // A null answer means refusal: nothing is counted or logged, and displayed stays false, so
        // a later offer can still be shown.
        if (TuningDetail::CallScript("CommandDisplaySalesOffer", {id, context}).GetJSONNode() == nullptr)
        {
            GameDebug::LogWarning("SalesOffersManager: the display of \"" + id + "\" was refused");
            continue;
        }
        if (!ignore)
            ++m_SessionDisplayedCount;
        s_DisplayedLog.push_back(id);
        // The event screen also gets the template name, passed as a key followed by its value.
        if (inEvent && offerTemplate == EVENT_BUNDLE)
            screen->Show({product, std::string("template"), offerTemplate});
        else
            screen->Show({product});
        EventManager::Raise(GameEvents::SalesOfferRefreshed(std::string(), false));
        displayed = true;
    }
}

// An event bundle on an event map goes to the event screen whatever its product type. On other
// maps the same template is judged by product type, like the rest.
ScreenIDObject* SalesOffersManager::ChooseOfferScreen(const std::string& offerTemplate,
                                                      const std::string& productType, bool inEvent)
{
    const SalesOffersManager* self = Manager();
    if (self == nullptr)
        return nullptr;
    if (inEvent && offerTemplate == EVENT_BUNDLE)
        return self->m_EventOfferScreen;
    // The names are product types, not screen names: "Inventory" leads to the assistant screen,
    // and "Boosts" is plural, unlike the item type "Boost" in AddRow. The match is exact,
    // including case.
    const std::pair<const char*, ScreenIDObject*> screens[] = {
        {"Bundle", self->m_BundleOfferScreen},     {"Inventory", self->m_AssistantOfferScreen},
        {"Station", self->m_StationOfferScreen},   {"Collectible", self->m_CollectibleOfferScreen},
        {"Currency", self->m_CurrencyOfferScreen}, {"Boosts", self->m_BoostOfferScreen},
        {"Gacha", self->m_GachaOfferScreen},       {"Manager", self->m_ManagerOfferScreen},
    };
    // A known type whose screen did not load returns null as well, and callers treat it like an
    // unknown type.
    for (const auto& [type, screen] : screens)
        if (productType == type)
            return screen;
    return nullptr;
}

// Shows the screen and nothing else: no command is sent, nothing is counted and no event is
// raised, so callers do that themselves. False means that no screen fits, which DisplayOffer has
// already ruled out before it calls.
bool SalesOffersManager::ShowOfferScreen(const std::string& offerTemplate, const std::string& productID,
                                         const std::string& offerID)
{
    const std::shared_ptr<CatalogProduct> product = Catalog::GetProduct(ProductID(productID));
    const bool inEvent = EventsManager::IsInEvents();
    ScreenIDObject* screen =
        ChooseOfferScreen(offerTemplate, product != nullptr ? product->Type() : std::string(), inEvent);
    if (screen == nullptr)
        return false;
    // Every offer screen learns the offer it sells, so that its purchase marks that offer.
    screen->Show({product, std::string("sale_offer"), offerID, std::string("template"), offerTemplate});
    return true;
}

// Triggers one named offer, without looking at the session's caps or adding to them.
void SalesOffersManager::TriggerOffer(const std::string& offerName, const std::string& context,
                                      bool forceOffer)
{
    if (forceOffer)
    {
        // A forced trigger skips the candidate list and leaves it unchanged, and neither the
        // trigger log nor analytics records it.
        TuningDetail::CallScript("DebugCommandForceTriggerSalesOffer", {offerName, context});
    }
    else
    {
        const auto found = std::find(m_CanTriggerOffers.begin(), m_CanTriggerOffers.end(), offerName);
        // An offer that is no candidate, for instance because it has triggered already, is dropped
        // silently, without a refresh event.
        if (found == m_CanTriggerOffers.end())
            return;
        TuningDetail::CallScript("CommandTriggerSalesOffer", {offerName, context});
        m_CanTriggerOffers.erase(found);
        s_TriggeredLog.push_back(offerName);
        AnalyticsManager::OnSAOTrigger(offerName);
    }
    EventManager::Raise(GameEvents::SalesOfferRefreshed(offerName, false));
}

// Shows one named offer on request. The session's display limit is neither checked nor used up;
// the script's answer decides.
void SalesOffersManager::DisplayOffer(const std::string& offerKey, const std::string& context,
                                      ScreenIDObject*, const std::vector<std::string>*)
{
    if (Ask("can_display_offer_now", {offerKey, context}).GetBool())
    {
        QSDK::JSONNode root;
        if (ReadTuning(root, false) != Tuning::Valid)
            return;
        const std::string productID =
            TextOf(TuningDetail::TeamDoc().Get({"sales_offers", offerKey.c_str(), "productID"}));
        const std::string offerTemplate = TemplateOf(root.Get("Offers"), offerKey);
        const std::shared_ptr<CatalogProduct> product = Catalog::GetProduct(ProductID(productID));
        // A screen is looked for before the command goes out, so that no display is recorded for
        // an offer that nothing can show. ShowOfferScreen makes the same choice again afterwards.
        if (ChooseOfferScreen(offerTemplate, product != nullptr ? product->Type() : std::string(),
                              EventsManager::IsInEvents()) == nullptr)
        {
            GameDebug::LogWarning(
                "SalesOffersManager: no screen shows the offer \"" + offerKey + "\" (product type \"" +
                (product != nullptr ? product->Type() : std::string()) + "\"); it is not displayed");
        }
        else
        {
            if (TuningDetail::CallScript("CommandDisplaySalesOffer", {offerKey, context}).GetJSONNode() !=
                nullptr)
            {
                s_DisplayedLog.push_back(offerKey);
                ShowOfferScreen(offerTemplate, productID, offerKey);
                EventManager::Raise(GameEvents::SalesOfferRefreshed(std::string(), false));
            }
        }
    }
    // Reached also when the script said no, so a request remembered by SetLastDisplayedOffer does
    // not linger after it was handled.
    m_LastDisplayedOfferID.clear();
    m_LastDisplayedContext.clear();
    m_LastDisplayedScreenObjectIDTrigger = nullptr;
    m_LastDisplayedScreenTrigger.clear();
}

// Remembers a display request until DisplayOffer clears it. The trigger list is copied, a null one
// becoming empty, so the caller may free its own; the screen is kept as a bare pointer.
void SalesOffersManager::SetLastDisplayedOffer(const std::string& val, const std::string& context,
                                               ScreenIDObject* screenID,
                                               const std::vector<std::string>* screenTrigger)
{
    m_LastDisplayedOfferID = val;
    m_LastDisplayedContext = context;
    m_LastDisplayedScreenObjectIDTrigger = screenID;
    m_LastDisplayedScreenTrigger = screenTrigger != nullptr ? *screenTrigger : std::vector<std::string>{};
}

void SalesOffersManager::SetOfferPurchased(const std::string& offerID)
{
    TuningDetail::CallScript("CommandSetSalesOfferPurchase", {offerID});
    // The true flag marks a purchase; the other refresh events raised here pass false.
    EventManager::Raise(GameEvents::SalesOfferRefreshed(std::string(), true));
}

void SalesOffersManager::ForceClearOffers()
{
    TuningDetail::CallScript("DebugCommandForceClearSalesOffers");
    // Initialize rebuilds the candidates and counters from tuning after the clearing, and so may
    // trigger and display offers again at once.
    Initialize();
}

// Forces both steps through debug commands, then shows the offer. Neither the candidates nor the
// session counts change.
void SalesOffersManager::DebugTriggerAndDisplayOffer(const std::string& offerKey, const std::string& context)
{
    TuningDetail::CallScript("DebugCommandForceTriggerSalesOffer", {offerKey, context});
    TuningDetail::CallScript("DebugCommandForceDisplaySalesOffer", {offerKey, context});
    QSDK::JSONNode root;
    if (ReadTuning(root, false) != Tuning::Valid)
        return;
    const std::string offerTemplate = TemplateOf(root.Get("Offers"), offerKey);
    const QSDK::JSONNode team = TuningDetail::TeamDoc();
    // A triggered offer may sit in the main store or in the event map's, so both are searched on
    // an event map; an id with a product in both is shown once for each.
    std::vector<QSDK::JSONNode> stores{team.Get("sales_offers")};
    if (EventsManager::IsInEvents())
        stores.push_back(team.Get({EventsManager::GetActiveMapDataKey().c_str(), "sales_offers"}));
    for (const QSDK::JSONNode& triggered : stores)
    {
        const std::string productID =
            HasKeys(triggered) ? TextOf(triggered.Get({offerKey.c_str(), "productID"})) : "";
        if (!productID.empty())
            ShowOfferScreen(offerTemplate, productID, offerKey);
    }
    EventManager::Raise(GameEvents::SalesOfferRefreshed(offerKey, false));
}

// ---- queries -------------------------------------------------------------------------------------------

bool SalesOffersManager::IsOfferActiveNow(const std::string& offerName)
{
    return Ask("is_offer_active_now", {offerName}).GetBool();
}

bool SalesOffersManager::CanDisplayOffer(const std::string& offerName, const std::string& context)
{
    return Ask("is_offer_valid", {offerName, context}).GetBool();
}

// Judges a conditions object handed in by the caller, where the overload above names an offer.
bool SalesOffersManager::CanDisplayOffer(const QSDK::JSONNode& conditions, const std::string& context)
{
    return Ask("is_offer_valid_json", {conditions, context}).GetBool();
}

// Asks the script alone: the session's caps and candidates play no part, so true does not promise
// that TriggerOffer will act.
bool SalesOffersManager::CanTriggerOffer(const std::string& offerName, const std::string& context)
{
    return Ask("can_trigger_offer_now", {offerName, context}).GetBool();
}

std::int64_t SalesOffersManager::GetOfferExpiresTime(const std::string& offerName)
{
    return Ask("get_offer_expires", {offerName}).GetLong();
}

std::int64_t SalesOffersManager::GetOfferTimeRemaining(const std::string& offerName)
{
    return Ask("get_offer_time_remaining_now", {offerName}).GetLong();
}

std::string SalesOffersManager::GetOfferProductId(const std::string& offerName)
{
    // The type is tested before reading, so an answer that is not a string gives an empty id.
    const QSDK::Param answer = Ask("get_offer_product_id", {offerName});
    return answer.GetParamType() == QSDK::ParamType::String ? answer.GetString() : std::string();
}

std::string SalesOffersManager::GetOfferTemplate(const std::string& offerName)
{
    const QSDK::Param answer = Ask("get_offer_template", {offerName});
    return answer.GetParamType() == QSDK::ParamType::String ? answer.GetString() : std::string();
}

std::int64_t SalesOffersManager::GetNextOfferStartTimeInSeconds()
{
    // -1 is returned when no candidate has a future time. Answers of 0 or less are skipped: 0, 500
    // and 300 give 300.
    std::int64_t result = -1;
    for (const std::string& id : m_CanTriggerOffers)
    {
        const std::int64_t t = Ask("get_trigger_offer_future_time", {id}).GetLong();
        if (t > 0 && (result < 0 || t < result))
            result = t;
    }
    return result;
}

// Empties the three logs; s_TriggeredOffers, which TriggerAndDisplayOffers refills on each full
// run, is left alone.
void SalesOffersManager::ClearTriggeredContexts()
{
    s_TriggeredContexts.clear();
    s_TriggeredLog.clear();
    s_DisplayedLog.clear();
}

// Returns the session state to empty but keeps the loaded assets, so a screen set by
// SetOfferScreenForTests survives.
void SalesOffersManager::ResetForTests()
{
    m_SessionTriggeredCount = 0;
    m_SessionDisplayedCount = 0;
    m_MaxSessionTriggeredCount = 0;
    m_MaxSessionDisplayedCount = 0;
    m_TuningAllActiveOffers.clear();
    m_CanTriggerOffers.clear();
    s_TriggeredOffers.clear();
    m_LastDisplayedOfferID.clear();
    m_LastDisplayedContext.clear();
    m_LastDisplayedScreenObjectIDTrigger = nullptr;
    m_LastDisplayedScreenTrigger.clear();
    ClearTriggeredContexts();
}

void SalesOffersManager::SetOfferScreenForTests(const std::string& kind, ScreenIDObject* screen)
{
    // Manager loads the assets first when they are not loaded yet, so the screen set below is not
    // replaced by a later first load.
    SalesOffersManager* self = Manager();
    if (self == nullptr)
        return;
    // The kinds are ChooseOfferScreen's product types plus "Event", which stands for the screen of
    // event bundles. An unknown kind changes nothing.
    const std::pair<const char*, ScreenIDObject**> screens[] = {
        {"Bundle", &self->m_BundleOfferScreen},
        {"Event", &self->m_EventOfferScreen},
        {"Inventory", &self->m_AssistantOfferScreen},
        {"Station", &self->m_StationOfferScreen},
        {"Collectible", &self->m_CollectibleOfferScreen},
        {"Currency", &self->m_CurrencyOfferScreen},
        {"Boosts", &self->m_BoostOfferScreen},
        {"Gacha", &self->m_GachaOfferScreen},
        {"Manager", &self->m_ManagerOfferScreen},
    };
    for (const auto& [type, field] : screens)
        if (kind == type)
            *field = screen;
}

void SalesOffersManager::SetCatalogLookupForTests(SpriteAssetLookup* lookup)
{
    if (SalesOffersManager* self = Manager())
        self->m_CatalogAssetLookup = lookup;
}

// ---- reward rows ---------------------------------------------------------------------------------------

RewardRows SalesOffersManager::ParseRewards(const CatalogProduct& product)
{
    if (product.CatalogItem() == nullptr)
        return {};
    return ParseRewards(*product.CatalogItem());
}

RewardRows SalesOffersManager::ParseRewards(const CatalogItem& catalogItem)
{
    RewardRows rows;
    const SalesOffersManager* self = Manager();
    // Without a catalog lookup no rows are made at all, not even for types whose icons come from
    // elsewhere.
    if (self == nullptr || self->m_CatalogAssetLookup == nullptr)
        return rows;
    const QSDK::JSONNode items = TuningDetail::Tuning("catalog").Get("Items");
    const std::string& ownID = catalogItem.ItemID();
    std::vector<std::string> list;
    // In the tuning, "Items" may be an array of item ids or an object of amounts; only the array
    // is expanded into several rows.
    if (items.Get({ownID.c_str(), "Items"}).IsArray())
        list = catalogItem.Items();
    const std::string type = catalogItem.Type();
    // For these two types the item itself is the reward, whatever its list holds; AddRow reads a
    // manager's first entry as a key into the managers tuning. An item whose grants are an object,
    // such as 50 of a currency, has an empty list here and also becomes its own single row.
    if (type == "Manager" || type == "Collectible")
        list = {ownID};
    else if (list.empty() && !ownID.empty())
        list = {ownID};
    for (const std::string& id : list)
        AddRow(rows, id);
    return rows;
}

// Adds one id to the rows, or leaves them unchanged for an id the catalog lacks, a type without a
// branch or a grant the player cannot take. It relies on ParseRewards having made sure of the
// manager and its catalog lookup.
void SalesOffersManager::AddRow(RewardRows& rows, const std::string& id)
{
    const SalesOffersManager* self = Manager();
    const QSDK::JSONNode items = TuningDetail::Tuning("catalog").Get("Items");
    if (!items.IsObject() || !items.HasKey(id))
        return;
    const QSDK::JSONNode node = items.Get(id);
    const std::string type = TextOf(node.Get("Type"));
    const QSDK::JSONNode grants = node.Get("Items");
    const std::string key = AmountKey(grants);
    // A currency item of 100 listed twice gives one row of 200; a boost listed twice gives a
    // quantity of 2.
    if (RewardInfo* existing = rows.Find(id))
    {
        // An id listed again adds that entry's own amount.
        existing->m_quantity += (type == "Currency" || type == "Inventory") ? AmountOf(grants, key)
                                : type == "CustomersServed" ? AmountOf(grants, "CustomersServed")
                                                            : 1;
        return;
    }
    // Name and tooltip start as the tuning's raw text; the Station and CustomersServed branches
    // replace the name with a title or localized text.
    RewardInfo row{type, TextOf(node.Get("ToolTip")), 0, TextOf(node.Get("Name")), nullptr, {}};
    SpriteAssetLookup* catalog = self->m_CatalogAssetLookup;
    // Gives null for a missing lookup or an empty name, so a branch can try one source and fall
    // back to another.
    const auto icon = [](SpriteAssetLookup* lookup, const std::string& name) -> Engine::World::Sprite*
    {
        Engine::World::Sprite* sprite = nullptr;
        if (lookup != nullptr && !name.empty())
            lookup->TryGetValue(name, sprite);
        return sprite;
    };
    if (type == "Currency")
    {
        row.m_icon = icon(catalog, id);
        // An icon for this very item wins over the general one of the currency it grants.
        if (row.m_icon == nullptr)
            row.m_icon = icon(catalog, key);
        row.m_quantity = AmountOf(grants, key);
    }
    else if (type == "Boost")
    {
        // The icon and both texts come from the boost's own data, not from the catalog lookup.
        const BoostInfo info = BoostManager::GetBoostInfo(id, "");
        row.m_icon = info.Icon;
        row.boostStrings = {info.MultiplierText, info.TimerText};
        row.m_quantity = 1;
    }
    else if (type == "Inventory")
    {
        // An item held at its limit gets no row: with a limit of 5, holding 5 drops it, while
        // holding 4 keeps it with the full granted amount.
        if (Inventory::HasItem(id, 1))
        {
            const std::shared_ptr<InventoryItem> held = Inventory::GetItem(id);
            if (held != nullptr && held->Quantity() >= held->Limit())
                return;
        }
        row.m_icon = icon(catalog, key);
        row.m_quantity = AmountOf(grants, key);
    }
    else if (type == "Gacha")
    {
        row.m_icon = icon(catalog, TextOf(node.Get("Icon")));
        row.m_quantity = 1;
    }
    else if (type == "Collectible")
    {
        row.m_icon = icon(self->m_CollectibleAssetLookup, TextOf(node.Get("Icon")));
        // The catalog lookup is the fallback for an icon that the collectible lookup lacks.
        if (row.m_icon == nullptr)
            row.m_icon = icon(catalog, TextOf(node.Get("Icon")));
        row.m_quantity = 1;
    }
    else if (type == "Station")
    {
        const std::string stationID = TextOf(node.Get("ItemID"));
        // The script decides whether the station can be granted, and it is given a map only when
        // the item names one.
        const bool allowed =
            node.HasKey("Map")
                ? TuningDetail::CallScript("CanGrantStation", {stationID, TextOf(node.Get("Map"))}).GetBool()
                : TuningDetail::CallScript("CanGrantStation", {stationID}).GetBool();
        if (!allowed)
            return;
        if (self->m_MapStationLookup != nullptr)
            row.m_icon =
                icon(const_cast<MapStationIconsLookup*>(self->m_MapStationLookup)->GetLookup(), stationID);
        const std::shared_ptr<MapsTuning::Map>& map = MapsTuning::CurrentMap();
        // The title comes from the current map when it has the station; otherwise the id forms a
        // text key, so a station S1 would use "S1_TITLE".
        const MapsTuning::Station* station = map != nullptr ? map->GetStation(stationID) : nullptr;
        row.m_name = station != nullptr ? station->Title() : LocalizationManager::Get(stationID + "_TITLE");
        row.m_quantity = 1;
    }
    else if (type == "Manager")
    {
        // The first entry of the item's list is the manager's key in the managers tuning, where
        // the portrait is named. Without a lookup, an entry or a matching portrait the row is
        // still added, with no icon.
        const std::vector<std::string> contents = Catalog::GetItem(id)->Items();
        if (self->m_ManagerLookup != nullptr && !contents.empty())
        {
            const std::string portrait = TextOf(
                TuningDetail::Tuning("managers").Get({"Managers", contents.front().c_str(), "PortraitID"}));
            Engine::WeakRef<Engine::World::Sprite> sprite;
            if (const_cast<SpriteLookup*>(self->m_ManagerLookup)->TryGetValue(portrait, sprite))
                row.m_icon = sprite.Get();
        }
        row.m_quantity = 1;
    }
    else if (type == "CustomersServed")
    {
        row.m_icon = icon(catalog, TextOf(node.Get("Icon")));
        row.m_name = LocalizationManager::Get(TextOf(node.Get("Name")));
        // The amount key is fixed for this type, as in the case of a repeated id above.
        row.m_quantity = AmountOf(grants, "CustomersServed");
    }
    else
    {
        // A type without a branch is left out, and a list inside a listed item is not expanded.
        return;
    }
    // Added last, so the early returns above leave no half-filled row.
    rows.Add(id, std::move(row));
}
