#pragma once

// RewardDisplay: one day tile of the daily-reward calendar: the day, the reward's icon and name, greyed
// when already claimed (with its check mark), a highlight and a tooltip.
//
//   tile->Initialize(item, 3, false, true);   // day 3, not claimed, highlighted
//
// A currency tile's name is "+" and its first amount, with decimals only above THRESHOLD. A missing
// icon leaves the image without a sprite.

#include "Engine/Behaviour.h"
#include "Engine/Color.h"
#include "Engine/WeakRef.h"

#include <string>

namespace Engine
{
class GameObject;
}
namespace Engine::UI
{
class Image;
class Text;
} // namespace Engine::UI
class CatalogItem;
class SpriteAssetLookup;
class ToolTipButton;

class RewardDisplay final : public Engine::Behaviour
{
public:
    static constexpr int THRESHOLD = 999999;

    void Initialize(const CatalogItem& item, int day, bool claimed, bool shouldHighlight);
    // Shows the check mark.
    void Claim();

    // Registers the component type "RewardDisplay" and its fields.
    static void RegisterType();

    Engine::WeakRef<SpriteAssetLookup> m_CatalogAssetLookup;
    Engine::WeakRef<SpriteAssetLookup> m_CollectableAssetLookup;
    Engine::WeakRef<Engine::UI::Text> m_DayLabel;
    Engine::WeakRef<Engine::UI::Image> m_Backing;
    // The gradient overlay's graphic, shown only on unclaimed tiles.
    Engine::WeakRef<Engine::UI::Image> m_Gradient;
    Engine::WeakRef<Engine::GameObject> m_Highlight;
    Engine::WeakRef<Engine::UI::Image> m_Icon;
    Engine::WeakRef<Engine::GameObject> m_Check;
    Engine::WeakRef<Engine::UI::Text> m_NameLabel;
    Engine::Color m_BackingDisabled{1, 1, 1, 1};
    Engine::Color m_EnabledDayFont{1, 1, 1, 1};
    Engine::Color m_DisabledDayFont{1, 1, 1, 1};
    Engine::WeakRef<ToolTipButton> m_ToolTipButton;
    std::string m_DayTextID;
};
