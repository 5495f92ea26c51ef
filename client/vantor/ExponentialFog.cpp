/*
 * Turns a set of fog settings into global shader values just before a camera renders. OnPreRender
 * copies the component's fields into a FogParameters and adds the camera's height; SetFogGlobals
 * derives the packed vectors from them. The values are global to all shaders, so they stay in
 * force until the next call replaces them.
 */
#include "vantor/ExponentialFog.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Mathf.h"
#include "Engine/Transform.h"
#include "Engine/World/Camera.h"
#include "Engine/World/Material.h"
#include "Engine/World/Shader.h"

#include <algorithm>
#include <cmath>

namespace Vantor
{
namespace
{
int Id(const char* name)
{
    return Engine::World::Shader::PropertyToID(name);
}
} // namespace

// The height falloff and camera height are separate arguments because they are not taken from
// FogParameters.
void ExponentialFog::SetFogGlobals(const FogParameters& fog, float falloff, float cameraHeight)
{
    using Engine::World::Shader;
    // Switching fog off only clears the keyword; the vectors keep their last values.
    if (!fog.UseExponentialFog)
    {
        Shader::DisableKeyword("USE_FOG");
        return;
    }
    Shader::EnableKeyword("USE_FOG");
    // Each property name is looked up once, on the first call with fog enabled, and the ids are
    // reused every frame after that.
    static const int kParams = Id("uExponentialFogParams");
    static const int kColorOpacity = Id("uExponentialFogColorOpacity");
    static const int kInscatterColorRadius = Id("uDirectionalInscatteringColorRadius");
    static const int kFalloffs = Id("uDirectionalInscatteringStartFalloffAndInscatterFalloff");

    // Halves the density for each 1/falloff units the camera rises above the fog height. With
    // falloff 0.2, fog height 5 and camera height 15, h = 2^-2 = 0.25, so density 0.04 is sent as
    // 0.01. At the fog height h is 1, and below it, with a positive falloff, h exceeds 1.
    const float h = std::exp2(-(falloff * (cameraHeight - fog.Height)));
    Shader::SetGlobalVector(kParams, {fog.Density * h, falloff, fog.StartDistance, fog.Density});
    // The fourth component is the greatest opacity: MinOpacity 0.25 gives 0.75.
    Shader::SetGlobalVector(kColorOpacity,
                            {fog.FogColor.r, fog.FogColor.g, fog.FogColor.b, 1.0f - fog.MinOpacity});
    Shader::SetGlobalVector(
        kInscatterColorRadius,
        {fog.DirectionalInscatteringColor.r, fog.DirectionalInscatteringColor.g,
         fog.DirectionalInscatteringColor.b,
         Engine::Mathf::Clamp(fog.DirectionalInscatteringSourceRadius, 0.00001f, 1000.0f)});
    // Falloffs are sent as reciprocals, with a floor of 0.0001 that keeps a zero setting from
    // dividing by zero and caps the result at about 10000. The distance falloff is divided by 100
    // first, so 50 becomes 0.5 and is sent as 2.
    Shader::SetGlobalVector(kFalloffs, {fog.DirectionalInscatteringStartDistance,
                                        1.0f / std::max(fog.DirectionalInscatteringDistanceFalloff, 0.0001f),
                                        1.0f / std::max(fog.DistanceFogFalloff / 100.0f, 0.0001f), 0.0f});
}

// Runs per camera, since the density at the camera depends on its own height.
void ExponentialFog::OnPreRender(Engine::World::Camera& camera)
{
    FogParameters fog;
    fog.UseExponentialFog = UseExponentialFog;
    fog.Density = Density;
    fog.MinOpacity = MinOpacity;
    fog.Height = Height;
    fog.StartDistance = StartDistance;
    fog.DistanceFogFalloff = DistanceFogFalloff;
    fog.FogColor = FogColor;
    fog.DirectionalInscatteringStartDistance = DirectionalInscatteringStartDistance;
    fog.DirectionalInscatteringDistanceFalloff = DirectionalInscatteringDistanceFalloff;
    fog.DirectionalInscatteringSourceRadius = DirectionalInscatteringSourceRadius;
    fog.DirectionalInscatteringColor = DirectionalInscatteringColor;
    SetFogGlobals(fog, HeightFogFalloff, camera.GetTransform()->GetPosition().y);
}

void ExponentialFog::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<ExponentialFog>("Vantor.ExponentialFog")
        .Field("UseExponentialFog", &ExponentialFog::UseExponentialFog)
        .Field("Density", &ExponentialFog::Density)
        .Field("MinOpacity", &ExponentialFog::MinOpacity)
        .Field("Height", &ExponentialFog::Height)
        .Field("HeightFogFalloff", &ExponentialFog::HeightFogFalloff)
        .Field("StartDistance", &ExponentialFog::StartDistance)
        .Field("DistanceFogFalloff", &ExponentialFog::DistanceFogFalloff)
        .Field("FogColor", &ExponentialFog::FogColor)
        .Field("DirectionalInscatteringStartDistance", &ExponentialFog::DirectionalInscatteringStartDistance)
        .Field("DirectionalInscatteringDistanceFalloff",
               &ExponentialFog::DirectionalInscatteringDistanceFalloff)
        .Field("DirectionalInscatteringSourceRadius", &ExponentialFog::DirectionalInscatteringSourceRadius)
        .Field("DirectionalInscatteringColor", &ExponentialFog::DirectionalInscatteringColor)
        .Field("PostShader", &ExponentialFog::PostShader)
        .Field("PostMaterial", &ExponentialFog::PostMaterial);
}
} // namespace Vantor
