#pragma once

// ManagerReward: the large manager card: name, star portrait with the duplicate bar, rarity,
// preference, productivity, the power's kind, strength and duration, the station the manager stands at
// and the assign and promote buttons. When the card can promote (owned, below the maximum level, the
// duplicates at the next level's running total) each value reads "current > next". A promotion is
// played by the card's animator: StartLevelUp sets the trigger "Start"; the clips then call OnPromote,
// LevelUpProgressBar (drain, re-read, fill, then the trigger "IncrementStats"), the three Increment
// steps (each counts its text up over half a second) and EndLevelUp, which raises ManagerPromoted.
// In info mode (an event reward) a Mythic manager shows the reward's requirement in place of the
// player's controls.
//
//   card->Initialize("mgr_ava", false, false, false, "", station, 0);

#include "core/AnimationKey.h"
#include "tuning/MapsTuning.h"

#include "Engine/Behaviour.h"
#include "Engine/Color.h"
#include "Engine/Coroutine.h"
#include "Engine/WeakRef.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Engine
{
class Animator;
class GameObject;
} // namespace Engine
namespace Engine::UI
{
class Graphic;
class Image;
class ScrollRect;
class Text;
} // namespace Engine::UI
class AnimatedButton;
class BoostLookup;
class ColorObject;
class ImageTextCenter;
class ManagerPreference;
class ManagerStarPortrait;
class RarityLookup;
class SpriteLookup;
class UIAudioLookup;
class UIGradient;
class UIRegister;

class ManagerReward final : public Engine::Behaviour
{
public:
    static constexpr const char* PARTICLE_SORTING_LAYER = "Foreground";
    static constexpr const char* INFO_UPGRADE_STAT_SECONDS = "INFO_UPGRADE_STAT_SECONDS";
    static constexpr const char* INFO_UPGRADE_STAT = "INFO_UPGRADE_STAT";
    static constexpr const char* INFO_STAT = "INFO_STAT";
    static constexpr const char* INFO_STAT_SECONDS = "INFO_STAT_SECONDS";
    static inline const AnimationKey LEVEL_UP{"LevelUp"};
    static inline const AnimationKey LEVEL_UP_STAT{"LevelUpStat"};
    static inline const AnimationKey LEVEL_UP_TEXT{"LevelUpText"};
    static inline const AnimationKey PROGRESS_FILL{"ProgressFill"};
    static inline const AnimationKey MANAGER_GACHA_NEW{"VO_Manager_Gacha_New"};
    static inline const AnimationKey START{"Start"};
    static inline const AnimationKey INCREMENT_STATS{"IncrementStats"};
    static inline const AnimationKey DUPLICATE_COMPLETE{"DUPLICATE_COMPLETE"};
    static inline const AnimationKey PROMOTE_COMPLETE{"PROMOTE_COMPLETE"};
    // The length of a stat's count-up, in seconds of game time.
    static constexpr float COUNT_UP_TIME = 0.5f;

    void Initialize(const std::string& managerID, bool unlocked, bool showInfo, bool rewardReceived,
                    const std::string& rewardRequirement, const MapsTuning::Station* station,
                    std::int32_t stationIndex);
    void Refresh();
    void StartLevelUp();
    // The card's own promote action: the level-up asked of the SDK, then the presentation.
    void OnLevelUp();

    // Steps the animation clips call.
    void OnDuplicateIn();
    void OnPromote();
    void LevelUpProgressBar();
    void IncrementProducivity();
    void IncrementBoostStrength();
    void IncrementBoostDuration();
    void EndLevelUp();

    MapsTuning::Manager* Manager() const { return m_Manager; }
    const std::string& ManagerID() const { return m_ManagerID; }
    bool CanPromote() const { return m_CanPromote; }
    Engine::UI::ScrollRect* InfoScroll() const;
    void InfoScroll(Engine::UI::ScrollRect* scroll);
    ::UIRegister* UIRegister() const;

    // Registers the component type "ManagerReward", its fields, the promote action and the clips' steps.
    static void RegisterType();

    Engine::WeakRef<UIAudioLookup> m_UIAudioLookup;
    Engine::WeakRef<RarityLookup> m_RarityLookup;
    Engine::WeakRef<SpriteLookup> m_PreferenceIcons;
    Engine::WeakRef<BoostLookup> m_BoostLookup;
    Engine::WeakRef<SpriteLookup> m_ManagerLookup;
    Engine::WeakRef<ManagerStarPortrait> m_StarPortrait;
    Engine::WeakRef<Engine::UI::Text> m_ManagerName;
    Engine::WeakRef<Engine::UI::Text> m_RarityText;
    Engine::WeakRef<Engine::UI::Image> m_RarityImage;
    Engine::WeakRef<Engine::UI::Text> m_PrefText;
    Engine::WeakRef<Engine::UI::Image> m_PrefImage;
    Engine::WeakRef<Engine::UI::Text> m_ProductivityValue;
    Engine::WeakRef<Engine::UI::Image> m_BoostIcon;
    Engine::WeakRef<Engine::UI::Text> m_BoostType;
    Engine::WeakRef<Engine::UI::Text> m_BoostTypeLabel;
    Engine::WeakRef<UIGradient> m_BoostTypeBGGradient;
    Engine::WeakRef<Engine::UI::Image> m_BoostPrefIcon;
    Engine::WeakRef<Engine::UI::Text> m_BoostPrefValue;
    Engine::WeakRef<Engine::UI::Text> m_BoostPrefLabel;
    Engine::WeakRef<UIGradient> m_BoostPrefBGGradient;
    Engine::WeakRef<Engine::UI::Graphic> m_BoostPrefShadow;
    Engine::WeakRef<Engine::UI::Text> m_BoostStrength;
    Engine::WeakRef<Engine::UI::Text> m_BoostDuration;
    Engine::WeakRef<Engine::Animator> m_Animator;
    Engine::WeakRef<Engine::GameObject> m_AssignButton;
    Engine::WeakRef<AnimatedButton> m_PromoteButton;
    Engine::WeakRef<Engine::UI::Image> m_PromoteShade;
    Engine::WeakRef<Engine::GameObject> m_CloseButton;
    Engine::WeakRef<::UIRegister> m_uiRegistry;
    Engine::WeakRef<Engine::UI::Text> m_StationName;
    Engine::WeakRef<Engine::UI::Text> m_UnassignedText;
    Engine::WeakRef<Engine::UI::Text> m_Requirements;
    Engine::WeakRef<Engine::GameObject> m_Reward;
    Engine::WeakRef<Engine::UI::Image> m_ManagerIcon;
    Engine::WeakRef<ManagerPreference> m_ManagerPreference;
    Engine::WeakRef<ColorObject> m_SatisfiedColor;
    Engine::WeakRef<ColorObject> m_UnsatisfiedColor;
    Engine::WeakRef<::UIRegister> m_UIRegister;
    std::vector<Engine::WeakRef<Engine::GameObject>> m_ControlsToHideForEventRwd;
    // When set, the card takes the size of this object's rectangle when it is created (a page of a
    // carousel fills the carousel's window).
    Engine::WeakRef<Engine::GameObject> m_Parent;
    Engine::Color m_HighlightLabelTextColor = Engine::Color::Black();
    Engine::Color m_HighlightIconColor = Engine::Color::Black();
    Engine::Color m_HighlightBGColorLeft = Engine::Color::Black();
    Engine::Color m_HighlightBGColorRight = Engine::Color::Black();
    Engine::Color m_HighlightShadowColor = Engine::Color::Black();
    Engine::Color m_StandardLabelTextColor = Engine::Color::Black();
    Engine::Color m_StandardIconColor = Engine::Color::Black();
    Engine::Color m_StandardBGColor = Engine::Color::Black();
    Engine::Color m_StandardShadowColor = Engine::Color::Black();
    Engine::WeakRef<ImageTextCenter> m_RarityCenter;

protected:
    void Awake() override;

private:
    void FitToParent() const;
    // The card's own particle effects draw over the card: their canvases go on the particle layer.
    void PutParticlesOnTheirLayer() const;
    Engine::Coroutine RunLevelUpProgressBar();
    Engine::Coroutine CountUp(Engine::WeakRef<Engine::UI::Text> text, std::string countingFormat,
                              std::string finalFormat, float current, float next);
    void PlayUIEvent(const AnimationKey& key) const;
    void SetAnimatorOn(bool on) const;
    void ShowStation();
    void ApplyPowerColours(bool highlight) const;

    Engine::WeakRef<Engine::UI::ScrollRect> m_InfoScroll;
    std::string m_ManagerID;
    MapsTuning::Manager* m_Manager = nullptr;
    bool m_ShowInfo = false;
    bool m_Unlocked = false;
    const MapsTuning::Station* m_Station = nullptr;
    std::int32_t m_StationIndex = 0;
    float m_ProductivityCurrent = 0.0f;
    float m_ProductivityNext = 0.0f;
    float m_BoostStrengthCurrent = 0.0f;
    float m_BoostStrengthNext = 0.0f;
    float m_BoostDurationCurrent = 0.0f;
    float m_BoostDurationNext = 0.0f;
    bool m_EventRewardReceived = false;
    std::optional<std::string> m_EventMilestoneLimitation;
    bool m_CanPromote = false;
};
