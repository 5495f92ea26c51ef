#pragma once

// LeaderboardReward: one reward tile of a leaderboard tier: a manager's portrait (when the current map
// has the manager), a collectible's picture, or the catalog icon (the token icon for "ManagerToken..."
// ids), the first amount when above 1, and the tooltip when the text table has "<id>_TOOLTIP".
// A portrait id the portrait table lacks is logged and shows no portrait.

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

#include <string>

namespace Engine::UI
{
class Image;
class Text;
} // namespace Engine::UI
class SpriteAssetLookup;
class SpriteLookup;
class ToolTipButton;


class LeaderboardReward final : public Engine::Behaviour
{
public:
    static constexpr const char* MANAGER = "Manager";

    void Initialize(const std::string& rewardID, bool useTokenIcon, const std::string& toolTipButtonID);

    // Registers the component type "LeaderboardReward" and its fields.
    static void RegisterType();

    Engine::WeakRef<SpriteAssetLookup> m_CatalogAssetLookup;
    Engine::WeakRef<SpriteAssetLookup> m_CollectibleSpritesAssets;
    Engine::WeakRef<SpriteLookup> m_ManagerSprites;
    Engine::WeakRef<Engine::UI::Image> m_Icon;
    Engine::WeakRef<Engine::UI::Image> m_TokenIcon;
    Engine::WeakRef<Engine::UI::Image> m_ManagerIcon;
    Engine::WeakRef<Engine::UI::Text> m_Amount;
    Engine::WeakRef<ToolTipButton> m_ToolTipButton;
};
