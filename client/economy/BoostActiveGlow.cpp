/*
 * Switches a glow on and off and animates it while it is on. EnableBoostFX is the one switch: it
 * joins or leaves the Updater's list, and while listed OnUpdate runs UpdateEffect, which computes
 * the pulse from engine time. m_Registered mirrors the list membership, and m_Color is the working
 * copy of the glow colour whose alpha changes.
 */
#include "economy/BoostActiveGlow.h"

#include "core/Updater.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/Time.h"
#include "Engine/UI/Image.h"

#include <cmath>

void BoostActiveGlow::Awake()
{
    // Puts the images into their off state from the start, whatever colours the scene gave them.
    // Nothing is deregistered here, as m_Registered is still false.
    EnableBoostFX(false);
}

void BoostActiveGlow::EnableBoostFX(bool enable)
{
    // The working colour is taken afresh at each switch, so a glow colour given through SetColors
    // shows from the next EnableBoostFX call on. The icon colours are read directly at each update
    // instead.
    m_Color = m_GlowColor;
    m_BoostIsActive = enable;
    if (enable)
    {
        // Registering again would tick the pulse once more per frame for every rate update.
        if (Updater* updater = Updater::Instance(); updater != nullptr && !m_Registered)
        {
            updater->RegisterForUpdate(this);
            m_Registered = true;
        }
    }
    else
    {
        ResetEffect();
        if (Updater* updater = Updater::ExistingInstance(); updater != nullptr && m_Registered)
            updater->DeregisterForUpdate(this);
        // Cleared even when no Updater exists, so that a later switch-on registers again.
        m_Registered = false;
    }
    if (Engine::GameObject* particles = m_ParticleEffect.Get())
        particles->SetActive(enable);
}

void BoostActiveGlow::ResetEffect()
{
    if (Engine::UI::Image* icon = m_IconImage.Get())
        icon->SetColor(m_IconGlowOffColor);
    m_Color.a = 0.0f;
    if (Engine::UI::Image* glow = m_GlowImage.Get())
        glow->SetColor(m_Color);
}

void BoostActiveGlow::UpdateEffect()
{
    // UpdateEffect is public, so a direct call on a glow that is off must not repaint what
    // ResetEffect has set.
    if (!m_BoostIsActive)
        return;
    // Maps the sine from -1..1 to 0..1. With the default alphas 0.5 and 1, a sine of 0 gives a =
    // 0.5 and a glow alpha of 0.75. At the default 2.5 radians per second one full pulse takes
    // about 2.5 seconds.
    const float a = 0.5f + 0.5f * std::sin(Engine::Time::GetTime() * m_GlowPeriod);
    if (Engine::UI::Image* icon = m_IconImage.Get())
        icon->SetColor(Engine::Color::Lerp(m_IconGlowOffColor, m_IconGlowOnColor, a));
    m_Color.a = m_GlowMinAlpha + (m_GlowMaxAlpha - m_GlowMinAlpha) * a;
    if (Engine::UI::Image* glow = m_GlowImage.Get())
        glow->SetColor(m_Color);
}

void BoostActiveGlow::OnDestroy()
{
    if (m_Registered)
        Updateable::OnDestroy();
    m_Registered = false;
}

void BoostActiveGlow::SetImages(Engine::UI::Image* glow, Engine::UI::Image* icon)
{
    m_GlowImage = glow;
    m_IconImage = icon;
}

void BoostActiveGlow::SetColors(Engine::Color glow, Engine::Color iconOn, Engine::Color iconOff)
{
    m_GlowColor = glow;
    m_IconGlowOnColor = iconOn;
    m_IconGlowOffColor = iconOff;
}

void BoostActiveGlow::SetParticleEffect(Engine::GameObject* particles)
{
    m_ParticleEffect = particles;
}

void BoostActiveGlow::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<BoostActiveGlow>("BoostActiveGlow")
        .Field("m_GlowMaxAlpha", &BoostActiveGlow::m_GlowMaxAlpha)
        .Field("m_GlowMinAlpha", &BoostActiveGlow::m_GlowMinAlpha)
        .Field("m_IconGlowOnColor", &BoostActiveGlow::m_IconGlowOnColor)
        .Field("m_IconGlowOffColor", &BoostActiveGlow::m_IconGlowOffColor)
        .Field("m_GlowColor", &BoostActiveGlow::m_GlowColor)
        .Field("m_ParticleEffect", &BoostActiveGlow::m_ParticleEffect)
        .Field("m_GlowImage", &BoostActiveGlow::m_GlowImage)
        .Field("m_IconImage", &BoostActiveGlow::m_IconImage)
        .Field("m_GlowPeriod", &BoostActiveGlow::m_GlowPeriod);
}
