/*
 * Turns reward events into a queue of key and amount pairs and plays them as toasts, one after
 * another. OnShowRewards fills the queue and starts Show if nothing is running; Show prepares the
 * effect and text, ShowInfo reveals them after a delay, and WaitToClose ends the toast. Close
 * drops the front entry and calls Show for the next, so the chain feeds itself until the queue is
 * empty. The steps share the current item id, the effect references and the showing flag, so a
 * toast must be fully cleared before the next one starts. OnDisable does the closing work when the
 * routines are cut off.
 */
#include "hud/RewardToaster.h"

#include "boot/GameManager.h"
#include "core/BigNumber.h"
#include "core/Currency.h"
#include "core/GameEvents/CurrencyEvents.h"
#include "core/GameEvents/StationEvents.h"
#include "core/GameEvents/UIEvents.h"
#include "ui/UIRegister.h"

#include "Engine/Animation/ParticleSystem.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/Transform.h"
#include "Engine/UI/Text.h"

#include <algorithm>
#include <cmath>
#include <map>

const AnimationKey RewardToaster::REWARD_CASH{"RewardCash"};
const AnimationKey RewardToaster::REWARD_PREMIUM{"RewardPremium"};

namespace
{
bool Present(const QSDK::JSONNode& node)
{
    return node != nullptr && node.IsValid();
}

// Whole amounts of a currency map; a value that is not a number counts as 0.
std::int64_t WholeAmount(const QSDK::JSONNode& value)
{
    return Present(value) && value.IsNumber() ? value.GetLong() : 0;
}
} // namespace

void RewardToaster::Awake()
{
    const GameManager* game = GameManager::Instance();
    // Without a completed boot flow there is no listener, so no reward ever reaches the queue; the
    // text is still hidden.
    if (game != nullptr && game->BootflowComplete)
    {
        m_Handle = EventManager::AddListener(this, &RewardToaster::OnShowRewards);
        m_AudioRegister = GetComponent<UIRegister>();
    }
    SetQuantityShown(false);
}

void RewardToaster::OnDestroy()
{
    // The handle still has its default value if Awake did not subscribe.
    EventManager::RemoveListener(m_Handle);
    m_Handle = {};
}

void RewardToaster::SetQuantityShown(bool shown)
{
    if (Engine::UI::Text* text = m_QuantityText.Get())
        text->GetGameObject()->SetActive(shown);
}

void RewardToaster::OnShowRewards(const GameEvents::ShowRewardsEvent& e)
{
    // A valid JSON node takes precedence; the amounts map is read only when there is none.
    if (Present(e.m_Rewards))
    {
        if (e.m_IsSimple)
            AddRewardJSON(e.m_Rewards);
        else if (e.m_Rewards.IsArray())
            for (std::int64_t i = 0, count = e.m_Rewards.GetChildCount(); i < count; ++i)
            {
                const QSDK::JSONNode entry = e.m_Rewards.Get(i);
                // An entry that is not an object gets an empty node as its type and is skipped by
                // the test below, without an error.
                const QSDK::JSONNode type = entry.IsObject() ? entry.Get("type") : QSDK::JSONNode();
                if (Present(type) && type.IsString() && type.GetString() == "currencies")
                    AddRewardJSON(entry.Get("value"));
            }
        else
            Engine::Debug::LogError("RewardToaster: a reward list that is not a list is shown as nothing: " +
                                    e.m_Rewards.WriteJson(false));
    }
    else
    {
        // These amounts keep their fractions in the queue, unlike the JSON ones, which are read as
        // whole numbers.
        for (const auto& [key, amount] : e.m_RewardAmounts)
            m_Rewards.push_back({key, amount});
    }
    // Idle: the first waiting entry starts (after a toast cut short, the queue starts again here).
    if (!m_Showing && !m_Rewards.empty() && IsActiveAndEnabled())
        Show(m_Rewards.front());
}

void RewardToaster::AddRewardJSON(const QSDK::JSONNode& node)
{
    if (!Present(node) || !node.IsObject())
    {
        Engine::Debug::LogError(std::string("RewardToaster: rewards that are not a currency map are shown as "
                                            "nothing: ") +
                                (Present(node) ? node.WriteJson(false) : std::string("nothing")));
        return;
    }
    // Each key becomes an entry of its own: {"Regular": 150, "Premium": 5} adds two toasts. Equal
    // keys are not merged here but in RepackRewards.
    for (const std::string& key : node.GetKeys())
        m_Rewards.push_back({key, static_cast<double>(WholeAmount(node.Get(key)))});
}

void RewardToaster::Show(const KeyValue& entry)
{
    // Raised first, so that rewards arriving during the toast are only queued and OnDisable knows
    // that there is a freeze to release.
    m_Showing = true;
    EventManager::Raise(GameEvents::CurrencyDisableUpdates());
    EventManager::Raise(GameEvents::DisplayAdPassTokenEvent(true));
    SetQuantityShown(false);
    // Kept as a member because the entry's id is needed again at the end, by RaiseBalanceEvent and
    // Close.
    m_ItemID = entry.Key;
    if (m_ItemID.empty())
    {
        // An entry without a key shows nothing, but Close must still run: it releases the displays
        // frozen above, drops the entry and moves on to the next.
        Close();
        return;
    }
    Engine::GameObject* effect = nullptr;
    if (m_ItemID == Currency::REGULAR)
        effect = m_RegularParticles.Get();
    else if (m_ItemID == Currency::PREMIUM)
        effect = m_PremiumParticles.Get();
    else if (m_ItemID == Currency::FRANCHISE)
        effect = m_FranchiseParticles.Get();
    else if (m_ItemID == Currency::MANAGER_TOKEN)
        effect = m_ManagerTokenParticles.Get();
    else if (m_ItemID == Currency::BOOST_TOKEN)
        effect = m_BoostTokenParticles.Get();
    else if (m_ItemID == Currency::AD_PASS_TOKEN)
        effect = m_AdPassTokenParticles.Get();
    else if (m_ItemID == Currency::CUSTOMERS)
        effect = m_CustomersServedParticles.Get();
    else
    {
        Engine::Debug::LogError("RewardToaster::Show - Unhandled currency type.");
        // An unknown key is still announced, with the premium effect standing in for its own.
        effect = m_PremiumParticles.Get();
    }
    Engine::GameObject* copy =
        effect != nullptr ? Engine::Instantiate(effect, m_ParticleContainer.Get()) : nullptr;
    m_Effect = copy;
    m_Particle = copy != nullptr ? copy->GetComponent<Engine::ParticleSystem>() : nullptr;
    // The copy waits hidden until ShowInfo activates it after its delay.
    if (copy != nullptr)
        copy->SetActive(false);
    m_AudioKey = m_ItemID == Currency::REGULAR ? REWARD_CASH : REWARD_PREMIUM;
    // These two use the big-number text; the others are cut to a whole number toward zero, so 5.9
    // is shown as "+5".
    const bool bigNumber = m_ItemID == Currency::REGULAR || m_ItemID == Currency::CUSTOMERS;
    const std::string amount = bigNumber ? BigNumber(entry.Value).ToString()
                                         : std::to_string(static_cast<std::int64_t>(std::trunc(entry.Value)));
    if (Engine::UI::Text* text = m_QuantityText.Get())
        text->SetText("+" + amount);
    StartCoroutine(ShowInfo());
}

Engine::Coroutine RewardToaster::ShowInfo()
{
    co_await Engine::WaitForSecondsRealtime{0.5f};
    float length = 0.0f;
    // Without an effect the length stays 0 and the toast still shows its text and plays its sound.
    if (Engine::GameObject* effect = m_Effect.Get())
    {
        effect->SetActive(true);
        if (Engine::ParticleSystem* particles = m_Particle.Get())
            particles->Play();
        Engine::Transform* root = effect->GetTransform();
        // Only direct children count, and the longest wins: durations of 1.0 and 2.0 seconds give
        // 2.0, so WaitToClose gets 2.75. The root's own particle system is played but not
        // measured.
        for (int i = 0; i < root->GetChildCount(); ++i)
            if (const auto* child =
                    root->GetChild(i)->GetGameObject()->GetComponent<Engine::ParticleSystem>())
                length = std::max(length, child->GetDuration());
    }
    SetQuantityShown(true);
    if (UIRegister* audio = m_AudioRegister.Get(); audio != nullptr && !(m_AudioKey == AnimationKey::Empty))
        audio->PlayEvent(m_AudioKey);
    StartCoroutine(WaitToClose(length + 0.75f));
}

Engine::Coroutine RewardToaster::WaitToClose(float time)
{
    co_await Engine::WaitForSecondsRealtime{time};
    // The order matters. The balance event needs the item id of this toast, which the next Show
    // overwrites. The effect must be cleared before Close, because Close may put the next toast's
    // effect into the same container, where ClearEffect would destroy it too.
    RaiseBalanceEvent();
    ClearEffect();
    Close();
}

// The events carry the balance read at this moment, not the toast's amount added to an older one.
// A key without a branch here raises nothing.
void RewardToaster::RaiseBalanceEvent() const
{
    if (m_ItemID == Currency::REGULAR)
        EventManager::Raise(GameEvents::CurrencyUpdated(Currency::GetCurrency(Currency::REGULAR)));
    else if (m_ItemID == Currency::PREMIUM)
        EventManager::Raise(GameEvents::PremiumUpdated(Currency::GetCurrency(Currency::PREMIUM)));
    else if (m_ItemID == Currency::FRANCHISE)
        EventManager::Raise(GameEvents::FranchiseUpdated(Currency::GetCurrency(Currency::FRANCHISE)));
    else if (m_ItemID == Currency::MANAGER_TOKEN)
        EventManager::Raise(GameEvents::ManagerTokenUpdated(Currency::GetCurrency(Currency::MANAGER_TOKEN)));
    else if (m_ItemID == Currency::AD_PASS_TOKEN)
        EventManager::Raise(GameEvents::AdPassTokenUpdated(Currency::GetCurrency(Currency::AD_PASS_TOKEN)));
    else if (m_ItemID == Currency::CUSTOMERS)
        EventManager::Raise(GameEvents::CustomersServedUpdatedEvent());
    else if (m_ItemID == Currency::SPECIAL_CUSTOMERS)
        EventManager::Raise(GameEvents::SpecialCustomersServedUpdatedEvent());
}

void RewardToaster::ClearEffect()
{
    SetQuantityShown(false);
    if (Engine::Transform* container = m_ParticleContainer.Get())
        for (int i = container->GetChildCount() - 1; i >= 0; --i)
            Engine::Destroy(container->GetChild(i)->GetGameObject());
    m_Effect = nullptr;
    m_Particle = nullptr;
}

void RewardToaster::Close()
{
    if (m_ItemID == Currency::CUSTOMERS)
        EventManager::Raise(GameEvents::CurrencyCustomersEnableUpdates());
    EventManager::Raise(GameEvents::CurrencyEnableUpdates());
    m_Showing = false;
    // Entry 0 is the toast just finished. It has to go before the merging below, or its amount
    // would be added to a later entry of the same key and shown again.
    if (!m_Rewards.empty())
        m_Rewards.erase(m_Rewards.begin());
    if (!m_Rewards.empty() && IsActiveAndEnabled())
    {
        RepackRewards();
        Show(m_Rewards.front());
    }
}

void RewardToaster::OnDisable()
{
    // The routines end with the object: a toast cut short still announces its balance and releases the
    // displays it froze.
    if (!m_Showing)
        return;
    // Mirrors WaitToClose and Close but starts no further toast, since the object is going
    // inactive. The other entries stay queued.
    RaiseBalanceEvent();
    ClearEffect();
    if (m_ItemID == Currency::CUSTOMERS)
        EventManager::Raise(GameEvents::CurrencyCustomersEnableUpdates());
    EventManager::Raise(GameEvents::CurrencyEnableUpdates());
    m_Showing = false;
    if (!m_Rewards.empty())
        m_Rewards.erase(m_Rewards.begin());
}

// Adds up entries of one key at the place of the first: Regular 100, Premium 5, Regular 50 becomes
// Regular 150, Premium 5. Called between toasts, when entry 0 is not on screen.
void RewardToaster::RepackRewards()
{
    std::vector<KeyValue> merged;
    bool repeated = false;
    for (const KeyValue& entry : m_Rewards)
    {
        auto found = std::find_if(merged.begin(), merged.end(),
                                  [&](const KeyValue& kept) { return kept.Key == entry.Key; });
        if (found == merged.end())
            merged.push_back(entry);
        else
        {
            found->Value += entry.Value;
            repeated = true;
        }
    }
    // Without a repeated key the queue is already right and the copy is dropped.
    if (repeated)
        m_Rewards = std::move(merged);
}

void RewardToaster::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<RewardToaster>("RewardToaster")
        .Field("m_ParticleContainer", &RewardToaster::m_ParticleContainer)
        .Field("m_QuantityText", &RewardToaster::m_QuantityText)
        .Field("m_RegularParticles", &RewardToaster::m_RegularParticles)
        .Field("m_PremiumParticles", &RewardToaster::m_PremiumParticles)
        .Field("m_FranchiseParticles", &RewardToaster::m_FranchiseParticles)
        .Field("m_ManagerTokenParticles", &RewardToaster::m_ManagerTokenParticles)
        .Field("m_BoostTokenParticles", &RewardToaster::m_BoostTokenParticles)
        .Field("m_AdPassTokenParticles", &RewardToaster::m_AdPassTokenParticles)
        .Field("m_CustomersServedParticles", &RewardToaster::m_CustomersServedParticles);
}
