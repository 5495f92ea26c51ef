// Canvases seen through a camera: a screen-space camera canvas fills its camera's view and a world
// canvas is hit through its event camera; taps reach their buttons where the camera shows them and
// not where an overlay would have them; camera canvases lie under the overlays, cameras by depth; the
// canvas follows its camera's view, falls back to the screen without a camera, and comes from files.

#include "UITestSupport.h"

#include "Engine/LogCapture.h"
#include "Engine/SceneManager.h"
#include "Engine/Transform.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/HitTest.h"
#include "Engine/UI/PointerInput.h"
#include "Engine/UI/RectTransformUtility.h"
#include "Engine/UI/ViewTree.h"
#include "Engine/World/Camera.h"
#include "Engine/World/WorldTypes.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <string>

using namespace UITests;
using Engine::Vector2;
using Engine::Vector3;
using Engine::UI::Canvas;
using Engine::UI::HitTest;
using Engine::UI::PointerScript;
using Engine::UI::RectTransform;
using Engine::UI::RenderMode;
using Engine::World::Camera;
using ::testing::ElementsAre;

namespace
{
// Shared helpers for canvases seen through a camera. The expected rectangles assume a screen of
// 1080 x 1920 pixels with its origin at the bottom left.
class CameraCanvasTest : public UITest
{
protected:
    void SetUp() override
    {
        UITest::SetUp();
        Engine::World::RegisterTypes();
        MakeEventSystem();
    }

    static Camera* MakeCamera(const std::string& name, Vector3 position, Vector3 euler = {})
    {
        Engine::GameObject* go = Engine::GameObject::Create(name);
        go->GetTransform()->SetPosition(position);
        go->GetTransform()->SetEulerAngles(euler);
        return go->AddComponent<Camera>();
    }

    // A button with an image at (x, y) in the parent, counting its clicks.
    Engine::UI::Button* MakeButton(const std::string& name, RectTransform* parent, float x, float y,
                                   float width, float height)
    {
        auto* button =
            MakeImage(name, parent, x, y, width, height)->GetGameObject()->AddComponent<Engine::UI::Button>();
        button->GetOnClick().AddListener([this] { ++m_Clicks; });
        return button;
    }

    // Builds a one-tap script and runs it on the fixture's runtime before returning, so m_Clicks
    // can be checked on the next line.
    void Tap(Vector2 point) { PointerScript().Tap(point).Run(*m_Runtime); }

    // Compares within a twentieth of a pixel, because these rectangles have gone through a camera
    // projection and are not exact. The label tells which table case failed.
    static void ExpectRectNear(const Engine::Rect& actual, const Engine::Rect& expected,
                               const std::string& what)
    {
        EXPECT_NEAR(actual.x, expected.x, 0.05f) << what;
        EXPECT_NEAR(actual.y, expected.y, 0.05f) << what;
        EXPECT_NEAR(actual.width, expected.width, 0.05f) << what;
        EXPECT_NEAR(actual.height, expected.height, 0.05f) << what;
    }

    int m_Clicks = 0;
};

// One camera setup for the table below. The expected screen rectangles are the same for all the
// cases: neither the projection nor the plane distance may move the canvas on the screen.
struct ViewCase
{
    const char* Name;
    bool Orthographic;
    // Read according to Orthographic: the orthographic size if it is true, otherwise the field of
    // view.
    float FieldOfViewOrSize;
    float PlaneDistance;
};

TEST_F(CameraCanvasTest, AScreenCameraCanvasFillsItsCameraViewAndTakesTapsWhereTheCameraShowsIt)
{
    // The camera draws into the right half of the screen, so the canvas covers that half.
    Camera* camera = MakeCamera("UICamera", {3, -2, -50}, {0, 20, 0});
    // Given in fractions of the screen: x and width 0.5 of 1080 are both 540 pixels, at the full
    // height of 1920.
    camera->SetRect({0.5f, 0.0f, 0.5f, 1.0f});
    RectTransform* root = MakeCanvas();
    auto* canvas = root->GetGameObject()->GetComponent<Canvas>();
    canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera);
    // At (100, 100) from the canvas's lower left corner, so on the screen it spans x 640 to 840
    // and y 100 to 200.
    RectTransform* buy = RectTransform::Of(MakeButton("Buy", root, 100, 100, 200, 100)->GetGameObject());

    const ViewCase cases[] = {
        {"a perspective camera near by", false, 60.0f, 10.0f},
        {"a narrow perspective camera far off", false, 20.0f, 500.0f},
        {"an orthographic camera", true, 7.0f, 3.0f},
    };
    for (const ViewCase& c : cases)
    {
        // Camera settings change without any call on the canvas: the next hit test takes them up.
        camera->SetOrthographic(c.Orthographic);
        if (c.Orthographic)
        {
            camera->SetOrthographicSize(c.FieldOfViewOrSize);
        }
        else
        {
            camera->SetFieldOfView(c.FieldOfViewOrSize);
        }
        canvas->SetPlaneDistance(c.PlaneDistance);
        // The button and its listener are shared by the cases, so the count starts again for each
        // one.
        m_Clicks = 0;

        // A snapshot, taken after the settings of this case; node points into it, so the tree must
        // outlive the checks below.
        const Engine::UI::ViewTree tree = Engine::UI::ViewTree::Capture();
        const Engine::UI::ViewNode* node = tree.Find("Canvas/Buy");
        ASSERT_NE(node, nullptr) << c.Name << "\n" << tree.ToString();
        // The canvas starts at x = 540, the left edge of the viewport, and the button at 540 + 100
        // = 640. Its size stays 200 x 100, so one canvas unit is one pixel here.
        ExpectRectNear(tree.Find("Canvas")->ScreenRect, {540, 0, 540, 1920}, c.Name);
        ExpectRectNear(node->ScreenRect, {640, 100, 200, 100}, c.Name);
        EXPECT_TRUE(node->Visible) << c.Name;

        // The centre of the button: 640 + 200 / 2 and 100 + 100 / 2.
        EXPECT_EQ(HitTest::At({740, 150}).ClickHandler, "Canvas/Buy") << c.Name;
        Engine::UI::TapCheck check = HitTest::CheckTap(*node);
        EXPECT_TRUE(check.Pressable) << c.Name << ": " << check.Reason;
        // Taps the point that the check itself chose, so this also proves that a tap reported as
        // pressable really clicks.
        Tap(check.Point);
        EXPECT_EQ(m_Clicks, 1) << c.Name;
        // Where an overlay canvas would have put it, nothing is there.
        Tap({200, 150});
        EXPECT_EQ(m_Clicks, 1) << c.Name;
        EXPECT_FALSE(HitTest::At({200, 150}).Hit()) << c.Name;

        // A game control converts the tap through the camera into its own rectangle.
        Vector2 local;
        // The result is measured from the button's lower left corner: 790 - 640 = 150 across and
        // 130 - 100 = 30 up.
        ASSERT_TRUE(
            Engine::UI::RectTransformUtility::ScreenPointToLocalPointInRectangle(buy, {790, 130}, local))
            << c.Name;
        EXPECT_NEAR(local.x, 150.0f, 0.05f) << c.Name;
        EXPECT_NEAR(local.y, 30.0f, 0.05f) << c.Name;
    }
}

TEST_F(CameraCanvasTest, AWorldCanvasIsHitThroughItsEventCameraOnItsOwnPlane)
{
    // A 400 x 200 panel in the world, turned away from the camera about its vertical axis.
    RectTransform* root = RectTransform::Create("Sign");
    auto* canvas = root->GetGameObject()->AddComponent<Canvas>();
    canvas->SetRenderMode(RenderMode::WorldSpace);
    root->SetSizeDelta({400, 200});
    root->GetTransform()->SetPosition({0, 0, 0});
    root->GetTransform()->SetEulerAngles({0, 50, 0});
    Engine::UI::Button* button = MakeButton("Panel", root, 0, 0, 400, 200);
    RectTransform* panel = RectTransform::Of(button->GetGameObject());
    // Anchors at opposite corners of the parent with no extra size make the panel fill the sign,
    // so their corners coincide.
    panel->SetAnchorMin({0, 0});
    panel->SetAnchorMax({1, 1});
    panel->SetSizeDelta({0, 0});
    panel->SetAnchoredPosition({0, 0});
    // Looks at the sign from 600 units away. The sign turns about its own centre at the origin, so
    // that centre stays at a depth of 600 whatever the angle.
    Camera* camera = MakeCamera("Eye", {0, 0, -600});

    // Projects the centre through the camera while the canvas does not know the camera yet. The
    // same point misses before SetWorldCamera and hits after it, so only that call makes the
    // difference.
    const Vector3 centre = camera->WorldToScreenPoint({0, 0, 0});
    EXPECT_FALSE(HitTest::At({centre.x, centre.y}).Hit()) << "without an event camera no pointer reaches it";
    Tap({centre.x, centre.y});
    EXPECT_EQ(m_Clicks, 0);

    canvas->SetWorldCamera(camera);
    EXPECT_EQ(HitTest::At({centre.x, centre.y}).ClickHandler, "Sign/Panel");
    Tap({centre.x, centre.y});
    EXPECT_EQ(m_Clicks, 1);
    // Its world coordinates read as screen pixels lie near the bottom-left corner: nothing there.
    EXPECT_FALSE(HitTest::At({100, 50}).Hit());

    // The turned panel is a trapezoid on the screen: the far edge is shorter than the near one, so the
    // top corner of its bounds on the far side is outside it.
    const std::array<Vector3, 4> world = panel->GetWorldCorners();
    // Holds the corners in pixels, with their depth from the camera in z. The half width of 200
    // turned by 50 degrees moves the side edges about 153 units nearer or farther, to depths of
    // about 447 and 753, so the far edge appears about 0.6 times as tall as the near one.
    std::array<Vector3, 4> screen{};
    std::transform(world.begin(), world.end(), screen.begin(),
                   [camera](Vector3 p) { return camera->WorldToScreenPoint(p); });
    // Both corners of the far edge have nearly the same depth. Either will do, since only their
    // shared x is used.
    const auto far =
        std::max_element(screen.begin(), screen.end(), [](Vector3 a, Vector3 b) { return a.z < b.z; });
    // The highest corner belongs to the near edge, so it gives the top of the panel's bounding
    // rectangle.
    const auto top =
        std::max_element(screen.begin(), screen.end(), [](Vector3 a, Vector3 b) { return a.y < b.y; });
    // Steps three pixels from the far edge towards the centre, whichever side the far edge is on,
    // so that the point lies inside the panel's width.
    const float farX = far->x + (far->x < centre.x ? 3.0f : -3.0f);
    float farTop = 0.0f;
    // Finds the upper end of the far edge: the corners within half a pixel of its x are its two
    // ends, and the larger y is the top one.
    for (const Vector3& p : screen)
    {
        if (std::abs(p.x - far->x) < 0.5f)
        {
            farTop = std::max(farTop, p.y);
        }
    }
    // A gap of more than 10 pixels is needed for the next check to mean anything: its point lies
    // only 3 pixels below the top of the bounds and must still be clearly above the slanted top
    // edge.
    ASSERT_LT(farTop, top->y - 10.0f) << "the far edge is shorter on the screen";
    EXPECT_FALSE(HitTest::At({farX, top->y - 3.0f}).Hit()) << "inside the bounds, outside the panel";
    EXPECT_EQ(HitTest::At({farX, centre.y}).ClickHandler, "Sign/Panel")
        << "inside the panel near its far edge";

    const Engine::UI::ViewTree tree = Engine::UI::ViewTree::Capture();
    const Engine::Rect bounds = tree.Find("Sign/Panel")->ScreenRect;
    // The tree reports the upright rectangle around the trapezoid. Corners 0 and 2 are diagonal
    // opposites, one on each side edge, so the mean of their x is the middle of that rectangle.
    EXPECT_NEAR(bounds.YMax(), top->y, 0.05f);
    EXPECT_NEAR(bounds.Center().x, (screen[0].x + screen[2].x) * 0.5f, 0.05f);

    // No screen pointer reaches it while the camera is off, beyond the far plane, or gone.
    camera->SetEnabled(false);
    EXPECT_FALSE(HitTest::At({centre.x, centre.y}).Hit()) << "camera disabled";
    camera->SetEnabled(true);
    // The centre is 600 units away, so a far plane at 500 cuts it off. Setting it to 1000 then
    // brings the hit back, which shows that the next miss comes from destroying the camera.
    camera->SetFarClipPlane(500.0f);
    EXPECT_FALSE(HitTest::At({centre.x, centre.y}).Hit()) << "beyond the far plane";
    camera->SetFarClipPlane(1000.0f);
    EXPECT_TRUE(HitTest::At({centre.x, centre.y}).Hit());
    // The canvas still has this camera assigned; a destroyed camera has to count as no camera at
    // all.
    Engine::DestroyImmediate(camera->GetGameObject());
    EXPECT_FALSE(HitTest::At({centre.x, centre.y}).Hit()) << "camera destroyed";
    Tap({centre.x, centre.y});
    EXPECT_EQ(m_Clicks, 1);
}

// Sort orders are chosen to contradict the expected result. Overlay has the lowest order, -5, and
// still comes first; Front beats Back by camera depth, 1 against 0, although its order of 100 is
// below Back's 200.
TEST_F(CameraCanvasTest, OverlaysLieOverCameraCanvasesAndCamerasStackByDepth)
{
    // Makes a canvas with its own camera and one image. The image covers the same 200 x 200 pixels
    // as the others, so a single point hits them all.
    auto cameraCanvas = [this](const std::string& name, float depth, int order)
    {
        Camera* camera = MakeCamera(name + "Camera", {0, 0, -10});
        camera->SetDepth(depth);
        RectTransform* root = MakeCanvas(name, order);
        auto* canvas = root->GetGameObject()->GetComponent<Canvas>();
        canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
        canvas->SetWorldCamera(camera);
        MakeImage("Image", root, 0, 0, 200, 200);
    };
    MakeImage("Image", MakeCanvas("Overlay", -5), 0, 0, 200, 200);
    cameraCanvas("Front", 1.0f, 100);
    cameraCanvas("Back", 0.0f, 200);

    // Hits are listed from the topmost down, the reverse of the draw order checked below.
    EXPECT_THAT(HitTest::At({100, 100}).Hits, ElementsAre("Overlay/Image", "Front/Image", "Back/Image"));
    const Engine::UI::ViewTree tree = Engine::UI::ViewTree::Capture();
    std::vector<std::string> roots;
    for (const Engine::UI::ViewNode& node : tree.GetNodes())
    {
        // Depth here is the level in the view tree, not the camera depth: zero marks the canvases
        // themselves.
        if (node.Depth == 0)
        {
            roots.push_back(node.Path);
        }
    }
    EXPECT_THAT(roots, ElementsAre("Back", "Front", "Overlay")) << "the dump lists them in draw order";
}

TEST_F(CameraCanvasTest, AScreenCameraCanvasFollowsItsCameraViewAndIsAnOverlayWithoutOne)
{
    RectTransform* root = MakeCanvas();
    auto* canvas = root->GetGameObject()->GetComponent<Canvas>();
    canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
    // A child stretched over the whole canvas, to show that a change of the root's size reaches
    // the layout below it.
    RectTransform* fill = RectTransform::Create("Fill", root);
    fill->SetAnchorMin({0, 0});
    fill->SetAnchorMax({1, 1});
    fill->SetSizeDelta({0, 0});
    MakeButton("Buy", root, 100, 100, 200, 100);
    // Reads the rectangle afresh at each call. No frame runs between a camera change and the read
    // that follows, so the new size must be there on demand.
    auto sizeOf = [](const RectTransform* rect) { return rect->GetRect().Size(); };

    EXPECT_EQ(sizeOf(root), (Vector2{1080, 1920})) << "without a camera it covers the screen";
    EXPECT_EQ(HitTest::At({150, 150}).ClickHandler, "Canvas/Buy");

    Camera* camera = MakeCamera("UICamera", {0, 0, -10});
    camera->SetRect({0.5f, 0.0f, 0.5f, 1.0f});
    canvas->SetWorldCamera(camera);
    EXPECT_EQ(sizeOf(root), (Vector2{540, 1920}));
    EXPECT_EQ(sizeOf(fill), (Vector2{540, 1920}));
    // The button's left edge is now at 540 + 100, so x = 690 is the same 50 pixels inside it as x
    // = 150 was before.
    EXPECT_EQ(HitTest::At({690, 150}).ClickHandler, "Canvas/Buy");

    // The camera's viewport changes: the canvas and what it lays out follow with no call on them.
    camera->SetRect({0.0f, 0.5f, 1.0f, 0.5f});
    EXPECT_EQ(sizeOf(root), (Vector2{1080, 960}));
    EXPECT_EQ(sizeOf(fill), (Vector2{1080, 960}));
    // The viewport is now the upper half of the screen and starts at y = 960, so the point 150
    // above its lower edge is at 1110.
    EXPECT_EQ(HitTest::At({150, 1110}).ClickHandler, "Canvas/Buy");

    // A degenerate camera, then none: the screen again.
    camera->SetFieldOfView(0.0f);
    // A field of view of zero gives no usable view, so the canvas covers the screen as if no
    // camera were set. The canvas keeps its camera: with the angle back at 60 the size is 1080 x
    // 960 again.
    EXPECT_EQ(sizeOf(fill), (Vector2{1080, 1920})) << "a degenerate camera";
    EXPECT_EQ(HitTest::At({150, 150}).ClickHandler, "Canvas/Buy");
    camera->SetFieldOfView(60.0f);
    EXPECT_EQ(sizeOf(fill), (Vector2{1080, 960}));
    Engine::DestroyImmediate(camera->GetGameObject());
    EXPECT_EQ(sizeOf(fill), (Vector2{1080, 1920})) << "the camera destroyed";
    Tap({150, 150});
    EXPECT_EQ(m_Clicks, 1);

    // A camera that is switched off shows the canvas nowhere.
    Camera* off = MakeCamera("Off", {0, 0, -10});
    canvas->SetWorldCamera(off);
    // A disabled camera is not treated like a missing one: the canvas does not fall back to an
    // overlay but is invisible and takes no hits.
    off->SetEnabled(false);
    const Engine::UI::ViewTree tree = Engine::UI::ViewTree::Capture();
    EXPECT_FALSE(tree.Find("Canvas/Buy")->Visible);
    EXPECT_FALSE(HitTest::At({150, 150}).Hit());
}

TEST_F(CameraCanvasTest, CameraCanvasesComeFromFilesAndRefuseAnUnusablePlaneDistance)
{
    Engine::LogCapture log;
    // Menu gives its render mode by name and Broken by number, and both are accepted. Each canvas
    // names its camera by object and component, and the reference is resolved when the scene
    // loads.
    m_Package.Write("scenes/Menu.json", R"({"objects": [
        {"name": "UICamera", "transform": {"position": [0, 0, -10]},
         "components": [{"type": "Camera", "fields": {"m_Orthographic": true, "m_OrthographicSize": 4}}]},
        {"name": "Menu", "components": [
            {"type": "RectTransform"},
            {"type": "Canvas", "fields": {"m_RenderMode": "ScreenSpaceCamera", "m_PlaneDistance": 5,
                "m_Camera": {"object": "UICamera", "component": "Camera"}}}]},
        {"name": "Broken", "components": [
            {"type": "RectTransform"},
            {"type": "Canvas", "fields": {"m_RenderMode": 2, "m_PlaneDistance": -1,
                "m_Camera": {"object": "UICamera", "component": "Camera"}}}]}]})");
    Engine::SceneManager::LoadScene("Menu");
    Engine::GameObject* menu = Engine::GameObject::Find("Menu");
    ASSERT_NE(menu, nullptr);
    const auto* canvas = menu->GetComponent<Canvas>();
    EXPECT_EQ(canvas->GetRenderMode(), RenderMode::ScreenSpaceCamera);
    EXPECT_FLOAT_EQ(canvas->GetPlaneDistance(), 5.0f);
    ASSERT_NE(canvas->GetWorldCamera(), nullptr);
    EXPECT_EQ(canvas->GetWorldCamera()->GetName(), "UICamera");
    // The camera stands at z = -10 and looks along +z, so a plane distance of 5 puts the canvas at
    // -5.
    EXPECT_NEAR(menu->GetTransform()->GetPosition().z, -5.0f, 1e-4f) << "on its plane before the camera";

    auto* broken = Engine::GameObject::Find("Broken")->GetComponent<Canvas>();
    (void)Engine::UI::ViewTree::Capture();
    (void)Engine::UI::ViewTree::Capture();
    // -10 + 100 = 90. The two captures before this both need the plane, so an error reported at
    // each use would show up in the count at the end.
    EXPECT_NEAR(broken->GetTransform()->GetPosition().z, 90.0f, 1e-3f) << "the default distance is used";
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "plane distance -1.000000 unusable; 100 used"));
    broken->SetPlaneDistance(0.0f);
    // The field still holds the file's -1: the default of 100 is applied when the distance is used
    // and is not written back, and the refused 0 changes nothing.
    EXPECT_FLOAT_EQ(broken->GetPlaneDistance(), -1.0f) << "the setter refuses it";
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "plane distance 0.000000 refused"));
    // One error for the value from the file and one for the refused setter call.
    EXPECT_EQ(log.Count(Engine::LogType::Error), 2u) << "the file's value is reported once";
}
} // namespace
