#pragma once

// CollectibleData: the card of one collectible (a global-upgrade car or customer, a mythic manager, or
// a poster). Two modes:
// - detail: the player's state from "GetCollectibleData": level, progress, the price or the claim, the
//   boost and what it unlocks next (inside the info popup);
// - presentation: after a purchase or a claim, and inside the reward-opening screen, it steps through
//   the states of "GetCollectiblePresentationData"(id, copies), from the last element to the first;
//   each tap fills the bar by one copy, and an unlock or level-up plays its particles first.
//
// A tap while a step runs is ignored, so a double tap advances once; the index never reads before
// the array's start, and with no state left the card returns to detail mode (a non-poster) or stays
// on its last state. A presentation answer with fewer than copies + 1 states is logged and shown as
// far as it goes. A rarity the lookup lacks is logged and the card is drawn without its colours.
// Hiding the card clears both presentation flags and stops the poster stings.

#include "qsdk/JSONNode.h"

#include "Engine/Behaviour.h"
#include "Engine/Color.h"
#include "Engine/Coroutine.h"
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
class CatalogItem;
class CollectibleInfoDisplay;
class CollectibleItem;
class PurchaseButton;
class RarityLookup;
class SpriteAssetLookup;
class SpriteLookup;
class UIRegister;

class CollectibleData final : public Engine::Behaviour
{
public:
    static constexpr const char* POSTER_STINGER_BUS = "bus:/SoundEffects/Presentation/Posters/Stings";
    static constexpr const char* AUDIO_CUE = "AudioCue";
    static constexpr const char* GLOBALUPGRADE_TUTORIAL = "Tutorial_GlobalUpgrades";
    static constexpr const char* GLOBALUPGRADE_TUTORIAL_ITEM_ID = "Customer_Pilgrim_Purchase";
    static constexpr const char* GLOBALUPGRADE_TUTORIAL_PURCHASE_ID = "customer_pilgrim_purchase_free";
    static constexpr const char* FRANCHISE_TUTORIAL = "Tutorial_Franchise";
    static constexpr const char* FRANCHISE_TUTORIAL_ITEM_ID = "Car_CometCar_Purchase";
    static constexpr const char* FRANCHISE_TUTORIAL_PURCHASE_ID = "customer_cometcar_purchase_free";

    void Initialize(const std::string& collectibleID, CollectibleItem* colItem, bool showClaimInfo, bool isPoster,
                    bool isEventReward, CollectibleInfoDisplay* parent, bool isGachaReward);
    void SetData(bool init);
    void InitializeRewardPresentation(const std::string& collectibleID, int qnty);
    void SetQuantity(int qnty, int curTallyIndex, int totalTally);
    void OnPurchase();
    void SetGachaPresentation();
    void SetPresentationData(bool init);
    void DisplayPresentation() { SetPresentationData(false); }
    void CheckPresentation();
    void ChangeLockMaterial();
    void SetColors(const std::string& type, bool isLocked);
    void SetStatIcon(const QSDK::JSONNode& boostData);
    void SetLevel(bool isMaxed, std::int64_t maxLevel);
    void StartAnimateProgress();

    const std::string& CollectibleID() const { return m_CollectibleID; }
    std::int64_t Level() const { return m_Level; }
    int RewardIndex() const { return m_RewardIndex; }
    bool InPresentation() const { return m_IsGachaDisplay || m_IsPurchaseDisplay; }
    bool StepRunning() const { return m_StepRunning; }
    bool ShouldDisplayParticles() const { return m_ShouldDisplayParticles; }
    const std::string& RewardGlobalUpgradeID() const { return m_RewardGlobalUpgradeID; }
    const std::string& RewardInfoPosterID() const { return m_RewardInfoPosterID; }

    static void RegisterType();

    Engine::WeakRef<SpriteAssetLookup> m_CollectiblesAssetLookup;
    Engine::WeakRef<RarityLookup> m_RarityLookup;
    Engine::WeakRef<SpriteLookup> m_PreferenceIcons;
    Engine::WeakRef<Engine::UI::Text> m_CollectibleName;
    Engine::WeakRef<Engine::UI::Text> m_RarityText;
    Engine::WeakRef<Engine::UI::Image> m_RarityTag;
    Engine::WeakRef<Engine::UI::Text> m_FlavourText;
    Engine::WeakRef<Engine::GameObject> m_LockedTag;
    Engine::WeakRef<Engine::GameObject> m_EventsTag;
    Engine::WeakRef<Engine::GameObject> m_GradientBacking;
    Engine::WeakRef<PurchaseButton> m_PurchaseButton;
    Engine::WeakRef<Engine::GameObject> m_ClaimButton;
    Engine::WeakRef<Engine::GameObject> m_ColViewButton;
    Engine::WeakRef<Engine::GameObject> m_TapToContinue;
    Engine::WeakRef<Engine::GameObject> m_BoostPanel;
    Engine::WeakRef<Engine::UI::Image> m_StatIcon;
    Engine::WeakRef<Engine::UI::Image> m_StatIconBacking;
    Engine::WeakRef<Engine::GameObject> m_StatIconBorder;
    Engine::WeakRef<Engine::UI::Image> m_StatDescBacking;
    Engine::WeakRef<Engine::UI::Text> m_BoostText;
    Engine::WeakRef<Engine::GameObject> m_StatsContainer;
    Engine::WeakRef<Engine::UI::Image> m_StatsContainerBacking;
    Engine::WeakRef<Engine::UI::Text> m_LeftMainText;
    Engine::WeakRef<Engine::UI::Text> m_RightMainText;
    Engine::WeakRef<Engine::GameObject> m_LevelInfo;
    Engine::WeakRef<Engine::GameObject> m_LevelBadgeContainer;
    Engine::WeakRef<Engine::UI::Image> m_LevelRarityBadge;
    Engine::WeakRef<Engine::UI::Text> m_LevelText;
    Engine::WeakRef<Engine::UI::Text> m_LevelTally;
    Engine::WeakRef<Engine::GameObject> m_LevelMaxIndicator;
    Engine::WeakRef<Engine::UI::Image> m_LevelProgressBG;
    Engine::WeakRef<Engine::UI::Image> m_LevelProgressFG;
    Engine::WeakRef<Engine::UI::Text> m_TallyText;
    Engine::WeakRef<Engine::UI::Image> m_LevelupIcon;
    Engine::WeakRef<Engine::GameObject> m_CollectInfo;
    Engine::WeakRef<Engine::GameObject> m_CollectInfoPanelBacking;
    Engine::WeakRef<Engine::GameObject> m_CollectInfoBacking;
    Engine::WeakRef<Engine::UI::Image> m_CollectIcon;
    Engine::WeakRef<Engine::UI::Text> m_CollectText;
    Engine::WeakRef<Engine::GameObject> m_PosterContainer;
    Engine::WeakRef<Engine::UI::Image> m_PosterIcon;
    Engine::WeakRef<Engine::GameObject> m_GlobalUpgradeContainer;
    Engine::WeakRef<Engine::UI::Image> m_GlobalUpgradeIcon;
    Engine::WeakRef<Engine::GameObject> m_ManagerContainer;
    Engine::WeakRef<Engine::UI::Image> m_ManagerIcon;
    Engine::WeakRef<Engine::UI::Text> m_ManagerName;
    Engine::WeakRef<Engine::UI::Text> m_ManagerRarityText;
    Engine::WeakRef<Engine::UI::Image> m_ManagerRarityTag;
    Engine::WeakRef<Engine::UI::Text> m_ManagerFlavourText;
    Engine::WeakRef<Engine::UI::Text> m_ManagerBoostDesc;
    Engine::Color m_StatIconDisabledColor{1.0f, 1.0f, 1.0f, 1.0f};
    Engine::Color m_StatIconBackingDisabledColor{1.0f, 1.0f, 1.0f, 1.0f};
    Engine::Color m_StatIconBackingEnabledColor{1.0f, 1.0f, 1.0f, 1.0f};
    Engine::Color m_StatDescBackingDisabledColor{1.0f, 1.0f, 1.0f, 1.0f};
    Engine::Color m_StatContainerBackingDisabledColor{1.0f, 1.0f, 1.0f, 1.0f};
    Engine::WeakRef<Engine::Object> m_SpriteGreyscaleMat;
    Engine::WeakRef<UIRegister> m_UIRegister;
    Engine::WeakRef<Engine::GameObject> m_LevelLockedParticle;
    Engine::WeakRef<Engine::GameObject> m_LeveledUpParticle;
    Engine::WeakRef<Engine::GameObject> m_ProgressBarParticle;
    Engine::WeakRef<Engine::GameObject> m_PresentationContainer;
    Engine::WeakRef<Engine::UI::Text> m_PresentationText;
    Engine::WeakRef<Engine::GameObject> m_PosterTallyContainer;
    Engine::WeakRef<Engine::UI::Text> m_PosterTallyText;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetPresentationEntry(const QSDK::JSONNode& entry, bool init);
    void ShowPresentationTitle(bool init);
    void BoostBlock(const QSDK::JSONNode& boost, bool maxed, const std::string& descriptionID);
    void PlayEvent(const char* key);
    Engine::Coroutine CheckAgain();
    Engine::Coroutine DisplayParticles();
    Engine::Coroutine AnimateProgress();

    std::string m_CollectibleID;
    std::string m_CollectibleType;
    std::string m_CollectibleCatagory;
    QSDK::JSONNode m_CollectibleTuning;
    std::shared_ptr<CatalogItem> m_CatalogItem;
    std::shared_ptr<CatalogItem> m_CollectibleCatalogItem;
    Engine::WeakRef<CollectibleItem> m_ScrollItem;
    bool m_ShowClaimInfo = true;
    bool m_IsPoster = false;
    bool m_IsEventReward = false;
    bool m_IsGachaDisplay = false;
    bool m_IsPurchaseDisplay = false;
    bool m_ShouldDisplayParticles = false;
    std::string m_RewardGlobalUpgradeID;
    std::string m_RewardInfoPosterID;
    std::string m_DescriptionID;
    int m_RewardIndex = -1;
    int m_CollectedQuantity = 0;
    int m_CurTallyIndex = 0;
    int m_TotalCollectedQuantity = 0;
    std::int64_t m_Level = 0;
    std::string m_AudioCue;
    Engine::WeakRef<CollectibleInfoDisplay> m_ParentDisplay;
    Engine::RoutineHandle m_Couroutine{};
    bool m_AnimatingProgress = false;
    bool m_StepRunning = false;
    double m_NextProgress = 0.0;
    double m_TotalProgress = 0.0;
    float m_CurFillAmount = 0.0f;
    float m_NextFillAmount = 0.0f;
    QSDK::JSONNode m_PresentationData;
    bool m_IsMaxed = false;
};
