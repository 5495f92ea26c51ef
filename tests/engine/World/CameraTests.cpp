// Cameras: projection both ways, rays through the screen, degenerate projections, the main camera,
// renders on demand and every frame with their listeners, image effects and culling.

#include "../EngineTestSupport.h"

#include "Engine/GameObject.h"
#include "Engine/Plane.h"
#include "Engine/SceneManager.h"
#include "Engine/Screen.h"
#include "Engine/World/Camera.h"
#include "Engine/World/CameraListener.h"
#include "Engine/World/Graphics.h"
#include "Engine/World/ImageEffect.h"
#include "Engine/World/MeshRenderer.h"
#include "Engine/World/RenderTexture.h"
#include "Engine/World/WorldTypes.h"

#include <gmock/gmock.h>

#include <cmath>

using namespace EngineTests;
using namespace Engine::World;
using ::testing::ElementsAre;

namespace
{
// Checks cameras from two sides: the arithmetic between world and screen points, and the order and
// content of renders. The projection tests place a camera, map points through it and compare with
// values worked out by hand or with the point they began from. The rendering tests attach
// listeners and effects that write into the fixture's journal, run a frame or call Render, and
// then compare the journal with the expected sequence. The screen size set for each test is what
// the expected pixel numbers rest on.
class CameraTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        RegisterTypes();
        // A portrait screen with unequal sides shows up any mix-up of width and height. Expected
        // values such as 1920 for the top edge depend on it.
        Engine::Screen::SetResolution(1080, 1920);
    }

    // Each camera gets an object of its own, named so that journal entries and messages can tell
    // cameras apart. Angles are in degrees.
    Camera* MakeCamera(const std::string& name, Engine::Vector3 position, Engine::Vector3 euler)
    {
        Engine::GameObject* go = Engine::GameObject::Create(name);
        go->GetTransform()->SetPosition(position);
        go->GetTransform()->SetEulerAngles(euler);
        return go->AddComponent<Camera>();
    }
};

void ExpectNear(Engine::Vector3 actual, Engine::Vector3 expected, float tolerance, const std::string& what)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// False as soon as one component is NaN or infinite.
bool Finite(Engine::Vector3 v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// One camera set-up for the round trip. SizeOrFov is half the visible height for an orthographic
// camera and the field of view in degrees for a perspective one.
struct ProjectionCase
{
    const char* Name;
    bool Orthographic;
    float SizeOrFov;
    Engine::Vector3 Position;
    Engine::Vector3 Euler;
    Engine::Rect Viewport;
    int TargetWidth; // 0: the screen
    int TargetHeight;
};

// The cases vary the angles, the viewport and the target size, because an error in one of them can
// cancel out in a plain full-screen view. The render texture is wider than tall, the reverse of
// the screen.
const ProjectionCase kProjectionCases[] = {
    {"orthographic map camera looking down at 45 degrees",
     true,
     10.0f,
     {0, 20, -20},
     {45, 0, 0},
     {0, 0, 1, 1},
     0,
     0},
    {"orthographic turned and offset", true, 3.5f, {5, 12, 7}, {60, 135, 0}, {0, 0, 1, 1}, 0, 0},
    {"perspective", false, 60.0f, {1, 2, -10}, {10, 20, 0}, {0, 0, 1, 1}, 0, 0},
    {"perspective in a sub-viewport", false, 35.0f, {0, 5, 0}, {30, -45, 0}, {0.25f, 0.5f, 0.5f, 0.5f}, 0, 0},
    {"orthographic into a render texture", true, 6.0f, {0, 10, 0}, {90, 0, 0}, {0, 0, 1, 1}, 512, 256},
};

class ProjectionRoundTrip : public CameraTest, public ::testing::WithParamInterface<ProjectionCase>
{
};

// Projects points and maps them back, which catches two directions that disagree. The depth, ray
// and centre checks are there because two matching mistakes would still pass a round trip.
TEST_P(ProjectionRoundTrip, WorldToScreenAndBackGivesThePointAgain)
{
    const ProjectionCase& c = GetParam();
    Camera* camera = MakeCamera("Cam", c.Position, c.Euler);
    camera->SetOrthographic(c.Orthographic);
    // Both values are set from the one field without a branch; the orthographic flag decides which
    // of them the projection uses.
    camera->SetOrthographicSize(c.SizeOrFov);
    camera->SetFieldOfView(c.SizeOrFov);
    camera->SetRect(c.Viewport);
    if (c.TargetWidth > 0)
    {
        camera->SetTargetTexture(RenderTexture::Create(c.TargetWidth, c.TargetHeight, 24));
    }
    ASSERT_TRUE(camera->HasValidProjection()) << c.Name;

    const Engine::Vector3 forward = camera->GetViewDirection();
    for (Engine::Vector3 offset :
         {Engine::Vector3{0, 0, 0}, Engine::Vector3{2, -1, 3}, Engine::Vector3{-4, 2, 1}})
    {
        // The longest offset is about 4.6 units, so each point stays more than 10 units in front
        // of the camera and never crosses the camera's plane.
        const Engine::Vector3 world = c.Position + forward * 15.0f + offset;
        const Engine::Vector3 screen = camera->WorldToScreenPoint(world);
        ExpectNear(camera->ScreenToWorldPoint(screen), world, 1e-3f, c.Name);
        // The depth is the distance along the view axis.
        EXPECT_NEAR(screen.z, Engine::Vector3::Dot(world - c.Position, forward), 1e-3f) << c.Name;
        // The ray through the screen point passes through the world point.
        const Engine::Ray ray = camera->ScreenPointToRay(Engine::Vector2{screen.x, screen.y});
        // This is the point on the ray nearest to the world point, provided the direction has
        // length one. It works wherever along the line the ray starts, so the test does not fix
        // the origin.
        const Engine::Vector3 along =
            ray.origin + ray.direction * Engine::Vector3::Dot(world - ray.origin, ray.direction);
        ExpectNear(along, world, 1e-2f, c.Name);
    }
    // The view's centre is the middle of the viewport in pixels.
    const Engine::Rect pixels = camera->GetPixelRect();
    // For the sub-viewport on the 1080 x 1920 screen the pixels start at (270, 960) and measure
    // 540 x 960, so the centre is expected at (540, 1440).
    const Engine::Vector3 centre = camera->WorldToScreenPoint(c.Position + forward * 5.0f);
    EXPECT_NEAR(centre.x, pixels.x + pixels.width * 0.5f, 1e-2f) << c.Name;
    EXPECT_NEAR(centre.y, pixels.y + pixels.height * 0.5f, 1e-2f) << c.Name;
}

INSTANTIATE_TEST_SUITE_P(Cameras, ProjectionRoundTrip, ::testing::ValuesIn(kProjectionCases),
                         [](const auto& testCase)
                         {
                             std::string name = testCase.param.Name;
                             for (char& ch : name)
                             {
                                 // Test names may hold only letters, digits and underscores, so
                                 // "perspective in a sub-viewport" becomes
                                 // perspective_in_a_sub_viewport. The cast is needed because
                                 // isalnum is undefined for negative char values. Two case names
                                 // must not become equal here, as names within a suite have to be
                                 // unique.
                                 ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             }
                             return name;
                         });

TEST_F(CameraTest, OrthographicSizeIsHalfTheVisibleHeight)
{
    Camera* camera = MakeCamera("Cam", {0, 10, 0}, {90, 0, 0}); // looking straight down, up is +z
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(10.0f);
    // With size 10 the view reaches 10 units either way from the centre, so z = 10 lies on the top
    // edge: 960 + 960 = 1920. The depth is the camera's height, 10.
    const Engine::Vector3 top = camera->WorldToScreenPoint({0, 0, 10});
    EXPECT_NEAR(top.y, 1920.0f, 1e-2f);
    EXPECT_NEAR(top.z, 10.0f, 1e-4f);
    // Half the visible width is 10 * 1080 / 1920 = 5.625 units, so this point lies on the right
    // edge of the screen.
    const Engine::Vector3 right = camera->WorldToScreenPoint({10.0f * 1080.0f / 1920.0f, 0, 0});
    EXPECT_NEAR(right.x, 1080.0f, 1e-2f);
}

TEST_F(CameraTest, AScreenRayMeetsTheFloorWhereThePointWasProjectedFrom)
{
    Camera* camera = MakeCamera("Cam", {3, 20, -17}, {45, 30, 0});
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(8.0f);
    const Engine::Vector3 floorPoint{4.5f, 0.0f, 2.0f};
    const Engine::Vector3 screen = camera->WorldToScreenPoint(floorPoint);
    float enter = 0.0f;
    const Engine::Ray ray = camera->ScreenPointToRay(Engine::Vector2{screen.x, screen.y});
    // The floor is the plane y = 0, and the chosen point has y = 0, so the ray has to meet the
    // plane exactly where the projection began.
    ASSERT_TRUE(Engine::Plane(Engine::Vector3::Up(), 0.0f).Raycast(ray, enter));
    ExpectNear(ray.GetPoint(enter), floorPoint, 1e-3f, "floor hit");
}

// A projection that cannot be inverted must still give finite answers: the viewport's centre is
// used and only the depth along the view axis is kept. Callers can then go on without checking,
// and the log is not filled by repeated calls.
TEST_F(CameraTest, ADegenerateProjectionMapsToTheCentreWithoutNaNAndSaysSoOnce)
{
    struct Case
    {
        const char* Name;
        bool Orthographic;
        float Size;
        float Fov;
        Engine::Rect Viewport;
    };
    // Each case spoils one value that its mode uses and leaves the others usable, so a failure
    // points at a single check.
    const Case cases[] = {
        {"zero orthographic size", true, 0.0f, 60.0f, {0, 0, 1, 1}},
        {"negative orthographic size", true, -2.0f, 60.0f, {0, 0, 1, 1}},
        {"zero field of view", false, 5.0f, 0.0f, {0, 0, 1, 1}},
        {"field of view of 180", false, 5.0f, 180.0f, {0, 0, 1, 1}},
        {"viewport without area", true, 5.0f, 60.0f, {0, 0, 0, 1}},
        {"NaN size", true, std::nanf(""), 60.0f, {0, 0, 1, 1}},
    };
    for (const Case& c : cases)
    {
        Camera* camera = MakeCamera(c.Name, {0, 10, 0}, {90, 0, 0});
        camera->SetOrthographic(c.Orthographic);
        camera->SetOrthographicSize(c.Size);
        camera->SetFieldOfView(c.Fov);
        camera->SetRect(c.Viewport);
        // The capture starts after the camera is set up and lasts for one case. The single warning
        // expected below therefore covers the validity check and all three mappings together.
        Engine::LogCapture log;
        EXPECT_FALSE(camera->HasValidProjection()) << c.Name;
        const Engine::Vector3 screen = camera->WorldToScreenPoint({1, 0, 2});
        const Engine::Vector3 world = camera->ScreenToWorldPoint({100, 200, 4});
        const Engine::Ray ray = camera->ScreenPointToRay(Engine::Vector2{100, 200});
        EXPECT_TRUE(Finite(screen) && Finite(world) && Finite(ray.origin) && Finite(ray.direction)) << c.Name;
        // The camera is at height 10 looking straight down, so a point on the floor is at depth 10
        // even though its place on the screen cannot be worked out.
        EXPECT_NEAR(screen.z, 10.0f, 1e-4f) << c.Name;
        // The screen position (100, 200) is ignored and the depth of 4 is kept: 4 units down from
        // height 10 gives (0, 6, 0).
        ExpectNear(world, {0, 6, 0}, 1e-4f, c.Name);
        ExpectNear(ray.direction, {0, -1, 0}, 1e-4f, c.Name);
        EXPECT_EQ(log.Count(Engine::LogType::Warning), 1u) << c.Name;
        Engine::Destroy(camera->GetGameObject());
    }
}

TEST_F(CameraTest, TheMainCameraIsTheFirstEnabledOneTaggedSo)
{
    Camera* other = MakeCamera("Other", {}, {});
    Camera* main = MakeCamera("Main", {}, {});
    // Two enabled cameras exist, but neither has the tag, and there is no fallback to an untagged
    // one.
    EXPECT_EQ(Camera::GetMain(), nullptr);
    main->GetGameObject()->SetTag("MainCamera");
    EXPECT_EQ(Camera::GetMain(), main);
    main->SetEnabled(false);
    EXPECT_EQ(Camera::GetMain(), nullptr);
    main->SetEnabled(true);
    // Switching off the object must count the same as switching off the component, so the camera
    // is enabled again first to test this alone.
    main->GetGameObject()->SetActive(false);
    EXPECT_EQ(Camera::GetMain(), nullptr);
    // The list of all cameras leaves out the one on the inactive object too.
    EXPECT_THAT(Camera::GetAllCameras(), ElementsAre(other));
}

// Writes what it hears into a journal.
class Listener : public Engine::Behaviour, public CameraListener
{
public:
    // Must be set before the first render, since the callbacks use it without a check.
    Journal* m_Journal = nullptr;
    void OnPreCull(Camera& camera) override { m_Journal->push_back(camera.GetName() + ".PreCull"); }
    void OnPreRender(Camera& camera) override
    {
        // Being current is noted as part of the entry, so one comparison of the journal covers
        // both the order and the current camera.
        m_Journal->push_back(camera.GetName() + ".PreRender" +
                             (Camera::GetCurrent() == &camera ? "(current)" : ""));
    }
    void OnPostRender(Camera& camera) override { m_Journal->push_back(camera.GetName() + ".PostRender"); }
};

// Records the size and format of the image it is given and where the result goes. A null
// destination stands for the screen.
class Effect : public Engine::Behaviour, public ImageEffect
{
public:
    Journal* m_Journal = nullptr;
    std::string m_Label;
    void OnRenderImage(RenderTexture* source, RenderTexture* destination) override
    {
        m_Journal->push_back(m_Label + " " + std::to_string(source->GetWidth()) + "x" +
                             std::to_string(source->GetHeight()) + " " + ToString(source->GetFormat()) +
                             " -> " +
                             (destination != nullptr ? destination->GetName() : std::string("screen")));
        // Copies the image on, so that the next effect or the target receives it.
        Graphics::Blit(source, destination);
    }
};

TEST_F(CameraTest, EveryEnabledCameraRendersOnceAFrameInDepthOrderWithItsListeners)
{
    Camera* front = MakeCamera("Front", {}, {});
    Camera* back = MakeCamera("Back", {}, {});
    // The camera created first gets the greater depth, so the expected order, lowest depth first,
    // cannot come from the order of creation.
    front->SetDepth(1.0f);
    back->SetDepth(-1.0f);
    for (Camera* camera : {front, back})
    {
        camera->GetGameObject()->AddComponent<Listener>()->m_Journal = &m_Journal;
    }
    Frame();
    EXPECT_THAT(m_Journal, ElementsAre("Back.PreCull", "Back.PreRender(current)", "Back.PostRender",
                                       "Front.PreCull", "Front.PreRender(current)", "Front.PostRender"));
    // The current camera is set only while rendering and must be cleared once the frame is over.
    EXPECT_EQ(Camera::GetCurrent(), nullptr);
    EXPECT_EQ(front->GetRenderCount(), 1);
}

TEST_F(CameraTest, ACameraOnAnInactiveObjectRendersOnlyOnDemand)
{
    Camera* capture = MakeCamera("Capture", {}, {});
    capture->GetGameObject()->AddComponent<Listener>()->m_Journal = &m_Journal;
    capture->GetGameObject()->SetActive(false);
    Frame(3);
    EXPECT_EQ(capture->GetRenderCount(), 0);
    // An explicit render works although the object is inactive. The frame after it must leave the
    // count at 1, showing that the call did not put the camera back among those rendered
    // automatically.
    capture->Render();
    EXPECT_EQ(capture->GetRenderCount(), 1);
    Frame();
    EXPECT_EQ(capture->GetRenderCount(), 1);
}

TEST_F(CameraTest, ImageEffectsChainThroughTemporaryTexturesIntoTheTarget)
{
    Camera* camera = MakeCamera("Cam", {}, {});
    RenderTexture* target = RenderTexture::Create(640, 360, 24, RenderTextureFormat::ARGB32, "Target");
    camera->SetTargetTexture(target);
    auto* first = camera->GetGameObject()->AddComponent<Effect>();
    auto* second = camera->GetGameObject()->AddComponent<Effect>();
    first->m_Journal = second->m_Journal = &m_Journal;
    first->m_Label = "first";
    second->m_Label = "second";
    camera->Render();
    // The first effect reads the camera's image and writes into a temporary texture; the last one
    // writes straight into the target. Both see the target's size, not the screen's.
    EXPECT_THAT(m_Journal,
                ElementsAre("first 640x360 DefaultHDR -> TempBuffer", "second 640x360 DefaultHDR -> Target"));
    EXPECT_TRUE(target->IsCreated());
    // The temporary texture between the effects has to be released by the time Render returns.
    EXPECT_EQ(RenderTexture::GetActiveTemporaryCount(), 0);
    // The camera's own textures are not the effects' requests.
    EXPECT_EQ(Graphics::GetTemporaryRequestCount(), 0);

    m_Journal.clear();
    // Three changes are checked in one render: the unsupported format falls back to Default, the
    // disabled effect is skipped so that the first is now also the last, and with no target the
    // size is the screen's and the destination is null.
    RenderTexture::SetFormatSupported(RenderTextureFormat::DefaultHDR, false);
    second->SetEnabled(false);
    camera->SetTargetTexture(nullptr);
    camera->Render();
    EXPECT_THAT(m_Journal, ElementsAre("first 1080x1920 Default -> screen"));
}

TEST_F(CameraTest, ARenderRecordsTheRenderersOfItsCullingMask)
{
    Camera* camera = MakeCamera("Cam", {}, {});
    // Layer n is bit n of the mask, so this camera sees layer 0 and not layer 5.
    camera->SetCullingMask(1 << 0);
    Engine::GameObject* seen = Engine::GameObject::Create("Seen");
    Engine::GameObject* hidden = Engine::GameObject::Create("Hidden");
    hidden->SetLayer(5);
    auto* seenRenderer = seen->AddComponent<MeshRenderer>();
    hidden->AddComponent<MeshRenderer>();
    Frame();
    // An assertion, because front() on an empty list would be undefined.
    ASSERT_EQ(Graphics::GetCameraRenders().size(), 1u);
    const CameraRenderRecord& record = Graphics::GetCameraRenders().front();
    EXPECT_EQ(record.Camera, camera->GetInstanceID());
    EXPECT_EQ(record.Width, 1080);
    EXPECT_THAT(record.Renderers, ElementsAre(seenRenderer->GetInstanceID()));
}

TEST_F(CameraTest, CamerasComeFromSceneFilesWithTheirFields)
{
    // The camera is nested under another object, so loading has to go through children as well.
    // The values are chosen by field name, and the mask 3 means layers 0 and 1.
    m_Package.Write("scenes/Map.json", R"({"objects": [
        {"name": "Rig", "children": [{"name": "Main Camera", "tag": "MainCamera",
            "transform": {"position": [0, 20, -20], "euler": [45, 0, 0]},
            "components": [{"type": "Camera", "fields": {"m_Orthographic": true, "m_OrthographicSize": 12.5,
                "m_NearClipPlane": 0.5, "m_CullingMask": 3}}]}]}]})");
    Engine::SceneManager::LoadScene("Map");
    // Finding it this way also shows that the tag was read from the file and that the camera is
    // enabled after loading.
    Camera* camera = Camera::GetMain();
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(camera->GetOrthographic());
    EXPECT_FLOAT_EQ(camera->GetOrthographicSize(), 12.5f);
    EXPECT_FLOAT_EQ(camera->GetNearClipPlane(), 0.5f);
    EXPECT_EQ(camera->GetCullingMask(), 3);
}
} // namespace
