#pragma once

// UpgradeButton: one upgrade in the station screen's list. Its look tells whether the upgrade is still
// locked (level 0) or bought, whether its next level can be afforded, whether it is paid in premium,
// whether a goal asks for more levels and whether acts must be completed first; pressing it selects
// the upgrade on its screen. The look is recomputed at Initialize, at ResetState and at every balance
// change while the button is enabled (GameEvents::CurrencyUpdated, PremiumUpdated: once, in the next
// frame, for the events of one change; the screen's buttons waiting for that refresh are refreshed
// together, with one affordability question for all their prices).
//
//   button->Initialize(screen, upgrade, goalLevel, actsToComplete);
//   button->SetSelected(true);                // not pressable while selected
//
// A price of two currencies is expected to list exactly "Regular" and "Premium"; any other mix is
// reported and its missing amounts read as 0. The backing and icon colours blend between the two
// colours of their current set by LerpFloat, which UI animations drive.

#include "core/Cost.h"
#include "core/EventManager.h"
#include "tuning/MapsTuning.h"
#include "ui/ILerpFloat.h"

#include "Engine/Behaviour.h"
#include "Engine/Color.h"
#include "Engine/FieldTraits.h"
#include "Engine/WeakRef.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Engine
{
class GameObject;
}
namespace Engine::UI
{
class Image;
class Text;
} // namespace Engine::UI
class ButtonBase;
class ColorObject;
class SpriteLookupAssetLookup;
class StationDisplay;
class UIRegister;

class UpgradeButton final : public Engine::Behaviour, public ILerpFloat
{
public:
    struct ColorSet
    {
        Engine::Color m_Color1{1, 1, 1, 1};
        Engine::Color m_Color2{1, 1, 1, 1};
        // The clamped blend of m_Color1 towards m_Color2.
        Engine::Color Lerp(float t) const;
    };

    void Initialize(StationDisplay* stationDisplay, MapsTuning::Upgrade* upgrade, std::int64_t goalLevel,
                    std::int64_t actsToComplete);
    // Refreshes the look now, with the screen's other buttons that wait for a refresh.
    void ResetState();
    // As above, with the node of the screen's station instance (Station::InstanceNode) the caller has
    // just read.
    void ResetState(const QSDK::JSONNode& instance);
    // Refreshes these buttons' looks, asking the script once about all their next prices.
    static void Refresh(const std::vector<UpgradeButton*>& buttons);
    // As above for buttons of one station instance, whose node the caller has just read.
    static void Refresh(const std::vector<UpgradeButton*>& buttons, const QSDK::JSONNode& instance);
    // A balance changed since the button's look was last computed.
    bool RefreshPending() const { return m_RefreshPending; }
    void SetSelected(bool selected);
    void Select(bool select);
    void Unselect() { Select(false); }
    // Bound to the button's click: selects this upgrade on the owning screen.
    void OnPress();

    MapsTuning::Upgrade* Upgrade() const { return m_Upgrade; }
    std::string UpgradeID() const;
    // The level, the affordability and currency of the next level as the look last showed them.
    std::int64_t ShownLevel() const { return m_ShownLevel; }
    bool Affordable() const { return m_Affordable; }
    bool Premium() const { return m_Premium; }

    float GetLerpFloat() const override { return m_LerpFloat; }
    void SetLerpFloat(float value) override { m_LerpFloat = value; }

    // Registers the component type "UpgradeButton", its colour-set record, its fields and OnPress.
    static void RegisterType();

    Engine::WeakRef<SpriteLookupAssetLookup> m_UpgradeSprites;
    Engine::WeakRef<Engine::UI::Image> m_Hitbox;
    Engine::WeakRef<Engine::UI::Image> m_Backing;
    Engine::WeakRef<Engine::UI::Image> m_Icon;
    ColorSet m_UnlockableBacking;
    ColorSet m_UnlockableIcon;
    ColorSet m_UpgradeableBacking;
    ColorSet m_UpgradebaleIcon;
    ColorSet m_UnlockablePremiumIcon;
    ColorSet m_UpgradeablePremiumBacking;
    ColorSet m_UpgradebalePremiumIcon;
    ColorSet m_CurrentBackingColors;
    ColorSet m_CurrentIconColors;
    Engine::WeakRef<Engine::GameObject> m_UnlockUnaffordable;
    Engine::WeakRef<Engine::GameObject> m_UnlockAffordable;
    Engine::WeakRef<Engine::UI::Image> m_UnlockAffordableBacking;
    Engine::WeakRef<Engine::GameObject> m_Level;
    Engine::WeakRef<Engine::UI::Text> m_LevelLabel;
    Engine::WeakRef<Engine::GameObject> m_UpgradeUnaffordable;
    Engine::WeakRef<Engine::GameObject> m_UpgradeAffordable;
    Engine::WeakRef<Engine::UI::Image> m_UpgradeAffordableBacking;
    Engine::WeakRef<ColorObject> m_RegularColor;
    Engine::WeakRef<ColorObject> m_PremiumColor;
    Engine::WeakRef<ButtonBase> m_AnimatedButton;
    Engine::WeakRef<UIRegister> m_UIRegister;
    Engine::WeakRef<Engine::GameObject> m_GoalBadge;
    Engine::WeakRef<Engine::GameObject> m_ActLocked;
    Engine::WeakRef<Engine::UI::Text> m_ActLockedText;
    float m_LerpFloat = 0.0f;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    // How many prices the next level's look depends on (any one affordable makes it affordable; none
    // at the top level) and whether it is shown as a premium price.
    struct PriceCheck
    {
        std::size_t PriceCount = 0;
        bool Premium = false;
        std::int64_t Level = 0;
    };
    // Appends the next level's prices to `prices`. `instance`: the station instance's node
    // (Station::InstanceNode), read once by a caller checking several buttons of one instance.
    PriceCheck NextPriceCheck(const QSDK::JSONNode& instance, std::vector<Cost>& prices) const;
    void Refresh();
    void Show(std::int64_t level, bool affordable, bool premium);
    // m_UpgradeSprites, else the map loader's upgrade icons (null without either).
    SpriteLookupAssetLookup* UpgradeIcons() const;

    float m_LerpChanged = -1.0f;
    // A balance changed since the last refresh: the next frame refreshes.
    bool m_RefreshPending = false;
    std::int64_t m_GoalLevel = 0;
    std::vector<EventManager::EventListenerHandle> m_Handles;
    Engine::WeakRef<StationDisplay> m_StationDisplay;
    MapsTuning::Upgrade* m_Upgrade = nullptr;
    std::int64_t m_ShownLevel = 0;
    bool m_Affordable = false;
    bool m_Premium = false;
};
ENGINE_STRUCT_FIELDS(UpgradeButton::ColorSet)
