// Rendering records: property blocks, materials and their copies, shaders found by name and their
// properties, global values and keywords, blits, temporary textures and meshes.

#include "../EngineTestSupport.h"

#include "Engine/GameObject.h"
#include "Engine/Resources.h"
#include "Engine/World/Graphics.h"
#include "Engine/World/Material.h"
#include "Engine/World/MaterialPropertyBlock.h"
#include "Engine/World/Mesh.h"
#include "Engine/World/MeshFilter.h"
#include "Engine/World/MeshRenderer.h"
#include "Engine/World/RenderTexture.h"
#include "Engine/World/Shader.h"
#include "Engine/World/SkinnedMeshRenderer.h"
#include "Engine/World/Sprite.h"
#include "Engine/World/SpriteRenderer.h"
#include "Engine/World/TextMesh.h"
#include "Engine/World/Texture.h"
#include "Engine/World/WorldTypes.h"

#include <gmock/gmock.h>

using namespace EngineTests;
using namespace Engine::World;
using ::testing::ElementsAre;

namespace
{
// Checks the engine's rendering objects by reading back what they hold or recorded, with no look
// at pixels. Shaders, materials, textures and prefabs are made in code or written into the package
// as JSON and then loaded by name or path. From there values pass into property blocks, renderers
// and blit records, and the tests check which of these hold their own copy and which share an
// object. Global shader values, keywords, temporary textures and blit records are reached through
// static calls. The types are registered after the base set-up, and again by the test that makes a
// new runtime.
class RenderingTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        RegisterTypes();
    }
};

TEST_F(RenderingTest, PropertyBlocksKeepWhatWasSetByNameAndId)
{
    Texture2D* texture = Texture2D::Create(4, 4, "Skin");
    // An id stands for one exact spelling: asking twice gives the same number, and a different
    // letter case gives another.
    const int offset = Shader::PropertyToID("_uvOffset");
    EXPECT_EQ(Shader::PropertyToID("_uvOffset"), offset);
    EXPECT_NE(Shader::PropertyToID("_uvoffset"), offset);
    EXPECT_EQ(Shader::GetPropertyName(offset), "_uvOffset");

    struct Case
    {
        const char* Name;
        std::function<void(MaterialPropertyBlock&)> Set;
        std::function<void(const MaterialPropertyBlock&)> Check;
    };
    // The rows run in order on one block and build on each other: "later value replaces" needs the
    // 0.25 of the first row to be there, and its own 0.5 is what the renderer still holds after
    // the loop.
    const Case cases[] = {
        {"float by id, read by name", [&](MaterialPropertyBlock& b) { b.SetFloat(offset, 0.25f); },
         [](const MaterialPropertyBlock& b) { EXPECT_FLOAT_EQ(b.GetFloat("_uvOffset"), 0.25f); }},
        {"later value replaces", [&](MaterialPropertyBlock& b) { b.SetFloat("_uvOffset", 0.5f); },
         [](const MaterialPropertyBlock& b) { EXPECT_FLOAT_EQ(b.GetFloat("_uvOffset"), 0.5f); }},
        {"colour reads as a vector",
         [](MaterialPropertyBlock& b) {
             // Colours and vectors are read from the same stored value, so a colour set by name
             // comes back component for component as a vector.
             b.SetColor("_Tint", {1, 0.5f, 0, 1});
         },
         [](const MaterialPropertyBlock& b) {
             EXPECT_EQ(b.GetVector("_Tint"), (Engine::Vector4{1, 0.5f, 0, 1}));
         }},
        {"texture", [&](MaterialPropertyBlock& b) { b.SetTexture("_TextureSample0", texture); },
         [&](const MaterialPropertyBlock& b) { EXPECT_EQ(b.GetTexture("_TextureSample0"), texture); }},
        {"never set reads zero", [](MaterialPropertyBlock&) {},
         [](const MaterialPropertyBlock& b)
         {
             // Zero alone cannot tell an unset value from one set to zero, so HasProperty is asked
             // as well.
             EXPECT_FLOAT_EQ(b.GetFloat("_Nothing"), 0.0f);
             EXPECT_FALSE(b.HasProperty(Shader::PropertyToID("_Nothing")));
         }},
    };
    // One block shared by every renderer, as people share theirs; each renderer keeps a copy.
    MaterialPropertyBlock shared;
    Engine::GameObject* person = Engine::GameObject::Create("Person");
    auto* body = person->AddComponent<MeshRenderer>();
    for (const Case& c : cases)
    {
        c.Set(shared);
        body->SetPropertyBlock(shared);
        // A fresh block for the read shows that the value came from the renderer and not from an
        // earlier row.
        MaterialPropertyBlock read;
        body->GetPropertyBlock(read);
        // The checks run inside lambdas, so the trace is what puts the row's name into a failure
        // message.
        SCOPED_TRACE(c.Name);
        c.Check(read);
    }
    // The shared block changes without another SetPropertyBlock, so the renderer must still answer
    // 0.5 from the second row and not 0.9.
    shared.SetFloat(offset, 0.9f);
    MaterialPropertyBlock read;
    body->GetPropertyBlock(read);
    EXPECT_FLOAT_EQ(read.GetFloat(offset), 0.5f) << "the renderer holds its own copy";
    // The texture is destroyed after the block was read back. The block must notice this itself
    // and not hand out a pointer to a dead object.
    Engine::DestroyImmediate(texture);
    EXPECT_EQ(read.GetTexture("_TextureSample0"), nullptr) << "a destroyed texture reads null";
}

TEST_F(RenderingTest, ShadersAreFoundByNameFromCodeOrThePackage)
{
    // The file's path under resources/Shaders, without its extension, is the name that Find is
    // given.
    m_Package.Write(
        "resources/Shaders/Hidden/PostProcess.json",
        R"({"type": "Shader", "fields": {"m_Properties": ["_MainTex", "uExposure"], "m_PassCount": 5}})");
    Shader* post = Shader::Find("Hidden/PostProcess");
    ASSERT_NE(post, nullptr);
    EXPECT_EQ(post->GetName(), "Hidden/PostProcess");
    EXPECT_EQ(post->GetPassCount(), 5);
    EXPECT_TRUE(post->HasProperty("uExposure"));
    EXPECT_FALSE(post->HasProperty("uexposure"));
    Shader* made = Shader::Create("Custom/Glow", {"_LightVector"});
    // Find gives back the very object made in code and not a second shader of that name.
    EXPECT_EQ(Shader::Find("Custom/Glow"), made);

    Engine::LogCapture log;
    EXPECT_EQ(Shader::Find("Missing/Shader"), nullptr);
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "Missing/Shader"));
}

TEST_F(RenderingTest, MaterialsAnswerHasPropertyFromTheirShaderAndFile)
{
    // The material file below names this shader, and the two properties here reach the material
    // through it alone, since the file gives no value for them.
    Shader::Create("Custom/Glow", {"_ConstructionFX_Max", "_ConstructionFX_Min"});
    m_Package.Write("resources/Textures/Glow.json",
                    R"({"type": "Texture2D", "fields": {"m_Width": 8, "m_Height": 2}})");
    m_Package.Write("resources/Materials/Glow.json",
                    R"({"type": "Material", "fields": {"m_Shader": "Custom/Glow",
        "m_Floats": {"_Speed": 1.5}, "m_Colors": {"_LightColor": [1, 0.5, 0]},
        "m_Vectors": {"_LightVector": [0, 1, 0, 0]}, "m_Textures": {"_MainTex": {"resource": "Textures/Glow"}},
        "m_Keywords": ["USE_GLOW"]}})");
    auto* glow = Engine::Resources::Load<Material>("Materials/Glow");
    ASSERT_NE(glow, nullptr);
    // The rows cover both sources: _ConstructionFX_Max comes from the shader, while _LightVector,
    // _LightColor, _MainTex and _Speed come from the file's value tables. _ClipRect is in neither
    // and must be denied.
    const struct
    {
        const char* Property;
        bool Has;
    } cases[] = {{"_ConstructionFX_Max", true}, {"_LightVector", true},
                 {"_LightColor", true},         {"_MainTex", true},
                 {"_ClipRect", false},          {"_Speed", true}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(glow->HasProperty(c.Property), c.Has) << c.Property;
    }
    EXPECT_FLOAT_EQ(glow->GetFloat("_Speed"), 1.5f);
    // The file gives three numbers for the colour, so the alpha is filled in as 1.
    EXPECT_EQ(glow->GetColor("_LightColor"), (Engine::Color{1, 0.5f, 0, 1}));
    // A width of 8 is the one written in Textures/Glow.json, which shows that the resource
    // reference was followed to the right texture.
    EXPECT_EQ(glow->GetTexture("_MainTex")->GetWidth(), 8);
    EXPECT_TRUE(glow->IsKeywordEnabled("USE_GLOW"));

    glow->SetFloat("_RunTime", 2.0f);
    EXPECT_FALSE(glow->HasProperty("_RunTime")) << "a value set at run time adds no property";

    Material* copy = Material::CreateCopy(*glow);
    // Values and keywords belong to each material: after these changes the original still reads a
    // zero vector and keeps USE_GLOW. The shader is not copied, and both point at the same one.
    copy->SetVector("_ConstructionFX_Max", {1, 2, 3, 0});
    copy->DisableKeyword("USE_GLOW");
    EXPECT_EQ(copy->GetVector("_ConstructionFX_Max"), (Engine::Vector4{1, 2, 3, 0}));
    EXPECT_EQ(glow->GetVector("_ConstructionFX_Max"), (Engine::Vector4{}));
    EXPECT_TRUE(glow->IsKeywordEnabled("USE_GLOW"));
    EXPECT_EQ(copy->GetShader(), glow->GetShader());
}

TEST_F(RenderingTest, ARendererCopiesItsSharedMaterialOnceAndDestroysTheCopyWithIt)
{
    Material* shared = Material::Create(nullptr, "Screen");
    Engine::GameObject* go = Engine::GameObject::Create("DriveInScreen");
    auto* renderer = go->AddComponent<MeshRenderer>();
    // The same material fills two slots so that the copying can be told apart by slot: GetMaterial
    // replaces the first with the copy and leaves the second shared.
    renderer->SetSharedMaterials({shared, shared});
    Material* own = renderer->GetMaterial();
    EXPECT_NE(own, shared);
    EXPECT_EQ(own->GetName(), "Screen (Instance)");
    // A second call must return the copy already made. Otherwise each read would make another
    // material and lose the values written to the one before.
    EXPECT_EQ(renderer->GetMaterial(), own);
    // After the copy is made, the shared accessor answers it too, so it no longer leads to the
    // original material.
    EXPECT_EQ(renderer->GetSharedMaterial(), own);
    EXPECT_THAT(renderer->GetSharedMaterials(), ElementsAre(own, shared));

    // Writing through the copy must not reach the original, which other renderers may be using.
    own->SetFloat("_ScrollSpeed", 3.0f);
    EXPECT_FLOAT_EQ(shared->GetFloat("_ScrollSpeed"), 0.0f);

    // The copy is expected to die below, so it is watched through a weak reference and the plain
    // pointer is not used again.
    const Engine::WeakRef<Material> ownRef(own);
    Engine::Destroy(go);
    // The check waits for a frame after Destroy. The renderer takes its own copy with it, while
    // the material it was given lives on.
    Frame();
    EXPECT_EQ(ownRef.Get(), nullptr);
    EXPECT_FALSE(shared->IsDestroyed());
}

TEST_F(RenderingTest, RenderersAnswerTheirWorldBounds)
{
    Mesh* mesh = Mesh::Create("Quad");
    // A square of side 2 around the origin, so its own extents are 1, 1, 0. The bounds below are
    // all worked out from this.
    mesh->SetVertices({{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}});
    ASSERT_TRUE(mesh->SetTriangles({0, 1, 2, 0, 2, 3}));
    Engine::LogCapture log;
    // Four vertices allow indexes 0 to 3, so 7 refuses the whole list and the six indexes set
    // before stay.
    EXPECT_FALSE(mesh->SetTriangles({0, 1, 7}));
    EXPECT_EQ(mesh->GetTriangles().size(), 6u);
    EXPECT_EQ(log.CountErrors(), 1u);

    Engine::GameObject* go = Engine::GameObject::Create("Plane");
    go->GetTransform()->SetPosition({5, 0, 0});
    go->GetTransform()->SetLocalScale({2, 2, 2});
    // A MeshRenderer gets its mesh from the MeshFilter on the same object, while the skinned
    // renderer further down is given one directly.
    go->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
    auto* renderer = go->AddComponent<MeshRenderer>();
    Engine::Bounds bounds = renderer->GetBounds();
    EXPECT_EQ(bounds.center, (Engine::Vector3{5, 0, 0}));
    // World bounds include the transform: the scale of 2 turns extents of 1, 1, 0 into 2, 2, 0,
    // and the position moves the centre to x = 5.
    EXPECT_EQ(bounds.extents, (Engine::Vector3{2, 2, 0}));

    auto* skinned = Engine::GameObject::Create("Body")->AddComponent<SkinnedMeshRenderer>();
    skinned->SetSharedMesh(mesh);
    EXPECT_EQ(skinned->GetBounds().extents, (Engine::Vector3{1, 1, 0}));

    // At 32 pixels per unit, 64 by 32 pixels make 2 by 1 units, so the extents are 1 and 0.5. The
    // pivot is the middle of the bottom edge, which puts the centre half the height above the
    // object, at y = 0.5.
    Sprite* sprite = Sprite::Create(Texture2D::Create(64, 64), {0, 0, 64, 32}, {0.5f, 0.0f}, 32.0f);
    auto* spriteRenderer = Engine::GameObject::Create("Icon")->AddComponent<SpriteRenderer>();
    spriteRenderer->SetSprite(sprite);
    bounds = spriteRenderer->GetBounds();
    EXPECT_EQ(bounds.center, (Engine::Vector3{0, 0.5f, 0}));
    EXPECT_EQ(bounds.extents, (Engine::Vector3{1, 0.5f, 0}));
}

TEST_F(RenderingTest, GlobalValuesAndKeywordsAreSeenByEveryoneAndResetByANewRuntime)
{
    Texture2D* capture = Texture2D::Create(2, 2);
    Shader::SetGlobalFloat("_OutlinePixelWidth", 4.0f);
    Shader::SetGlobalVector("uExponentialFogParams", {0.002f, 2, 1, 0.002f});
    Shader::SetGlobalTexture("_ScreenshotTex", capture);
    Shader::EnableKeyword("USE_FOG");
    // Enabling twice and disabling once must leave the keyword off: keywords are on or off and are
    // not counted.
    Shader::EnableKeyword("USE_FOG");
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat(Shader::PropertyToID("_OutlinePixelWidth")), 4.0f);
    EXPECT_EQ(Shader::GetGlobalVector("uExponentialFogParams"), (Engine::Vector4{0.002f, 2, 1, 0.002f}));
    EXPECT_EQ(Shader::GetGlobalTexture("_ScreenshotTex"), capture);
    EXPECT_TRUE(Shader::IsKeywordEnabled("USE_FOG"));
    Shader::DisableKeyword("USE_FOG");
    EXPECT_FALSE(Shader::IsKeywordEnabled("USE_FOG"));
    // Left enabled on purpose, so that the new runtime has a keyword to clear.
    Shader::EnableKeyword("USE_HDR_POSTPROCESSING");

    MakeRuntime();
    RegisterTypes();
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_OutlinePixelWidth"), 0.0f);
    EXPECT_FALSE(Shader::IsKeywordEnabled("USE_HDR_POSTPROCESSING"));
}

TEST_F(RenderingTest, BlitsAreRecordedWithTheMaterialAsItWasThen)
{
    // Five passes make 0 to 4 valid, so pass 4 below is the last one that can be used and 5 is
    // refused.
    Shader* shader = Shader::Create("Hidden/Chain", {"_MainTex", "uTexelSize"}, 5);
    Material* material = Material::Create(shader, "Chain");
    RenderTexture* source = RenderTexture::Create(1920, 1080, 24, RenderTextureFormat::DefaultHDR, "Source");
    RenderTexture* half = RenderTexture::GetTemporary(960, 540, 0, RenderTextureFormat::RGB111110Float);
    material->SetVector("uTexelSize", {1.0f / 1920, 1.0f / 1080, 0, 0});
    Graphics::Blit(source, half, material, 1);
    // Changing the material after the first blit tests that the record took a copy: it must still
    // read 1/1920 and 1/1080. The global keyword is also enabled after that blit, so the first
    // record must list none.
    material->SetVector("uTexelSize", {1.0f / 960, 0, 0, 0});
    material->EnableKeyword("USE_COLOR_GRADING");
    Shader::EnableKeyword("USE_HDR_POSTPROCESSING");
    Graphics::Blit(half, nullptr, material, 4);

    Engine::LogCapture log;
    // A blit with a bad pass logs an error and leaves no record, which is why two records are
    // expected after three calls.
    Graphics::Blit(half, nullptr, material, 5);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "has no pass 5"));

    const std::vector<BlitRecord>& blits = Graphics::GetBlits();
    ASSERT_EQ(blits.size(), 2u);
    EXPECT_EQ(blits[0].Pass, 1);
    EXPECT_EQ(blits[0].Source, source->GetInstanceID());
    EXPECT_EQ(blits[0].Destination, half->GetInstanceID());
    EXPECT_EQ(blits[0].DestinationWidth, 960);
    EXPECT_EQ(blits[0].Values.GetVector("uTexelSize"), (Engine::Vector4{1.0f / 1920, 1.0f / 1080, 0, 0}));
    // The material never had _MainTex set. The blit itself puts its source under that name in the
    // recorded values.
    EXPECT_EQ(blits[0].Values.GetTexture("_MainTex"), source);
    EXPECT_TRUE(blits[0].GlobalKeywords.empty());
    EXPECT_EQ(blits[1].Pass, 4);
    // A null destination is recorded as the empty id.
    EXPECT_EQ(blits[1].Destination, Engine::InstanceID{});
    EXPECT_EQ(blits[1].Values.GetTexture("_MainTex"), half);
    EXPECT_THAT(blits[1].MaterialKeywords, ElementsAre("USE_COLOR_GRADING"));
    EXPECT_THAT(blits[1].GlobalKeywords, ElementsAre("USE_HDR_POSTPROCESSING"));
    // The half-size target is the single request counted. The source came from Create, which does
    // not count as a temporary one.
    EXPECT_EQ(Graphics::GetTemporaryRequestCount(), 1);

    Frame();
    EXPECT_TRUE(Graphics::GetBlits().empty()) << "records are kept for the frame only";
}

TEST_F(RenderingTest, TemporaryTexturesComeBackFromThePoolAndExpire)
{
    RenderTexture* a = RenderTexture::GetTemporary(480, 270, 0, RenderTextureFormat::RGB111110Float);
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->IsCreated());
    EXPECT_EQ(RenderTexture::GetActiveTemporaryCount(), 1);
    RenderTexture::ReleaseTemporary(a);
    EXPECT_EQ(RenderTexture::GetActiveTemporaryCount(), 0);
    // After its release, the same size, depth and format bring back the same object, so code that
    // kept the old pointer would now share the texture with its new user.
    EXPECT_EQ(RenderTexture::GetTemporary(480, 270, 0, RenderTextureFormat::RGB111110Float), a);
    // Here the first texture is in use again and the format differs as well, so a different object
    // has to come back.
    RenderTexture* other = RenderTexture::GetTemporary(480, 270, 0, RenderTextureFormat::ARGB32);
    EXPECT_NE(other, a);
    RenderTexture::ReleaseTemporary(a);
    RenderTexture::ReleaseTemporary(other);

    Engine::LogCapture log;
    // Releasing a texture that is already back in the pool is an error, and so is releasing one
    // made with Create, which never came from the pool.
    RenderTexture::ReleaseTemporary(a);
    RenderTexture::ReleaseTemporary(RenderTexture::Create(4, 4, 0));
    EXPECT_EQ(log.CountErrors(), 2u);
    // A zero width gives null and a third error, so a caller with a computed size has to check the
    // result.
    EXPECT_EQ(RenderTexture::GetTemporary(0, 270), nullptr);
    EXPECT_EQ(log.CountErrors(), 3u);

    const Engine::WeakRef<RenderTexture> pooled(a);
    // Five frames without a new request are enough for the pool to destroy the texture, so a
    // pointer must not be kept past its release.
    Frame(5);
    EXPECT_EQ(pooled.Get(), nullptr) << "a pooled texture nobody asks for again is destroyed";
}

TEST_F(RenderingTest, ACreatedRenderTextureKeepsItsSizeAndFormatsCanBeUnsupported)
{
    m_Package.Write("resources/Textures/Target.json",
                    R"({"type": "RenderTexture", "fields": {"m_Width": 256, "m_Height": 128, "m_Depth": 16,
                        "m_Format": "ARGBHalf"}})");
    auto* target = Engine::Resources::Load<RenderTexture>("Textures/Target");
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->GetFormat(), RenderTextureFormat::ARGBHalf);
    // Loading gives the texture its description without creating it, which is why the size can
    // still be changed below.
    EXPECT_FALSE(target->IsCreated());
    target->SetHeight(1080);
    target->SetWidth(2160);
    target->Create();
    Engine::LogCapture log;
    // Once created, the size is fixed: the change is refused with an error and the width stays
    // 2160.
    target->SetWidth(10);
    EXPECT_EQ(target->GetWidth(), 2160);
    EXPECT_EQ(log.CountErrors(), 1u);

    EXPECT_TRUE(RenderTexture::SupportsFormat(RenderTextureFormat::RGB111110Float));
    // Support is switched per format, so ARGB32 must stay available when this one is turned off.
    RenderTexture::SetFormatSupported(RenderTextureFormat::RGB111110Float, false);
    EXPECT_FALSE(RenderTexture::SupportsFormat(RenderTextureFormat::RGB111110Float));
    EXPECT_TRUE(RenderTexture::SupportsFormat(RenderTextureFormat::ARGB32));
}

TEST_F(RenderingTest, WorldTextAndSpriteRenderersComeFromFiles)
{
    m_Package.Write("resources/Prefabs/Sign.json", R"({"prefab": {"name": "Sign", "components": [
        {"type": "TextMesh", "fields": {"m_Text": "<sprite name=\"Clock\">12s", "m_FontSize": 24}},
        {"type": "SpriteRenderer", "fields": {"m_Color": [1, 0, 0, 1], "m_SortingOrder": 3}}]}})");
    Engine::GameObject* sign =
        Engine::Instantiate(Engine::Resources::Load<Engine::GameObject>("Prefabs/Sign"));
    ASSERT_NE(sign, nullptr);
    // The quotes in the text are escaped in the JSON and come back as plain quotes. The sprite tag
    // is kept as written and not interpreted.
    EXPECT_EQ(sign->GetComponent<TextMesh>()->GetText(), "<sprite name=\"Clock\">12s");
    EXPECT_FLOAT_EQ(sign->GetComponent<TextMesh>()->GetFontSize(), 24.0f);
    EXPECT_EQ(sign->GetComponent<SpriteRenderer>()->GetColor(), (Engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(sign->GetComponent<SpriteRenderer>()->GetSortingOrder(), 3);
}
} // namespace
