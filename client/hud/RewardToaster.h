#pragma once

// RewardToaster: the HUD's announcer of granted currency, the only listener of
// GameEvents::ShowRewardsEvent (on the empty channel). It queues the amounts per currency key and shows
// them one at a time: 0.5 s after a toast starts, the currency's effect plays under the particle
// container with the text "+<amount>" and the sound "RewardCash" (cash) or "RewardPremium" (everything
// else) through its own UI register; after the effect's length (the longest main duration of the
// effect's direct children) plus 0.75 s it raises the balance event of that currency, and the next
// entry starts, entries of one key merged. While a toast runs the currency displays are frozen
// (GameEvents::CurrencyDisableUpdates ... CurrencyEnableUpdates). Waits are in real time.
//
// The event's three shapes (binding for every raiser):
//   GameEvents::ShowRewardsEvent(QSDK::JSONNode(R"({"Regular": 150, "Premium": 5})"), true);  // simple
//   GameEvents::ShowRewardsEvent(rewardsList, false);  // [{"type": "currencies", "value": {...}}, ...]
//   GameEvents::ShowRewardsEvent(std::unordered_map<std::string, double>{{"Premium", 5.0}}, false);
// Entries of a list whose "type" is not "currencies" show nothing. A toaster made before the boot flow
// completed never shows anything. Deactivated during a toast, it raises that toast's balance event and
// releases the displays; the rest of its queue starts with the next reward.

#include "core/AnimationKey.h"
#include "core/EventManager.h"
#include "qsdk/JSONNode.h"

#include "Engine/Behaviour.h"
#include "Engine/Coroutine.h"
#include "Engine/WeakRef.h"

#include <string>
#include <vector>

namespace Engine
{
class GameObject;
class ParticleSystem;
class Transform;
} // namespace Engine
namespace Engine::UI
{
class Text;
}
namespace GameEvents
{
struct ShowRewardsEvent;
}
class UIRegister;

class RewardToaster final : public Engine::Behaviour
{
public:
    static const AnimationKey REWARD_CASH;
    static const AnimationKey REWARD_PREMIUM;

    struct KeyValue
    {
        std::string Key;
        double Value = 0.0;
    };

    void OnShowRewards(const GameEvents::ShowRewardsEvent& e);
    // The queue; entry 0 is the toast on screen (or about to be).
    const std::vector<KeyValue>& Queue() const { return m_Rewards; }

    // Registers the component type "RewardToaster" and its fields.
    static void RegisterType();

    Engine::WeakRef<Engine::Transform> m_ParticleContainer;
    Engine::WeakRef<Engine::UI::Text> m_QuantityText;
    Engine::WeakRef<Engine::GameObject> m_RegularParticles;
    Engine::WeakRef<Engine::GameObject> m_PremiumParticles;
    Engine::WeakRef<Engine::GameObject> m_FranchiseParticles;
    Engine::WeakRef<Engine::GameObject> m_ManagerTokenParticles;
    Engine::WeakRef<Engine::GameObject> m_BoostTokenParticles;
    Engine::WeakRef<Engine::GameObject> m_AdPassTokenParticles;
    Engine::WeakRef<Engine::GameObject> m_CustomersServedParticles;

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void AddRewardJSON(const QSDK::JSONNode& node);
    void Show(const KeyValue& entry);
    Engine::Coroutine ShowInfo();
    Engine::Coroutine WaitToClose(float time);
    void RaiseBalanceEvent() const;
    void ClearEffect();
    void Close();
    void RepackRewards();
    void SetQuantityShown(bool shown);

    std::vector<KeyValue> m_Rewards;
    Engine::WeakRef<Engine::ParticleSystem> m_Particle;
    Engine::WeakRef<Engine::GameObject> m_Effect;
    std::string m_ItemID;
    Engine::WeakRef<UIRegister> m_AudioRegister;
    AnimationKey m_AudioKey = AnimationKey::Empty;
    // A toast is set up or running (from Show to Close).
    bool m_Showing = false;
    EventManager::EventListenerHandle m_Handle;
};
