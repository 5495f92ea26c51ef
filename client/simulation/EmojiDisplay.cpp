/*
 * Runs one emoji bubble: a successful ShowEmoji starts a countdown, and OnUpdate hides the bubble
 * when it ends. The angry effect is borrowed from ParticlePools and given back when the bubble
 * ends or is cleared.
 */
#include "simulation/EmojiDisplay.h"

#include "simulation/EmojiData.h"
#include "simulation/ParticlePools.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/Random.h"
#include "Engine/Time.h"
#include "Engine/Transform.h"
#include "Engine/World/SpriteRenderer.h"

void EmojiDisplay::ShowEmoji(EmojiData* emoji, bool enableFX)
{
    if (emoji == nullptr || !emoji->m_IsEnabled)
        return;
    // The comparison is strict: at a chance of 0.5 a draw of 0.3 shows the emoji and 0.7 does not.
    // A failed draw leaves a bubble already shown untouched.
    if (!(Engine::Random::Value() < emoji->m_Chance))
        return;
    SetBubbleShown(true);
    m_Timer = emoji->m_Timer;
    if (Engine::World::SpriteRenderer* bubble = m_EmojiSpriteRenderer.Get())
        bubble->SetSprite(emoji->GetSprite());
    m_EnojiData = emoji;

    Engine::Transform* mount = m_AngryFXMount.Get();
    if (!enableFX || mount == nullptr)
        return;
    // An effect still held from an earlier emoji is used again, so a display holds at most one
    // from the pool.
    Engine::GameObject* fx = m_AngryFX.Get();
    if (fx == nullptr)
        if (ParticlePools* pools = ParticlePools::Instance())
            fx = pools->RequestAngryFX();
    if (fx == nullptr)
        return;
    m_AngryFX = fx;
    Engine::Transform* transform = fx->GetTransform();
    transform->SetParent(mount, false);
    // A pooled effect can still carry the pose of its last use, so it is reset under the mount
    // before it is switched on.
    transform->SetLocalPosition(Engine::Vector3::Zero());
    transform->SetLocalScale(Engine::Vector3::One());
    transform->SetLocalRotation(Engine::Quaternion::Identity());
    fx->SetActive(true);
}

void EmojiDisplay::OnUpdate()
{
    if (m_Timer <= 0.0f)
        return;
    m_Timer -= Engine::Time::GetDeltaTime();
    if (m_Timer > 0.0f)
        return;
    SetBubbleShown(false);
    ReleaseAngryFX();
    m_EnojiData = nullptr;
}

bool EmojiDisplay::IsShowing(const EmojiData* data) const
{
    // Without the null check, a null argument would match the forgotten emoji while the countdown
    // still runs after ClearEmoji.
    return data != nullptr && m_EnojiData.Get() == data && m_Timer > 0.0f;
}

EmojiData* EmojiDisplay::GetEmojiData() const
{
    return m_EnojiData.Get();
}

void EmojiDisplay::ClearEmoji()
{
    m_EnojiData = nullptr;
    SetBubbleShown(false);
    ReleaseAngryFX();
}

void EmojiDisplay::SetBubbleShown(bool shown)
{
    if (Engine::World::SpriteRenderer* bubble = m_EmojiSpriteRenderer.Get())
        bubble->GetGameObject()->SetActive(shown);
}

void EmojiDisplay::ReleaseAngryFX()
{
    Engine::GameObject* fx = m_AngryFX.Get();
    // Forgotten before the release, so a later call cannot give the same effect back twice.
    m_AngryFX = nullptr;
    if (fx == nullptr)
        return;
    if (ParticlePools* pools = ParticlePools::Instance())
        pools->ReleaseAngryFX(fx);
}

void EmojiDisplay::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<EmojiDisplay>("EmojiDisplay")
        .Field("m_EmojiSpriteRenderer", &EmojiDisplay::m_EmojiSpriteRenderer)
        .Field("m_AngryFXMount", &EmojiDisplay::m_AngryFXMount);
}
