#pragma once

// MilestoneReward: one reward tile of the started-event presentation: the reward's icon (framed for
// boxes, managers, collectibles and earnings boosts, unframed otherwise), its name, its quantity ("+n")
// and an information button. The presentation makes one tile per distinct reward and raises the
// quantity when the same reward comes again.
//
//   tile->SetManagerMap(eventMap);                      // optional: where a manager reward is looked up
//   tile->Initialize(rewardID, Catalog::GetItem(rewardID), boostType, "");
//   tile->AddQuantityOtherReward("Regular", 2500);      // "+5K" after a first 2,500
//
// The information button opens the manager information screen (a manager of the current map), the
// collectible information popup (event-reward layer) or the event reward info popup (a boost).
//
// A manager reward's portrait is looked up in the map record given by SetManagerMap, else in the
// current map's: the presentation is shown off the event map, whose managers it shows. A tile without
// a catalog item shows only "+1".

#include "tuning/MapsTuning.h"

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Engine
{
class GameObject;
} // namespace Engine
namespace Engine::UI
{
class Image;
class Text;
} // namespace Engine::UI
class CatalogItem;
class ScreenIDObject;
class SpriteAssetLookup;
class SpriteLookup;
class ToolTipButton;

class MilestoneReward final : public Engine::Behaviour
{
public:
    // Fills the tile; always answers true.
    bool Initialize(const std::string& item_key, const std::shared_ptr<CatalogItem>& item,
                    const std::string& boost_type, const std::string& toolTipButtonID);
    // Adds to the shown quantity: the short number form for "Regular", a plain integer otherwise.
    void AddQuantityOtherReward(const std::string& rewardKey, std::int64_t add);
    // The information button (bound in the prefab).
    void OnInfoTapped();

    // The map record a manager reward's portrait is looked up in; null: the current map.
    void SetManagerMap(std::shared_ptr<MapsTuning::Map> map) { m_ManagerMap = std::move(map); }

    const std::string& ItemKey() const { return m_ItemKey; }
    const std::string& ItemType() const { return m_ItemType; }
    std::int64_t QuantityVal() const { return m_QuantityVal; }

    // Registers the component type "MilestoneReward", its fields and OnInfoTapped.
    static void RegisterType();

    Engine::WeakRef<SpriteAssetLookup> m_CatalogAssetLookup;
    Engine::WeakRef<SpriteAssetLookup> m_CollectibleIconsAssets;
    Engine::WeakRef<SpriteLookup> m_ManagerIcons;
    Engine::WeakRef<ScreenIDObject> m_ManagerInfo;
    Engine::WeakRef<ScreenIDObject> m_CollectibleInfoScreen;
    Engine::WeakRef<Engine::GameObject> m_BorderedIconContainer;
    Engine::WeakRef<Engine::GameObject> m_InfoButton;
    Engine::WeakRef<Engine::UI::Image> m_BorderedIcon;
    Engine::WeakRef<Engine::UI::Image> m_UnBorderedIcon;
    Engine::WeakRef<Engine::UI::Text> m_Quantity;
    Engine::WeakRef<Engine::UI::Text> m_RewardName;
    Engine::WeakRef<ToolTipButton> m_ToolTipButton;

private:
    const MapsTuning::Manager* FindManager(const std::string& managerID) const;

    std::string m_ItemKey;
    std::string m_ItemType;
    std::int64_t m_QuantityVal = 1;
    std::shared_ptr<MapsTuning::Map> m_ManagerMap;
};
