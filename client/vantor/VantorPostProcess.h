#pragma once

// VantorPostProcess: the camera post-process: exposure, a bloom chain and colour grading through a
// lookup texture, with "Hidden/VantorPostProcessShader" (passes: 0 a one-axis filter along the
// non-zero step of "uTexelSize", 1 full to half size, 2 the bright part above "uThreshold" with the
// soft knee "uSoftThreshold", 3 the combine with the five bloom levels, 4 the combine without bloom).
// It also sets the fog globals before its camera renders (see ExponentialFog), with the height
// falloff mapped from [0, 1] to [2, -2].
//
// The bloom chain runs when the device has packed-float (RGB111110Float) render textures, the image is
// not in the default format (an HDR camera) and UseBloom is on: two draws at half size, two at each of
// 1/4 to 1/64 size, then one full-size draw; its temporary textures return to the pool within the
// frame. Otherwise one full-size draw with pass 4. An image too small for a 1/64 level (under 64
// pixels either way) skips the chain, and a missing shader copies the image unchanged, each with an
// error line once.

#include "vantor/ExponentialFog.h"

#include "Engine/Behaviour.h"
#include "Engine/Color.h"
#include "Engine/Texture.h"
#include "Engine/WeakRef.h"
#include "Engine/World/CameraListener.h"
#include "Engine/World/ImageEffect.h"

namespace Engine::World
{
class Material;
class RenderTexture;
class Shader;
} // namespace Engine::World

namespace Vantor
{
class VantorPostProcess final : public Engine::Behaviour,
                                public Engine::World::CameraListener,
                                public Engine::World::ImageEffect
{
public:
    static constexpr const char* SHADER_NAME = "Hidden/VantorPostProcessShader";
    static constexpr const char* NEUTRAL_LUT = "VantorCommon/Textures/Neutral_Lut";

    void OnPreRender(Engine::World::Camera& camera) override;
    void OnRenderImage(Engine::World::RenderTexture* source,
                       Engine::World::RenderTexture* destination) override;

    // Registers the component type "Vantor.VantorPostProcess" and its fields.
    static void RegisterType();

    bool UseBloom = true;
    float Threshold = 0.0f;
    float SoftThreshold = 0.0f;
    float BloomStrength = 0.01f;
    // Exposure in stops.
    float CameraExposure = 0.0f;
    bool useColorGrading = true;
    Engine::WeakRef<Engine::Texture> ColorGradingTexture;
    bool UseExponentialFog = true;
    float Density = 0.002f;
    float MinOpacity = 1.0f;
    float Height = 1.0f;
    float HeightFogFalloff = 0.0f;
    float StartDistance = 1.0f;
    float DistanceFogFalloff = 1.0f;
    Engine::Color FogColor{0.0f, 0.0f, 0.0f, 0.0f};
    float DirectionalInscatteringStartDistance = 1.0f;
    float DirectionalInscatteringDistanceFalloff = 1.0f;
    float DirectionalInscatteringSourceRadius = 1.0f;
    Engine::Color DirectionalInscatteringColor{0.0f, 0.0f, 0.0f, 0.0f};
    // Made on first use when not set.
    Engine::WeakRef<Engine::World::Shader> PostShader;
    Engine::WeakRef<Engine::World::Material> PostMaterial;

protected:
    void Awake() override;

private:
    void RunBloomChain(Engine::World::RenderTexture* source, Engine::World::RenderTexture* destination,
                       Engine::World::Material& material);
    void ApplyColorGrading(Engine::World::Material& material, Engine::World::RenderTexture* source) const;

    bool m_ReportedMissingShader = false;
    bool m_ReportedSmallImage = false;
};
} // namespace Vantor
