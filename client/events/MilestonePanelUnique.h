#pragma once

// MilestonePanelUnique: the large row of the milestones screen, used for the final milestone and for
// every milestone whose rewards hold a manager or a collectible. It shows the reward's name, its rarity
// text and colour (a collectible in the poster frame), and its glow on the next milestone; its claim and
// information are the plain row's (MilestonePanel).

#include "events/MilestonePanel.h"

#include <string>

namespace Engine::UI
{
class Text;
}
class RarityLookup;

class MilestonePanelUnique : public MilestonePanel
{
public:
    void Initialize(const std::string& event_key, std::int64_t threshold, int index, int numMilestonesReached,
                    int totalMilestones, const std::string& threshold_type) override;
    void Refresh(int numMilestonesReached) override;

    // The rarity text of a collectible reward: the poster column for posters, the global-upgrade column
    // otherwise ("MYTHIC_POSTER", "LEGENDARY_GU", ..., "COMMON_POSTER" / "COMMON_GU" for any other).
    static std::string RarityTextID(const std::string& rarity, bool poster);

    // Registers the component type "MilestonePanelUnique", its fields and OnMilestoneClaimPressed.
    static void RegisterType();

private:
    void TintRarity(const std::string& rarity);

    Engine::WeakRef<RarityLookup> m_RarityLookup;
    Engine::WeakRef<Engine::UI::Text> m_ItemName;
    Engine::WeakRef<Engine::UI::Text> m_ItemDesc;
    Engine::WeakRef<Engine::UI::Image> m_ItemRarity;
    Engine::WeakRef<Engine::GameObject> m_DefaultContainer;
    Engine::WeakRef<Engine::UI::Image> m_DefaultRewardIcon;
    Engine::WeakRef<ToolTipButton> m_DefaultToolTipButton;
    Engine::WeakRef<Engine::GameObject> m_PosterContainer;
    Engine::WeakRef<Engine::UI::Image> m_PosterRewardIcon;
    Engine::WeakRef<ToolTipButton> m_PosterToolTipButton;
};
