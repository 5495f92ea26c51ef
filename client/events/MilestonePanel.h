#pragma once

// MilestonePanel: one plain row of the milestones screen: the milestone's backing art (from
// "GetEventMilestoneBackingData"), its reward's icon and tooltip, and by the reached count its claim
// button (a reached milestone still unclaimed), its claimed marks, its glow (the next milestone) and the
// tint of its platform. Its button claims a reached, unclaimed milestone through
// EventsManager::ClaimMilestoneReward, then shows the reward's information (the manager screen, the
// boost's reward info, the collectible's card).
//
// A row set up with a threshold of 0 or less is the filler under the first milestone: its backing is
// "GetEventDummyMilestoneBackingData", it shows no reward, and it takes no part in refreshes or claims.
// A row knows it is claimed once "IsMilestoneClaimed" answered true or its own claim was sent; that
// lasts for the row's life (one opening of the screen).
//
// MilestonePanelUnique, the large row, shares the claim and the information and replaces the set-up
// and the refresh.

#include "Engine/Behaviour.h"
#include "Engine/Color.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/WeakRef.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Engine
{
class GameObject;
class Sprite;
class Transform;
} // namespace Engine
namespace Engine::UI
{
class Image;
class RectTransform;
} // namespace Engine::UI
class CatalogItem;
class ScreenIDObject;
class SpriteAssetLookup;
class SpriteLookup;
class ToolTipButton;

class MilestonePanel : public Engine::Behaviour
{
public:
    virtual void Initialize(const std::string& event_key, std::int64_t threshold, int index,
                            int numMilestonesReached, int totalMilestones, const std::string& threshold_type);
    virtual void Refresh(int numMilestonesReached);
    // The row's button: claims when claimable, then shows the reward's information.
    void OnMilestoneClaimPressed();

    int Index() const { return m_Index; }
    bool IsFiller() const { return m_IsFiller; }
    bool HasClaimed() const { return m_HasClaimed; }
    bool Completed() const { return m_Completed; }
    std::int64_t Threshold() const { return m_Threshold; }
    const std::string& ItemKey() const { return m_ItemKey; }
    const std::string& ItemType() const { return m_ItemType; }

    // The text the manager information screen shows for a milestone of this threshold type: the
    // localized "LIMITATION_TEXT_..." format filled with the threshold.
    static std::string LimitationText(const std::string& thresholdType, std::int64_t threshold);

    // Registers the component type "MilestonePanel", its fields and OnMilestoneClaimPressed.
    static void RegisterType();

protected:
    template <class T> static Engine::TypeBuilder<T>& RegisterRowFields(Engine::TypeBuilder<T>& builder)
    {
        return builder.Field("m_CatalogAssetLookup", &MilestonePanel::m_CatalogAssetLookup)
            .Field("m_CollectibleIconsAssets", &MilestonePanel::m_CollectibleIconsAssets)
            .Field("m_ManagerIcons", &MilestonePanel::m_ManagerIcons)
            .Field("m_ManagerInfo", &MilestonePanel::m_ManagerInfo)
            .Field("m_CollectibleInfoScreen", &MilestonePanel::m_CollectibleInfoScreen)
            .Field("m_Glow", &MilestonePanel::m_Glow);
    }

    // Reads "GetEventMilestoneRewards" and keeps its first id as the row's item: key, type and the
    // catalog item (null when the answer is empty).
    std::shared_ptr<CatalogItem> ReadReward();
    // The item's icon by its type, as both rows choose it (null when none).
    Engine::Sprite* RewardIcon(const CatalogItem& item) const;
    // Keeps the reached and claimed state; asks "IsMilestoneClaimed" while reached and not yet known.
    void UpdateState(int numMilestonesReached);
    static void SetShown(const Engine::WeakRef<Engine::GameObject>& object, bool shown);

    Engine::WeakRef<SpriteAssetLookup> m_CatalogAssetLookup;
    Engine::WeakRef<SpriteAssetLookup> m_CollectibleIconsAssets;
    Engine::WeakRef<SpriteLookup> m_ManagerIcons;
    Engine::WeakRef<ScreenIDObject> m_ManagerInfo;
    Engine::WeakRef<ScreenIDObject> m_CollectibleInfoScreen;
    Engine::WeakRef<Engine::GameObject> m_Glow;

    std::string m_EventKey;
    std::string m_ThresholdType;
    std::string m_ItemKey;
    std::string m_ItemType;
    int m_Index = 0;
    float m_TotalMilestoneCount = 0.0f;
    bool m_HasClaimed = false;
    bool m_Completed = false;
    bool m_IsFiller = false;
    std::int64_t m_Threshold = 0;

private:
    void InitializeDummy(const std::string& eventKey);
    void SetBGTextures(const std::string& function, std::int64_t index);
    void ShowInfo();

    Engine::WeakRef<SpriteLookup> m_MilestoneRewardTextureAssets;
    Engine::WeakRef<Engine::GameObject> m_AchievedIcons;
    Engine::WeakRef<Engine::UI::Image> m_BackingIcon;
    Engine::WeakRef<Engine::UI::Image> m_RewardIcon;
    Engine::WeakRef<ToolTipButton> m_ToolTipButton;
    Engine::WeakRef<Engine::GameObject> m_ClaimButton;
    Engine::WeakRef<Engine::UI::RectTransform> m_OverlayArtContainer;
    Engine::WeakRef<Engine::UI::Image> m_RewardPlatform;
    Engine::Color m_RewardPlatformDefaultColor{1.0f, 1.0f, 1.0f, 1.0f};
    Engine::Color m_RewardPlatformDisabledColor{1.0f, 1.0f, 1.0f, 1.0f};
};
