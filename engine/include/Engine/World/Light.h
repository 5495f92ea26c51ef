#pragma once
// Light: a light source as a record, with the shadow settings quality profiles change.
//
//   light->SetShadowCustomResolution(2048);    // -1: the quality level's shadow resolution

#include "Engine/Behaviour.h"
#include "Engine/Color.h"

namespace Engine::World
{
namespace detail
{
struct WorldRegistration;
}

enum class LightType
{
    Spot,
    Directional,
    Point,
};

enum class LightShadows
{
    None,
    Hard,
    Soft,
};

class Light : public Behaviour
{
public:
    LightType GetType() const { return m_Type; }
    void SetType(LightType type) { m_Type = type; }
    Color GetColor() const { return m_Color; }
    void SetColor(Color color) { m_Color = color; }
    float GetIntensity() const { return m_Intensity; }
    void SetIntensity(float intensity) { m_Intensity = intensity; }
    LightShadows GetShadows() const { return m_Shadows; }
    void SetShadows(LightShadows shadows) { m_Shadows = shadows; }
    // Shadow map size in pixels; -1 uses the quality level's resolution.
    int GetShadowCustomResolution() const { return m_ShadowCustomResolution; }
    void SetShadowCustomResolution(int pixels) { m_ShadowCustomResolution = pixels; }

private:
    friend struct detail::WorldRegistration;
    LightType m_Type = LightType::Directional;
    Color m_Color = Color::White();
    float m_Intensity = 1.0f;
    LightShadows m_Shadows = LightShadows::Soft;
    int m_ShadowCustomResolution = -1;
};
} // namespace Engine::World
