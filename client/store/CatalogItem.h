#pragma once

// CatalogItem: one item of tuning "catalog"."Items", the thing a product sells: its type, the ids of
// its name and description (the current map's override ids where the item lists that map), its icon,
// banner and flags, and its contents, either a list of item ids (a bundle) or amounts by id (a pack:
// "Premium" gems, "HourlyEarnings" seconds of production). The record is read when it is made;
// Catalog::GetItem makes a new one on every call. Name and Description are localized on every read.
//
//   std::shared_ptr<CatalogItem> pack = Catalog::GetItem("gem_pack_small");
//   std::int64_t gems = pack->AmountOf("Premium");
//
// Tuning that does not fit is logged once per runtime with the item's id and read as the default: a
// "BannerColor" of any length but four is opaque black; "Items" that are neither an array nor an object
// are empty; an amount that is not a whole number counts as 0.

#include "core/ITypeNameDescription.h"
#include "core/TypeNameDescription.h"

#include "Engine/Color.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace QSDK
{
class JSONNode;
}

class CatalogItem : public ITypeNameDescription
{
public:
    using AmountEntries = std::vector<std::pair<std::string, std::int64_t>>;

    static constexpr const char* TYPE_CURRENCY = "Currency";
    static constexpr const char* TYPE_INVENTORY = "Inventory";
    static constexpr const char* TYPE_BUNDLE = "Bundle";
    static constexpr const char* TYPE_GACHA = "Gacha";
    static constexpr const char* TYPE_COLLECTIBLE = "Collectible";
    static constexpr const char* TYPE_GOLD_DROP = "GoldDrop";

    // From the item's id and its record (which may name no node: every key then reads as absent).
    CatalogItem(std::string itemID, const QSDK::JSONNode& record);

    std::string Type() const override { return m_TypeNameDescription.Type(); }
    std::string NameID() const override { return m_TypeNameDescription.NameID(); }
    std::string Name() const override { return m_TypeNameDescription.Name(); }
    std::string DescriptionID() const override { return m_TypeNameDescription.DescriptionID(); }
    std::string Description() const override { return m_TypeNameDescription.Description(); }

    // The record's key.
    const std::string& ItemID() const { return m_ItemID; }
    // Sprite key of the icon: "Icon", else the item id.
    const std::string& Icon() const { return m_Icon; }
    const std::string& BackgroundTheme() const { return m_BackgroundTheme; }
    const std::string& BenefitID() const { return m_BenefitID; }
    const std::string& Benefit() const { return m_Benefit; }
    const std::string& InfoID() const { return m_InfoID; }
    const std::string& Info() const { return m_Info; }
    const std::string& Banner() const { return m_Banner; }
    Engine::Color BannerColor() const { return m_BannerColor; }
    const std::string& BannerText() const { return m_BannerText; }
    const std::string& DynamicDescText() const { return m_DynamicDescText; }
    const std::string& StatusEffect() const { return m_StatusEffect; }
    const std::string& StatusLocation() const { return m_StatusLocation; }
    const std::string& ToolTip() const { return m_ToolTip; }
    bool IsPoster() const { return m_IsPoster; }
    bool ShowImage() const { return m_ShowImage; }
    bool UpdatedIcon() const { return m_UpdatedIcon; }
    // The item's own inner id ("ItemID"; the boost id of boost items).
    const std::string& BoostItemID() const { return m_BoostItemID; }
    // A copy of the item ids of the array form of "Items"; empty for the object form.
    std::vector<std::string> Items() const { return m_ItemIDs; }
    // The amounts of the object form of "Items", in tuning order; empty for the array form.
    const AmountEntries& Amounts() const { return m_Amounts; }
    std::unordered_map<std::string, std::int64_t> AmountsMap() const;
    // The amount of that id, 0 when the item has none.
    std::int64_t AmountOf(std::string_view id) const;
    // The amount of the first entry in tuning order, 0 when there is none.
    std::int64_t Amount() const { return m_Amounts.empty() ? 0 : m_Amounts.front().second; }
    // The duration of the inventory item of the same id, for "Inventory" items; 0 otherwise.
    std::int64_t Duration() const { return m_Duration; }

private:
    TypeNameDescription m_TypeNameDescription;
    std::string m_Icon;
    std::string m_BackgroundTheme;
    std::string m_BenefitID;
    std::string m_Benefit;
    std::string m_InfoID;
    std::string m_Info;
    std::string m_Banner;
    Engine::Color m_BannerColor{0.0f, 0.0f, 0.0f, 1.0f};
    std::string m_BannerText;
    std::string m_DynamicDescText;
    std::string m_ItemID;
    std::string m_StatusEffect;
    std::string m_StatusLocation;
    std::string m_ToolTip;
    bool m_IsPoster = false;
    bool m_ShowImage = false;
    bool m_UpdatedIcon = false;
    std::string m_BoostItemID;
    std::vector<std::string> m_ItemIDs;
    AmountEntries m_Amounts;
    std::int64_t m_Duration = 0;
};
