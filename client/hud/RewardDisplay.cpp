#include "hud/RewardDisplay.h"

#include "core/BigNumber.h"
#include "core/StringExtension.h"
#include "economy/BoostInfo.h"
#include "economy/BoostManager.h"
#include "store/Catalog.h"
#include "store/CatalogItem.h"
#include "store/CatalogProduct.h"
#include "ui/LocalizationManager.h"
#include "ui/ToolTipButton.h"
#include "world/SpriteAssetLookup.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"

namespace
{
Engine::World::Sprite* Find(SpriteAssetLookup* lookup, const std::string& key)
{
    Engine::World::Sprite* sprite = nullptr;
    if (lookup != nullptr && !key.empty())
        lookup->TryGetValue(key, sprite);
    return sprite;
}
} // namespace

void RewardDisplay::Initialize(const CatalogItem& item, int day, bool claimed, bool shouldHighlight)
{
    if (Engine::UI::Text* label = m_DayLabel.Get())
        label->SetText(StringExtension::FormatSafe(LocalizationManager::Get(m_DayTextID), day));

    SpriteAssetLookup* catalog = m_CatalogAssetLookup.Get();
    SpriteAssetLookup* collectibles = m_CollectableAssetLookup.Get();
    Engine::World::Sprite* icon = nullptr;
    std::string name;
    const std::string type = item.Type();
    if (type == "Currency")
    {
        icon = Find(catalog, item.Icon());
        if (icon == nullptr)
            icon = Find(catalog, item.ItemID());
        std::string key;
        double amount = 0.0;
        if (!item.Amounts().empty())
        {
            key = item.Amounts().front().first;
            amount = static_cast<double>(item.Amounts().front().second);
        }
        if (icon == nullptr)
            icon = Find(catalog, key);
        name = "+" + BigNumber(amount).ToString(amount > THRESHOLD, false, false);
    }
    else if (type == "Boost")
    {
        const BoostInfo info = BoostManager::GetBoostInfo(item.BoostItemID(), "");
        icon = info.Icon;
        name = info.MultiplierText + " " + info.TimerText;
    }
    else if (type == CatalogItem::TYPE_COLLECTIBLE)
    {
        icon = Find(collectibles, item.ItemID());
        name = item.Name();
    }
    else if (type == CatalogItem::TYPE_INVENTORY)
    {
        if (const std::shared_ptr<CatalogProduct> product = Catalog::GetProductWithNameID(item.NameID()))
        {
            const std::shared_ptr<CatalogItem> sold = Catalog::GetItem(product->ItemID());
            const std::string iconKey = sold != nullptr ? sold->Icon() : std::string();
            icon = Find(product->Type() == CatalogItem::TYPE_COLLECTIBLE ? collectibles : catalog, iconKey);
            if (icon == nullptr)
                icon = Find(catalog, product->ItemID());
            name = product->Name();
        }
    }
    else
    {
        icon = Find(catalog, item.Icon());
        if (icon == nullptr)
            icon = Find(catalog, item.ItemID());
        name = item.Name();
    }
    if (Engine::UI::Text* label = m_NameLabel.Get())
        label->SetText(name);
    if (Engine::UI::Image* image = m_Icon.Get())
    {
        image->SetSprite(icon);
        image->SetColor(claimed ? Engine::Color{0.75f, 0.75f, 0.75f, 1.0f} : Engine::Color{1, 1, 1, 1});
    }
    if (Engine::UI::Image* backing = m_Backing.Get())
        backing->SetColor(claimed ? m_BackingDisabled : Engine::Color{1, 1, 1, 1});
    if (Engine::UI::Text* label = m_DayLabel.Get())
        label->SetColor(claimed ? m_DisabledDayFont : m_EnabledDayFont);
    if (Engine::UI::Image* gradient = m_Gradient.Get())
        gradient->GetGameObject()->SetActive(!claimed);
    if (Engine::GameObject* check = m_Check.Get())
        check->SetActive(claimed);
    if (Engine::GameObject* highlight = m_Highlight.Get())
        highlight->SetActive(shouldHighlight);
    if (ToolTipButton* tooltip = m_ToolTipButton.Get())
        tooltip->Initialize("_" + std::to_string(day),
                            item.ToolTip().empty() ? item.ItemID() : item.ToolTip());
}

void RewardDisplay::Claim()
{
    if (Engine::GameObject* check = m_Check.Get())
        check->SetActive(true);
}

void RewardDisplay::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<RewardDisplay>("RewardDisplay")
        .Field("m_CatalogAssetLookup", &RewardDisplay::m_CatalogAssetLookup)
        .Field("m_CollectableAssetLookup", &RewardDisplay::m_CollectableAssetLookup)
        .Field("m_DayLabel", &RewardDisplay::m_DayLabel)
        .Field("m_Backing", &RewardDisplay::m_Backing)
        .Field("m_Gradient", &RewardDisplay::m_Gradient)
        .Field("m_Highlight", &RewardDisplay::m_Highlight)
        .Field("m_Icon", &RewardDisplay::m_Icon)
        .Field("m_Check", &RewardDisplay::m_Check)
        .Field("m_NameLabel", &RewardDisplay::m_NameLabel)
        .Field("m_BackingDisabled", &RewardDisplay::m_BackingDisabled)
        .Field("m_EnabledDayFont", &RewardDisplay::m_EnabledDayFont)
        .Field("m_DisabledDayFont", &RewardDisplay::m_DisabledDayFont)
        .Field("m_ToolTipButton", &RewardDisplay::m_ToolTipButton)
        .Field("m_DayTextID", &RewardDisplay::m_DayTextID);
}
