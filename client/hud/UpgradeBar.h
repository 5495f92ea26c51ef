#pragma once

// UpgradeBar: the detail bar of the upgrade selected on the station screen: icon, title, description,
// level, the stat increases of the next level and the price button. A tap on an affordable price
// calls the screen's purchase step; an unaffordable one offers the premium-to-regular conversion
// (tuning "game"."ConvertPremiumToRegular": "IsActive", "IsDirect", read at every Initialize) or the
// insufficient-premium popup, whose yes opens the store's premium section.
//
//   m_UpgradeBar->Initialize(upgrade, stationIndex,
//                            [this](const QSDK::JSONNode& instance) { OnUpgrade(instance); });

#include "core/AnimationKey.h"
#include "core/Cost.h"
#include "tuning/MapsTuning.h"

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace Engine
{
class GameObject;
}
namespace Engine::UI
{
class Image;
class Text;
} // namespace Engine::UI
class HorizontalList;
class PurchaseButton;
class SpriteLookupAssetLookup;
class UIRegister;
class UpgradeStat;

class UpgradeBar final : public Engine::Behaviour
{
public:
    static const AnimationKey UNLOCK;

    // The purchase of the next level, given the node of the bar's station instance
    // (Station::InstanceNode) that the bar has just read the level from; a node of no instance when
    // the bar shows no upgrade.
    using PurchaseCallback = std::function<void(const QSDK::JSONNode& instance)>;

    void Initialize(MapsTuning::Upgrade* upgrade, int stationIndex, PurchaseCallback onUpgrade);
    // As above, with what the selected upgrade button has just read for this upgrade (it was refreshed
    // right before, and nothing in between changes the team): the current level, and the affordability
    // of the next level's price, taken for a price of one currency, which is the same question.
    void Initialize(MapsTuning::Upgrade* upgrade, int stationIndex, PurchaseCallback onUpgrade,
                    std::int64_t currentLevel, std::optional<bool> nextPriceAffordable);
    // Bound to the price button's purchase event: the purchase of the next level.
    void OnUpgrade();
    // Bound to the price button's can-not-afford event.
    void OnCanNotAfford();

    MapsTuning::Upgrade* Upgrade() const { return m_Upgrade; }

    // Registers the component type "UpgradeBar", its fields and its event methods.
    static void RegisterType();

    Engine::WeakRef<SpriteLookupAssetLookup> m_UpgradeSprites;
    Engine::WeakRef<Engine::UI::Image> m_Icon;
    Engine::WeakRef<Engine::UI::Text> m_TitleLabel;
    Engine::WeakRef<Engine::UI::Text> m_DescriptionLabel;
    Engine::WeakRef<Engine::UI::Text> m_LevelLabel;
    Engine::WeakRef<HorizontalList> m_PropertyList;
    Engine::WeakRef<UpgradeStat> m_CapacityIncrease;
    Engine::WeakRef<UpgradeStat> m_ValueIncrease;
    Engine::WeakRef<UpgradeStat> m_DurationIncrease;
    Engine::WeakRef<PurchaseButton> m_UpgradeButton;
    Engine::WeakRef<UIRegister> m_UpgradeButtonRegister;
    Engine::WeakRef<Engine::GameObject> m_UpgradeMaxed;

private:
    // Initialize: the level and the affordability are read here when not given.
    void Show(MapsTuning::Upgrade* upgrade, int stationIndex, PurchaseCallback onUpgrade,
              std::optional<std::int64_t> currentLevel, std::optional<bool> nextPriceAffordable);
    // "game"."ConvertPremiumToRegular" into the conversion switches.
    void ReadConversionTuning();
    static void OpenPremiumStore();
    // m_UpgradeSprites, else the map loader's upgrade icons (null without either).
    SpriteLookupAssetLookup* UpgradeIcons() const;

    MapsTuning::Upgrade* m_Upgrade = nullptr;
    int m_StationIndex = 0;
    PurchaseCallback m_OnUpgrade;
    std::optional<Cost> m_ConversionCost;
    bool m_ConversionTuningActive = false;
    bool m_ConversionTuningDirect = false;
};
