#pragma once

// CollectibleItem: one cell of the collectibles screen's grids: a collectible car, customer, mythic
// manager or poster with its art, rarity colours, level badge, progress, price, claim marker, boost
// stat, act lock and coming-soon state. A tap opens the collectible's info popup (claim information
// shown) or, for an owned manager, the manager info screen.
//
//   cell->Initialize(id, CollectiblesManager::GetGlobalUpgradeTuning(id), entry, false, false);
//
// The entry is one entry of the screen's script answers, a "GetCollectibleData" answer or a state of
// the card's presentation. While it is shown (and keeps its listener) the cell redraws itself when
// CollectibleStatIncremented names its collectible, from the tuning of its own kind (poster or global
// upgrade) and a fresh "GetCollectibleData". A rarity the lookup lacks is logged and drawn without its
// colours.

#include "core/EventManager.h"
#include "qsdk/JSONNode.h"

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Engine
{
class GameObject;
class Object;
} // namespace Engine
namespace Engine::UI
{
class Image;
class Text;
} // namespace Engine::UI
namespace GameEvents
{
struct CollectibleStatIncremented;
}
class AnimatedButton;
class CatalogItem;
class RarityLookup;
class ScreenIDObject;
class SpriteAssetLookup;
class UIRegister;

class CollectibleItem final : public Engine::Behaviour
{
public:
    static constexpr const char* STAT_SPRITE_FORMAT = "<sprite name=\"{0}\">";

    void Initialize(const std::string& itemID, const QSDK::JSONNode& itemTuning, const QSDK::JSONNode& teamData,
                    bool isPoster, bool removeListener);
    void SetIcon(Engine::Object* tex, std::int64_t level);
    void SetRarityItems(const std::string& type);
    void OnClick();
    void OnCollectibleStatIncremented(const GameEvents::CollectibleStatIncremented& e);
    // Draws nothing: the out text is only cleared.
    void InitializeReward(const std::string& itemID, const std::string& icon, std::string& typeText, bool isPoster);
    void Clean();

    const std::string& CollectibleID() const { return m_CollectibleID; }
    bool IsPoster() const { return m_IsPoster; }
    bool ItemUnlocked() const { return m_ItemUnlocked; }
    std::int64_t Level() const { return m_Level; }
    bool HasListener() const { return m_listener.IsValid(); }

    static void RegisterType();

    Engine::WeakRef<ScreenIDObject> m_InfoScreen;
    Engine::WeakRef<ScreenIDObject> m_ManagerInfo;
    Engine::WeakRef<SpriteAssetLookup> m_CollectibleIconAssetsLookup;
    Engine::WeakRef<RarityLookup> m_RarityLookup;
    Engine::WeakRef<AnimatedButton> m_Button;
    Engine::WeakRef<Engine::UI::Image> m_RarityBorder;
    Engine::WeakRef<Engine::GameObject> m_LockedBacking;
    Engine::WeakRef<Engine::UI::Image> m_PosterIcon;
    Engine::WeakRef<Engine::GameObject> m_GUIcon;
    Engine::WeakRef<Engine::UI::Image> m_IconRender;
    Engine::WeakRef<Engine::GameObject> m_ProgressBar;
    Engine::WeakRef<Engine::UI::Image> m_ProgressBacking;
    Engine::WeakRef<Engine::UI::Image> m_ProgressFG;
    Engine::WeakRef<Engine::UI::Text> m_TallyText;
    Engine::WeakRef<Engine::UI::Image> m_CardGroup;
    Engine::WeakRef<Engine::GameObject> m_LevelContainer;
    Engine::WeakRef<Engine::UI::Image> m_LevelBadge;
    Engine::WeakRef<Engine::UI::Text> m_LevelText;
    Engine::WeakRef<Engine::GameObject> m_MaxIcon;
    Engine::WeakRef<Engine::GameObject> m_Locked;
    Engine::WeakRef<Engine::GameObject> m_EventsTag;
    Engine::WeakRef<Engine::GameObject> m_ClaimContainer;
    Engine::WeakRef<Engine::GameObject> m_PurchaseInfo;
    Engine::WeakRef<Engine::UI::Image> m_CostBacking;
    Engine::WeakRef<Engine::UI::Text> m_CostText;
    Engine::WeakRef<Engine::Object> m_PremiumSprite;
    Engine::WeakRef<Engine::Object> m_RegularSprite;
    Engine::WeakRef<Engine::Object> m_GoldSprite;
    Engine::WeakRef<Engine::GameObject> m_StatContainer;
    Engine::WeakRef<Engine::UI::Text> m_StatText;
    Engine::WeakRef<Engine::GameObject> m_ComingSoonContainer;
    Engine::WeakRef<Engine::UI::Image> m_ComingSoonImg;
    Engine::WeakRef<Engine::UI::Text> m_ItemLockedText;
    Engine::WeakRef<UIRegister> m_UIRegister;
    Engine::WeakRef<Engine::Object> m_SpriteDefaultMat;
    Engine::WeakRef<Engine::Object> m_SpriteGreyscaleMat;
    std::string m_LevelUpTextID;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Draw(const std::string& itemID, const QSDK::JSONNode& itemTuning, const QSDK::JSONNode& teamData,
              bool isPoster, bool removeListener);
    void Subscribe();

    std::string m_CollectibleID;
    std::string m_Catagory;
    bool m_IsPoster = false;
    bool m_ItemUnlocked = false;
    std::int64_t m_Level = 0;
    std::shared_ptr<CatalogItem> m_CatalogItem;
    bool m_HasListeners = true;
    EventManager::EventListenerHandle m_listener;
};
