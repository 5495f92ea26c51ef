// Graphics: the vertex list and the mesh-modifier hook, filled images, cross-fades over scaled and
// unscaled time, and what the view tree reports.

#include "UITestSupport.h"

#include "Engine/Time.h"
#include "Engine/UI/BaseMeshEffect.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/HorizontalOrVerticalLayoutGroup.h"
#include "Engine/UI/Mask.h"
#include "Engine/UI/Sprite.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/ViewTree.h"

#include <functional>

using namespace UITests;
using Engine::Color32;
using Engine::UI::Image;
using Engine::UI::RectTransform;
using Engine::UI::UIVertex;
using Engine::UI::VertexHelper;

namespace
{
// Paints every vertex's colour red and keeps its alpha, as a recolouring effect does.
class PaintRed : public Engine::UI::BaseMeshEffect
{
public:
    int Calls = 0;
    void ModifyMesh(VertexHelper& vh) override
    {
        ++Calls;
        UIVertex v;
        for (int i = 0; i < vh.GetCurrentVertCount(); ++i)
        {
            vh.PopulateUIVertex(v, i);
            v.color = {255, 0, 0, v.color.a};
            vh.SetUIVertex(v, i);
        }
    }
};

// Paints every vertex blue, as a modifier that is no effect: nothing marks the graphic dirty when it
// comes or goes.
class PlainBlue : public Engine::Behaviour, public Engine::UI::IMeshModifier
{
public:
    void ModifyMesh(VertexHelper& vh) override
    {
        UIVertex v;
        for (int i = 0; i < vh.GetCurrentVertCount(); ++i)
        {
            vh.PopulateUIVertex(v, i);
            v.color = {0, 0, 255, v.color.a};
            vh.SetUIVertex(v, i);
        }
    }
};

// Builds another graphic's vertex list while its own graphic's list is being built.
class BuildsAnother : public Engine::UI::BaseMeshEffect
{
public:
    Engine::UI::Graphic* Other = nullptr;
    void ModifyMesh(VertexHelper& vh) override
    {
        Other->SetVerticesDirty();
        Other->GetVertices();
        vh.AddQuad({0.0f, 0.0f}, {1.0f, 1.0f}, {0, 255, 0, 255});
    }
};

// Adds a state entry to its node of the view tree.
class StateTag : public Engine::Behaviour, public Engine::UI::IViewDescriber
{
public:
    void DescribeView(std::map<std::string, std::string>& extra) const override { extra["state"] = "Open"; }
};

class GraphicTest : public UITest
{
protected:
    void SetUp() override
    {
        UITest::SetUp();
        m_Canvas = MakeCanvas();
    }
    RectTransform* m_Canvas = nullptr;
};
} // namespace

TEST_F(GraphicTest, MeshModifiersRewriteTheVerticesOnEachRebuild)
{
    Image* image = MakeImage("Icon", m_Canvas, 10, 20, 100, 50);
    image->SetColor({1.0f, 1.0f, 1.0f, 128.0f / 255.0f});
    auto* paint = image->GetGameObject()->AddComponent<PaintRed>();
    const std::vector<UIVertex>& vertices = image->GetVertices();
    ASSERT_EQ(vertices.size(), 4u);
    EXPECT_EQ(vertices[0].color, (Color32{255, 0, 0, 128}));
    EXPECT_EQ(vertices[0].position, Engine::Vector3(0, 0, 0));
    EXPECT_EQ(vertices[2].position, Engine::Vector3(100, 50, 0));
    const int rebuilds = image->GetRebuildCount();

    // Nothing changed: no rebuild. Marked dirty: rebuilt at the canvas update, once.
    Frame();
    EXPECT_EQ(image->GetRebuildCount(), rebuilds);
    image->SetVerticesDirty();
    image->SetVerticesDirty();
    EXPECT_TRUE(image->IsVerticesDirty());
    Frame();
    EXPECT_EQ(image->GetRebuildCount(), rebuilds + 1);
    EXPECT_EQ(paint->Calls, 2);

    // Disabling the effect rebuilds without it.
    paint->SetEnabled(false);
    Engine::UI::Canvas::ForceUpdateCanvases();
    EXPECT_EQ(image->GetVertices()[0].color, (Color32{255, 255, 255, 128}));
}

// The modifiers a build applies are those on the object at that build: one attached or destroyed after
// an earlier build (by any way of destroying it, whether or not it marks the graphic dirty) is taken in
// or left out, as on a graphic made with the modifiers it has now.
TEST_F(GraphicTest, ModifiersAttachedOrDestroyedAfterABuildAreThoseOfTheNextBuild)
{
    // Modifiers run in component order: of red and blue, the later one is what is drawn.
    const auto red = [](Image& image) { image.GetGameObject()->AddComponent<PaintRed>(); };
    const auto blue = [](Image& image) { image.GetGameObject()->AddComponent<PlainBlue>(); };
    struct Case
    {
        const char* Name;
        std::vector<std::function<void(Image&)>> Before;
        std::function<void(Image&)> Change;
        Color32 Drawn;
    };
    const Case cases[] = {
        {"an effect attached", {}, red, {255, 0, 0, 255}},
        {"a modifier attached, then the rectangle checked",
         {},
         [&blue](Image& image)
         {
             blue(image);
             image.SetGeometryDirty();
         },
         {0, 0, 255, 255}},
        {"a modifier attached to another object",
         {},
         [this](Image&)
         { MakeRect("Other", m_Canvas, 0, 0, 10, 10)->GetGameObject()->AddComponent<PaintRed>(); },
         {255, 255, 255, 255}},
        {"the last effect destroyed now",
         {blue, red},
         [](Image& image) { Engine::DestroyImmediate(image.GetGameObject()->GetComponent<PaintRed>()); },
         {0, 0, 255, 255}},
        {"the last effect destroyed at the frame's end",
         {blue, red},
         [this](Image& image)
         {
             Engine::Destroy(image.GetGameObject()->GetComponent<PaintRed>());
             Frame();
         },
         {0, 0, 255, 255}},
        {"the last modifier destroyed, then the graphic marked dirty",
         {red, blue},
         [](Image& image)
         {
             Engine::DestroyImmediate(image.GetGameObject()->GetComponent<PlainBlue>());
             image.SetVerticesDirty();
         },
         {255, 0, 0, 255}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        Image* image = MakeImage("Icon", m_Canvas, 10, 20, 100, 50);
        for (const auto& attach : c.Before)
            attach(*image);
        Frame();
        ASSERT_EQ(image->GetVertices().size(), 4u);
        c.Change(*image);
        Frame();
        EXPECT_FALSE(image->IsVerticesDirty());
        ASSERT_EQ(image->GetVertices().size(), 4u);
        EXPECT_EQ(image->GetVertices()[0].color, c.Drawn);
        EXPECT_EQ(image->GetVertices()[3].color, c.Drawn);
        Engine::DestroyImmediate(image->GetGameObject());
        Frame();
    }
}

// A list built while another graphic's list is being built (by its modifier) leaves that list whole:
// each holds what its own build put in.
TEST_F(GraphicTest, ABuildInsideAnotherBuildKeepsBothLists)
{
    Image* outer = MakeImage("Outer", m_Canvas, 10, 20, 100, 50);
    Image* inner = MakeImage("Inner", m_Canvas, 200, 300, 30, 40);
    auto* builds = outer->GetGameObject()->AddComponent<BuildsAnother>();
    builds->Other = inner;
    Frame();

    const std::vector<UIVertex>& outerList = outer->GetVertices();
    ASSERT_EQ(outerList.size(), 8u);
    EXPECT_EQ(outerList[0].position, Engine::Vector3(0, 0, 0));
    EXPECT_EQ(outerList[2].position, Engine::Vector3(100, 50, 0));
    EXPECT_EQ(outerList[6].position, Engine::Vector3(1, 1, 0));
    EXPECT_EQ(outerList[6].color, (Color32{0, 255, 0, 255}));
    const std::vector<UIVertex>& innerList = inner->GetVertices();
    ASSERT_EQ(innerList.size(), 4u);
    EXPECT_EQ(innerList[2].position, Engine::Vector3(30, 40, 0));
    EXPECT_EQ(innerList[2].color, (Color32{255, 255, 255, 255}));
}

// A bar shown again keeps the vertex lists whose inputs did not change, and rebuilds every list whose
// text, colour, size, sprite or layout changed while it was hidden: each list equals a fresh build.
TEST_F(GraphicTest, AGraphicShownAgainRebuildsOnlyWhenWhatItDrawsChanged)
{
    struct Bar
    {
        RectTransform* Root = nullptr;
        Engine::UI::VerticalLayoutGroup* Layout = nullptr;
        Image* Backing = nullptr;
        Image* Icon = nullptr;
        Engine::UI::Text* Label = nullptr;
        std::vector<Engine::UI::Graphic*> Graphics() const { return {Backing, Icon, Label}; }
    };
    struct Case
    {
        const char* Name;
        std::function<void(Bar&)> Change;
        // The graphic whose list must be rebuilt (none: no list is).
        std::function<Engine::UI::Graphic*(Bar&)> Rebuilt;
    };
    const auto sameList = [](const std::vector<UIVertex>& a, const std::vector<UIVertex>& b)
    {
        if (a.size() != b.size())
            return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!(a[i].position == b[i].position) || !(a[i].color == b[i].color) || !(a[i].uv0 == b[i].uv0))
                return false;
        return true;
    };
    const Case cases[] = {
        {"nothing", [](Bar&) {}, [](Bar&) -> Engine::UI::Graphic* { return nullptr; }},
        {"text", [](Bar& bar) { bar.Label->SetText("Drive-in theatre"); },
         [](Bar& bar) -> Engine::UI::Graphic* { return bar.Label; }},
        {"colour",
         [](Bar& bar) {
             bar.Backing->SetColor({1.0f, 0.5f, 0.0f, 1.0f});
         },
         [](Bar& bar) -> Engine::UI::Graphic* { return bar.Backing; }},
        {"size",
         [](Bar& bar) {
             RectTransform::Of(bar.Backing)->SetSizeDelta({300.0f, 80.0f});
         },
         [](Bar& bar) -> Engine::UI::Graphic* { return bar.Backing; }},
        {"sprite",
         [](Bar& bar) {
             bar.Icon->SetSprite(Engine::UI::Sprite::Create("Wide", {64, 16}));
         },
         [](Bar& bar) -> Engine::UI::Graphic* { return bar.Icon; }},
        {"layout",
         [](Bar& bar) {
             bar.Layout->SetPadding({20, 20, 0, 0});
         },
         [](Bar& bar) -> Engine::UI::Graphic* { return bar.Label; }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        Bar bar;
        bar.Root = MakeRect("Bar", m_Canvas, 0, 0, 400, 300);
        bar.Backing = MakeImage("Backing", bar.Root, 0, 0, 400, 300);
        // The label's width is the layout's: a padding change resizes it.
        RectTransform* column = MakeRect("Column", bar.Root, 0, 0, 400, 200);
        bar.Layout = column->GetGameObject()->AddComponent<Engine::UI::VerticalLayoutGroup>();
        bar.Layout->SetChildControlWidth(true);
        bar.Layout->SetChildForceExpandWidth(true);
        bar.Layout->SetChildForceExpandHeight(false);
        bar.Icon = MakeImage("Icon", column, 0, 0, 64, 64);
        bar.Icon->SetSprite(Engine::UI::Sprite::Create("Square", {64, 64}));
        bar.Icon->SetPreserveAspect(true);
        bar.Label =
            MakeRect("Label", column, 0, 0, 400, 50)->GetGameObject()->AddComponent<Engine::UI::Text>();
        bar.Label->SetText("Bar");
        Frame();
        std::vector<int> before;
        for (Engine::UI::Graphic* graphic : bar.Graphics())
            before.push_back(graphic->GetRebuildCount());

        bar.Root->GetGameObject()->SetActive(false);
        Frame();
        c.Change(bar);
        bar.Root->GetGameObject()->SetActive(true);
        // A size the layout gives at the update is drawn at the next one.
        Frame(2);

        const Engine::UI::Graphic* rebuilt = c.Rebuilt(bar);
        const std::vector<Engine::UI::Graphic*> graphics = bar.Graphics();
        for (std::size_t i = 0; i < graphics.size(); ++i)
        {
            Engine::UI::Graphic* graphic = graphics[i];
            SCOPED_TRACE(graphic->GetName());
            EXPECT_FALSE(graphic->IsVerticesDirty());
            if (graphic == rebuilt)
            {
                EXPECT_GT(graphic->GetRebuildCount(), before[i]);
            }
            else if (rebuilt == nullptr)
            {
                EXPECT_EQ(graphic->GetRebuildCount(), before[i]) << "nothing changed: the list is kept";
            }
            const std::vector<UIVertex> kept = graphic->GetVertices();
            graphic->SetVerticesDirty();
            EXPECT_TRUE(sameList(kept, graphic->GetVertices())) << "the list shown is not a fresh build";
        }
        Engine::DestroyImmediate(bar.Root->GetGameObject());
    }
}

TEST_F(GraphicTest, AFilledImageCutsItsQuadAtTheFillAmount)
{
    struct FillCase
    {
        const char* Name;
        Image::FillMethod Method;
        int Origin;
        float Amount;
        Engine::Vector2 Min;
        Engine::Vector2 Max;
    };
    const FillCase cases[] = {
        {"horizontal from the left", Image::FillMethod::Horizontal, 0, 0.25f, {0, 0}, {50, 100}},
        {"horizontal from the right", Image::FillMethod::Horizontal, 1, 0.25f, {150, 0}, {200, 100}},
        {"vertical from the bottom", Image::FillMethod::Vertical, 0, 0.5f, {0, 0}, {200, 50}},
        {"vertical from the top", Image::FillMethod::Vertical, 1, 0.5f, {0, 50}, {200, 100}},
        {"amounts above 1 are full", Image::FillMethod::Horizontal, 0, 1.5f, {0, 0}, {200, 100}},
        {"radial keeps the whole quad", Image::FillMethod::Radial360, 0, 0.3f, {0, 0}, {200, 100}},
    };
    Image* image = MakeImage("Bar", m_Canvas, 0, 0, 200, 100);
    image->SetImageType(Image::Type::Filled);
    for (const FillCase& c : cases)
    {
        image->SetFillMethod(c.Method);
        image->SetFillOrigin(c.Origin);
        image->SetFillAmount(c.Amount);
        const std::vector<UIVertex>& v = image->GetVertices();
        ASSERT_EQ(v.size(), 4u) << c.Name;
        EXPECT_EQ(v[0].position, Engine::Vector3(c.Min.x, c.Min.y, 0)) << c.Name;
        EXPECT_EQ(v[2].position, Engine::Vector3(c.Max.x, c.Max.y, 0)) << c.Name;
    }
    image->SetFillAmount(-1.0f);
    EXPECT_FLOAT_EQ(image->GetFillAmount(), 0.0f);
    EXPECT_TRUE(image->GetVertices().empty());
}

TEST_F(GraphicTest, CrossFadesRunOverScaledOrUnscaledTime)
{
    Image* scaled = MakeImage("Scaled", m_Canvas, 0, 0, 10, 10);
    Image* unscaled = MakeImage("Unscaled", m_Canvas, 0, 0, 10, 10);
    Engine::Time::SetTimeScale(0.5f);
    Frame();
    // Each fade takes its first step at once with this frame's delta (1/60 s unscaled).
    scaled->CrossFadeAlpha(0.0f, 1.0f, false);
    unscaled->CrossFadeAlpha(0.0f, 1.0f, true);
    EXPECT_NEAR(scaled->GetRendererColor().a, 1.0f - 0.5f / 60.0f, 1e-5f);
    EXPECT_NEAR(unscaled->GetRendererColor().a, 1.0f - 1.0f / 60.0f, 1e-5f);
    Frame(29);
    EXPECT_NEAR(scaled->GetRendererColor().a, 0.75f, 1e-4f);
    EXPECT_NEAR(unscaled->GetRendererColor().a, 0.5f, 1e-4f);
    Frame(31);
    EXPECT_FLOAT_EQ(unscaled->GetRendererColor().a, 0.0f);
    EXPECT_FALSE(unscaled->IsCrossFading());
    EXPECT_TRUE(scaled->IsCrossFading());

    // A new fade starts from where the old one is; a duration of 0 applies at once.
    scaled->CrossFadeAlpha(1.0f, 0.0f, false);
    EXPECT_FLOAT_EQ(scaled->GetRendererColor().a, 1.0f);
    EXPECT_FALSE(scaled->IsCrossFading());
    // The graphic's own colour is untouched.
    EXPECT_FLOAT_EQ(scaled->GetColor().a, 1.0f);
}

TEST_F(GraphicTest, TheViewTreeReportsWhatEachElementShows)
{
    RectTransform* panel = MakeRect("Panel", m_Canvas, 100, 200, 400, 300);
    auto* group = panel->GetGameObject()->AddComponent<Engine::UI::CanvasGroup>();
    group->SetAlpha(0.5f);
    group->SetInteractable(false);
    Image* icon = MakeImage("Icon", panel, 10, 10, 64, 64);
    icon->SetSprite(Engine::UI::Sprite::Create("Coin", {64, 64}));
    icon->SetImageType(Image::Type::Filled);
    icon->SetFillAmount(0.4f);
    icon->SetColor({1.0f, 0.0f, 0.0f, 1.0f});
    icon->GetGameObject()->AddComponent<StateTag>();
    auto* label =
        MakeRect("Label", panel, 0, 100, 400, 50)->GetGameObject()->AddComponent<Engine::UI::Text>();
    label->SetText("Buy <color=red>now</color>");
    RectTransform* hidden = MakeRect("Hidden", panel, 0, 0, 10, 10);
    hidden->GetGameObject()->SetActive(false);
    // A masked window whose content lies outside it, and a mask that hides its own graphic.
    Image* window = MakeImage("Window", m_Canvas, 600, 0, 100, 100);
    window->GetGameObject()->AddComponent<Engine::UI::Mask>()->SetShowMaskGraphic(false);
    MakeImage("Outside", RectTransform::Of(window), 150, 0, 20, 20);
    MakeImage("Inside", RectTransform::Of(window), 10, 10, 20, 20);

    const Engine::UI::ViewTree tree = Engine::UI::ViewTree::Capture();
    const Engine::UI::ViewNode* node = tree.Find("Canvas/Panel/Icon");
    ASSERT_NE(node, nullptr) << tree.ToString();
    EXPECT_EQ(node->ScreenRect, (Engine::Rect{110, 210, 64, 64}));
    EXPECT_TRUE(node->Visible);
    EXPECT_FLOAT_EQ(node->Alpha, 0.5f);
    EXPECT_FALSE(node->Interactable);
    EXPECT_TRUE(node->RaycastTarget);
    EXPECT_EQ(node->Graphic, "Image");
    EXPECT_EQ(node->Sprite, "Coin");
    EXPECT_TRUE(node->Filled);
    EXPECT_FLOAT_EQ(node->FillAmount, 0.4f);
    EXPECT_EQ(node->Color, Engine::Color(1, 0, 0, 1));
    EXPECT_EQ(node->Extra.at("state"), "Open");
    EXPECT_EQ(node->Depth, 2);

    EXPECT_EQ(tree.Find("Panel/Label")->Text, "Buy <color=red>now</color>");
    EXPECT_FALSE(tree.Find("Panel/Hidden")->Active);
    EXPECT_FALSE(tree.Find("Panel/Hidden")->Visible);
    EXPECT_FALSE(tree.Find("Window")->Visible);
    EXPECT_TRUE(tree.Find("Window/Outside")->Clipped);
    EXPECT_FALSE(tree.Find("Window/Outside")->Visible);
    EXPECT_TRUE(tree.Find("Window/Inside")->Visible);
    EXPECT_EQ(tree.Find("Nowhere"), nullptr);
    // Draw order: the canvas first, then depth first in sibling order.
    ASSERT_GE(tree.GetNodes().size(), 2u);
    EXPECT_EQ(tree.GetNodes()[0].Path, "Canvas");
    EXPECT_EQ(tree.GetNodes()[1].Path, "Canvas/Panel");
    EXPECT_NE(tree.ToString().find("Icon [110.0, 210.0, 64.0 x 64.0] not-interactable alpha 0.50 Image"),
              std::string::npos)
        << tree.ToString();
}
