/*
 * Runs a reward screen from push to callback while the currency displays are held at zero. OnPush
 * resets the state and keeps the screen invisible until PostLoadScreen reveals it. OnContinue then
 * starts the Burst coroutine, which times the closing animation against the particles and ends in
 * OnMapOutComplete. The flag m_DisplaysFrozen pairs the freeze with one release, whichever path
 * gets there first. The stored callback waits for OnPopOut, after the base class has done its
 * part.
 */
#include "hud/NewMapReward.h"

#include "core/EventManager.h"
#include "core/GameEvents/CurrencyEvents.h"
#include "hud/RewardToaster.h"
#include "ui/AnimatedButton.h"
#include "ui/ScreenIDObject.h"
#include "ui/UIAnimator.h"
#include "ui/UIRegister.h"

#include "Engine/Animation/ParticleSystem.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/Transform.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/UIEvent.h"

#include <algorithm>

const AnimationKey NewMapReward::NEW_MAP_IN{"NewMapIn"};
const AnimationKey NewMapReward::NEW_MAP_OUT{"NewMapOut"};

namespace
{
// The longest (start lifetime + duration) over the system and every system below it.
float BurstLength(const Engine::ParticleSystem* root)
{
    float length = 0.0f;
    if (root == nullptr)
        return length;
    for (const Engine::ParticleSystem* system :
         root->GetGameObject()->GetComponentsInChildren<Engine::ParticleSystem>(true))
    {
        const Engine::MinMaxFloat lifetime = system->GetStartLifetime();
        // The larger lifetime bound covers the last particle emitted. With a lifetime of 0.5 to
        // 1.5 and a duration of 2, a system counts 3.5 seconds. A null root gives 0.
        length = std::max(length, std::max(lifetime.Min, lifetime.Max) + system->GetDuration());
    }
    return length;
}
} // namespace

void NewMapReward::OnPush(const ScreenInitInfo& screenInitInfo)
{
    EventManager::Raise(GameEvents::CurrencyZeroOut());
    EventManager::Raise(GameEvents::CurrencyDisableUpdates());
    m_DisplaysFrozen = true;
    m_Continued = false;
    if (Engine::UI::CanvasGroup* group = m_CanvasGroup.Get())
        group->SetAlpha(0.0f);
    // The icon and both buttons are switched back on because an earlier run of the same instance
    // turned them off in OnContinue and Burst.
    if (Engine::UI::Image* cash = m_CashIcon.Get())
        cash->GetGameObject()->SetActive(true);
    if (Engine::GameObject* button = m_ContinueButton.Get())
        button->SetActive(true);
    if (AnimatedButton* panel = m_PanelButton.Get())
        panel->SetInteractive(true, true);
    m_OnComlete = nullptr;
    if (!screenInitInfo.empty())
    {
        // The cast yields null for an element of another type; the screen then works as usual and
        // runs nothing at the end.
        if (const auto* callback = ScreenInitInfoReader::As<std::function<void()>>(screenInitInfo[0]))
            m_OnComlete = *callback;
        else
            Engine::Debug::LogWarning(
                "NewMapReward: the init info holds no callback; the screen just closes");
    }
}

void NewMapReward::PostLoadScreen()
{
    if (Engine::UI::CanvasGroup* group = m_CanvasGroup.Get())
        group->SetAlpha(1.0f);
    if (UIAnimator* animator = ScreenAnimator())
        animator->PlayAnim(NEW_MAP_IN);
}

void NewMapReward::OnContinue()
{
    // Two buttons can lead here, so m_Continued lets just one burst start per push. A call while
    // the screen is not pushed is ignored.
    if (m_Continued || !IsPushed())
        return;
    m_Continued = true;
    if (AnimatedButton* panel = m_PanelButton.Get())
        panel->SetInteractive(false, true);
    if (Engine::GameObject* button = m_ContinueButton.Get())
        button->SetActive(false);
    StartCoroutine(Burst());
}

Engine::Coroutine NewMapReward::Burst()
{
    if (Engine::UI::Image* cash = m_CashIcon.Get())
        cash->GetGameObject()->SetActive(false);
    Engine::ParticleSystem* particles = m_ParticleSystem.Get();
    if (particles != nullptr)
    {
        if (Engine::Transform* holder = m_ParticleHolder.Get())
            particles->GetTransform()->SetPosition(holder->GetPosition());
        particles->GetGameObject()->SetActive(true);
        particles->Play();
    }
    const float length = BurstLength(particles);
    if (::UIRegister* entry = UIRegister())
        entry->PlayEvent(RewardToaster::REWARD_CASH);
    UIAnimator* animator = ScreenAnimator();
    const float out = animator != nullptr ? animator->GetAnimTime(NEW_MAP_OUT) : 0.0f;
    // Starting the closing animation early lets it end about when the particles do. With a burst
    // of 3.5 seconds and an animation of 1, the wait is 2.5. An animation longer than the burst
    // would give a negative wait, hence the clamp to 0.
    co_await Engine::WaitForSeconds{std::max(0.0f, length - out)};
    // If there is no animator, or PlayAnim returns false, the completion step is called directly;
    // otherwise the screen would stay open with its buttons disabled.
    if (animator == nullptr || !animator->PlayAnim(NEW_MAP_OUT, [this] { OnMapOutComplete(); }))
        OnMapOutComplete();
}

void NewMapReward::ReleaseDisplays()
{
    // The normal route releases in OnMapOutComplete and comes here again from OnPop; the second
    // call returns, so updates are enabled once per push.
    if (!m_DisplaysFrozen)
        return;
    m_DisplaysFrozen = false;
    EventManager::Raise(GameEvents::CurrencyEnableUpdates());
}

void NewMapReward::OnMapOutComplete()
{
    ReleaseDisplays();
    if (Engine::ParticleSystem* particles = m_ParticleSystem.Get())
        particles->Stop();
    Close();
}

void NewMapReward::OnPop()
{
    ScreenBase::OnPop();
    // Closed by another route than the burst (the back key): the displays are released all the same.
    ReleaseDisplays();
}

void NewMapReward::OnPopOut()
{
    ScreenBase::OnPopOut();
    if (m_OnComlete)
    {
        // The callback is moved to a local and the member cleared before the call. If the callback
        // pushes this screen again, the new callback stored by OnPush is not wiped afterwards.
        const std::function<void()> callback = std::move(m_OnComlete);
        m_OnComlete = nullptr;
        callback();
    }
}

void NewMapReward::RegisterType()
{
    RegisterScreenFields(Engine::ComponentRegistry::RegisterComponent<NewMapReward>("NewMapReward"))
        .Field("m_CanvasGroup", &NewMapReward::m_CanvasGroup)
        .Field("m_CashIcon", &NewMapReward::m_CashIcon)
        .Field("m_ParticleHolder", &NewMapReward::m_ParticleHolder)
        .Field("m_ParticleSystem", &NewMapReward::m_ParticleSystem)
        .Field("m_PanelButton", &NewMapReward::m_PanelButton)
        .Field("m_ContinueButton", &NewMapReward::m_ContinueButton);
    Engine::UI::EventMethodRegistry::Register<NewMapReward>("OnContinue", &NewMapReward::OnContinue);
}
