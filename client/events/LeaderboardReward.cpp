/*
 * Fills one reward cell from its catalog item. Initialize picks one of three images by the item's
 * type or the reward id, finds the sprite in the lookup that belongs to that choice, then sets the
 * amount and the tooltip the same way for every kind of reward. Both image branches set the
 * visibility of all three images, so a cell can be filled again with a different reward.
 */
#include "events/LeaderboardReward.h"

#include "core/GameDebug.h"
#include "store/Catalog.h"
#include "store/CatalogItem.h"
#include "tuning/MapsTuning.h"
#include "tuning/maps/Manager.h"
#include "tuning/maps/Map.h"
#include "ui/LocalizationManager.h"
#include "ui/ToolTipButton.h"
#include "world/SpriteAssetLookup.h"
#include "world/SpriteLookup.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Engine/World/Sprite.h"

namespace
{
void SetShown(Engine::UI::Image* image, bool shown)
{
    if (image != nullptr)
        image->GetGameObject()->SetActive(shown);
}

Engine::World::Sprite* AssetSprite(SpriteAssetLookup* lookup, const std::string& key)
{
    Engine::World::Sprite* sprite = nullptr;
    // An unset lookup or an empty key gives null without a query, so callers can pass an item's
    // icon name unchecked.
    if (lookup != nullptr && !key.empty())
        lookup->TryGetValue(key, sprite);
    return sprite;
}
} // namespace

void LeaderboardReward::Initialize(const std::string& rewardID, bool, const std::string& toolTipButtonID)
{
    const std::shared_ptr<CatalogItem> item = Catalog::GetItem(rewardID);
    Engine::UI::Image* icon = m_Icon.Get();
    Engine::UI::Image* token = m_TokenIcon.Get();
    Engine::UI::Image* manager = m_ManagerIcon.Get();
    const std::string type = item->Type();
    // Managers and collectibles share the manager image; only the source of the sprite differs.
    if (type == MANAGER || type == "Collectible")
    {
        SetShown(token, false);
        SetShown(icon, false);
        SetShown(manager, true);
        Engine::World::Sprite* sprite = nullptr;
        if (type == MANAGER)
        {
            // The item's first content names the manager, which is looked up in the current map
            // only. Without a record the sprite stays null and nothing is logged; the warning is
            // for a known manager whose portrait is not found.
            const std::vector<std::string> contents = item->Items();
            const std::shared_ptr<MapsTuning::Map>& map = MapsTuning::CurrentMap();
            const MapsTuning::Manager* record =
                !contents.empty() && map != nullptr ? map->GetManager(contents.front()) : nullptr;
            if (record != nullptr)
            {
                Engine::WeakRef<Engine::World::Sprite> portrait;
                SpriteLookup* portraits = m_ManagerSprites.Get();
                if (portraits != nullptr && portraits->TryGetValue(record->PortraitID(), portrait))
                    sprite = portrait.Get();
                else
                    GameDebug::LogWarning("LeaderboardReward: no portrait \"" + record->PortraitID() +
                                          "\" for the manager of \"" + rewardID + "\"; none is shown");
            }
        }
        else
        {
            // The icon name is tried first, then the item's own id as a second key in the same
            // lookup.
            sprite = AssetSprite(m_CollectibleSpritesAssets.Get(), item->Icon());
            if (sprite == nullptr)
                sprite = AssetSprite(m_CollectibleSpritesAssets.Get(), item->ItemID());
        }
        // Set even when null, so a refilled cell does not keep the previous reward's picture.
        if (manager != nullptr)
            manager->SetSprite(sprite);
    }
    else
    {
        // With position 0, rfind matches only at the start: "ManagerToken_A" is a token,
        // "MyManagerToken" is not.
        const bool isToken = rewardID.rfind("ManagerToken", 0) == 0;
        SetShown(token, isToken);
        SetShown(icon, !isToken);
        SetShown(manager, false);
        if (Engine::UI::Image* shown = isToken ? token : icon)
            shown->SetSprite(AssetSprite(m_CatalogAssetLookup.Get(), item->Icon()));
    }

    if (Engine::UI::Text* amount = m_Amount.Get())
    {
        // Only the first amount counts, and 0 stands for an empty list. The label is shown from 2
        // upwards: 5 shows "5", while 1 and 0 hide it.
        const std::int64_t first = item->Amounts().empty() ? 0 : item->Amounts().front().second;
        amount->SetText(std::to_string(first));
        amount->GetGameObject()->SetActive(first > 1);
    }

    ToolTipButton* tooltip = m_ToolTipButton.Get();
    if (tooltip != nullptr && !toolTipButtonID.empty())
    {
        // The suffix is used only to check that a text exists; the tooltip gets the bare id. A
        // reward "A" without its own tooltip id checks "A_TOOLTIP" and passes "A".
        const std::string tooltipID = item->ToolTip().empty() ? rewardID : item->ToolTip();
        if (LocalizationManager::Contains(tooltipID + "_TOOLTIP"))
            tooltip->Initialize(toolTipButtonID, tooltipID);
    }
}

void LeaderboardReward::RegisterType()
{
    // A field left unbound costs only its own part of the cell, since Initialize tests each of
    // these references before use.
    Engine::ComponentRegistry::RegisterComponent<LeaderboardReward>("LeaderboardReward")
        .Field("m_CatalogAssetLookup", &LeaderboardReward::m_CatalogAssetLookup)
        .Field("m_CollectibleSpritesAssets", &LeaderboardReward::m_CollectibleSpritesAssets)
        .Field("m_ManagerSprites", &LeaderboardReward::m_ManagerSprites)
        .Field("m_Icon", &LeaderboardReward::m_Icon)
        .Field("m_TokenIcon", &LeaderboardReward::m_TokenIcon)
        .Field("m_ManagerIcon", &LeaderboardReward::m_ManagerIcon)
        .Field("m_Amount", &LeaderboardReward::m_Amount)
        .Field("m_ToolTipButton", &LeaderboardReward::m_ToolTipButton);
}
