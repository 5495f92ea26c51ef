/*
 * Holds the working core of the reporting service: timing a boot, turning catalog items into
 * transaction lines, reading JSON answers, and managing the sink and event subscriptions. Static
 * entry points reach the shared state (sink, ad opportunity id) through the singleton and tolerate
 * its absence. Item lines are built recursively: the public builder wraps a private one that may
 * throw, and bundles go back through the public one for each inner item. Subscriptions come in two
 * stages, with station updates listened for only after the cold boot has completed, and both are
 * dropped through one handle list.
 */
#include "platform/AnalyticsManager.h"

#include "boot/GameManager.h"
#include "core/GameEvents/BootEvents.h"
#include "core/GameEvents/StationEvents.h"
#include "core/StringExtension.h"
#include "platform/AnalyticsReadings.h"
#include "platform/vtganalytics/Corvid.h"
#include "store/Catalog.h"
#include "store/CatalogItem.h"

#include "Services/HostedAnalytics.h"

#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/Time.h"

#include <cmath>
#include <exception>
#include <stdexcept>

namespace
{
constexpr const char* BUILD_PRODUCT_LIST = "AnaliticsManager::BuildProductList";

// Merges into a line of the same type and name, or appends one.
void Merge(std::vector<AnalyticsManager::TransactionData>& items, const std::string& type,
           const std::string& name, std::int32_t delta, std::int32_t balance, bool growBalance)
{
    for (AnalyticsManager::TransactionData& line : items)
    {
        // Type and name together are the key, so a boost and a station sharing an id keep separate
        // lines.
        if (line.Type == type && line.Name == name)
        {
            line.Delta += delta;
            // Passing false suits balances read as a total from game state: two copies of a boost
            // whose count reads 7 end as delta 2, balance 7. With true, the balance is a running
            // count, so two equal gacha boxes end as delta 2, balance 2.
            if (growBalance)
                line.Balance += balance;
            return;
        }
    }
    items.push_back({type, name, delta, balance});
}

std::string LowerCase(std::string text)
{
    // The cast to unsigned char matters because std::tolower is undefined for negative values,
    // which a plain char can hold for non-ASCII bytes.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The lines of one item, by its type. Throws on what it cannot read; the caller reports it.
void BuildLines(std::vector<AnalyticsManager::TransactionData>& items, const CatalogItem& catalogItem)
{
    // Everything below works on this view. Its list and amounts can be absent, so each branch that
    // uses them tests them before dereferencing.
    const AnalyticsReadings::CatalogItemView item = AnalyticsReadings::ReadItem(catalogItem);
    const std::string& type = item.Type;
    // Bank and gold drop items are appended without merging, so two of the same kind give two
    // lines. Their delta is 1, counting the item and not what it contains.
    if (type == "Bank")
        items.push_back({"Bank", AnalyticsReadings::BankCurrency(item.ItemID), 1,
                         AnalyticsReadings::Balance32(AnalyticsReadings::BankCurrency(item.ItemID))});
    else if (type == "GoldDrop")
        items.push_back({"GoldDrop", item.ItemID, 1, 1});
    else if (type == "Boost")
        Merge(items, "Boost", item.BoostItemID, 1, AnalyticsReadings::BoostCount(item.BoostItemID), false);
    else if (type == "Gacha")
    {
        // A gacha needs its box id as the line name, so a missing list is an error here, whereas a
        // bundle, currency, inventory or manager item without its list just adds no lines.
        if (!item.Items || item.Items->empty())
            throw std::runtime_error("gacha item \"" + item.ItemID + "\" lists no box");
        Merge(items, "Gacha", item.Items->front(), 1, 1, true);
    }
    else if (type == "Collectible")
    {
        // The line type depends on the kind of collectible: a global upgrade of category "Speed"
        // becomes "global_upgrade_speed", and any kind other than "global_upgrades" is reported as
        // "poster".
        const std::string lineType =
            AnalyticsReadings::CollectibleType(item.ItemID) == "global_upgrades"
                ? "global_upgrade_" + LowerCase(AnalyticsReadings::GlobalUpgradeCategory(item.ItemID))
                : std::string("poster");
        Merge(items, lineType, item.ItemID, 1, 1, true);
    }
    else if (type == "Bundle")
    {
        if (!item.Items)
            return;
        // Going through the public builder gives each inner item its own error handling, so one
        // that throws while its lines are built is logged and the remaining ones still add theirs.
        // The shared list also lets equal lines merge across the bundle.
        for (const std::string& inner : *item.Items)
            AnalyticsManager::BuildProductList(items, *Catalog::GetItem(inner));
    }
    else if (type == "Currency" || type == "Inventory")
    {
        if (!item.Amounts)
            return;
        const bool currency = type == "Currency";
        for (const auto& [name, amount] : *item.Amounts)
        {
            const std::int32_t delta = AnalyticsReadings::Low32(amount);
            bool merged = false;
            for (AnalyticsManager::TransactionData& line : items)
            {
                if (line.Type == type && line.Name == name)
                {
                    // Only the delta grows; the balance stays as read when the line was made. A
                    // bundle giving 100 and then 50 of one currency ends with a single line of
                    // delta 150.
                    line.Delta += delta;
                    merged = true;
                    break;
                }
            }
            // The balance is looked up only for a new line, from the currency balance or the
            // inventory quantity depending on the item type.
            if (!merged)
                items.push_back({type, name, delta,
                                 currency
                                     ? AnalyticsReadings::Balance32(name)
                                     : AnalyticsReadings::Low32(AnalyticsReadings::InventoryQuantity(name))});
        }
    }
    else if (type == "Manager")
    {
        if (!item.Items)
            return;
        // Each listed manager gets its own line, even when an id repeats; a manager with no
        // duplicate count is reported with balance 1.
        for (const std::string& manager : *item.Items)
            items.push_back(
                {"Manager", manager, 1, AnalyticsReadings::ManagerDupeCount(manager).value_or(1)});
    }
    else if (type == "Station")
        Merge(items, "Station", item.BoostItemID, 1,
              AnalyticsReadings::StationCount(item.BoostItemID).value_or(1), false);
    else
        Engine::Debug::LogWarning("AnalyticsManager: catalog item \"" + item.ItemID + "\" of type \"" + type +
                                  "\" gives no transaction lines");
}

std::string Spaces(int count)
{
    // Clamping comes before the cast because a negative count would turn into a huge unsigned
    // length.
    return std::string(static_cast<std::size_t>(std::max(0, count)), ' ');
}
} // namespace

// ---- the boot timing record -----------------------------------------------------------------------

AnalyticsManager::BootflowMeasurer::BootflowMeasurer(std::string bootType, std::string bootReason)
    : m_Type(std::move(bootType)), m_Reason(std::move(bootReason))
{
    // Twenty is only an initial capacity; further steps make the vectors grow.
    m_Parameters.reserve(20);
    m_Times.reserve(20);
}

void AnalyticsManager::BootflowMeasurer::Add(const std::string& step)
{
    const float now = Engine::Time::GetUnscaledTime();
    // A negative start time means no step has been added yet, so the clock starts at the first
    // step and not at construction.
    if (m_StartTime < 0.0f)
        m_StartTime = now;
    m_Parameters.push_back(step);
    // Times are cumulative from the first step, not durations between steps, and fractions of a
    // millisecond are cut off. Steps added at 2.5 s and 3.75 s are stored as 0 and 1250.
    m_Times.push_back(AnalyticsReadings::Saturate32(std::trunc((now - m_StartTime) * 1000.0f)));
}

void AnalyticsManager::BootflowMeasurer::Record() const
{
    // Names and times are parallel vectors paired by index, so unequal sizes would attach times to
    // the wrong steps or read past the end.
    if (m_Parameters.empty() || m_Parameters.size() != m_Times.size())
        return;
    VTGAnalytics::Event event = VTGAnalytics::Corvid::newEvent("BootflowTiming", m_Type, 1);
    event.addParameter("Reason", m_Reason);
    for (std::size_t i = 0; i < m_Parameters.size(); ++i)
        event.addParameter(m_Parameters[i], m_Times[i]);
    event.record();
    // The library event has already been recorded by now, so an unready hosted service costs only
    // the hosted copy.
    if (!HostedReady())
        return;
    std::vector<Services::HostedAnalytics::Parameter> parameters;
    parameters.reserve(m_Parameters.size());
    for (std::size_t i = 0; i < m_Parameters.size(); ++i)
        parameters.push_back({m_Parameters[i], std::int64_t{m_Times[i]}});
    Services::HostedAnalytics::LogEvent("BootflowTiming", parameters);
}

void AnalyticsManager::BootflowTiming(BootflowMeasurer& measurer)
{
    // "Total" goes in last, so its cumulative time spans the whole boot. Recording does not clear
    // the measurer, so a second call would add another "Total" and send everything again.
    measurer.Add("Total");
    measurer.Record();
}

std::string AnalyticsManager::ImpressionData::ToString() const
{
    // An absent revenue prints as null, which keeps it distinct from a real revenue of zero.
    const auto number = [](const std::optional<double>& value)
    { return value ? StringExtension::ToText(*value) : std::string("null"); };
    return "auctionId: '" + AuctionId + "', adUnit: '" + AdUnit + "', country: '" + Country + "', ab: '" +
           AbGroup + "', segmentName: '" + SegmentName + "', placement: '" + Placement + "', adNetwork: '" +
           AdNetwork + "', instanceName: '" + InstanceName + "', instanceId: '" + InstanceId +
           "', revenue: " + number(Revenue) + ", precision: '" + Precision +
           "', lifetimeRevenue: " + number(LifetimeRevenue);
}

// ---- the manager ----------------------------------------------------------------------------------

AnalyticsManager* AnalyticsManager::Manager()
{
    return Instance();
}

void AnalyticsManager::Awake()
{
    // Clearing first keeps a repeated call from leaving two subscriptions for the same event.
    RemoveHandles();
    m_Handles.push_back(EventManager::AddListener(this, &AnalyticsManager::OnColdBootComplete));
    // The sink sits beside the manager, as the scene places it; SetSink replaces it.
    if (Engine::GameObject* holder = GetGameObject())
        m_CorvidAnalytics = holder->AddComponent<Analytics>();
}

void AnalyticsManager::OnDestroy()
{
    RemoveHandles();
}

void AnalyticsManager::RemoveHandles()
{
    // Both subscriptions live in this list, so a listener added elsewhere in the class must store
    // its handle here too, or it would outlive the manager's cleanup.
    for (EventManager::EventListenerHandle& handle : m_Handles)
        handle.Remove();
    m_Handles.clear();
}

void AnalyticsManager::OnColdBootComplete(const GameEvents::ColdBootCompleteEvent&, Engine::Object*)
{
    m_Handles.push_back(EventManager::AddListener(this, &AnalyticsManager::OnUpdateStation));
}

void AnalyticsManager::Initialize()
{
    // The sink starts before the first report is made; without a sink the country report still
    // runs.
    if (Analytics* sink = Sink())
        sink->Initialize();
    RecordUserInstallCountry();
}

Guid AnalyticsManager::AdOpportunityId()
{
    const AnalyticsManager* manager = Manager();
    // Without a manager the caller gets a default Guid, the same value the field holds until an id
    // is set.
    return manager != nullptr ? manager->m_AdOpportunityId : Guid();
}

void AnalyticsManager::AdOpportunityId(const Guid& id)
{
    if (AnalyticsManager* manager = Manager())
        manager->m_AdOpportunityId = id;
}

Analytics* AnalyticsManager::Sink()
{
    AnalyticsManager* manager = Manager();
    return manager != nullptr ? manager->m_CorvidAnalytics.Get() : nullptr;
}

void AnalyticsManager::SetSink(Analytics* sink)
{
    if (AnalyticsManager* manager = Manager())
        manager->m_CorvidAnalytics = sink;
}

bool AnalyticsManager::HostedReady()
{
    const GameManager* game = GameManager::Instance();
    // A missing game manager counts as not ready, so reports made before it exists skip their
    // hosted event.
    return game != nullptr && game->FirebaseReady();
}

// ---- shared blocks --------------------------------------------------------------------------------

void AnalyticsManager::BuildProductList(std::vector<TransactionData>& items, const CatalogItem& catalogItem)
{
    try
    {
        // Lines are appended straight to the caller's list, with no rollback: if the second amount
        // of a currency item throws, the line of the first remains.
        BuildLines(items, catalogItem);
    }
    catch (const std::exception& failure)
    {
        Engine::Debug::LogError(std::string("AnalyticsManager: BuildProductList of \"") +
                                catalogItem.ItemID() + "\" failed: " + failure.what());
        // The warning call can throw as well, so it has its own handler; otherwise a failed report
        // would escape into the caller and cut short an enclosing bundle.
        try
        {
            AnalyticsReadings::Warn(BUILD_PRODUCT_LIST, failure.what());
        }
        catch (const std::exception& warning)
        {
            Engine::Debug::LogError(std::string("AnalyticsManager: CommandStrataWarning failed: ") +
                                    warning.what());
        }
    }
}

void AnalyticsManager::BuildProductList(std::vector<TransactionData>& items, const std::string& itemId)
{
    BuildProductList(items, *Catalog::GetItem(itemId));
}

// Every value ends with its own newline and containers indent their children one level deeper. An
// object with a = 5 at indent 0 gives an opening brace, then two spaces and "a":5, then a closing
// brace, each on its own line. No commas are written and strings are not escaped, so the text is
// for reading, not parsing.
std::string AnalyticsManager::JSONToString(const QSDK::JSONNode& node, int indent)
{
    if (node == nullptr || !node.IsValid())
        return "";
    if (node.IsArray())
    {
        std::string text = "[\n";
        const std::int64_t count = node.GetChildCount();
        for (std::int64_t i = 0; i < count; ++i)
            text += Spaces(2 * (indent + 1)) + JSONToString(node.Get(i), indent + 1);
        return text + Spaces(2 * indent) + "]\n";
    }
    if (node.IsString())
        return "\"" + node.GetString() + "\"\n";
    if (node.IsBool())
        return node.GetBool() ? "True\n" : "False\n";
    if (node.IsNumber())
        return std::to_string(node.GetLong()) + "\n";
    if (node.IsObject())
    {
        std::string text = "{\n";
        for (const std::string& key : node.GetKeys())
            text += Spaces(2 * (indent + 1)) + "\"" + key + "\":" + JSONToString(node.Get(key), indent + 1);
        return text + Spaces(2 * indent) + "}\n";
    }
    return "";
}

std::optional<AnalyticsManager::PiggyBank>
AnalyticsManager::ReadPiggyBankData(const QSDK::JSONNode& piggyData)
{
    if (piggyData == nullptr || !piggyData.IsValid() || piggyData.IsNull())
        return std::nullopt;
    const bool container = piggyData.IsArray() || piggyData.IsObject();
    // The -1 marks a plain value, such as a number or string, so that it skips the silent empty
    // case below and reaches the warning.
    const std::int64_t children = container ? piggyData.GetChildCount() : -1;
    // An empty object or array is the script's way of saying that no bank applies.
    if (children == 0)
        return std::nullopt;
    // Position alone gives the meaning: [5, 120, 500] reads as increment 5, current 120, maximum
    // 500. Three children that are not all numbers fall through to the warning.
    if (piggyData.IsArray() && children == 3)
    {
        const QSDK::JSONNode increment = piggyData.Get(std::int64_t{0});
        const QSDK::JSONNode current = piggyData.Get(std::int64_t{1});
        const QSDK::JSONNode maximum = piggyData.Get(std::int64_t{2});
        if (increment.IsNumber() && current.IsNumber() && maximum.IsNumber())
            return PiggyBank{AnalyticsReadings::Low32(increment.GetLong()),
                             AnalyticsReadings::Low32(current.GetLong()),
                             AnalyticsReadings::Low32(maximum.GetLong())};
    }
    Engine::Debug::LogWarning(
        "AnalyticsManager: piggy-bank data is not [increment, current, maximum]; reported "
        "without it: " +
        piggyData.WriteJson(false));
    return std::nullopt;
}
