// The render effects as the shader contract over the render records: the post-process's bloom chain
// (passes, sizes, texel steps, keywords, textures and their release), its plain path, exposure and
// colour grading; the fog globals of both fog components; the outline width; the render-target
// scaler; and the one-shot screenshot capture.

#include "vantor/ExponentialFog.h"
#include "vantor/GraphicsInit.h"
#include "vantor/OutlineWidthSetter.h"
#include "vantor/RenderTargetScaler.h"
#include "vantor/ScreenshotCapture.h"
#include "vantor/VantorPostProcess.h"

#include "Engine/GameObject.h"
#include "Engine/LogCapture.h"
#include "Engine/Runtime.h"
#include "Engine/Screen.h"
#include "Engine/Transform.h"
#include "Engine/World/Camera.h"
#include "Engine/World/Graphics.h"
#include "Engine/World/Material.h"
#include "Engine/World/Mesh.h"
#include "Engine/World/MeshFilter.h"
#include "Engine/World/MeshRenderer.h"
#include "Engine/World/RenderTexture.h"
#include "Engine/World/Shader.h"
#include "Engine/World/WorldTypes.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;
using Engine::Vector4;
using Engine::World::Graphics;
using Engine::World::RenderTexture;
using Engine::World::RenderTextureFormat;
using Engine::World::Shader;

// Compares whole strings, case included, so a keyword that merely contains the name does not
// count.
bool Has(const std::vector<std::string>& keywords, const std::string& keyword)
{
    return std::find(keywords.begin(), keywords.end(), keyword) != keywords.end();
}

void ExpectVector(Vector4 actual, Vector4 expected, const std::string& what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-6f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-6f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
    EXPECT_NEAR(actual.w, expected.w, 1e-6f) << what;
}

class RenderEffectsTest : public ::testing::Test
{
protected:
    // Each test starts on the real package; a test that needs another one calls MakeRuntime again,
    // which replaces everything built here.
    void SetUp() override { MakeRuntime(MARQUEE_PACKAGE_DIR); }
    void TearDown() override
    {
        // The log capture goes before the runtime, the reverse of the order in which MakeRuntime
        // builds them.
        m_Log.reset();
        m_Runtime.reset();
        std::error_code error;
        // The error_code overload does not throw, so a folder that cannot be deleted does not fail
        // the test.
        fs::remove_all(m_Data, error);
    }

    // Builds a fresh runtime over the given package, with its own data folder. It may be called
    // again within a test: engine objects from before the call must not be used after it, and the
    // log counts start anew.
    void MakeRuntime(const fs::path& package)
    {
        // Both are reset first because assigning a new unique_ptr builds the new object before it
        // destroys the old one, which would leave two runtimes alive at once.
        m_Log.reset();
        m_Runtime.reset();
        // The process id separates test processes running side by side, and the counter separates
        // calls within one process, so no two runtimes share a data folder.
        static std::atomic<int> counter{0};
        m_Data = fs::temp_directory_path() /
                 ("marquee-effects-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        fs::create_directories(m_Data);
        // These run on every call, thus more than once per process, so both registrations have to
        // tolerate being repeated.
        Engine::World::RegisterTypes();
        Vantor::GraphicsInit::RegisterTypes();
        Engine::RuntimeOptions options;
        options.PackagePath = package.string();
        options.DataPath = (m_Data / "data").string();
        m_Runtime = std::make_unique<Engine::Runtime>(options);
        m_Log = std::make_unique<Engine::LogCapture>();
        // A portrait screen. The scaler and screenshot tests derive their expected sizes from it,
        // for example 2340 * 0.5 = 1170, so changing it here means changing them too.
        Engine::Screen::SetResolution(1080, 2340);
    }

    // A camera rendering into a target of that size, with the post-process on it.
    Vantor::VantorPostProcess* MakePostProcessCamera(int width, int height)
    {
        Engine::GameObject* go = Engine::GameObject::Create("WorldCamera");
        go->GetTransform()->SetPosition({0.0f, 12.0f, -10.0f});
        m_Camera = go->AddComponent<Engine::World::Camera>();
        m_Target = RenderTexture::Create(width, height, 24, RenderTextureFormat::ARGBHalf, "Target");
        m_Camera->SetTargetTexture(m_Target);
        return go->AddComponent<Vantor::VantorPostProcess>();
    }

    // Needs m_Camera to be set. Clearing first limits the result to the draws of this one render,
    // and returning by value keeps an earlier result usable after the next call. The log is not
    // cleared, so messages add up over several renders.
    std::vector<Engine::World::BlitRecord> Render()
    {
        Graphics::ClearRecords();
        m_Camera->Render();
        return Graphics::GetBlits();
    }

    fs::path m_Data;
    std::unique_ptr<Engine::Runtime> m_Runtime;
    std::unique_ptr<Engine::LogCapture> m_Log;
    // Plain pointers that the fixture never deletes. They are null until a test sets them, and
    // they must not be followed once their object is destroyed or the runtime replaced.
    Engine::World::Camera* m_Camera = nullptr;
    RenderTexture* m_Target = nullptr;
};

// Expects 13 draws: two at half size, two for each of the five levels from 1/4 to 1/64, and one
// that combines the result into the camera's target.
TEST_F(RenderEffectsTest, TheBloomChainDrawsAtHalfSizeAndBelowAndReturnsItsTextures)
{
    Vantor::VantorPostProcess* post = MakePostProcessCamera(1920, 1080);
    post->Threshold = 0.8f;
    post->SoftThreshold = 0.3f;
    post->BloomStrength = 0.05f;
    const std::vector<Engine::World::BlitRecord> blits = Render();
    // Fatal on purpose, since the code below indexes up to blits[12].
    ASSERT_EQ(blits.size(), 13u);

    struct Draw
    {
        int Pass;
        int Width;
        int Height;
        // The step the shader samples with. It is not always one over the size of the image being
        // read: both draws of a pair take it from the image the pair started from. At the 1/4
        // level the second draw reads a 480x270 image but steps by 1/540, the height of the
        // half-size image.
        Vector4 TexelSize;
    };
    // Sizes halve in whole numbers and round down: 135 becomes 67, then 33, then 16. Within a
    // level the first draw steps along x only and the second along y only, which splits the blur
    // into two one-dimensional passes.
    const Draw expected[] = {
        {1, 960, 540, {1.0f / 1920, 1.0f / 1080, 0, 0}},
        {2, 960, 540, {1.0f / 1920, 1.0f / 1080, 0, 0}},
        {0, 480, 270, {1.0f / 960, 0, 0, 0}},
        {0, 480, 270, {0, 1.0f / 540, 0, 0}},
        {0, 240, 135, {1.0f / 480, 0, 0, 0}},
        {0, 240, 135, {0, 1.0f / 270, 0, 0}},
        {0, 120, 67, {1.0f / 240, 0, 0, 0}},
        {0, 120, 67, {0, 1.0f / 135, 0, 0}},
        {0, 60, 33, {1.0f / 120, 0, 0, 0}},
        {0, 60, 33, {0, 1.0f / 67, 0, 0}},
        {0, 30, 16, {1.0f / 60, 0, 0, 0}},
        {0, 30, 16, {0, 1.0f / 33, 0, 0}},
    };
    const int texelSize = Shader::PropertyToID("uTexelSize");
    for (std::size_t i = 0; i < std::size(expected); ++i)
    {
        const std::string what = "draw " + std::to_string(i);
        EXPECT_EQ(blits[i].Pass, expected[i].Pass) << what;
        EXPECT_EQ(blits[i].DestinationWidth, expected[i].Width) << what;
        EXPECT_EQ(blits[i].DestinationHeight, expected[i].Height) << what;
        ExpectVector(blits[i].Values.GetVector(texelSize), expected[i].TexelSize, what);
        EXPECT_FALSE(Has(blits[i].GlobalKeywords, "USE_HDR_POSTPROCESSING")) << what;
        // Draw 0 has no draw before it; its source is the camera's image, which the combine check
        // below compares against.
        if (i > 0)
        {
            EXPECT_EQ(blits[i].Source, blits[i - 1].Destination) << what << " reads the draw before it";
        }
    }
    // The threshold values are checked on the second half-size draw, the one with pass 2.
    EXPECT_FLOAT_EQ(blits[1].Values.GetFloat("uThreshold"), 0.8f);
    EXPECT_FLOAT_EQ(blits[1].Values.GetFloat("uSoftThreshold"), 0.3f);

    // The last draw goes back to the untouched camera image as its source and gets the blurred
    // levels as extra textures.
    const Engine::World::BlitRecord& combine = blits[12];
    EXPECT_EQ(combine.Pass, 3);
    EXPECT_EQ(combine.Destination, m_Target->GetInstanceID());
    EXPECT_EQ(combine.Source, blits[0].Source) << "the camera's image";
    EXPECT_FLOAT_EQ(combine.Values.GetFloat("uBloomStrength"), 0.05f);
    EXPECT_FLOAT_EQ(combine.Values.GetFloat("uExposure"), 1.0f);
    // The number in each name is the divisor of the full size: 1920 / 4 = 480 for the first and
    // 1920 / 64 = 30 for the last.
    const char* levels[] = {"_BloomTex4", "_BloomTex8", "_BloomTex16", "_BloomTex32", "_BloomTex64"};
    for (std::size_t level = 0; level < 5; ++level)
    {
        const Engine::Texture* texture = combine.Values.GetTexture(levels[level]);
        ASSERT_NE(texture, nullptr) << levels[level];
        // Picks the second draw of each level, where both blur directions are done: level 0 is
        // draw 3 and level 4 is draw 11.
        EXPECT_EQ(texture->GetInstanceID(), blits[3 + 2 * level].Destination) << levels[level];
    }
    EXPECT_TRUE(Has(combine.MaterialKeywords, "USE_COLOR_GRADING"));
    // The test sets no ColorGradingTexture, so the component has to supply a table of its own.
    const Engine::Texture* lut = combine.Values.GetTexture("_uLUTTexture");
    ASSERT_NE(lut, nullptr);
    EXPECT_EQ(lut->GetName(), "Neutral_Lut") << "the default lookup table";
    // 2 + 5 * 2 = 12, one texture for each draw but the last, which writes to the camera's target.
    EXPECT_EQ(Graphics::GetTemporaryRequestCount(), 12) << "two at half size, two at each level";
    EXPECT_EQ(RenderTexture::GetActiveTemporaryCount(), 0) << "every temporary texture went back";
    EXPECT_EQ(m_Log->CountErrors(), 0u);
}

TEST_F(RenderEffectsTest, WithoutTheChainOneFullSizeDrawWithPassFour)
{
    struct Case
    {
        const char* Name;
        bool UseBloom;
        bool AllowHDR;
        bool PackedFloat;
    };
    // Each row switches off exactly one of the three conditions the chain needs, so each is shown
    // to be enough by itself to force the plain path.
    const Case cases[] = {
        {"bloom off", false, true, true},
        {"a camera without HDR: the image is in the default format", true, false, true},
        {"a device without packed-float textures", true, true, false},
    };
    for (const Case& c : cases)
    {
        Vantor::VantorPostProcess* post = MakePostProcessCamera(1920, 1080);
        post->UseBloom = c.UseBloom;
        m_Camera->SetAllowHDR(c.AllowHDR);
        // Set through a static call rather than on the camera, so it is put back to supported at
        // the end of each case.
        RenderTexture::SetFormatSupported(RenderTextureFormat::RGB111110Float, c.PackedFloat);
        const std::vector<Engine::World::BlitRecord> blits = Render();
        ASSERT_EQ(blits.size(), 1u) << c.Name;
        EXPECT_EQ(blits[0].Pass, 4) << c.Name;
        // Full width, where the chain's first draw would be 960 wide.
        EXPECT_EQ(blits[0].DestinationWidth, 1920) << c.Name;
        EXPECT_TRUE(Has(blits[0].GlobalKeywords, "USE_HDR_POSTPROCESSING")) << c.Name;
        EXPECT_EQ(Graphics::GetTemporaryRequestCount(), 0) << c.Name << ": no temporary textures";
        RenderTexture::SetFormatSupported(RenderTextureFormat::RGB111110Float, true);
        // Removes this case's camera before the next is made. m_Camera dangles until
        // MakePostProcessCamera sets it again.
        Engine::DestroyImmediate(m_Camera->GetGameObject());
    }
}

TEST_F(RenderEffectsTest, ExposureAndGradingAreHandedToTheShader)
{
    Vantor::VantorPostProcess* post = MakePostProcessCamera(1920, 1080);
    // An exposure setting of 1 reaches the shader as the factor 2, together with its inverse 1 /
    // 2. In the bloom test, which leaves the setting alone, the factor is 1.
    post->CameraExposure = 1.0f;
    post->UseBloom = false;
    post->useColorGrading = false;
    std::vector<Engine::World::BlitRecord> blits = Render();
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("uExposure"), 2.0f);
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("uInverseExposure"), 0.5f);
    ASSERT_EQ(blits.size(), 1u);
    EXPECT_FALSE(Has(blits[0].MaterialKeywords, "USE_COLOR_GRADING"));

    auto* lut = Engine::Texture2D::Create(256, 16, "WarmLut");
    // Changed on the same component between two renders: the settings have to be read again at
    // each render, and a texture set here takes the place of the default table.
    post->ColorGradingTexture = lut;
    post->useColorGrading = true;
    blits = Render();
    ASSERT_EQ(blits.size(), 1u);
    EXPECT_TRUE(Has(blits[0].MaterialKeywords, "USE_COLOR_GRADING"));
    EXPECT_EQ(blits[0].Values.GetTexture("_uLUTTexture"), lut);
    // The test never assigns a material, so the component must have made this one itself from the
    // shader.
    ASSERT_NE(post->PostMaterial.Get(), nullptr);
    EXPECT_EQ(post->PostMaterial.Get()->GetShader()->GetName(), "Hidden/VantorPostProcessShader");
}

TEST_F(RenderEffectsTest, AnImageTooSmallForTheChainAndAMissingShaderStayDefined)
{
    // 48 / 64 is 0 in whole numbers while 200 / 64 is 3, so the width alone rules the chain out.
    MakePostProcessCamera(48, 200);
    std::vector<Engine::World::BlitRecord> blits = Render();
    ASSERT_EQ(blits.size(), 1u) << "a 1/64 level would have no pixels";
    EXPECT_EQ(blits[0].Pass, 4);
    EXPECT_TRUE(m_Log->Contains(Engine::LogType::Error, "too small for the bloom chain"));

    // A package with an empty resources folder, so the shader lookup has nothing to find.
    const fs::path empty =
        fs::temp_directory_path() / ("marquee-effects-empty-" + std::to_string(::getpid()));
    fs::create_directories(empty / "resources");
    // Also starts a new log capture, so the error about the small image is not part of the counts
    // below.
    MakeRuntime(empty);
    MakePostProcessCamera(1920, 1080);
    blits = Render();
    ASSERT_EQ(blits.size(), 1u);
    // A default InstanceID stands for no material. The image still has to reach the target, so a
    // missing shader costs the effects but not the picture.
    EXPECT_EQ(blits[0].Material, Engine::InstanceID{}) << "a plain copy";
    EXPECT_EQ(blits[0].Destination, m_Target->GetInstanceID());
    EXPECT_TRUE(m_Log->Contains(Engine::LogType::Error, "no shader 'Hidden/VantorPostProcessShader'"));
    // A second render with the same component: the counts staying at 1 show that the failed lookup
    // is remembered and not repeated every frame.
    Render();
    EXPECT_EQ(m_Log->Count(Engine::LogType::Error), 1u) << "reported once";
    EXPECT_EQ(m_Log->Count(Engine::LogType::Warning), 1u) << "and looked for once";
    // TearDown deletes only m_Data, so this folder is removed here.
    fs::remove_all(empty);
}

TEST_F(RenderEffectsTest, TheFogGlobalsFollowTheCameraHeightAndKeepTheirDivisorsAndRadiusInRange)
{
    Engine::GameObject* go = Engine::GameObject::Create("FogCamera");
    // Ten units above the fog height of 1 set below, which gives the exponent -10 in the expected
    // density.
    go->GetTransform()->SetPosition({0.0f, 11.0f, 0.0f});
    m_Camera = go->AddComponent<Engine::World::Camera>();
    auto* fog = go->AddComponent<Vantor::ExponentialFog>();
    fog->Density = 0.01f;
    fog->Height = 1.0f;
    fog->HeightFogFalloff = 1.0f;
    fog->StartDistance = 5.0f;
    // Sent as the greatest opacity, 1 - 0.25 = 0.75, in the w of the colour vector, where it
    // replaces the colour's own alpha of 1.
    fog->MinOpacity = 0.25f;
    fog->FogColor = {0.1f, 0.2f, 0.3f, 1.0f};
    fog->DirectionalInscatteringColor = {0.9f, 0.8f, 0.7f, 1.0f};
    fog->DirectionalInscatteringStartDistance = 3.0f;
    fog->DirectionalInscatteringDistanceFalloff = 0.0f;
    fog->DistanceFogFalloff = 0.0f;
    fog->DirectionalInscatteringSourceRadius = 0.0f;
    Render();
    EXPECT_TRUE(Shader::IsKeywordEnabled("USE_FOG"));
    // The density at the camera is Density * 2^(-falloff * (camera y - Height)), here 0.01 *
    // 2^-10, or about 0.0000098. The plain density goes along in w.
    const float h = std::exp2(-10.0f);
    ExpectVector(Shader::GetGlobalVector("uExponentialFogParams"), {0.01f * h, 1.0f, 5.0f, 0.01f}, "params");
    ExpectVector(Shader::GetGlobalVector("uExponentialFogColorOpacity"), {0.1f, 0.2f, 0.3f, 0.75f}, "colour");
    ExpectVector(Shader::GetGlobalVector("uDirectionalInscatteringColorRadius"), {0.9f, 0.8f, 0.7f, 0.00001f},
                 "radius 0 sends 0.00001");
    ExpectVector(Shader::GetGlobalVector("uDirectionalInscatteringStartFalloffAndInscatterFalloff"),
                 {3.0f, 10000.0f, 10000.0f, 0.0f}, "falloffs of 0 send 10000");

    // Far above the upper limit, so the radius is held at 1000; with the case of 0 above, this
    // covers both ends of the range.
    fog->DirectionalInscatteringSourceRadius = 5000.0f;
    // A falloff of 50 arrives as 100 / 50 = 2. The 10000 sent for 0 is what a falloff of 0.01
    // would give, so the division never meets a zero.
    fog->DistanceFogFalloff = 50.0f;
    Render();
    EXPECT_FLOAT_EQ(Shader::GetGlobalVector("uDirectionalInscatteringColorRadius").w, 1000.0f);
    EXPECT_FLOAT_EQ(Shader::GetGlobalVector("uDirectionalInscatteringStartFalloffAndInscatterFalloff").z,
                    2.0f);

    // The keyword is global and stays on by itself, so the next render after the switch has to
    // turn it off.
    fog->UseExponentialFog = false;
    Render();
    EXPECT_FALSE(Shader::IsKeywordEnabled("USE_FOG"));
}

TEST_F(RenderEffectsTest, ThePostProcessFogMapsItsFalloffSoThatAHalfIsFlat)
{
    Vantor::VantorPostProcess* post = MakePostProcessCamera(1920, 1080);
    post->Density = 0.004f;
    // A setting of 0.5 becomes a falloff of 0, and 2^0 = 1 at any height, so the density at the
    // camera stays 0.004 below, near and far above the ground.
    for (const float height : {-20.0f, 3.0f, 40.0f})
    {
        post->HeightFogFalloff = 0.5f;
        m_Camera->GetTransform()->SetPosition({0.0f, height, 0.0f});
        Render();
        ExpectVector(Shader::GetGlobalVector("uExponentialFogParams"), {0.004f, 0.0f, 1.0f, 0.004f},
                     "height " + std::to_string(height));
    }
    post->HeightFogFalloff = 0.0f;
    m_Camera->GetTransform()->SetPosition({0.0f, 1.0f, 0.0f});
    Render();
    EXPECT_FLOAT_EQ(Shader::GetGlobalVector("uExponentialFogParams").y, 2.0f) << "0 maps to 2";
    post->HeightFogFalloff = 1.0f;
    Render();
    EXPECT_FLOAT_EQ(Shader::GetGlobalVector("uExponentialFogParams").y, -2.0f) << "1 maps to -2";
}

TEST_F(RenderEffectsTest, TheOutlineWidthIsAGlobalBeforeTheCameraRenders)
{
    Engine::GameObject* go = Engine::GameObject::Create("OutlineCamera");
    m_Camera = go->AddComponent<Engine::World::Camera>();
    // The width is set after the component is added and no frame is advanced, so the global can
    // only get 6.5 during the render itself.
    go->AddComponent<Vantor::OutlineWidthSetter>()->OutlineWidth = 6.5f;
    Render();
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_OutlinePixelWidth"), 6.5f);
}

TEST_F(RenderEffectsTest, TheRenderTargetScalerSizesAnUncreatedTargetOnceFromTheScreenHeight)
{
    struct Case
    {
        const char* Name;
        float Scale;
        bool KeepAspect;
        bool Created;
        int Width;
        int Height;
    };
    // The height is 2340 * 0.5 = 1170 in the first two rows. The width follows from the aspect:
    // 512 / 256 = 2 gives 2340, and the screen's 1080 / 2340 gives 540. The third row has the
    // settings of the first, so only Create makes the difference.
    const Case cases[] = {
        {"half the screen height, the target's own aspect", 0.5f, true, false, 2340, 1170},
        {"the screen's aspect", 0.5f, false, false, 540, 1170},
        {"a created target keeps its size", 0.5f, true, true, 512, 256},
    };
    for (const Case& c : cases)
    {
        Engine::GameObject* go = Engine::GameObject::Create("TextureCamera");
        // Kept inactive until the target and both settings are in place, so the scaler does not
        // start with half of them missing.
        go->SetActive(false);
        auto* camera = go->AddComponent<Engine::World::Camera>();
        RenderTexture* target = RenderTexture::Create(512, 256, 24);
        if (c.Created)
        {
            target->Create();
        }
        camera->SetTargetTexture(target);
        auto* scaler = go->AddComponent<Vantor::RenderTargetScaler>();
        scaler->rtScale = c.Scale;
        scaler->maintainAspectRatio = c.KeepAspect;
        go->SetActive(true);
        m_Runtime->AdvanceFrames(1);
        EXPECT_EQ(target->GetWidth(), c.Width) << c.Name;
        EXPECT_EQ(target->GetHeight(), c.Height) << c.Name;
        Engine::DestroyImmediate(go);
    }
}

TEST_F(RenderEffectsTest, TheScreenshotCaptureRendersTheWorldOnceIntoATextureShownOnAQuad)
{
    Engine::GameObject* world = Engine::GameObject::Create("WorldCamera");
    auto* camera3D = world->AddComponent<Engine::World::Camera>();
    Engine::GameObject* display = Engine::GameObject::Create("DisplayCamera");
    // Inactive until Camera3D is assigned, because the capture acts on that camera as soon as it
    // is enabled.
    display->SetActive(false);
    display->AddComponent<Engine::World::Camera>();
    auto* capture = display->AddComponent<Vantor::ScreenshotCapture>();
    capture->Camera3D = camera3D;
    display->SetActive(true);
    // Checked before any frame runs: activating the display is enough to switch the world camera's
    // object off.
    EXPECT_FALSE(world->GetActiveSelf()) << "the world camera renders on demand only";
    EXPECT_EQ(display->GetComponent<Engine::World::Camera>()->GetClearFlags(),
              Engine::World::CameraClearFlags::SolidColor);

    m_Runtime->AdvanceFrames(1);
    // The texture has the size of the screen set in MakeRuntime.
    RenderTexture* shot = capture->SSTex.Get();
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->GetWidth(), 1080);
    EXPECT_EQ(shot->GetHeight(), 2340);
    EXPECT_EQ(shot->GetDepth(), 16);
    EXPECT_EQ(shot->GetFormat(), RenderTextureFormat::ARGB32);
    EXPECT_EQ(camera3D->GetRenderCount(), 1);
    EXPECT_EQ(camera3D->GetTargetTexture(), shot);
    EXPECT_EQ(Shader::GetGlobalTexture("_ScreenshotTex"), shot);
    // The flag is a request that the capture clears once served. The test did not set it for this
    // first shot, so it starts out true.
    EXPECT_FALSE(capture->capture);

    Engine::GameObject* plane = capture->ScreenshotPlane.Get();
    ASSERT_NE(plane, nullptr);
    EXPECT_EQ(plane->GetName(), "ScreenshotPlane");
    EXPECT_EQ(plane->GetTransform()->GetParent(), display->GetTransform());
    EXPECT_EQ(plane->GetTransform()->GetLocalPosition(), (Engine::Vector3{0.0f, 0.0f, 2.0f}));
    const Engine::World::Mesh* mesh = plane->GetComponent<Engine::World::MeshFilter>()->GetSharedMesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->GetName(), "ScreenshotPlaneMesh");
    // Two triangles that share the diagonal from vertex 0 to vertex 2, so four vertices cover the
    // quad.
    EXPECT_EQ(mesh->GetTriangles(), (std::vector<int>{0, 1, 2, 0, 2, 3}));
    EXPECT_EQ(mesh->GetVertices().size(), 4u);
    const Engine::World::Material* material =
        plane->GetComponent<Engine::World::MeshRenderer>()->GetSharedMaterial();
    ASSERT_NE(material, nullptr);
    ASSERT_NE(material->GetShader(), nullptr);
    EXPECT_EQ(material->GetShader()->GetName(), "Hidden/ScreenshotDisplay");

    // With the flag cleared, further frames must not render the world again.
    m_Runtime->AdvanceFrames(2);
    EXPECT_EQ(camera3D->GetRenderCount(), 1) << "one shot";
    // Raising the flag asks for one more shot. Texture and quad have to be reused, or every
    // capture would leave another pair behind.
    capture->capture = true;
    m_Runtime->AdvanceFrames(1);
    EXPECT_EQ(camera3D->GetRenderCount(), 2);
    EXPECT_EQ(capture->SSTex.Get(), shot) << "into the same texture";
    EXPECT_EQ(display->GetTransform()->GetChildCount(), 1) << "and onto the same quad";
}
} // namespace
