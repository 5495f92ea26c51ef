#pragma once

// BoostActiveGlow: the pulsing glow (and optional particle object) that the currency headers switch on
// while any boost raises production. On, it breathes every frame through the Updater: the glow image's
// alpha between m_GlowMinAlpha and m_GlowMaxAlpha, the icon between its off and on colours, at
// m_GlowPeriod radians per second of engine time. Off, the glow is fully transparent, the icon in its
// off colour and the particle object hidden.
//
//   glow->EnableBoostFX(BoostManager::IsProdBoostActive());
//
// Switching on what is already on changes nothing (it stays registered once).

#include "core/Updateable.h"

#include "Engine/Color.h"
#include "Engine/WeakRef.h"

namespace Engine
{
class GameObject;
}
namespace Engine::UI
{
class Image;
}

class BoostActiveGlow : public Updateable
{
public:
    void EnableBoostFX(bool enable);
    void ResetEffect();
    void UpdateEffect();
    void OnUpdate() override { UpdateEffect(); }

    bool IsActive() const { return m_BoostIsActive; }

    void SetImages(Engine::UI::Image* glow, Engine::UI::Image* icon);
    void SetColors(Engine::Color glow, Engine::Color iconOn, Engine::Color iconOff);
    void SetParticleEffect(Engine::GameObject* particles);

    // Registers the component type "BoostActiveGlow" and its fields for scene and prefab files.
    static void RegisterType();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    float m_GlowMaxAlpha = 1.0f;
    float m_GlowMinAlpha = 0.5f;
    Engine::Color m_IconGlowOnColor = Engine::Color::White();
    Engine::Color m_IconGlowOffColor = Engine::Color::White();
    Engine::Color m_GlowColor = Engine::Color::White();
    Engine::WeakRef<Engine::GameObject> m_ParticleEffect;
    Engine::WeakRef<Engine::UI::Image> m_GlowImage;
    Engine::WeakRef<Engine::UI::Image> m_IconImage;
    float m_GlowPeriod = 2.5f;
    Engine::Color m_Color = Engine::Color::White();
    bool m_BoostIsActive = false;
    // Whether this glow is in the Updater's list (it is put there once).
    bool m_Registered = false;
};
