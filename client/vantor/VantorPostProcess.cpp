/*
 * Drives a camera's fog, exposure, bloom and colour grading from the component's fields. Before
 * the camera renders, the fog fields go out as shader globals; once there is an image,
 * OnRenderImage resolves shader and material and then either hands over to RunBloomChain or makes
 * one combine draw. Both routes call ApplyColorGrading right before the last blit to the
 * destination. The draws share one material, so the values a draw reads must be set before its
 * blit and are overwritten by the next.
 */
#include "vantor/VantorPostProcess.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/Resources.h"
#include "Engine/Transform.h"
#include "Engine/World/Camera.h"
#include "Engine/World/Graphics.h"
#include "Engine/World/Material.h"
#include "Engine/World/RenderTexture.h"
#include "Engine/World/Shader.h"

#include <array>
#include <cmath>

namespace Vantor
{
namespace
{
using Engine::World::Graphics;
using Engine::World::Material;
using Engine::World::RenderTexture;
using Engine::World::RenderTextureFormat;
using Engine::World::Shader;

constexpr RenderTextureFormat kBloomFormat = RenderTextureFormat::RGB111110Float;
// Divisors of the full image size, matched by index with Ids::BloomTex. The largest must stay
// last, because OnRenderImage takes back() for its size test.
constexpr std::array<int, 5> kBloomLevels = {4, 8, 16, 32, 64};
constexpr int kPassFilter = 0;
constexpr int kPassDownsample = 1;
constexpr int kPassThreshold = 2;
constexpr int kPassCombineBloom = 3;
constexpr int kPassCombine = 4;

struct Ids
{
    int Exposure = Shader::PropertyToID("uExposure");
    int InverseExposure = Shader::PropertyToID("uInverseExposure");
    int TexelSize = Shader::PropertyToID("uTexelSize");
    int MainTex = Shader::PropertyToID("_MainTex");
    int Threshold = Shader::PropertyToID("uThreshold");
    int SoftThreshold = Shader::PropertyToID("uSoftThreshold");
    int BloomStrength = Shader::PropertyToID("uBloomStrength");
    int LutTexture = Shader::PropertyToID("_uLUTTexture");
    std::array<int, 5> BloomTex = {Shader::PropertyToID("_BloomTex4"), Shader::PropertyToID("_BloomTex8"),
                                   Shader::PropertyToID("_BloomTex16"), Shader::PropertyToID("_BloomTex32"),
                                   Shader::PropertyToID("_BloomTex64")};
};

// The ids are resolved on the first call and then kept, so no PropertyToID call runs during static
// initialization.
const Ids& PropertyIds()
{
    static const Ids ids;
    return ids;
}

// The caller must hand the texture back with ReleaseTemporary once the last draw that reads it is
// done.
RenderTexture* Temporary(int width, int height)
{
    return RenderTexture::GetTemporary(width, height, 0, kBloomFormat);
}
} // namespace

void VantorPostProcess::Awake()
{
    // A texture that is already set wins over the neutral one, and a failed load leaves the field
    // empty.
    if (ColorGradingTexture.Get() == nullptr)
    {
        if (auto* lut = Engine::Resources::Load<Engine::Texture>(NEUTRAL_LUT))
            ColorGradingTexture = lut;
    }
}

void VantorPostProcess::OnPreRender(Engine::World::Camera& camera)
{
    // HeightFogFalloff is not part of this struct: it is remapped below and passed separately,
    // together with the camera's height.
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
    // 0 gives 2, 0.5 gives 0, 1 gives -2.
    const float falloff = (1.0f - HeightFogFalloff) * 4.0f - 2.0f;
    ExponentialFog::SetFogGlobals(fog, falloff, camera.GetTransform()->GetPosition().y);
}

void VantorPostProcess::OnRenderImage(RenderTexture* source, RenderTexture* destination)
{
    if (source == nullptr)
        return;
    // Looked for once: a package without the shader does not gain it later.
    if (PostShader.Get() == nullptr && !m_ReportedMissingShader)
        PostShader = Shader::Find(SHADER_NAME);
    // Read again on every image, so a shader assigned after the failed search is still picked up.
    Shader* shader = PostShader.Get();
    if (shader == nullptr)
    {
        if (!m_ReportedMissingShader)
            Engine::Debug::LogError(std::string("VantorPostProcess: no shader '") + SHADER_NAME +
                                    "'; the image is copied unchanged");
        m_ReportedMissingShader = true;
        Graphics::Blit(source, destination);
        return;
    }
    // The material is created once and reused for later images; one that was set beforehand is
    // used as it is.
    if (PostMaterial.Get() == nullptr)
        PostMaterial = Material::Create(shader, "VantorPostProcess");
    Material& material = *PostMaterial.Get();
    const Ids& ids = PropertyIds();

    // Each stop doubles the factor: 0 gives 1, 1 gives 2 with inverse 0.5, and -1 gives 0.5 with
    // inverse 2.
    const float exposure = std::exp2(CameraExposure);
    Shader::SetGlobalFloat(ids.Exposure, exposure);
    Shader::SetGlobalFloat(ids.InverseExposure, 1.0f / exposure);

    const int width = source->GetWidth();
    const int height = source->GetHeight();
    const bool chain = RenderTexture::SupportsFormat(kBloomFormat) &&
                       source->GetFormat() != RenderTextureFormat::Default && UseBloom;
    // Integer division makes this a test for a non-empty smallest level: 64 / 64 is 1 and passes,
    // 63 / 64 is 0 and fails.
    const bool bigEnough = width / kBloomLevels.back() >= 1 && height / kBloomLevels.back() >= 1;
    if (chain && !bigEnough && !m_ReportedSmallImage)
    {
        Engine::Debug::LogError("VantorPostProcess: an image of " + std::to_string(width) + "x" +
                                std::to_string(height) + " is too small for the bloom chain; it is skipped");
        m_ReportedSmallImage = true;
    }
    if (chain && bigEnough)
    {
        RunBloomChain(source, destination, material);
        return;
    }
    // This keyword is global and outlives the draw, so each route sets its own state: on here, off
    // in RunBloomChain.
    Shader::EnableKeyword("USE_HDR_POSTPROCESSING");
    ApplyColorGrading(material, source);
    Graphics::Blit(source, destination, &material, kPassCombine);
}

// Halves the image, keeps its bright part, filters that down through five levels and combines them
// with the source. The caller must have checked the size, or the smaller levels would come out
// with a zero side.
void VantorPostProcess::RunBloomChain(RenderTexture* source, RenderTexture* destination, Material& material)
{
    const Ids& ids = PropertyIds();
    Shader::DisableKeyword("USE_HDR_POSTPROCESSING");
    const int width = source->GetWidth();
    const int height = source->GetHeight();

    RenderTexture* half = Temporary(width / 2, height / 2);
    // The texel is that of the source, the texture being read, not of the half-size target.
    material.SetVector(ids.TexelSize,
                       {1.0f / static_cast<float>(width), 1.0f / static_cast<float>(height), 0.0f, 0.0f});
    material.SetTexture(ids.MainTex, source);
    Graphics::Blit(source, half, &material, kPassDownsample);

    RenderTexture* bright = Temporary(width / 2, height / 2);
    material.SetFloat(ids.Threshold, Threshold);
    material.SetFloat(ids.SoftThreshold, SoftThreshold);
    material.SetTexture(ids.MainTex, half);
    Graphics::Blit(half, bright, &material, kPassThreshold);
    // The threshold draw was the last to read this texture, so it can go back before the levels
    // are allocated.
    RenderTexture::ReleaseTemporary(half);

    std::array<RenderTexture*, kBloomLevels.size()> levels{};
    // Each level is filtered from the one before it, but sized from the full image: 1920x1080
    // gives 480x270, 240x135, 120x67, 60x33 and 30x16.
    RenderTexture* previous = bright;
    for (std::size_t i = 0; i < kBloomLevels.size(); ++i)
    {
        const int n = kBloomLevels[i];
        // Both draws of a level step by the texel of the level before it.
        const float stepX = 1.0f / static_cast<float>(previous->GetWidth());
        const float stepY = 1.0f / static_cast<float>(previous->GetHeight());
        RenderTexture* across = Temporary(width / n, height / n);
        material.SetVector(ids.TexelSize, {stepX, 0.0f, 0.0f, 0.0f});
        material.SetTexture(ids.MainTex, previous);
        Graphics::Blit(previous, across, &material, kPassFilter);
        // True for the first level only. Later on, previous is an entry of levels, which the
        // combine draw still needs.
        if (previous == bright)
            RenderTexture::ReleaseTemporary(bright);
        levels[i] = Temporary(width / n, height / n);
        material.SetVector(ids.TexelSize, {0.0f, stepY, 0.0f, 0.0f});
        material.SetTexture(ids.MainTex, across);
        Graphics::Blit(across, levels[i], &material, kPassFilter);
        RenderTexture::ReleaseTemporary(across);
        previous = levels[i];
    }

    // The test comes before the decrement, so the unsigned index runs from 4 to 0 and stops
    // without wrapping.
    for (std::size_t i = levels.size(); i-- > 0;)
        material.SetTexture(ids.BloomTex[i], levels[i]);
    material.SetFloat(ids.BloomStrength, BloomStrength);
    // The same value as the global set in OnRenderImage, here put on the material itself.
    material.SetFloat(ids.Exposure, std::exp2(CameraExposure));

    // Has to follow the filter draws: they left the main texture on the last intermediate, and
    // this call points it back to the source.
    ApplyColorGrading(material, source);
    Graphics::Blit(source, destination, &material, kPassCombineBloom);
    // The combine draw samples all five levels, so none may be released before it.
    for (std::size_t i = levels.size(); i-- > 0;)
        RenderTexture::ReleaseTemporary(levels[i]);
}

void VantorPostProcess::ApplyColorGrading(Material& material, RenderTexture* source) const
{
    const Ids& ids = PropertyIds();
    if (useColorGrading)
    {
        material.EnableKeyword("USE_COLOR_GRADING");
        material.SetTexture(ids.LutTexture, ColorGradingTexture.Get());
    }
    else
    {
        // The material lives on between images, so the keyword must be cleared explicitly once
        // grading is turned off.
        material.DisableKeyword("USE_COLOR_GRADING");
    }
    material.SetTexture(ids.MainTex, source);
}

// Ties each public field to a name. The two flags that limit error lines to one are left out, so
// they remain private run-time state.
void VantorPostProcess::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<VantorPostProcess>("Vantor.VantorPostProcess")
        .Field("UseBloom", &VantorPostProcess::UseBloom)
        .Field("Threshold", &VantorPostProcess::Threshold)
        .Field("SoftThreshold", &VantorPostProcess::SoftThreshold)
        .Field("BloomStrength", &VantorPostProcess::BloomStrength)
        .Field("CameraExposure", &VantorPostProcess::CameraExposure)
        .Field("useColorGrading", &VantorPostProcess::useColorGrading)
        .Field("ColorGradingTexture", &VantorPostProcess::ColorGradingTexture)
        .Field("UseExponentialFog", &VantorPostProcess::UseExponentialFog)
        .Field("Density", &VantorPostProcess::Density)
        .Field("MinOpacity", &VantorPostProcess::MinOpacity)
        .Field("Height", &VantorPostProcess::Height)
        .Field("HeightFogFalloff", &VantorPostProcess::HeightFogFalloff)
        .Field("StartDistance", &VantorPostProcess::StartDistance)
        .Field("DistanceFogFalloff", &VantorPostProcess::DistanceFogFalloff)
        .Field("FogColor", &VantorPostProcess::FogColor)
        .Field("DirectionalInscatteringStartDistance",
               &VantorPostProcess::DirectionalInscatteringStartDistance)
        .Field("DirectionalInscatteringDistanceFalloff",
               &VantorPostProcess::DirectionalInscatteringDistanceFalloff)
        .Field("DirectionalInscatteringSourceRadius", &VantorPostProcess::DirectionalInscatteringSourceRadius)
        .Field("DirectionalInscatteringColor", &VantorPostProcess::DirectionalInscatteringColor)
        .Field("PostShader", &VantorPostProcess::PostShader)
        .Field("PostMaterial", &VantorPostProcess::PostMaterial);
}
} // namespace Vantor
