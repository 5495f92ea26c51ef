// Extensions over the UI canvas and renderers: a UI element's screen rectangle from the top left,
// the eased scroll of a scroll view (clamped, in real time, ending on its target), and materials
// copied down an object tree keeping each renderer's own values.

#include "core/RectTransformExtension.h"
#include "core/SceneObjectMaterialExtension.h"
#include "core/ScrollRectExtension.h"

#include "Engine/GameObject.h"
#include "Engine/LogCapture.h"
#include "Engine/Runtime.h"
#include "Engine/Screen.h"
#include "Engine/Time.h"
#include "Engine/Transform.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/RegisterTypes.h"
#include "Engine/UI/ScrollRect.h"
#include "Engine/World/Material.h"
#include "Engine/World/MeshRenderer.h"
#include "Engine/World/Shader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{
using Engine::Vector2;
using Engine::UI::RectTransform;

// Gives each test its own runtime, a 1080 x 1920 screen and a root canvas. The expected rectangles
// below depend on that height, since y is flipped against 1920.
class UIExtensionsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Runtime = std::make_unique<Engine::Runtime>();
        m_Runtime->Start();
        Engine::UI::RegisterTypes();
        Engine::Screen::SetResolution(1080, 1920);
        m_Canvas = RectTransform::Create("Canvas");
        m_Canvas->GetGameObject()->AddComponent<Engine::UI::Canvas>();
    }

    std::unique_ptr<Engine::Runtime> m_Runtime;
    RectTransform* m_Canvas = nullptr;
};

// Positions count from the bottom left and the result from the top left, so y is 1920 minus the
// element's upper edge. With a centre pivot that edge is at 960 + 50 = 1010, giving 910; with a
// bottom-left pivot it is at 1060, giving 860. A scale of 2.5 makes the element 500 x 250, so x is
// 540 - 250 = 290 and y is 1920 - 1085 = 835.
TEST_F(UIExtensionsTest, AnElementsScreenRectangleCountsFromTheTopLeft)
{
    const struct
    {
        const char* Name;
        float CanvasScale;
        Vector2 Pivot;
        Engine::Rect Expected;
    } cases[] = {
        {"centre pivot", 1.0f, {0.5f, 0.5f}, {440, 910, 200, 100}},
        {"bottom-left pivot", 1.0f, {0.0f, 0.0f}, {540, 860, 200, 100}},
        {"top-right pivot", 1.0f, {1.0f, 1.0f}, {340, 960, 200, 100}},
        {"a canvas scaled 2.5", 2.5f, {0.5f, 0.5f}, {290, 835, 500, 250}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Name);
        m_Canvas->GetGameObject()->GetComponent<Engine::UI::Canvas>()->SetScaleFactor(c.CanvasScale);
        RectTransform* element = RectTransform::Create("Element", m_Canvas);
        element->SetSizeDelta({200, 100});
        element->SetPivot(c.Pivot);
        element->SetPosition({540, 960, 0}); // the pivot at the screen's centre, in pixels
        const Engine::Rect r = RectTransformExtension::ToScreen(element);
        EXPECT_NEAR(r.x, c.Expected.x, 0.01f);
        EXPECT_NEAR(r.y, c.Expected.y, 0.01f);
        EXPECT_NEAR(r.width, c.Expected.width, 0.01f);
        EXPECT_NEAR(r.height, c.Expected.height, 0.01f);
        Engine::DestroyImmediate(element->GetGameObject());
    }
}

// The content is 1000 high in a view of 200, so it can scroll from 0 to 800. Its anchors and pivot
// are at the top left, which makes its anchored y the distance scrolled from the top.
class ScrollToTest : public UIExtensionsTest
{
protected:
    void SetUp() override
    {
        UIExtensionsTest::SetUp();
        // A 200 x 200 view scrolling a 200 x 1000 column anchored at its top.
        RectTransform* view = RectTransform::Create("View", m_Canvas);
        view->SetSizeDelta({200, 200});
        m_View = view->GetGameObject()->AddComponent<Engine::UI::ScrollRect>();
        m_Content = RectTransform::Create("Content", view);
        m_Content->SetAnchorMin({0, 1});
        m_Content->SetAnchorMax({0, 1});
        m_Content->SetPivot({0, 1});
        m_Content->SetSizeDelta({200, 1000});
        m_View->SetContent(m_Content);
        m_View->SetHorizontal(false);
        m_View->SetInertia(false);
        m_Runtime->AdvanceFrames(1);
    }

    Engine::UI::ScrollRect* m_View = nullptr;
    RectTransform* m_Content = nullptr;
};

TEST_F(ScrollToTest, TheScrollEasesOutInRealTimeAndEndsOnTheTarget)
{
    Engine::Time::SetTimeScale(0.0f); // a paused game still scrolls
    const Engine::RoutineHandle scroll = ScrollRectExtension::ScrollTo(m_View, {0, 300}, 600.0f); // 0.5 s
    // The first entry is the position before any frame, so ten frames of 0.05 s make eleven
    // entries; the tolerance of one below allows for rounding in the summed time.
    std::vector<float> positions{m_Content->GetAnchoredPosition().y};
    // The cap keeps a scroll that never ends from hanging the test; the assertion after the loop
    // then fails.
    while (scroll.IsRunning() && positions.size() < 100)
    {
        m_Runtime->AdvanceFrames(1, 0.05f);
        positions.push_back(m_Content->GetAnchoredPosition().y);
    }
    ASSERT_FALSE(scroll.IsRunning());
    // Compared without tolerance: the last step has to land on the target itself, not on an eased
    // value close to it.
    EXPECT_EQ(positions.back(), 300.0f) << "exactly on the target";
    EXPECT_NEAR(static_cast<float>(positions.size()), 11.0f, 1.0f) << "0.5 s of 0.05 s frames";
    EXPECT_GT(positions[1] - positions[0], positions[9] - positions[8]) << "fast at first";
    for (std::size_t i = 1; i < positions.size(); ++i)
        EXPECT_GE(positions[i], positions[i - 1]);
}

// The upper limit comes from the sizes, 1000 - 200 = 800, and holds for animated scrolls; a speed
// of 0 skips it and leaves y at 5000.
TEST_F(ScrollToTest, TargetsAreClampedIntoTheContentUnlessTheScrollIsImmediate)
{
    const struct
    {
        const char* Name;
        Vector2 Target;
        float Speed;
        float Expected;
    } cases[] = {
        {"past the end: content 1000 minus view 200", {0, 5000}, 4000.0f, 800.0f},
        {"before the start", {0, -50}, 4000.0f, 0.0f},
        {"speed 0 sets the position as given", {0, 5000}, 0.0f, 5000.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Name);
        // Each case starts at 100, a value none of them expects, so a scroll that does nothing
        // fails and no case inherits the position the last one left.
        m_Content->SetAnchoredPosition({0, 100});
        const Engine::RoutineHandle scroll = ScrollRectExtension::ScrollTo(m_View, c.Target, c.Speed);
        for (int i = 0; i < 120 && scroll.IsRunning(); ++i)
            m_Runtime->AdvanceFrames(1);
        EXPECT_EQ(m_Content->GetAnchoredPosition().y, c.Expected);
    }
}

// A distance of zero still yields a running routine, so a caller waiting on the handle can treat
// it like a real scroll; it ends with the next frame.
TEST_F(ScrollToTest, ScrollingToWhereTheContentIsTakesOneFrameAndMovesNothing)
{
    m_Content->SetAnchoredPosition({0, 120});
    const Engine::RoutineHandle scroll = ScrollRectExtension::ScrollTo(m_View, {0, 120}, 500.0f);
    EXPECT_TRUE(scroll.IsRunning());
    m_Runtime->AdvanceFrames(1);
    EXPECT_FALSE(scroll.IsRunning());
    EXPECT_EQ(m_Content->GetAnchoredPosition().y, 120.0f);

    // Capturing starts here, so the error found comes from the call with the null view, which
    // returns an invalid handle instead of a running one.
    Engine::LogCapture log;
    EXPECT_FALSE(ScrollRectExtension::ScrollTo(nullptr, {0, 10}, 100.0f).IsValid());
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "ScrollTo"));
}

TEST_F(UIExtensionsTest, EveryMeshRendererGetsTheMaterialWithItsOwnValues)
{
    using Engine::World::Material;
    using Engine::World::Shader;
    // Only the ghost shader declares _Glow, so a 5 in a result must come from the given material,
    // while _Color exists in both shaders and shows which side wins.
    Shader* ghost = Shader::Create("Test/Ghost", {"_Color", "_Glow", "_Speed"});
    Material* given = Material::Create(ghost, "Ghost");
    given->SetColor("_Color", {0, 0, 1, 1});
    given->SetFloat("_Glow", 5.0f);
    given->EnableKeyword("GHOST");
    Material* red = Material::Create(Shader::Create("Test/Plain", {"_Color"}), "Red");
    red->SetColor("_Color", {1, 0, 0, 1});
    red->EnableKeyword("PLAIN");

    Engine::GameObject* root = Engine::GameObject::Create("Station");
    auto* own = root->AddComponent<Engine::World::MeshRenderer>();
    own->SetSharedMaterial(red);
    Engine::GameObject* child = Engine::GameObject::Create("Sign", root->GetTransform());
    // An inactive child, with another renderer beneath it, shows that the walk does not stop at
    // inactive objects.
    child->SetActive(false);
    auto* hidden = child->AddComponent<Engine::World::MeshRenderer>();
    hidden->SetSharedMaterial(red);
    auto* bare = Engine::GameObject::Create("Bare", child->GetTransform())
                     ->AddComponent<Engine::World::MeshRenderer>();

    SceneObjectMaterialExtension::SetMaterialRecursively(root, given);
    for (Engine::World::MeshRenderer* renderer : {own, hidden})
    {
        Material* result = renderer->GetSharedMaterial();
        // The result is neither the renderer's old material nor the given one, since writing to
        // either would change other objects that share it.
        ASSERT_NE(result, red);
        ASSERT_NE(result, given);
        EXPECT_EQ(result->GetShader(), ghost);
        EXPECT_EQ(result->GetColor("_Color").r, 1.0f) << "the renderer's own colour is kept";
        EXPECT_EQ(result->GetFloat("_Glow"), 5.0f)
            << "what the renderer's material lacks comes from the given one";
        // Keywords follow the renderer's old material, although the shader comes from the given
        // one.
        EXPECT_TRUE(result->IsKeywordEnabled("PLAIN"));
        EXPECT_FALSE(result->IsKeywordEnabled("GHOST"));
    }
    EXPECT_NE(own->GetSharedMaterial(), hidden->GetSharedMaterial()) << "one material per renderer";
    ASSERT_NE(bare->GetSharedMaterial(), nullptr);
    EXPECT_EQ(bare->GetSharedMaterial()->GetColor("_Color").b, 1.0f) << "without a material: a plain copy";
    EXPECT_EQ(red->GetShader()->GetName(), "Test/Plain") << "the shared materials are untouched";
    EXPECT_EQ(given->GetColor("_Color").b, 1.0f);

    Engine::LogCapture log;
    // Three renderers sit in this tree, but a null material is reported once, not once for each.
    SceneObjectMaterialExtension::SetMaterialRecursively(root, nullptr);
    EXPECT_EQ(log.CountErrors(), 1u);
}
} // namespace
