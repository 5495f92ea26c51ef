/*
 * Keeps the running and owned production boosts and the video multiplier's window as static state,
 * read from the backend through plugin calls. A command does not edit that state by hand:
 * RefreshProdBoosts rebuilds both boost lists from a new answer, and AddTime_VidMultBoost replaces
 * the window. Update runs AdvanceFrame, which drops what has elapsed and carries out the refresh
 * that OnBoostAction asked for. Pending lists and a claim flag hold off repeated requests in the
 * meantime. Initialize resets and reads the state, then subscribes to the events after which the
 * boost type is chosen again.
 */
#include "economy/BoostManager.h"

#include "boot/GameManager.h"
#include "core/Currency.h"
#include "core/GameDebug.h"
#include "core/GameEvents/BoostEvents.h"
#include "core/GameEvents/BootEvents.h"
#include "core/GameEvents/CurrencyEvents.h"
#include "core/GameEvents/LiveEventEvents.h"
#include "core/ServerTime.h"
#include "economy/AssistantsManager.h"
#include "economy/ProductionRateData.h"
#include "events/EventsManager.h"
#include "platform/AnalyticsManager.h"
#include "qsdk/Param.h"
#include "qsdk/Plugin.h"
#include "qsdk/QSDKStrataRequest.h"
#include "store/AdManager.h"
#include "store/Catalog.h"
#include "tuning/MapsTuning.h"
#include "ui/LoadingPopup.h"
#include "ui/ScreenManager.h"
#include "world/SpriteAssetLookup.h"

#include "Engine/GameObject.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace
{
const std::string LOG_PREFIX = "BoostManager: ";

QSDK::JSONNode GameTuning()
{
    return GameManager::GetTuning("game");
}

QSDK::JSONNode CallForNode(const char* function)
{
    return QSDK::Plugin::CallQSDKFunction(QSDK::Param(function)).GetJSONNode();
}

// True for 3 and 3.0, false for 3.5, a string, a missing node or an infinity. The finite test is
// needed because the floor of infinity equals infinity and would otherwise pass.
bool IsWholeNumber(const QSDK::JSONNode& node)
{
    return node.IsNumber() && std::isfinite(node.GetDouble()) &&
           node.GetDouble() == std::floor(node.GetDouble());
}

// A multiplier the service can use: a finite number of at least 0.
bool IsUsableMultiplier(const QSDK::JSONNode& node)
{
    return node.IsNumber() && std::isfinite(node.GetDouble()) && node.GetDouble() >= 0.0;
}

// Fifteen significant digits drop the binary rounding tail: 1.1 gives "1.1", where seventeen would
// give "1.1000000000000001", and 2.0 gives "2" with no decimal point.
std::string DecimalText(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.15g", value);
    return text;
}
} // namespace

// ---- ProductionBoost -----------------------------------------------------------------------------

ProductionBoost::ProductionBoost(std::string _id, std::string type, int64_t _seconds, float _mult,
                                 int64_t _start_time, int64_t _end_time)
    : m_boost_type(std::move(type)), m_id(std::move(_id)), m_time(_seconds), m_mult(_mult),
      m_start_time(_start_time), m_end_time(_end_time)
{
    // An end time above 0 marks a running boost, whose m_time is taken from the backend's time
    // difference for that end time instead of _seconds. An owned boost passes 0 and keeps
    // _seconds.
    if (_end_time > 0)
    {
        m_time =
            QSDK::Plugin::CallQSDKFunction(QSDK::Param(GET_STRATA_TIME_DIFFERENCE), QSDK::Param(_end_time))
                .GetLong();
    }
    m_timer = std::make_shared<ServerTimer>(_start_time, _end_time);
}

BoostManager::VidMultBoost::VidMultBoost(std::string _id, int64_t _startTime, int64_t _endTime, int64_t _time,
                                         float _multiplier)
    : m_id(std::move(_id)), m_startTime(_startTime), m_endTime(_endTime), m_time(_time), m_mult(_multiplier),
      m_timer(_startTime, _endTime)
{
}

// ---- start-up ------------------------------------------------------------------------------------

void BoostManager::OnAwake() {}

void BoostManager::Update()
{
    AdvanceFrame();
}

void BoostManager::OnDestroy()
{
    CleanHandles();
}

void BoostManager::Initialize()
{
    if (Instance() == nullptr)
    {
        Engine::GameObject* holder = Engine::GameObject::Create("BoostManager");
        holder->AddComponent<BoostManager>();
        Engine::DontDestroyOnLoad(holder);
    }
    s_ActiveProdBoosts.clear();
    s_AvailableProdBoosts.clear();
    s_PendingActivations.clear();
    // AddTime_VidMultBoost leaves the old window in place when the backend has none to give, so
    // the record is emptied before the read.
    s_ActiveVidMultBoost.reset();
    AddTime_VidMultBoost(false, 0);
    RefreshProdBoosts();
    const QSDK::JSONNode tokens = GameTuning().Get("AdPassTokensActive");
    s_AdPassTokensEnabled = !tokens.IsBool() || tokens.GetBool();
    ReadProdBoostType();
    AddListener();
}

void BoostManager::ReadProdBoostType()
{
    // Starts from the default, so that leaving an event map, or an event without a usable
    // "event_boost_type", falls back to EARNINGS_BOOSTS instead of keeping the previous map's
    // type.
    s_ProdBoostType = EARNINGS_BOOSTS;
    if (!MapsTuning::CurrentMapInEvent())
        return;
    const QSDK::JSONNode type =
        EventsManager::GetEventTuningNode(MapsTuning::CurrentMapDataID()).Get("event_boost_type");
    if (type.IsString() && !type.GetString().empty())
        s_ProdBoostType = type.GetString();
}

void BoostManager::AddListener()
{
    // The first handle stands for the whole set: while it is subscribed, a repeated Initialize
    // adds nothing, which prevents an event from being handled twice. Otherwise stale handles are
    // removed before subscribing anew.
    if (!s_Handles.empty() && s_Handles.front().IsSubscribed())
        return;
    CleanHandles();
    s_Handles.push_back(EventManager::AddListener<GameEvents::MapChangedEvent>(
        EventManager::EventDelegate<GameEvents::MapChangedEvent>(
            [](const GameEvents::MapChangedEvent&)
            {
                // Both pass flags are a cache filled by OnWatchAd; dropping them on a map change
                // makes the next request ask AssistantsManager again.
                s_AdPassPurchased = false;
                s_AdPassLimitedPurchased = false;
                const QSDK::JSONNode tokens = GameTuning().Get("AdPassTokensActive");
                s_AdPassTokensEnabled = !tokens.IsBool() || tokens.GetBool();
                ReadProdBoostType();
            })));
    s_Handles.push_back(EventManager::AddListener<GameEvents::EventsDataRefreshed>(
        EventManager::EventDelegate<GameEvents::EventsDataRefreshed>(
            [](const GameEvents::EventsDataRefreshed&) { ReadProdBoostType(); })));
}

void BoostManager::CleanHandles()
{
    for (const EventManager::EventListenerHandle& handle : s_Handles)
        handle.Remove();
    s_Handles.clear();
}

Engine::Coroutine BoostManager::LoadAssets()
{
    co_await Engine::NextFrame{};
}

void BoostManager::SetCatalogAssetLookup(SpriteAssetLookup* lookup)
{
    s_CatalogAssetLookup = lookup;
}

void BoostManager::ResetForTests()
{
    CleanHandles();
    s_ActiveProdBoosts.clear();
    s_AvailableProdBoosts.clear();
    s_ExpiredProductionBoosts.clear();
    s_ProdBoostsNeedRefresh = false;
    s_PurchaseItem.reset();
    s_PendingActivations.clear();
    s_PendingPurchases.clear();
    s_ProdBoostType = EARNINGS_BOOSTS;
    s_CatalogAssetLookup = nullptr;
    s_ActiveVidMultBoost.reset();
    s_AdPassPurchased = false;
    s_AdPassLimitedPurchased = false;
    s_AdPassTokensEnabled = true;
    s_VidMultClaimPending = false;
}

// ---- production boosts ---------------------------------------------------------------------------

std::shared_ptr<ProductionBoost> BoostManager::CreateBoostData(const QSDK::JSONNode& node,
                                                               const std::string& inventoryId)
{
    // An empty inventoryId selects the form of a running boost, which brings its own "ID" and
    // times; otherwise the key of the "InvBoosts" entry is the id.
    const bool running = inventoryId.empty();
    const std::string what =
        running ? "an \"ActiveBoosts\" entry" : "\"InvBoosts\" entry \"" + inventoryId + "\"";
    if (!node.IsObject())
    {
        GameDebug::LogWarning(LOG_PREFIX + what + " is not an object; it is left out");
        return nullptr;
    }
    const QSDK::JSONNode multiplier = node.Get("Multiplier");
    if (!IsUsableMultiplier(multiplier))
    {
        GameDebug::LogWarning(LOG_PREFIX + what + " has the multiplier " + multiplier.WriteJson(false) +
                              ", not a number of at least 0; it is left out");
        return nullptr;
    }
    // Type and duration are lenient where the multiplier is not: a type that is no string becomes
    // "" and a duration that is no whole number becomes 0, and the boost is still made.
    const QSDK::JSONNode type = node.Get("Type");
    const QSDK::JSONNode duration = node.Get("Duration");
    const std::string boostType = type.IsString() ? type.GetString() : std::string();
    const int64_t seconds = IsWholeNumber(duration) ? duration.GetLong() : 0;
    const float mult = static_cast<float>(multiplier.GetDouble());
    if (!running)
        return std::make_shared<ProductionBoost>(inventoryId, boostType, seconds, mult, 0, 0);
    const QSDK::JSONNode id = node.Get("ID");
    const QSDK::JSONNode start = node.Get("StartTime");
    const QSDK::JSONNode end = node.Get("EndTime");
    if (!id.IsString() || id.GetString().empty())
    {
        GameDebug::LogWarning(LOG_PREFIX + what + " has no boost id; it is left out");
        return nullptr;
    }
    // The end time must be above 0, because the ProductionBoost constructor takes 0 as a boost
    // that is not running. A missing start time is tolerated and becomes 0.
    if (!IsWholeNumber(end) || end.GetLong() <= 0)
    {
        GameDebug::LogWarning(LOG_PREFIX + what + " \"" + id.GetString() +
                              "\" has no end time; it is left out");
        return nullptr;
    }
    return std::make_shared<ProductionBoost>(id.GetString(), boostType, seconds, mult,
                                             IsWholeNumber(start) ? start.GetLong() : 0, end.GetLong());
}

void BoostManager::RefreshProdBoosts()
{
    // The flag and the four lists are cleared before the call. If the answer is not an object,
    // both boost lists therefore stay empty rather than showing old data, and the pending ids no
    // longer block a new activation or purchase.
    s_ProdBoostsNeedRefresh = false;
    s_ActiveProdBoosts.clear();
    s_AvailableProdBoosts.clear();
    s_PendingActivations.clear();
    s_PendingPurchases.clear();
    const QSDK::JSONNode answer = CallForNode(GET_TEAM_DOC_BOOST_DATA);
    if (!answer.IsObject())
        return;
    const QSDK::JSONNode active = answer.Get("ActiveBoosts");
    if (active.IsArray())
    {
        for (int64_t i = 0; i < active.GetChildCount(); ++i)
            if (auto boost = CreateBoostData(active.Get(i), ""))
                s_ActiveProdBoosts.push_back(std::move(boost));
    }
    const QSDK::JSONNode owned = answer.Get("InvBoosts");
    if (owned.IsObject())
    {
        for (const std::string& id : owned.GetKeys())
        {
            const QSDK::JSONNode entry = owned.Get(id);
            const QSDK::JSONNode count = entry.Get("Count");
            if (entry.IsObject() && !IsWholeNumber(count))
            {
                GameDebug::LogWarning(LOG_PREFIX + "\"InvBoosts\" entry \"" + id +
                                      "\" has no whole \"Count\"; it is left out");
                continue;
            }
            const int64_t units = entry.IsObject() ? count.GetLong() : 0;
            if (units <= 0)
                continue;
            auto first = CreateBoostData(entry, id);
            if (first == nullptr)
                continue;
            // Each owned unit gets its own list element, which is what GetBoostCount counts: a
            // "Count" of 3 adds the parsed boost and, for units 1 and 2, two copies of it.
            s_AvailableProdBoosts.push_back(first);
            for (int64_t unit = 1; unit < units; ++unit)
                s_AvailableProdBoosts.push_back(std::make_shared<ProductionBoost>(*first));
        }
    }
    ProductionRateData::RefreshAndBroadcast();
}

const BoostManager::BoostList& BoostManager::GetActiveProdBoosts()
{
    // Each call goes to the backend, rebuilds both lists and empties the pending ones, so a
    // position from an earlier call may no longer match. The methods below that take an index read
    // the list as it stands.
    RefreshProdBoosts();
    return s_ActiveProdBoosts;
}

const BoostManager::BoostList& BoostManager::GetInventoryProdBoosts()
{
    RefreshProdBoosts();
    return s_AvailableProdBoosts;
}

int BoostManager::GetBoostCount(const std::string& boostID, bool countActive, bool refreshBoosts)
{
    if (refreshBoosts)
        RefreshProdBoosts();
    int count = static_cast<int>(std::count_if(s_AvailableProdBoosts.begin(), s_AvailableProdBoosts.end(),
                                               [&](const auto& boost) { return boost->id() == boostID; }));
    if (countActive)
    {
        // A running boost counts just while its time lasts: two owned units and one running give
        // 3, and 2 again once it elapses, even if it is still in the list.
        count += static_cast<int>(std::count_if(
            s_ActiveProdBoosts.begin(), s_ActiveProdBoosts.end(),
            [&](const auto& boost) { return boost->id() == boostID && !boost->timer().Elapsed(); }));
    }
    return count;
}

int BoostManager::GetActiveProdBoostCountWithTime()
{
    // Elapsed boosts stay in the list until AdvanceProductionBoost or a refresh removes them, so
    // this can be lower than GetActiveProdBoostCount, which is the bound for index arguments.
    return static_cast<int>(std::count_if(s_ActiveProdBoosts.begin(), s_ActiveProdBoosts.end(),
                                          [](const auto& boost) { return !boost->timer().Elapsed(); }));
}

bool BoostManager::IsProdBoostActive()
{
    return GetActiveProdBoostCountWithTime() > 0;
}

int BoostManager::GetActiveProdBoostCount()
{
    return static_cast<int>(s_ActiveProdBoosts.size());
}

double BoostManager::GetProdBoostRemaining(int index)
{
    if (index < 0 || index >= GetActiveProdBoostCount())
        return 0.0;
    return s_ActiveProdBoosts[static_cast<std::size_t>(index)]->timer().GetTimeRemaining().TotalSeconds();
}

float BoostManager::GetActiveProdBoostMult(int index)
{
    // 1 is the neutral factor, given for a position outside the list and for an elapsed boost, so
    // a caller can multiply without checking first.
    if (index < 0 || index >= GetActiveProdBoostCount())
        return 1.0f;
    const auto& boost = s_ActiveProdBoosts[static_cast<std::size_t>(index)];
    return boost->timer().Elapsed() ? 1.0f : boost->mult();
}

float BoostManager::GetAllRemainingProdBoostTime()
{
    double total = 0.0;
    // The remaining times are added up, not compared: boosts with 60 and 30 seconds left give 90.
    for (const auto& boost : s_ActiveProdBoosts)
        if (!boost->timer().Elapsed())
            total += boost->timer().GetTimeRemaining().TotalSeconds();
    return static_cast<float>(total);
}

float BoostManager::GetAllRemainingProdBoostMult()
{
    float total = 0.0f;
    // Multipliers add rather than multiply: 2 and 3 give 5. The floor of 1 covers the case with
    // nothing running, where the sum is 0, and lifts a small sum such as 0.5.
    for (const auto& boost : s_ActiveProdBoosts)
        if (!boost->timer().Elapsed())
            total += boost->mult();
    return std::max(total, 1.0f);
}

void BoostManager::ClearProdBoosts()
{
    // Empties just the local lists and sends no boost command, so the next RefreshProdBoosts fills
    // them again with whatever the backend reports.
    s_ActiveProdBoosts.clear();
    s_AvailableProdBoosts.clear();
    ProductionRateData::RefreshAndBroadcast();
}

int BoostManager::SimultaneousBoostLimit()
{
    const QSDK::JSONNode limit = GameTuning().Get("num_simultaneous_boosts");
    // 0 is accepted as a limit, and ActivateBoost then always asks for a replacement. A missing,
    // negative or fractional value is logged at each call and replaced by the default.
    if (!IsWholeNumber(limit) || limit.GetLong() < 0)
    {
        GameDebug::LogWarning(std::string(LOG_PREFIX) + "tuning \"game\" \"num_simultaneous_boosts\" is " +
                              (limit.IsValid() ? limit.WriteJson(false) : std::string("missing")) +
                              ", not a whole number of at least 0; " +
                              std::to_string(DEFAULT_SIMULTANEOUS_BOOSTS) + " is used");
        return DEFAULT_SIMULTANEOUS_BOOSTS;
    }
    return static_cast<int>(limit.GetLong());
}

void BoostManager::ActivateBoost(const std::string& boostIdArg, std::function<void()> onReplaceSelected)
{
    // A caller may pass the id of a boost in our own list; the refresh below replaces that list.
    const std::string boost_id = boostIdArg;
    // Must come before RefreshProdBoosts, which empties s_PendingActivations; after it, a second
    // press would find no pending id and could send the command again.
    if (std::find(s_PendingActivations.begin(), s_PendingActivations.end(), boost_id) !=
        s_PendingActivations.end())
    {
        GameDebug::Log(LOG_PREFIX + std::string("the activation of \"") + boost_id +
                       "\" is already sent; the second one is ignored");
        return;
    }
    RefreshProdBoosts();
    const int limit = SimultaneousBoostLimit();
    // Boosts with time left fill the limit: with a limit of 2 and two running, no command is sent
    // and the event passes the callback on for the replacement. With one running, the activation
    // goes through.
    if (GetActiveProdBoostCountWithTime() >= limit)
    {
        EventManager::Raise(GameEvents::ReplaceBoostConfirmEvent(std::move(onReplaceSelected)));
        return;
    }
    // Counted before the command from the lists just read, so no second refresh is needed; with 3
    // owned, analytics is told that 2 are left.
    const int owned = GetBoostCount(boost_id, false, false);
    QSDK::Plugin::CallQSDKFunction(QSDK::Param(COMMAND_ACTIVATE_BOOST), QSDK::Param(boost_id));
    s_PendingActivations.push_back(boost_id);
    EventManager::Raise(GameEvents::ProdBoostActivatedEvent(boost_id));
    AnalyticsManager::OnActivateEventBoost(boost_id, owned - 1);
}

void BoostManager::ReplaceBoost(const std::string& boostIdArg, int active_index)
{
    const std::string boost_id = boostIdArg;
    if (active_index < 0 || active_index >= GetActiveProdBoostCount())
    {
        GameDebug::LogWarning(LOG_PREFIX + std::string("no running boost at position ") +
                              std::to_string(active_index) + " to replace with \"" + boost_id + "\"");
        return;
    }
    if (std::find(s_PendingActivations.begin(), s_PendingActivations.end(), boost_id) !=
        s_PendingActivations.end())
    {
        GameDebug::Log(LOG_PREFIX + std::string("the activation of \"") + boost_id +
                       "\" is already sent; the replacement is ignored");
        return;
    }
    const int owned = GetBoostCount(boost_id, false, false);
    QSDK::Plugin::CallQSDKFunction(QSDK::Param(COMMAND_REPLACE_BOOST), QSDK::Param(boost_id),
                                   QSDK::Param(static_cast<int64_t>(active_index)));
    s_PendingActivations.push_back(boost_id);
    EventManager::Raise(GameEvents::ProdBoostActivatedEvent(boost_id));
    AnalyticsManager::OnActivateEventBoost(boost_id, owned - 1);
}

void BoostManager::OnBuyBoost(const std::string& boostID)
{
    OnBuyBoost(boostID, nullptr);
}

void BoostManager::OnBuyBoost(const std::string& boostID, std::function<void(bool)> onDone)
{
    // s_PurchaseItem holds the one purchase in progress and blocks a purchase of any other boost
    // as well, because OnPurchaseComplete reads the item's id from it. A refused request still
    // calls onDone, with false.
    if (s_PurchaseItem.has_value())
    {
        GameDebug::Log(LOG_PREFIX + "a purchase of \"" + *s_PurchaseItem +
                       "\" is under way; the purchase of \"" + boostID + "\" is ignored");
        if (onDone)
            onDone(false);
        return;
    }
    if (std::find(s_PendingPurchases.begin(), s_PendingPurchases.end(), boostID) != s_PendingPurchases.end())
    {
        GameDebug::Log(LOG_PREFIX + "\"" + boostID +
                       "\" was bought and the boosts are not read again yet; the second purchase is ignored");
        if (onDone)
            onDone(false);
        return;
    }
    s_PurchaseItem = boostID;
    // A boost id is its catalog product id; the catalog is the one way the game buys.
    Catalog::Purchase(ProductID(boostID),
                      [boostID, onDone = std::move(onDone)](bool bought, const QSDK::JSONNode& answer)
                      {
                          // Added before OnPurchaseComplete, because a listener of its
                          // BoostPurchasedEvent may refresh the boosts, which empties this list;
                          // added afterwards, the id would stay and block the next purchase.
                          if (bought)
                              s_PendingPurchases.push_back(boostID);
                          OnPurchaseComplete(bought, answer);
                          if (onDone)
                              onDone(bought);
                      });
}

QSDK::JSONNode BoostManager::PurchaseBoost(const std::string& product_id)
{
    return QSDK::Plugin::CallQSDKFunction(QSDK::Param(COMMAND_PURCHASE_PRODUCT), QSDK::Param(product_id))
        .GetJSONNode();
}

void BoostManager::OnPurchaseComplete(bool success, const QSDK::JSONNode& receipt)
{
    // The id is copied and the slot freed before events go out, so a listener of
    // BoostPurchasedEvent can start the purchase of another boost.
    const std::string item = s_PurchaseItem.value_or(std::string());
    s_PurchaseItem.reset();
    if (!success)
    {
        GameDebug::Log(LOG_PREFIX + std::string("the purchase of \"") + item + "\" failed");
        return;
    }
    Currency::RaiseCurrencyEvents(receipt.Get("CurrencyData").Get("Currencies"));
    EventManager::Raise(GameEvents::BoostPurchasedEvent(item));
    // A boost's product id is its boost id.
    AnalyticsManager::OnPurchaseEventBoost(item, item, receipt.Get("PiggyBankData"));
}

BoostInfo BoostManager::GetBoostInfo(const std::string& boostID, const std::string& _type)
{
    BoostInfo info;
    // An entry is [multiplier, minutes, icon key]. Without a _type, the section is the boost type
    // chosen for the current map.
    std::string section = _type.empty() ? s_ProdBoostType : _type;
    const QSDK::JSONNode boosts = GameManager::GetTuning("boosts");
    QSDK::JSONNode entry;
    const auto lookUp = [&]
    {
        entry = boosts.Get({section, boostID});
        const QSDK::JSONNode key = entry.Get(static_cast<int64_t>(2));
        info.IconKey = key.IsString() ? key.GetString() : std::string();
        // Any section other than EARNINGS_BOOSTS uses the second prefix, so an icon key "x" is
        // looked up as "Boost_x" or "Speed_Boost_x".
        const std::string prefix = section == EARNINGS_BOOSTS ? "Boost_" : "Speed_Boost_";
        info.Icon = nullptr;
        if (s_CatalogAssetLookup != nullptr && !info.IconKey.empty())
            s_CatalogAssetLookup->TryGetValue(prefix + info.IconKey, info.Icon);
    };
    lookUp();
    // A missing sprite sends the search to the other section. The first section is kept when it
    // alone has an entry; when both have one, or neither does, the second section's result stands,
    // even if it has no sprite either.
    if (info.Icon == nullptr)
    {
        const bool wasValid = entry.IsArray();
        const std::string first = section;
        section = section == EARNINGS_BOOSTS ? SPEED_UP_BOOSTS : EARNINGS_BOOSTS;
        const QSDK::JSONNode other = boosts.Get({section, boostID});
        if (wasValid && !other.IsArray())
            section = first; // the first section's entry stands; only its sprite is missing
        else
            lookUp();
    }
    entry = boosts.Get({section, boostID});
    const QSDK::JSONNode mult = entry.Get(static_cast<int64_t>(0));
    const QSDK::JSONNode minutes = entry.Get(static_cast<int64_t>(1));
    const bool valid = entry.IsArray() && entry.GetChildCount() >= 3 && IsUsableMultiplier(mult) &&
                       IsWholeNumber(minutes) && entry.Get(static_cast<int64_t>(2)).IsString();
    if (!valid)
    {
        GameDebug::LogWarning(
            LOG_PREFIX + "tuning \"boosts\" has no entry [multiplier, minutes, icon key] for \"" + boostID +
            "\"" + (entry.IsValid() ? " (it holds " + entry.WriteJson(false) + ")" : "") +
            "; the boost shows no multiplier and no duration");
    }
    // With [2, 90, key] this gives 2, "2x", 90 and, from 90 * 60 = 5400 seconds, "1 hours 30
    // mins". An unusable entry gives "0x" and "0", but an icon found above is kept.
    info.Multiplier = valid ? mult.GetDouble() : 0.0;
    info.MultiplierText = DecimalText(info.Multiplier) + "x";
    info.Timer = valid ? minutes.GetLong() : 0;
    info.TimerText = FormatTime_HoursMinsSecs(static_cast<int>(info.Timer * 60));
    info.BoostType = section;
    return info;
}

std::string BoostManager::FormatTime_HoursMinsSecs(int time)
{
    // Zero and negative values come back as bare digits without a unit. Past this point at least
    // one part is added, so the text is never empty.
    if (time <= 0)
        return std::to_string(time);
    std::string text;
    const auto add = [&](int value, const char* unit)
    {
        if (!text.empty())
            text += ' ';
        text += std::to_string(value) + unit;
    };
    // Zero parts are skipped and hours do not roll over into days: 3605 gives "1 hours 5 secs" and
    // 90000 gives "25 hours".
    if (time >= 3600)
        add(time / 3600, " hours");
    if ((time / 60) % 60 > 0)
        add((time / 60) % 60, " mins");
    if (time % 60 > 0)
        add(time % 60, " secs");
    return text;
}

void BoostManager::OnBoostAction(const std::string& boost_id)
{
    // Just marks the lists as out of date; AdvanceFrame reads them again, so several actions
    // within one frame cost a single refresh. The video multiplier is left out because
    // RefreshProdBoosts does not read its window.
    if (boost_id != VID_MULT_BOOST_KEY)
        s_ProdBoostsNeedRefresh = true;
}

void BoostManager::OnBoostActivated(const std::string&) {}

// ---- the video multiplier ------------------------------------------------------------------------

void BoostManager::OnWatchAd()
{
    if (s_VidMultClaimPending)
    {
        GameDebug::Log(std::string(LOG_PREFIX) +
                       "a video multiplier claim is under way; the request is ignored");
        return;
    }
    // Ownership is asked for on each request until the full pass is found; after that the cached
    // flag is enough. Owning the full pass also sets the limited flag.
    if (!s_AdPassPurchased)
    {
        const QSDK::JSONNode pass = AssistantsManager::GetAssistantData(AssistantsManager::AD_PASS);
        const bool owned = pass.Get(AssistantsManager::HAS_ITEM).ConvertToBool();
        s_AdPassPurchased = owned;
        s_AdPassLimitedPurchased = owned || pass.Get(AssistantsManager::HAS_ITEM_PREFIX).ConvertToBool();
    }
    // The ways to claim are tried in order: a pass or an affordable VID_MULT_VIDEO_REWARD claims
    // at once without tokens, then tokens are used if enabled and affordable, and a video is the
    // last resort.
    if (s_AdPassPurchased || s_AdPassLimitedPurchased || Cost(VID_MULT_VIDEO_REWARD, 1.0).CanAfford())
    {
        OnClaimVidBoost(false);
        return;
    }
    const QSDK::JSONNode tokenCost = GameTuning().Get("vid_mult_token_cost");
    if (s_AdPassTokensEnabled && tokenCost.IsObject() && Cost(tokenCost).CanAfford())
    {
        OnClaimVidBoost(true);
        EventManager::Raise(GameEvents::AdPassTokenUpdated(Currency::GetCurrency(Currency::AD_PASS_TOKEN)));
        return;
    }
    s_VidMultClaimPending = true;
    AnalyticsManager::OnAdvertisementAttempt(VID_MULT_BOOST_KEY);
    if (ScreenManager* screens = ScreenManager::Instance())
        screens->ShowLoadingPopup({std::string(LoadingPopup::WAIT_FOR_SIGNAL_KEY), std::string(CONN_CHECK)});
    QSDKStrataRequest::Call("GetStrataStatus",
                            [](bool success, QSDK::JSONNode response, const std::string& errorId)
                            { OnCallComplete(success ? 1 : 0, response, errorId); });
}

void BoostManager::OnCallComplete(int64_t s, const QSDK::JSONNode&, const std::string& errorId)
{
    LoadingPopup::SignalShown(CONN_CHECK);
    if (s == 0)
    {
        s_VidMultClaimPending = false;
        GameDebug::LogWarning(std::string(LOG_PREFIX) +
                              "no video for \"vid_mult\": the backend is not reachable (" + errorId + ")");
        if (GameManager* game = GameManager::Instance())
            game->ShowServerError(GameManager::BAD_CONNECTION, "");
        return;
    }
    // A video that is not watched to the end never calls back: the claim is no longer waited for.
    s_VidMultClaimPending = false;
    AdManager::ShowAd(&BoostManager::OnAdComplete, VID_MULT_BOOST_KEY);
}

void BoostManager::OnAdComplete(const std::string&)
{
    if (AdManager::m_UseServerCallback)
    {
        // The backend grants the claim itself; the window is read again to show what it granted.
        AddTime_VidMultBoost(true, 0);
        return;
    }
    OnClaimVidBoost(false);
}

void BoostManager::OnClaimVidBoost(bool use_tokens)
{
    // Computed before the command, because it depends on the time left: afterwards the window may
    // be longer and fall into a different band.
    const int increment = GetVidMultTimeIncrementFromInterval();
    QSDK::Plugin::CallQSDKFunction(QSDK::Param(COMMAND_ADD_VID_MULT), QSDK::Param(use_tokens),
                                   QSDK::Param(static_cast<int64_t>(increment)));
    AddTime_VidMultBoost(true, increment);
}

void BoostManager::WatchVideoForVidMult()
{
    QSDK::Plugin::CallQSDKFunction(QSDK::Param(COMMAND_ADD_VID_MULT));
    AddTime_VidMultBoost(false, 0);
}

void BoostManager::AddTime_VidMultBoost(bool sendAnalytics, int timeIncrement)
{
    // Despite the name no time is added here: the backend's window replaces the local record, and
    // timeIncrement goes just into the analytics call. An answer without a "Delta" leaves the
    // current window alone and raises no event.
    const QSDK::JSONNode answer = CallForNode(GET_VID_MULT_DATA);
    const QSDK::JSONNode delta = answer.Get("Delta");
    if (!answer.IsObject() || !delta.IsValid())
        return;
    const QSDK::JSONNode start = answer.Get("StartTime");
    const QSDK::JSONNode end = answer.Get("EndTime");
    const QSDK::JSONNode mult = answer.Get("Multiplier");
    if (!IsWholeNumber(start) || !IsWholeNumber(end) || !IsWholeNumber(delta) || !IsUsableMultiplier(mult))
    {
        GameDebug::LogWarning(LOG_PREFIX + std::string("\"GetVidMultData\" answered ") +
                              answer.WriteJson(false) +
                              ", not a window with a multiplier of at least 0; the window is left as it was");
        return;
    }
    if (sendAnalytics)
    {
        const QSDK::JSONNode standard = GameTuning().Get("vid_mult_time");
        // A nonzero increment is reported as it is. With 0 the tuned value is multiplied by 60, so
        // a "vid_mult_time" of 240 reports 14400; without a whole number there, 0 is reported.
        const int reported = timeIncrement != 0        ? timeIncrement
                             : IsWholeNumber(standard) ? static_cast<int>(standard.GetLong() * 60)
                                                       : 0;
        const QSDK::JSONNode pass = AssistantsManager::GetAssistantData(AssistantsManager::AD_PASS);
        const bool adPass = pass.Get(AssistantsManager::HAS_ITEM).ConvertToBool() ||
                            pass.Get(AssistantsManager::HAS_ITEM_PREFIX).ConvertToBool();
        AnalyticsManager::RewardedVideoComplete(VID_MULT_BOOST_KEY, "multiplier", reported,
                                                static_cast<int32_t>(delta.GetLong()), adPass);
    }
    // The record is replaced before the rates are refreshed and the event is raised, so that
    // listeners see the new window. A pointer from GetVidMultBoostTimer must be fetched again
    // after this.
    s_ActiveVidMultBoost.emplace(VID_MULT_BOOST_KEY, start.GetLong(), end.GetLong(), delta.GetLong(),
                                 static_cast<float>(mult.GetDouble()));
    ProductionRateData::RefreshAndBroadcast();
    EventManager::Raise(GameEvents::ActiveBoostRefreshEvent());
}

void BoostManager::ClearVidMultBoosts()
{
    s_ActiveVidMultBoost.reset();
    ProductionRateData::RefreshAndBroadcast();
    EventManager::Raise(GameEvents::ActiveBoostRefreshEvent());
}

void BoostManager::AdvanceVidMultBoost()
{
    if (s_ActiveVidMultBoost.has_value() && s_ActiveVidMultBoost->timer().Elapsed())
        ClearVidMultBoosts();
}

int BoostManager::GetVidMultTimeIncrementFromInterval()
{
    const double left = GetRemainingVidMultBoostTime();
    const QSDK::JSONNode data = GameTuning().Get("MarketingBoostData");
    const QSDK::JSONNode variable = data.Get("UseVariableTimeIntervals");
    if (!variable.IsBool() || !variable.GetBool())
        return 0;
    const QSDK::JSONNode bands = data.Get("IntervalsAndValues");
    for (int64_t i = 0; i < bands.GetChildCount(); ++i)
    {
        const QSDK::JSONNode band = bands.Get(i);
        if (!band.IsArray() || band.GetChildCount() < 3 ||
            !IsWholeNumber(band.Get(static_cast<int64_t>(0))) ||
            !IsWholeNumber(band.Get(static_cast<int64_t>(1))) ||
            !IsWholeNumber(band.Get(static_cast<int64_t>(2))))
        {
            GameDebug::LogWarning(LOG_PREFIX + std::string("tuning \"game\" \"MarketingBoostData\" band ") +
                                  std::to_string(i) + " is not [lower, upper, increment]; it is left out");
            continue;
        }
        const double lower = static_cast<double>(band.Get(static_cast<int64_t>(0)).GetLong());
        const double upper = static_cast<double>(band.Get(static_cast<int64_t>(1)).GetLong());
        // Both ends are inclusive, in seconds left, and the first match wins: with bands [0, 3600,
        // 7200] and [3600, 7200, 1800] and 3600 seconds left, the answer is 7200. With no window
        // running, left is 0.
        if (lower <= left && left <= upper)
            return static_cast<int>(band.Get(static_cast<int64_t>(2)).GetLong());
    }
    return 0;
}

const ITimer* BoostManager::GetVidMultBoostTimer()
{
    // Null also covers a window that has elapsed but is not yet cleared, so the getters below need
    // no expiry check of their own. The pointer leads into the record and must not be kept past
    // its replacement or clearing.
    if (!s_ActiveVidMultBoost.has_value() || s_ActiveVidMultBoost->timer().Elapsed())
        return nullptr;
    return &s_ActiveVidMultBoost->timer();
}

float BoostManager::GetRemainingVidMultBoostTime()
{
    const ITimer* timer = GetVidMultBoostTimer();
    return timer != nullptr ? static_cast<float>(timer->GetTimeRemaining().TotalSeconds()) : 0.0f;
}

std::string BoostManager::GetRemainingVidMultBoostTimeString()
{
    const ITimer* timer = GetVidMultBoostTimer();
    return timer != nullptr ? timer->ToString() : std::string();
}

float BoostManager::GetRemainingVidMultBoostMult()
{
    if (GetVidMultBoostTimer() == nullptr)
        return 1.0f;
    // The floor of 1 lifts a window multiplier below 1, which AddTime_VidMultBoost accepts down to
    // 0: 0.5 gives 1.
    return std::max(s_ActiveVidMultBoost->mult(), 1.0f);
}

// ---- per frame -----------------------------------------------------------------------------------

void BoostManager::AdvanceFrame()
{
    // Elapsed state is dropped first and the requested refresh comes last, so its event goes out
    // with the lists just read. RefreshProdBoosts clears the flag, so the refresh is not repeated
    // each frame.
    AdvanceVidMultBoost();
    AdvanceProductionBoost();
    if (s_ProdBoostsNeedRefresh)
    {
        RefreshProdBoosts();
        EventManager::Raise(GameEvents::ActiveBoostRefreshEvent());
    }
}

void BoostManager::AdvanceProductionBoost()
{
    if (s_ActiveProdBoosts.empty())
        return;
    s_ExpiredProductionBoosts.clear();
    for (const auto& boost : s_ActiveProdBoosts)
        if (boost->timer().Elapsed())
            s_ExpiredProductionBoosts.push_back(boost);
    if (s_ExpiredProductionBoosts.empty())
        return;
    // Removed before the broadcast, so that listeners no longer find them in the list. Boosts
    // still held elsewhere, as by the rows of BoostLimitDisplay, live on through their shared
    // pointers.
    std::erase_if(s_ActiveProdBoosts, [](const auto& boost) { return boost->timer().Elapsed(); });
    ProductionRateData::RefreshAndBroadcast();
    EventManager::Raise(GameEvents::ActiveBoostRefreshEvent());
}
