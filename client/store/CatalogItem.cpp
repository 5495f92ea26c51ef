/*
 * Turns one record of "Items" into a finished item. The constructor does nearly all the work: it
 * chooses between the normal and the override text ids, copies the plain texts and flags, then
 * derives the colour, the localized texts, the contents and the duration. Later steps read members
 * that earlier ones set, so their order matters. No member changes after construction, so the
 * texts localized here keep the language of that moment.
 */
#include "store/CatalogItem.h"

#include "core/Inventory.h"
#include "core/InventoryItem.h"
#include "core/StringExtension.h"
#include "qsdk/JSONNode.h"
#include "store/Catalog.h"
#include "tuning/MapsTuning.h"
#include "ui/LocalizationManager.h"

namespace
{
std::string OptionalText(const QSDK::JSONNode& record, const char* key)
{
    return record.HasKey(key) ? record.Get(key).GetString() : std::string();
}

bool OptionalFlag(const QSDK::JSONNode& record, const char* key)
{
    return record.HasKey(key) && record.Get(key).GetBool();
}

// An argument of a banner text: a text as it is, anything else as its JSON.
std::string ArgumentText(const QSDK::JSONNode& element)
{
    return element.IsString() ? element.GetString() : element.WriteJson(false);
}

// True when the current map's tuning id is in the record's list. The map is asked for only when
// the list has entries, so an item without overrides does not depend on MapsTuning.
bool UsesOverrideIds(const QSDK::JSONNode& record)
{
    if (!record.HasKey("OverrideEventTuningIds"))
        return false;
    const QSDK::JSONNode ids = record.Get("OverrideEventTuningIds");
    const std::int64_t count = ids.GetChildCount();
    if (count == 0)
        return false;
    const std::string current = MapsTuning::CurrentMapTuningID();
    for (std::int64_t i = 0; i < count; ++i)
        if (ids.Get(i).GetString() == current)
            return true;
    return false;
}
} // namespace

// Members initialise in the order the header declares them, and m_Icon stands before m_ItemID
// there, so the icon copies the id before std::move takes it. Swapping the two declarations would
// build the default icon from a moved-from string.
CatalogItem::CatalogItem(std::string itemID, const QSDK::JSONNode& record)
    : m_TypeNameDescription(record, UsesOverrideIds(record)), m_Icon(itemID), m_ItemID(std::move(itemID))
{
    if (record.HasKey("Icon"))
        m_Icon = record.Get("Icon").GetString();
    m_StatusEffect = OptionalText(record, "StatusEffect");
    m_StatusLocation = OptionalText(record, "StatusLocation");
    m_ToolTip = OptionalText(record, "ToolTip");
    m_IsPoster = OptionalFlag(record, "IsPoster");
    m_Banner = OptionalText(record, "Banner");
    m_BackgroundTheme = OptionalText(record, "BackgroundTheme");
    m_BenefitID = OptionalText(record, "Benefit");
    m_InfoID = OptionalText(record, "Info");
    m_ShowImage = OptionalFlag(record, "ShowImage");
    m_UpdatedIcon = OptionalFlag(record, "UpdatedIcon");
    m_BoostItemID = record.Get("ItemID").GetString();

    if (record.HasKey("BannerColor"))
    {
        // Tuning gives red, green, blue and alpha as 0-255 and Engine::Color takes 0-1: [255, 51,
        // 0, 255] becomes (1, 0.2, 0, 1). Values are not clamped.
        const QSDK::JSONNode color = record.Get("BannerColor");
        if (color.IsArray() && color.GetChildCount() == 4)
            m_BannerColor = Engine::Color(static_cast<float>(color.Get(0).GetDouble() / 255.0),
                                          static_cast<float>(color.Get(1).GetDouble() / 255.0),
                                          static_cast<float>(color.Get(2).GetDouble() / 255.0),
                                          static_cast<float>(color.Get(3).GetDouble() / 255.0));
        else
            Catalog::ReportOnce("Catalog item \"" + m_ItemID + "\": \"BannerColor\" is " +
                                color.WriteJson(false) + ", not four numbers; opaque black is used");
    }

    // An empty id skips the lookup and leaves the text empty.
    if (!m_BenefitID.empty())
        m_Benefit = LocalizationManager::Get(m_BenefitID);
    if (!m_InfoID.empty())
        m_Info = LocalizationManager::Get(m_InfoID);

    if (record.HasKey("BannerTextID"))
    {
        // In the array form element 0 is the text id and the rest are arguments; a plain string is
        // a text id without arguments and leaves m_DynamicDescText empty.
        const QSDK::JSONNode banner = record.Get("BannerTextID");
        if (banner.IsArray())
        {
            const std::int64_t count = banner.GetChildCount();
            if (count > 0)
                m_BannerText = LocalizationManager::Get(banner.Get(0).GetString());
            // DescriptionID() already reflects the map override, because m_TypeNameDescription was
            // built in the initialiser list.
            m_DynamicDescText = LocalizationManager::Get(DescriptionID());
            for (std::int64_t i = 1; i < count; ++i)
            {
                // Each pass formats the result of the pass before with one more argument, so the
                // order of the arguments in tuning matters. Both texts receive the same arguments.
                const std::string argument = ArgumentText(banner.Get(i));
                m_BannerText = StringExtension::FormatSafe(m_BannerText, argument);
                m_DynamicDescText = StringExtension::FormatSafe(m_DynamicDescText, argument);
            }
        }
        else if (banner.IsString())
        {
            m_BannerText = LocalizationManager::Get(banner.GetString());
        }
    }

    if (record.HasKey("Items"))
    {
        const QSDK::JSONNode items = record.Get("Items");
        if (items.IsArray())
        {
            const std::int64_t count = items.GetChildCount();
            for (std::int64_t i = 0; i < count; ++i)
                m_ItemIDs.push_back(items.Get(i).GetString());
        }
        else if (items.IsObject())
        {
            for (const std::string& key : items.GetKeys())
            {
                const QSDK::JSONNode amount = items.Get(key);
                if (amount.IsLong())
                {
                    // Entries keep the order of GetKeys, which Amount() relies on when it takes
                    // the first one.
                    m_Amounts.emplace_back(key, amount.GetLong());
                }
                else
                {
                    Catalog::ReportOnce("Catalog item \"" + m_ItemID + "\": the amount of \"" + key +
                                        "\" is " + amount.WriteJson(false) +
                                        ", not a whole number; 0 is used");
                    // The entry is kept with 0 rather than dropped, so the id still shows up in
                    // Amounts() and the entries after it keep their places.
                    m_Amounts.emplace_back(key, 0);
                }
            }
        }
        else
        {
            Catalog::ReportOnce("Catalog item \"" + m_ItemID + "\": \"Items\" is " + items.WriteJson(false) +
                                ", neither a list nor amounts; the item holds nothing");
        }
    }

    // The duration of the inventory item of the same id; a pack that grants other inventory items (three
    // silver tickets) has none of its own.
    if (Type() == TYPE_INVENTORY && Inventory::InTuning(m_ItemID))
        m_Duration = Inventory::GetItem(m_ItemID)->Duration();
}

std::unordered_map<std::string, std::int64_t> CatalogItem::AmountsMap() const
{
    // Loses the tuning order; code that needs the first entry must use Amounts() or Amount().
    return {m_Amounts.begin(), m_Amounts.end()};
}

// A linear search over the few entries. A result of 0 can mean an absent id as well as an amount
// of 0.
std::int64_t CatalogItem::AmountOf(std::string_view id) const
{
    for (const auto& [key, amount] : m_Amounts)
        if (key == id)
            return amount;
    return 0;
}
