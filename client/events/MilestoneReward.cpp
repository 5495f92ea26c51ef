/*
 * Builds one reward tile and answers its information button. Initialize resets the tile, picks an
 * icon by the catalog item's type and falls back to the unframed catalog picture when no icon was
 * found; AddQuantityOtherReward then raises the count it stored. OnInfoTapped relies on the
 * m_ItemKey and m_ItemType that Initialize left behind, so a tile has to be initialized before a
 * tap can show anything. The helpers at the top accept unset references and empty keys, which
 * keeps the branches free of null tests.
 */
#include "events/MilestoneReward.h"

#include "events/EventRewardInfoType.h"

#include "collectibles/CollectiblesManager.h"
#include "core/BigNumber.h"
#include "core/GameDebug.h"
#include "core/GameEvents/LiveEventEvents.h"
#include "core/StringExtension.h"
#include "economy/BoostInfo.h"
#include "economy/BoostManager.h"
#include "store/Catalog.h"
#include "store/CatalogItem.h"
#include "tuning/maps/Manager.h"
#include "tuning/maps/Map.h"
#include "ui/ScreenIDObject.h"
#include "ui/ScreenManager.h"
#include "ui/ToolTipButton.h"
#include "world/SpriteAssetLookup.h"
#include "world/SpriteLookup.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIEvent.h"

#include <any>
#include <functional>

namespace
{
// The one boost type that a tile shows; Initialize compares BoostInfo::BoostType with it.
constexpr const char* EARNINGS_BOOSTS = "EarningsBoosts";

// Answers null for an unset lookup, an empty key or an unknown key, and Initialize takes null as
// the sign to use its fallback picture. ContainsKey is asked first, so TryGetValue never sees a
// key that is missing.
Engine::Sprite* FromAssets(SpriteAssetLookup* lookup, const std::string& key)
{
    Engine::Sprite* sprite = nullptr;
    if (lookup != nullptr && !key.empty() && lookup->ContainsKey(key))
        lookup->TryGetValue(key, sprite);
    return sprite;
}

// The lookup hands out a weak reference, so the answer can be null even for a key that was found.
Engine::Sprite* FromSprites(SpriteLookup* lookup, const std::string& key)
{
    Engine::WeakRef<Engine::Sprite> sprite;
    if (lookup != nullptr && !key.empty() && lookup->TryGetValue(key, sprite))
        return sprite.Get();
    return nullptr;
}

void SetShown(const Engine::WeakRef<Engine::GameObject>& object, bool shown)
{
    if (Engine::GameObject* go = object.Get())
        go->SetActive(shown);
}

// Switches the image's whole game object, so its children go with it.
void SetShown(const Engine::WeakRef<Engine::UI::Image>& image, bool shown)
{
    if (Engine::UI::Image* shownImage = image.Get())
        shownImage->GetGameObject()->SetActive(shown);
}

// Compares first, so a label that already shows the text is not set again.
void SetText(const Engine::WeakRef<Engine::UI::Text>& label, const std::string& text)
{
    if (Engine::UI::Text* shown = label.Get(); shown != nullptr && shown->GetText() != text)
        shown->SetText(text);
}

// Answers a copy, because the list it is taken from ends with this function. An item without
// contents gives an empty ID, which FindManager answers with null.
std::string FirstManagerID(const CatalogItem& item)
{
    const std::vector<std::string> contents = item.Items();
    return contents.empty() ? std::string() : contents.front();
}
} // namespace

const MapsTuning::Manager* MilestoneReward::FindManager(const std::string& managerID) const
{
    if (managerID.empty())
        return nullptr;
    // The two maps are alternatives and not a chain: once SetManagerMap has given a map, a manager
    // missing from it is not looked up in the current map.
    const std::shared_ptr<MapsTuning::Map>& map =
        m_ManagerMap != nullptr ? m_ManagerMap : MapsTuning::CurrentMap();
    return map != nullptr ? map->GetManager(managerID) : nullptr;
}

bool MilestoneReward::Initialize(const std::string& item_key, const std::shared_ptr<CatalogItem>& item,
                                 const std::string& boost_type, const std::string& toolTipButtonID)
{
    // Both pictures are hidden first and the branches below show what they need, so a tile that is
    // filled a second time does not keep the earlier reward's frame.
    SetShown(m_BorderedIconContainer, false);
    SetShown(m_UnBorderedIcon, false);
    m_QuantityVal = 1;
    m_ItemKey.clear();
    m_ItemType.clear();
    SetText(m_Quantity, "+1");
    // With no item the key and the type stay empty, so a later tap on the information button
    // matches no reward type.
    if (item == nullptr)
        return true;

    std::string name = item->Name();
    m_ItemKey = item_key;
    m_ItemType = item->Type();
    Engine::Sprite* icon = nullptr;
    if (m_ItemType == "Boost")
    {
        const BoostInfo info = BoostManager::GetBoostInfo(item->ItemID(), boost_type);
        // Any other boost, or one without an icon, switches the whole tile off. The method still
        // runs to its end and answers true, so the caller cannot tell a hidden tile from the
        // answer.
        if (info.BoostType == EARNINGS_BOOSTS && info.Icon != nullptr)
        {
            icon = info.Icon;
            name = StringExtension::FormatSafe(name, info.MultiplierText, info.TimerText);
            SetShown(m_BorderedIconContainer, true);
        }
        else
            GetGameObject()->SetActive(false);
    }
    else if (m_ItemType == CatalogItem::TYPE_GACHA)
    {
        icon = FromAssets(m_CatalogAssetLookup.Get(), item->Icon());
        SetShown(m_BorderedIconContainer, true);
        // OnInfoTapped has no branch for this type, so the button would do nothing.
        SetShown(m_InfoButton, false);
    }
    else if (m_ItemType == "Manager")
    {
        // An empty contents list or an unknown manager leaves icon null, and the fallback further
        // down takes over.
        if (const MapsTuning::Manager* manager = FindManager(FirstManagerID(*item)))
            icon = FromSprites(m_ManagerIcons.Get(), manager->PortraitID());
        SetShown(m_BorderedIconContainer, true);
    }
    else if (m_ItemType == CatalogItem::TYPE_COLLECTIBLE)
    {
        icon = FromAssets(m_CollectibleIconsAssets.Get(), item->Icon());
        // Two keys are tried in turn: the item's icon name, then its ID.
        if (icon == nullptr)
            icon = FromAssets(m_CollectibleIconsAssets.Get(), item->ItemID());
        SetShown(m_BorderedIconContainer, true);
        SetShown(m_InfoButton, true);
    }
    else if (item->Amount() > 0)
    {
        // Remaining types show their amount: 500 gives "+500". Zero or less keeps the quantity of
        // 1 and the "+1" set above. The icon stays null here, so these rewards always take the
        // unframed picture below.
        m_QuantityVal = item->Amount();
        SetText(m_Quantity, "+" + std::to_string(m_QuantityVal));
    }

    if (icon == nullptr)
    {
        if (Engine::UI::Image* unbordered = m_UnBorderedIcon.Get())
        {
            unbordered->SetSprite(FromAssets(m_CatalogAssetLookup.Get(), item->Icon()));
            unbordered->GetGameObject()->SetActive(true);
        }
        // The tooltip is armed only on this path and only when the caller gave a button ID. An
        // item without a tooltip text uses its key instead.
        if (ToolTipButton* tooltip = m_ToolTipButton.Get(); tooltip != nullptr && !toolTipButtonID.empty())
            tooltip->Initialize(toolTipButtonID, !item->ToolTip().empty() ? item->ToolTip() : item_key);
        // A collectible without a picture keeps its information: the popup shows it whole.
        if (m_ItemType != CatalogItem::TYPE_COLLECTIBLE)
            SetShown(m_InfoButton, false);
    }
    else if (Engine::UI::Image* bordered = m_BorderedIcon.Get())
        bordered->SetSprite(icon);

    // Written last because the boost branch may have filled the multiplier and timer into the
    // name.
    SetText(m_RewardName, name);
    return true;
}

void MilestoneReward::AddQuantityOtherReward(const std::string& rewardKey, std::int64_t add)
{
    // The full integer is kept and only the text is shortened, so repeated additions lose nothing
    // to rounding. With 3 shown, adding 2 under a key other than "Regular" gives "+5". The key
    // chooses the number form and is not compared with the tile's own item.
    m_QuantityVal += add;
    SetText(m_Quantity,
            "+" + (rewardKey == "Regular" ? BigNumber(static_cast<double>(m_QuantityVal)).ToString()
                                          : std::to_string(m_QuantityVal)));
}

void MilestoneReward::OnInfoTapped()
{
    if (m_ItemType == "Manager")
    {
        // The tile keeps only the key, so the item is fetched again at the tap and may be null by
        // then.
        const std::shared_ptr<CatalogItem> item = Catalog::GetItem(m_ItemKey);
        const std::string managerID = item != nullptr ? FirstManagerID(*item) : std::string();
        const std::shared_ptr<MapsTuning::Map>& map = MapsTuning::CurrentMap();
        ScreenIDObject* info = m_ManagerInfo.Get();
        // This asks the current map, not the one from SetManagerMap, so a tile can show a
        // manager's portrait while a tap only logs the warning.
        if (managerID.empty() || map == nullptr || map->GetManager(managerID) == nullptr)
        {
            GameDebug::LogWarning("MilestoneReward: the manager of \"" + m_ItemKey +
                                  "\" is not on the current map; no information to show");
            return;
        }
        // The arguments are names and values in turn. The names are wrapped in std::string because
        // a bare literal would be stored in std::any as a const char*, which a cast to std::string
        // does not match.
        if (info != nullptr)
            info->Show({std::string("ManagerID"), managerID, std::string("RewardReceived"), true,
                        std::string("EventReward"), true, std::string("MilestoneLimitation"), std::any()});
    }
    else if (m_ItemType == CatalogItem::TYPE_COLLECTIBLE)
    {
        ScreenManager* screens = ScreenManager::Instance();
        ScreenIDObject* card = m_CollectibleInfoScreen.Get();
        // These arguments go by position, with an empty std::any holding the second place. The
        // fourth tells whether the collectible is a poster.
        if (screens != nullptr && card != nullptr)
            screens->PushEventRewardPopup(
                card, {m_ItemKey, std::any(), std::string("1"),
                       CollectiblesManager::GetCollectibleType(m_ItemKey) == "posters", true});
    }
    else if (m_ItemType == "Boost")
        EventManager::Raise(GameEvents::EventRewardInfoEvent(m_ItemKey, Catalog::GetItem(m_ItemKey), 0,
                                                             EventRewardInfoType::EventReward_Received, "",
                                                             nullptr));
}

void MilestoneReward::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<MilestoneReward>("MilestoneReward")
        .Field("m_CatalogAssetLookup", &MilestoneReward::m_CatalogAssetLookup)
        .Field("m_CollectibleIconsAssets", &MilestoneReward::m_CollectibleIconsAssets)
        .Field("m_ManagerIcons", &MilestoneReward::m_ManagerIcons)
        .Field("m_ManagerInfo", &MilestoneReward::m_ManagerInfo)
        .Field("m_CollectibleInfoScreen", &MilestoneReward::m_CollectibleInfoScreen)
        .Field("m_BorderedIconContainer", &MilestoneReward::m_BorderedIconContainer)
        .Field("m_InfoButton", &MilestoneReward::m_InfoButton)
        .Field("m_BorderedIcon", &MilestoneReward::m_BorderedIcon)
        .Field("m_UnBorderedIcon", &MilestoneReward::m_UnBorderedIcon)
        .Field("m_Quantity", &MilestoneReward::m_Quantity)
        .Field("m_RewardName", &MilestoneReward::m_RewardName)
        .Field("m_ToolTipButton", &MilestoneReward::m_ToolTipButton);
    // Makes the handler reachable by name for the button's binding; the string has to match the
    // name used there.
    Engine::UI::EventMethodRegistry::Register<MilestoneReward>("OnInfoTapped",
                                                               &MilestoneReward::OnInfoTapped);
}
