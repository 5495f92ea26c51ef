/*
 * Fills one reward row from a catalog key and a RewardInfo. SetData tints the frame, hides the
 * elements that depend on the item type and shows the ones this type uses, so a row can be filled
 * again with a different type. Icon, station name and quantity come from the RewardInfo, while
 * title and description come from the catalog item. Widgets whose weak reference is empty are
 * skipped.
 */
#include "events/EventRewardPanel.h"

#include "core/BigNumber.h"
#include "offers/SalesOffersManager.h"
#include "store/Catalog.h"
#include "store/CatalogItem.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"

namespace
{
// Takes a game object or a component. The if constexpr drops the branch that doesn't fit T, so a
// component type needs no SetActive of its own.
template <class T> void SetShown(const Engine::WeakRef<T>& ref, bool shown)
{
    if (T* made = ref.Get())
    {
        if constexpr (std::is_same_v<T, Engine::GameObject>)
            made->SetActive(shown);
        else
            made->GetGameObject()->SetActive(shown);
    }
}

// Activates the image as well, because SetData has hidden the type's icons beforehand.
void ShowIcon(const Engine::WeakRef<Engine::UI::Image>& image, Engine::World::Sprite* sprite)
{
    if (Engine::UI::Image* icon = image.Get())
    {
        icon->GetGameObject()->SetActive(true);
        icon->SetSprite(sprite);
    }
}

void SetText(const Engine::WeakRef<Engine::UI::Text>& label, const std::string& text)
{
    if (Engine::UI::Text* shown = label.Get())
        shown->SetText(text);
}
} // namespace

void EventRewardPanel::SetData(const std::string& key, const RewardInfo& rewardinfo, Engine::Color panelColor,
                               bool show_rays)
{
    if (Engine::UI::Image* border = m_Border.Get())
        border->SetColor(panelColor);
    if (Engine::UI::Image* header = m_HeaderBacking.Get())
        header->SetColor(panelColor);
    const std::shared_ptr<CatalogItem> item = Catalog::GetItem(key);
    // Everything is hidden first, so each branch below only has to switch on its own parts. The
    // rays follow the caller's flag and not the type.
    SetShown(m_StationInfo, false);
    SetShown(m_AssistantIcon, false);
    SetShown(m_RewardIcon, false);
    SetShown(m_CurrencyIcon, false);
    SetShown(m_Count, false);
    SetShown(m_CustomersServed, false);
    SetShown(m_Rays, show_rays);
    const std::string& type = rewardinfo.m_ItemType;
    if (type == "Station")
    {
        SetShown(m_StationInfo, true);
        ShowIcon(m_StationIcon, rewardinfo.m_icon);
        SetText(m_StationName, rewardinfo.m_name);
    }
    else if (type == CatalogItem::TYPE_INVENTORY)
        ShowIcon(m_AssistantIcon, rewardinfo.m_icon);
    else
    {
        // Station and inventory rows don't come here, so their count stays hidden.
        SetShown(m_Count, true);
        std::string count = std::to_string(rewardinfo.m_quantity);
        if (type == CatalogItem::TYPE_GACHA)
            ShowIcon(m_RewardIcon, rewardinfo.m_icon);
        else if (type == "CustomersServed")
        {
            ShowIcon(m_CustomersServed, rewardinfo.m_icon);
            // Customer counts use the big-number format in place of the plain digits.
            count = BigNumber(static_cast<double>(rewardinfo.m_quantity)).ToString(false, true, false);
        }
        else
            ShowIcon(m_CurrencyIcon, rewardinfo.m_icon);
        // A gacha quantity of 5 shows as "x5".
        SetText(m_Count, "x" + count);
    }
    SetText(m_Title, item->Name());
    SetText(m_Description, item->Description());
}

void EventRewardPanel::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<EventRewardPanel>("EventRewardPanel")
        .Field("m_Rays", &EventRewardPanel::m_Rays)
        .Field("m_StationInfo", &EventRewardPanel::m_StationInfo)
        .Field("m_Border", &EventRewardPanel::m_Border)
        .Field("m_HeaderBacking", &EventRewardPanel::m_HeaderBacking)
        .Field("m_AssistantIcon", &EventRewardPanel::m_AssistantIcon)
        .Field("m_RewardIcon", &EventRewardPanel::m_RewardIcon)
        .Field("m_CurrencyIcon", &EventRewardPanel::m_CurrencyIcon)
        .Field("m_CustomersServed", &EventRewardPanel::m_CustomersServed)
        .Field("m_StationIcon", &EventRewardPanel::m_StationIcon)
        .Field("m_StationName", &EventRewardPanel::m_StationName)
        .Field("m_Title", &EventRewardPanel::m_Title)
        .Field("m_Count", &EventRewardPanel::m_Count)
        .Field("m_Description", &EventRewardPanel::m_Description);
}
