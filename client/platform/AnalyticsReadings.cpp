/*
 * Gathers the values that analytics reports are made of from the tuning documents, the catalog,
 * the current map, the screen manager and the script functions, and returns them as plain numbers,
 * texts and small views. Catalog lookups start from one root node, and script lookups go through
 * shared helpers that build the call and convert its answer. Where a lookup checks for missing
 * data, it answers with an empty text, zero, an empty node or no value, but item contents of the
 * wrong kind throw. The only state kept here is the pair of readers for quests and acts, which
 * must be set before those two questions can have an answer.
 */
#include "platform/AnalyticsReadings.h"

#include "boot/GameManager.h"
#include "core/Currency.h"
#include "core/Inventory.h"
#include "core/ServerTime.h"
#include "events/EventsManager.h"
#include "offers/PiggyBankManager.h"
#include "qsdk/Param.h"
#include "qsdk/Plugin.h"
#include "store/CatalogItem.h"
#include "tuning/MapsTuning.h"
#include "tuning/maps/Manager.h"
#include "tuning/maps/Map.h"
#include "tuning/maps/Station.h"
#include "ui/ScreenBase.h"
#include "ui/ScreenManager.h"

#include "Engine/Application.h"
#include "Engine/GameObject.h"
#include "Engine/Time.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace
{
// The reader is held inside a function so that it is built on first use, even if another file sets
// it during start-up. The returned reference lets SetQuestReader replace it and QuestOptional call
// it. ActReader works the same way.
AnalyticsReadings::OptionalFlagReader& QuestReader()
{
    static AnalyticsReadings::OptionalFlagReader s_Reader;
    return s_Reader;
}

AnalyticsReadings::OptionalFlagReader& ActReader()
{
    static AnalyticsReadings::OptionalFlagReader s_Reader;
    return s_Reader;
}

// The function's name must be the first element, with its arguments after it in order. The span
// only views the vector, so the vector has to stay alive until the call returns.
QSDK::Param Call(const std::string& function, const std::vector<std::string>& arguments)
{
    std::vector<QSDK::Param> call;
    call.reserve(arguments.size() + 1);
    call.emplace_back(function);
    for (const std::string& argument : arguments)
        call.emplace_back(argument);
    return QSDK::Plugin::CallQSDKFunction(std::span<const QSDK::Param>(call));
}

// The comparison with nullptr comes first so that IsValid is asked only of a node that passes it.
// The lookups here use this test before they read deeper.
bool IsNode(const QSDK::JSONNode& node)
{
    return node != nullptr && node.IsValid();
}

// Without the catalog this gives an empty node, so callers must test the result with IsNode before
// they look up an item or product in it.
QSDK::JSONNode CatalogRoot(std::string_view part)
{
    QSDK::JSONNode catalog = GameManager::GetTuning("catalog");
    return IsNode(catalog) ? catalog.Get(part) : QSDK::JSONNode();
}

std::pair<std::int32_t, std::int32_t> Tally(const char* function)
{
    const QSDK::JSONNode tally = AnalyticsReadings::CallForNode(function);
    // Anything but an array of two or more entries counts as no progress, {0, 0}. An answer of [3,
    // 10] gives the pair {3, 10}, and entries past the second are ignored.
    if (!IsNode(tally) || !tally.IsArray() || tally.GetChildCount() < 2)
        return {0, 0};
    return {AnalyticsReadings::Low32(tally.Get(std::int64_t{0}).GetLong()),
            AnalyticsReadings::Low32(tally.Get(std::int64_t{1}).GetLong())};
}
} // namespace

double AnalyticsReadings::CurrencyAmount(const std::string& currency)
{
    return Currency::GetCurrency(currency);
}

std::int32_t AnalyticsReadings::Saturate32(double value)
{
    // NaN fails both comparisons below and would reach the cast, which is undefined for it, so it
    // is caught first.
    if (std::isnan(value))
        return 0;
    // Both ends of the 32-bit range are exact as doubles, so they can be compared directly.
    // 3000000000.0 gives 2147483647.
    if (value >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    if (value <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    // Only values inside the range get here, and the cast drops the fraction toward zero: 2.9
    // gives 2 and -2.9 gives -2.
    return static_cast<std::int32_t>(value);
}

std::int64_t AnalyticsReadings::Saturate64(double value)
{
    if (std::isnan(value))
        return 0;
    // 2^63 is the first double past the range; the range's ends themselves are not all doubles.
    if (value >= 9223372036854775808.0)
        return std::numeric_limits<std::int64_t>::max();
    // The lower end, -2^63, is itself a double and fits the result, so only values below it are
    // held back. That is why this test is strict and the upper one is not.
    if (value < -9223372036854775808.0)
        return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(value);
}

std::int32_t AnalyticsReadings::Balance32(const std::string& currency)
{
    return Saturate32(CurrencyAmount(currency));
}

std::int64_t AnalyticsReadings::Balance64(const std::string& currency)
{
    return Saturate64(CurrencyAmount(currency));
}

AnalyticsReadings::CatalogItemView AnalyticsReadings::ReadItem(const CatalogItem& item)
{
    // The item record carries the id and the list of ids; the type, inner id and amounts are read
    // from the item's tuning, as the record reads them.
    CatalogItemView view;
    // The id is set before the lookup, so even an item that the catalog does not hold comes back
    // with its id and otherwise default fields.
    view.ItemID = item.ItemID();
    const QSDK::JSONNode items = CatalogRoot("Items");
    const QSDK::JSONNode record = IsNode(items) ? items.Get(view.ItemID) : QSDK::JSONNode();
    if (!IsNode(record))
        return view;
    if (record.Get("Type").IsString())
        view.Type = record.Get("Type").GetString();
    if (record.Get("ItemID").IsString())
        view.BoostItemID = record.Get("ItemID").GetString();
    // Contents the builder cannot read are its failure, reported by the builder.
    const QSDK::JSONNode contents = record.Get("Items");
    // "Items" comes in two forms: an array of item ids, or an object of amounts by key. Any other
    // kind leaves both lists of the view untouched.
    if (contents.IsArray())
    {
        const std::int64_t count = contents.GetChildCount();
        // Each entry is checked in the tuning before the record's own list is taken, so one entry
        // that is not text throws instead of yielding a partial list.
        for (std::int64_t i = 0; i < count; ++i)
            if (!contents.Get(i).IsString())
                throw std::runtime_error("catalog item \"" + view.ItemID + "\": entry " + std::to_string(i) +
                                         " of \"Items\" is not an item id");
        view.Items = item.Items();
    }
    else if (contents.IsObject())
    {
        // The pairs are collected aside and moved into the view once all of them have been read.
        // {"Gold": 250} gives the single pair ("Gold", 250), and an amount that is not a number
        // throws.
        std::vector<std::pair<std::string, std::int64_t>> amounts;
        for (const std::string& key : contents.GetKeys())
        {
            const QSDK::JSONNode amount = contents.Get(key);
            if (!amount.IsNumber())
                throw std::runtime_error("catalog item \"" + view.ItemID + "\": the amount of \"" + key +
                                         "\" is not a number");
            amounts.emplace_back(key, Saturate64(amount.GetDouble()));
        }
        view.Amounts = std::move(amounts);
    }
    return view;
}

bool AnalyticsReadings::CatalogHasItem(const std::string& itemId)
{
    const QSDK::JSONNode items = CatalogRoot("Items");
    // The tests run from left to right, so HasKey is asked only of a node known to be an object.
    return IsNode(items) && items.IsObject() && items.HasKey(itemId);
}

std::string AnalyticsReadings::CatalogItemType(const std::string& itemId)
{
    const QSDK::JSONNode items = CatalogRoot("Items");
    if (!IsNode(items))
        return "";
    // The item and its "Type" are looked up as one path. An unknown item and an item without a
    // text type both give an empty text, so callers cannot tell them apart.
    const QSDK::JSONNode type = items.Get({itemId, "Type"});
    return type.IsString() ? type.GetString() : std::string();
}

std::string AnalyticsReadings::BareProductID(const std::string& productId)
{
    // The dot belongs to the prefix. With the identifier "a.b", "a.b.gems" becomes "gems", while
    // "gems" and "a.bc.gems" are left as they are.
    const std::string code = Engine::Application::GetIdentifier() + ".";
    return productId.starts_with(code) ? productId.substr(code.size()) : productId;
}

std::string AnalyticsReadings::FullStoreID(const std::string& productId)
{
    // Stripping first keeps the prefix from being doubled: with the identifier "a.b", both "gems"
    // and "a.b.gems" give "a.b.gems".
    return Engine::Application::GetIdentifier() + "." + BareProductID(productId);
}

AnalyticsReadings::CatalogProductView AnalyticsReadings::ReadProduct(const std::string& productId)
{
    CatalogProductView view;
    const QSDK::JSONNode products = CatalogRoot("Products");
    const QSDK::JSONNode record =
        IsNode(products) ? products.Get(BareProductID(productId)) : QSDK::JSONNode();
    if (!IsNode(record))
        return view;
    // Set as soon as the record is found. A product can therefore exist and still have no item,
    // price or duration, and callers must check those separately.
    view.Exists = true;
    if (record.Get("Item").IsString())
        view.ItemID = record.Get("Item").GetString();
    QSDK::JSONNode cost = record.Get("Cost");
    // A cost may be a list, in which case its first entry counts as the current one. CurrentCost
    // and USDPrice are both read from that same entry.
    if (cost.IsArray())
        cost = cost.Get(std::int64_t{0});
    view.CurrentCost = Cost(cost);
    if (cost.IsObject() && cost.Get("USD").IsNumber())
        view.USDPrice = cost.Get("USD").GetDouble();
    if (record.Get("Duration").IsNumber())
        view.Duration = Saturate64(record.Get("Duration").GetDouble());
    return view;
}

std::string AnalyticsReadings::BankCurrency(const std::string& bankId)
{
    const QSDK::JSONNode tuning = PiggyBankManager::Instance().GetBankTuning(bankId);
    // An unknown bank and a bank without a text "Currency" both give an empty text.
    if (!IsNode(tuning) || !tuning.Get("Currency").IsString())
        return "";
    return tuning.Get("Currency").GetString();
}

std::int32_t AnalyticsReadings::BoostCount(const std::string& boostId)
{
    const QSDK::JSONNode data = CallForNode("GetTeamDocBoostData");
    if (!IsNode(data))
        return 0;
    // The total is the stored boosts plus those still running. With a stored Count of 2 and one
    // running boost of this id that has not ended, the answer is 3.
    std::int64_t count = 0;
    const QSDK::JSONNode owned = data.Get({"InvBoosts", boostId, "Count"});
    if (owned.IsNumber())
        count += owned.GetLong();
    const QSDK::JSONNode running = data.Get("ActiveBoosts");
    if (running.IsArray())
    {
        // The time is read once, so all running boosts are compared with the same moment.
        const std::int64_t now = ServerTime::GetCurrentTime();
        for (std::int64_t i = 0; i < running.GetChildCount(); ++i)
        {
            const QSDK::JSONNode boost = running.Get(i);
            // The kind of each field is tested before its value is read. A boost whose EndTime
            // equals the current time has ended and is not counted.
            if (boost.Get("ID").IsString() && boost.Get("ID").GetString() == boostId &&
                boost.Get("EndTime").IsNumber() && boost.Get("EndTime").GetLong() > now)
                ++count;
        }
    }
    return Low32(count);
}

std::string AnalyticsReadings::CollectibleType(const std::string& collectibleId)
{
    return CallForText("GetCollectibleType", {collectibleId});
}

std::string AnalyticsReadings::GlobalUpgradeCategory(const std::string& collectibleId)
{
    const QSDK::JSONNode collectibles = GameManager::GetTuning("collectibles");
    if (!IsNode(collectibles))
        return "";
    // The last key is spelled "catagory" in the lookup. Changing the spelling here alone would
    // make it search for a different key.
    const QSDK::JSONNode category = collectibles.Get({"global_upgrades", "Items", collectibleId, "catagory"});
    return category.IsString() ? category.GetString() : std::string();
}

std::int64_t AnalyticsReadings::InventoryQuantity(const std::string& inventoryId)
{
    return Inventory::GetQuantity(inventoryId);
}

std::optional<std::int32_t> AnalyticsReadings::ManagerDupeCount(const std::string& managerId)
{
    const std::shared_ptr<MapsTuning::Map>& map = MapsTuning::CurrentMap();
    // No value means there is no current map or the map has no such manager, which differs from a
    // known manager with a count of 0. StationCount draws the same line for stations.
    const MapsTuning::Manager* manager = map != nullptr ? map->GetManager(managerId) : nullptr;
    if (manager == nullptr)
        return std::nullopt;
    return manager->GetManagerStats().DupeCount;
}

std::optional<std::int32_t> AnalyticsReadings::StationCount(const std::string& stationId)
{
    const std::shared_ptr<MapsTuning::Map>& map = MapsTuning::CurrentMap();
    const MapsTuning::Station* station = map != nullptr ? map->GetStation(stationId) : nullptr;
    if (station == nullptr)
        return std::nullopt;
    return Low32(station->GetCount());
}

std::string AnalyticsReadings::CurrentMapTuningID()
{
    const std::shared_ptr<MapsTuning::Map>& map = MapsTuning::CurrentMap();
    return map != nullptr ? map->MapTuningID() : std::string();
}

std::string AnalyticsReadings::CurrentMapDataID()
{
    return MapsTuning::CurrentMapDataID();
}

std::string AnalyticsReadings::ScriptMapDataKey()
{
    return CallForText("GetActiveMapDataKey");
}

std::string AnalyticsReadings::ScriptMapTuningKey()
{
    return CallForText("GetActiveMapTuningKey");
}

std::string AnalyticsReadings::ActiveScreenName()
{
    const ScreenManager* screens = ScreenManager::Instance();
    const ScreenBase* screen = screens != nullptr ? screens->ActiveScreen() : nullptr;
    // The name is that of the screen's game object, not of its class. Without a screen manager or
    // an active screen it is empty.
    return screen != nullptr ? screen->GetGameObject()->GetName() : std::string();
}

std::string AnalyticsReadings::EventType(const std::string& eventKey)
{
    return EventsManager::GetEventType(eventKey);
}

std::string AnalyticsReadings::ActiveEventKey()
{
    // This is the active map's data key, with no check that the map belongs to an event. Ask
    // IsInEvents first when that matters.
    return ScriptMapDataKey();
}

bool AnalyticsReadings::IsInEvents()
{
    return QSDK::Plugin::CallQSDKFunction(QSDK::Param("IsActiveMapInEvent")).GetBool();
}

std::int32_t AnalyticsReadings::NumMilestones(const std::string& eventKey)
{
    const QSDK::Param manager = QSDK::Plugin::CallQSDKFunction(QSDK::Param("get_events_manager"));
    // The events manager comes back from the script as an object, and the method below can be
    // called only on such an answer. Any other kind means zero milestones.
    if (manager.GetParamType() != QSDK::ParamType::QSDKObject)
        return 0;
    return Low32(
        QSDK::Plugin::CallQSDKMethod(manager, QSDK::Param("get_num_milestones"), QSDK::Param(eventKey))
            .GetLong());
}

std::optional<bool> AnalyticsReadings::QuestOptional(const std::string& questId)
{
    // The answer has three states: true, false, or no value. No value comes back when no reader
    // has been set, and also when the reader itself has no answer.
    return QuestReader() ? QuestReader()(questId) : std::nullopt;
}

std::optional<bool> AnalyticsReadings::ActOptional(const std::string& actId)
{
    return ActReader() ? ActReader()(actId) : std::nullopt;
}

void AnalyticsReadings::SetQuestReader(OptionalFlagReader reader)
{
    // The new reader replaces the former one. Passing an empty reader returns QuestOptional to
    // giving no value.
    QuestReader() = std::move(reader);
}

void AnalyticsReadings::SetActReader(OptionalFlagReader reader)
{
    ActReader() = std::move(reader);
}

std::pair<std::int32_t, std::int32_t> AnalyticsReadings::QuestTally()
{
    return Tally("GetQuestProgress");
}

std::pair<std::int32_t, std::int32_t> AnalyticsReadings::ActTally()
{
    return Tally("GetActsProgress");
}

QSDK::JSONNode AnalyticsReadings::CallForNode(const std::string& function,
                                              const std::vector<std::string>& arguments)
{
    const QSDK::Param answer = Call(function, arguments);
    // An answer of another kind becomes an empty node, so callers test with IsNode and need not
    // look at the script's type.
    return answer.GetParamType() == QSDK::ParamType::JSONNode ? answer.GetJSONNode() : QSDK::JSONNode();
}

std::string AnalyticsReadings::CallForText(const std::string& function,
                                           const std::vector<std::string>& arguments)
{
    return Call(function, arguments).GetString();
}

std::int64_t AnalyticsReadings::CallForInteger(const std::string& function,
                                               const std::vector<std::string>& arguments)
{
    const QSDK::Param answer = Call(function, arguments);
    // A script may answer with a double. Those go through Saturate64, so 2.7 gives 2 and a value
    // too large for 64 bits is held at the maximum. Other kinds are read as integers directly.
    if (answer.GetParamType() == QSDK::ParamType::Double)
        return Saturate64(answer.GetDouble());
    return answer.GetLong();
}

void AnalyticsReadings::Warn(const std::string& where, const std::string& text)
{
    QSDK::Plugin::CallQSDKFunction(QSDK::Param("CommandStrataWarning"), QSDK::Param(where),
                                   QSDK::Param(text));
}

std::int32_t AnalyticsReadings::PlayTimeSeconds()
{
    // Whole seconds of real time since the application started, rounded down, so 59.9 gives 59.
    return Saturate32(std::floor(Engine::Time::GetRealtimeSinceStartupAsDouble()));
}
