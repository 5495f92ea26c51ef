#pragma once

// ExponentialFog: on a camera, hands the fog shaders their globals before the camera renders: the
// keyword "USE_FOG", then "uExponentialFogParams" (density at the camera's height, height falloff,
// start distance, density), "uExponentialFogColorOpacity" (colour, 1 - minimum opacity),
// "uDirectionalInscatteringColorRadius" (colour, source radius within [0.00001, 1000]) and
// "uDirectionalInscatteringStartFalloffAndInscatterFalloff" (start, 1 / falloff, 1 / (distance
// falloff / 100), 0; divisors kept at 0.0001 or more), in this order. VantorPostProcess sets the same
// globals from its own fields.

#include "Engine/Behaviour.h"
#include "Engine/Color.h"
#include "Engine/WeakRef.h"
#include "Engine/World/CameraListener.h"

namespace Engine::World
{
class Material;
class Shader;
} // namespace Engine::World

namespace Vantor
{
// The fog fields both fog components carry.
struct FogParameters
{
    bool UseExponentialFog = true;
    float Density = 0.002f;
    float MinOpacity = 1.0f;
    float Height = 1.0f;
    float StartDistance = 1.0f;
    float DistanceFogFalloff = 1.0f;
    Engine::Color FogColor{0.0f, 0.0f, 0.0f, 0.0f};
    float DirectionalInscatteringStartDistance = 1.0f;
    float DirectionalInscatteringDistanceFalloff = 1.0f;
    float DirectionalInscatteringSourceRadius = 1.0f;
    Engine::Color DirectionalInscatteringColor{0.0f, 0.0f, 0.0f, 0.0f};
};

class ExponentialFog final : public Engine::Behaviour, public Engine::World::CameraListener
{
public:
    // Sets the fog keyword and globals for a camera at height cameraHeight, with the height falloff f.
    static void SetFogGlobals(const FogParameters& fog, float falloff, float cameraHeight);

    void OnPreRender(Engine::World::Camera& camera) override;

    // Registers the component type "Vantor.ExponentialFog" and its fields.
    static void RegisterType();

    bool UseExponentialFog = true;
    float Density = 0.002f;
    float MinOpacity = 1.0f;
    float Height = 1.0f;
    float HeightFogFalloff = 1.0f;
    float StartDistance = 1.0f;
    float DistanceFogFalloff = 1.0f;
    Engine::Color FogColor{0.0f, 0.0f, 0.0f, 0.0f};
    float DirectionalInscatteringStartDistance = 1.0f;
    float DirectionalInscatteringDistanceFalloff = 1.0f;
    float DirectionalInscatteringSourceRadius = 1.0f;
    Engine::Color DirectionalInscatteringColor{0.0f, 0.0f, 0.0f, 0.0f};
    // Not used by this component.
    Engine::WeakRef<Engine::World::Shader> PostShader;
    Engine::WeakRef<Engine::World::Material> PostMaterial;
};
} // namespace Vantor
