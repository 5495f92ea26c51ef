#pragma once

// GachaRewardDisplay: one card of the reward-opening screen. Exactly one of its four groups is active:
// a manager (the manager card with its reveal), a boost (its multiplier and duration, a counter for a
// bought box and a collect button), a collectible (its name and the tally of copies in this opening)
// or any other reward (icon, name and "+quantity"). The screen fills the card when it builds the
// opening and shows it with ShowUI; a shown card plays its sound through the register it was given.
//
//   card->InitializeOtherReward("cash_100", icon, "CASH_100_NAME", 100, "Regular", "");
//   card->AddQuantityOtherReward("Regular", 100);    // the label reads "+" and 200 as an amount
//   card->ShowUI(screen->UIRegister());

#include "core/AnimationKey.h"

#include "Engine/Behaviour.h"
#include "Engine/Coroutine.h"
#include "Engine/WeakRef.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Engine
{
class Animator;
class GameObject;
class Sprite;
} // namespace Engine
namespace Engine::UI
{
class Canvas;
class Image;
class Text;
} // namespace Engine::UI
class AnimatedButton;
class CollectibleData;
class ManagerReward;
class RarityLookup;
class SpriteLookup;
class UIRegister;

class GachaRewardDisplay final : public Engine::Behaviour
{
public:
    static inline const AnimationKey NEW_MANANGER{"NewManager"};
    static inline const AnimationKey DUPLICATE{"Duplicate"};
    // The wait, in seconds of real time, between a manager card's first frame and its reveal.
    static constexpr float REVEAL_WAIT = 1.0f;

    enum class Kind
    {
        None,
        Manager,
        Boost,
        Collectible,
        Other,
    };

    void InitializeManagerReward(const std::string& managerID, const std::string& title,
                                 std::function<void()> onClose);
    void InitializeBoostReward(const std::string& boostID, const std::string& counterText,
                               std::function<void()> onTapped, const std::string& title);
    void InitializeCollectibleReward(const std::string& collectibleItemID, std::int32_t qnty,
                                     const std::string& title);
    void SetCollectibleRewardQnty(std::int32_t qnty, std::int32_t curTallyIndex, std::int32_t totalTally);
    void InitializeOtherReward(const std::string& rewardID, Engine::Sprite* icon, const std::string& nameID,
                               std::int32_t qnty, const std::string& rewardKey, const std::string& title);
    void AddQuantityOtherReward(const std::string& rewardKey, std::int32_t add);
    // A reward of a kind the screen does not present (an inventory item outside a daily reward, for
    // one): the other group with the item's name and the title only.
    void InitializeUnlistedReward(const std::string& rewardID, const std::string& nameID,
                                  const std::string& title);
    // Keeps the register (it plays the card's sound) and shows the card.
    void ShowUI(::UIRegister* audioRegister);
    // The manager card's close control: runs the close callbacks.
    void Close();

    Kind GetKind() const { return m_Kind; }
    const std::string& ManagerID() const { return m_managerID; }
    const std::string& RewardID() const { return m_RewardID; }
    std::int32_t Quantity() const { return m_Quantity; }
    const std::string& AudioKey() const { return m_AudioKey; }
    const std::string& TitleString() const { return m_TitleString; }
    std::int32_t CollectibleCopiesLeft() const { return m_CollectibleCopiesLeft; }
    std::int32_t CollectibleTallyIndex() const { return m_CollectibleTallyIndex; }
    std::int32_t CollectibleTallyTotal() const { return m_CollectibleTallyTotal; }
    // Whether the manager card's reveal has played (its key's animation started).
    bool Revealed() const { return m_Revealed; }

    // Registers the component type "GachaRewardDisplay", its fields and its close action.
    static void RegisterType();

    Engine::WeakRef<Engine::GameObject> m_ManagerRewardCtrl;
    Engine::WeakRef<Engine::GameObject> m_BoostRewardCtrl;
    Engine::WeakRef<Engine::GameObject> m_CollectibleRewardCtrl;
    Engine::WeakRef<Engine::GameObject> m_OtherRewardCtrl;
    Engine::WeakRef<SpriteLookup> m_ManagerLookup;
    Engine::WeakRef<Engine::UI::Text> m_TitleText;
    Engine::WeakRef<Engine::UI::Image> m_ManagerIcon;
    Engine::WeakRef<Engine::UI::Image> m_DuplicateIcon;
    Engine::WeakRef<Engine::UI::Image> m_HighlightIcon;
    Engine::WeakRef<RarityLookup> m_RarityLookup;
    Engine::WeakRef<ManagerReward> m_ManagerReward;
    Engine::WeakRef<Engine::UI::Canvas> m_ParticleOverlayUI;
    Engine::WeakRef<Engine::GameObject> m_ParticleParent;
    Engine::WeakRef<Engine::GameObject> m_ManagerCommonParticle;
    Engine::WeakRef<Engine::GameObject> m_ManagerRareParticle;
    Engine::WeakRef<Engine::GameObject> m_ManagerLegendaryParticle;
    Engine::WeakRef<Engine::GameObject> m_ManagerMythicParticle;
    Engine::WeakRef<Engine::Animator> m_ManagerAnimator;
    Engine::WeakRef<Engine::UI::Image> m_BoostIcon;
    Engine::WeakRef<Engine::UI::Text> m_InfoTitle;
    Engine::WeakRef<Engine::UI::Text> m_CounterText;
    Engine::WeakRef<Engine::UI::Text> m_BoostName;
    Engine::WeakRef<Engine::UI::Text> m_BoostBody;
    Engine::WeakRef<AnimatedButton> m_BoostCollect;
    Engine::WeakRef<Engine::UI::Image> m_RewardIcon;
    Engine::WeakRef<Engine::UI::Text> m_RewardName;
    Engine::WeakRef<Engine::UI::Text> m_QuantityLabel;
    // The collectible group's name and tally ("copies left" and "index of total") texts.
    Engine::WeakRef<Engine::UI::Text> m_CollectibleName;
    Engine::WeakRef<Engine::UI::Text> m_CollectibleTally;
    // The collectible card view, which presents the copies as the card shows (CollectibleData).
    Engine::WeakRef<CollectibleData> m_CollectibleData;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowOnly(Kind kind);
    void SetTitle(const std::string& title);
    void WriteQuantity();
    void ShowManager();
    Engine::Coroutine Reveal(AnimationKey key);

    Kind m_Kind = Kind::None;
    std::string m_managerID;
    std::string m_RewardID;
    std::string m_RewardKey;
    Engine::WeakRef<::UIRegister> m_AudioRegister;
    std::string m_AudioKey;
    std::int32_t m_Quantity = 0;
    std::string m_TitleString;
    std::vector<std::function<void()>> m_OnClose;
    std::int32_t m_CollectibleCopiesLeft = 0;
    std::int32_t m_CollectibleTallyIndex = 0;
    std::int32_t m_CollectibleTallyTotal = 0;
    bool m_Revealed = false;
};
