// UI visual effects and the screen-shape adapters: greyscale amounts through links and the vertices
// they grey, texts greyed from their base colour, render textures sized to the pixels an image
// covers; notch strips measured from the safe area, panels moved out of them and back, canvas
// scalers grown by the strip once (never again on a later enable, never by a zero canvas size), and
// the width-or-height match chosen from the aspect ratio.

#include "WidgetTest.h"

#include "ui/CanvasScalerAdjuster.h"
#include "ui/MeshWidget.h"
#include "ui/NotchCanvasScaler.h"
#include "ui/NotchDefinition.h"
#include "ui/NotchHandler.h"
#include "ui/UIGreyscale.h"
#include "ui/UIGreyscaleText.h"
#include "ui/UIRenderTexture.h"

#include "Engine/DataAsset.h"
#include "Engine/GameObject.h"
#include "Engine/Rect.h"
#include "Engine/Screen.h"
#include "Engine/Texture.h"
#include "Engine/Transform.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasScaler.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RawImage.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/VertexHelper.h"
#include "Engine/World/Camera.h"
#include "Engine/World/LayerMask.h"
#include "Engine/World/RenderTexture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace WidgetTests
{
namespace
{
using Engine::Vector2;
using Engine::UI::RectTransform;

class UIEffectTest : public WidgetTest
{
protected:
    UIGreyscale* Greyscale(const std::string& name, float amount)
    {
        RectTransform* rect = Rect(name, Root(), {10, 10});
        rect->GetGameObject()->AddComponent<Engine::UI::Image>();
        auto* effect = rect->GetGameObject()->AddComponent<UIGreyscale>();
        // Written to the field because SetGreyscale may hand the value on to a linked effect.
        effect->m_Greyscale = amount;
        return effect;
    }
};

// Reads and writes follow m_UIGreyscale from effect to effect. A plain link ignores its own
// amount: Second goes through Follower to Base and reads 0.9. An additive effect adds its own
// amount to the linked one, clamped to 1, and a write to it stops there.
TEST_F(UIEffectTest, LinkedGreyscalesFollowOrAddToTheirLinkAndWritesReachTheEndOfTheChain)
{
    UIGreyscale* base = Greyscale("Base", 0.9f);
    UIGreyscale* follower = Greyscale("Follower", 0.2f);
    follower->m_UIGreyscale = base;
    UIGreyscale* additive = Greyscale("Additive", 0.3f);
    additive->m_UIGreyscale = base;
    additive->m_Additive = true;
    UIGreyscale* second = Greyscale("Second", 0.0f);
    second->m_UIGreyscale = follower;

    EXPECT_FLOAT_EQ(follower->GetGreyscale(), 0.9f);
    EXPECT_FLOAT_EQ(second->GetGreyscale(), 0.9f) << "through the chain";
    EXPECT_FLOAT_EQ(additive->GetGreyscale(), 1.0f) << "0.3 + 0.9, clamped";

    // Second and Follower pass the write on to Base, so setting one linked effect also changes
    // what the others on that chain show. The additive one later reads 0.25 + 0.5 = 0.75.
    second->SetGreyscale(0.5f);
    EXPECT_FLOAT_EQ(base->m_Greyscale, 0.5f) << "stored at the end of the chain";
    EXPECT_FLOAT_EQ(second->m_Greyscale, 0.0f);
    additive->SetGreyscale(0.25f);
    EXPECT_FLOAT_EQ(additive->m_Greyscale, 0.25f) << "an additive effect keeps its own";
    EXPECT_FLOAT_EQ(additive->GetGreyscale(), 0.75f);

    // A chain that loops is cut and reported, never followed for ever.
    base->m_UIGreyscale = second;
    // Base now leads back to itself through Second and Follower. The log is cleared so that the
    // error counted below comes from this loop; the returned amount is left unchecked.
    m_Log->Clear();
    EXPECT_NO_FATAL_FAILURE((void)second->GetGreyscale());
    EXPECT_GE(m_Log->CountErrors(), 1u);
}

// Grey is the offset plus the weighted channels, written to red, green and blue alike. At full
// amount with offset 0.1, pure red gives 0.4, about 102 of 255, and pure green 0.69, about 176.
TEST_F(UIEffectTest, TheMeshTurnsGreyByTheAmountAndKeepsItsAlpha)
{
    Engine::UI::VertexHelper mesh;
    mesh.AddVert({0, 0, 0}, Engine::Color32{255, 0, 0, 128}, {});
    mesh.AddVert({1, 0, 0}, Engine::Color32{0, 255, 0, 255}, {});

    UIGreyscale* effect = Greyscale("Effect", 0.0f);
    // ModifyMesh changes the helper it is given, so the amount-0 case works on a copy and the
    // original colours remain for the second half.
    Engine::UI::VertexHelper untouched = mesh;
    effect->ModifyMesh(untouched);
    Engine::UI::UIVertex v;
    untouched.PopulateUIVertex(v, 0);
    EXPECT_EQ(v.color.r, 255);
    EXPECT_EQ(v.color.g, 0) << "an amount of 0 leaves the mesh untouched";

    effect->m_Greyscale = 1.0f;
    effect->m_GreyValueOffset = 0.1f;
    effect->ModifyMesh(mesh);
    mesh.PopulateUIVertex(v, 0);
    EXPECT_NEAR(v.color.r, 0.4f * 255.0f, 1.0f) << "0.1 + 0.3 x red";
    EXPECT_EQ(v.color.r, v.color.g);
    EXPECT_EQ(v.color.g, v.color.b);
    EXPECT_EQ(v.color.a, 128);
    mesh.PopulateUIVertex(v, 1);
    EXPECT_NEAR(v.color.g, 0.69f * 255.0f, 1.0f) << "0.1 + 0.59 x green";
}

// The frame update computes the text colour from m_BaseColor, not from what the text shows, so
// greying does not build up over frames and an amount of 0 brings the base back.
TEST_F(UIEffectTest, AGreyedTextBlendsItsBaseColourTowardOpaqueGrey)
{
    RectTransform* rect = Rect("Label", Root(), {100, 40});
    auto* text = rect->GetGameObject()->AddComponent<Engine::UI::Text>();
    auto* grey = rect->GetGameObject()->AddComponent<UIGreyscaleText>();
    grey->m_Text = text;
    grey->m_BaseColor = {1, 0, 0, 0.5f};
    Frames(1);
    EXPECT_EQ(text->GetColor(), (Engine::Color{1, 0, 0, 0.5f})) << "the base colour on the first frame";

    // Full red weighs 0.3, and alpha moves from 0.5 to 1 along with the colour, unlike the mesh
    // effect, which keeps its alpha.
    grey->Greyscale(1.0f);
    Frames(1);
    const Engine::Color c = text->GetColor();
    EXPECT_FLOAT_EQ(c.r, 0.3f);
    EXPECT_FLOAT_EQ(c.g, 0.3f);
    EXPECT_FLOAT_EQ(c.b, 0.3f);
    EXPECT_FLOAT_EQ(c.a, 1.0f);

    // Linked, it follows the image's effect.
    UIGreyscale* effect = Greyscale("Icon", 0.0f);
    // The linked amount of 0 replaces the text's own 1.0.
    grey->m_UIGreyscale = effect;
    Frames(1);
    EXPECT_EQ(text->GetColor(), (Engine::Color{1, 0, 0, 0.5f}));
}

TEST_F(UIEffectTest, ARenderTextureCoversThePixelsOfItsImage)
{
    // A root canvas 1000 wide on the 1080-pixel-wide screen.
    SetCanvasScale(1.08f);
    // The texture is sized in screen pixels, not canvas units: 200 x 1.08 = 216 and 100 x 1.08 =
    // 108.
    RectTransform* rect = Rect("Video", Root(), {200, 100});
    auto* image = rect->GetGameObject()->AddComponent<Engine::UI::RawImage>();
    auto* video = rect->GetGameObject()->AddComponent<UIRenderTexture>();
    video->m_RawImage = image;
    // Forces the layout now, because the root's width is read before any frame has run with the
    // new scale.
    Engine::UI::Canvas::ForceUpdateCanvases();
    ASSERT_NEAR(Root()->GetWidth(), 1000.0f, 0.01f);

    Engine::World::RenderTexture* target = video->Create();
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->GetWidth(), 216);
    EXPECT_EQ(target->GetHeight(), 108);
    EXPECT_TRUE(target->IsCreated());
    EXPECT_EQ(image->GetTexture(), target);

    // Clean takes the texture off the image as well as releasing it, so the image is not left
    // pointing at a texture without storage.
    video->Clean();
    EXPECT_EQ(image->GetTexture(), nullptr);
    EXPECT_FALSE(target->IsCreated());
    EXPECT_EQ(video->RenderTexture(), nullptr);
}

TEST_F(UIEffectTest, AModelWidgetRendersItsOwnCopyOnlyWhenItMovesAndSwingsWithinTwentyDegrees)
{
    Engine::GameObject* trophy = Engine::GameObject::Create("Trophy");
    Engine::GameObject::Create("Cup")->GetTransform()->SetParent(trophy->GetTransform());
    RectTransform* rect = Rect("Trophy3D", Root(), {200, 200});
    // The widget sets itself up when enabled, so the object stays inactive until its fields are
    // filled in.
    rect->GetGameObject()->SetActive(false);
    auto* image = rect->GetGameObject()->AddComponent<Engine::UI::RawImage>();
    auto* widget = rect->GetGameObject()->AddComponent<MeshWidget>();
    widget->prefab = trophy;
    widget->renderTexAssetRef = Engine::World::RenderTexture::Create(256, 128, 0);
    widget->rtScale2 = 0.5f;
    // Without spin the model stands still, which the dirty check below depends on.
    widget->spinRate = 0.0f;
    rect->GetGameObject()->SetActive(true);

    // Without a shared manager: a private camera and a copy of the model far from the map.
    ASSERT_NE(widget->Camera(), nullptr);
    ASSERT_NE(widget->Model(), nullptr);
    EXPECT_EQ(widget->Model()->GetTransform()->GetPosition(), MeshWidget::worldOffset);
    EXPECT_EQ(widget->Camera()->GetCullingMask(), 1 << Engine::World::LayerMask::NameToLayer("MeshRenderer"))
        << "it sees the models' layer only";
    EXPECT_EQ(Engine::World::LayerMask::NameToLayer("MeshRenderer"), 8);
    ASSERT_NE(widget->Texture(), nullptr);
    // The scale of 0.5 applies to both sides of the 256 by 128 reference texture.
    EXPECT_EQ(widget->Texture()->GetWidth(), 128);
    EXPECT_EQ(widget->Texture()->GetHeight(), 64);
    EXPECT_EQ(image->GetTexture(), widget->Texture());
    Frames(2);
    EXPECT_FALSE(widget->IsDirty()) << "nothing moved: no render is due";

    widget->oscillate = true;
    float low = 360.0f;
    float high = -360.0f;
    for (int frame = 0; frame < 400; ++frame) // 6.7 s, more than one swing of 1 / 0.17 s
    {
        Frames(1);
        low = std::min(low, widget->modelRot);
        high = std::max(high, widget->modelRot);
    }
    // The first two bounds hold the swing to 20 degrees; the next two require it to come close to
    // both ends, so a model that stands still cannot pass.
    EXPECT_GE(low, -20.0f);
    EXPECT_LE(high, 20.0f);
    EXPECT_LT(low, -19.5f);
    EXPECT_GT(high, 19.5f);

    // Disabled, the private camera and the model copy are destroyed.
    const Engine::World::Camera* camera = widget->Camera();
    // The camera pointer was taken beforehand so that the object can still be asked whether it is
    // destroyed.
    rect->GetGameObject()->SetActive(false);
    EXPECT_TRUE(camera->IsDestroyed());
    EXPECT_EQ(widget->Model(), nullptr);
}

// Screen shapes: a 1080 x 2340 phone whose safe area ends 100 pixels below the top.
class ScreenShapeTest : public WidgetTest
{
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        Engine::Screen::SetResolution(1080, 2340);
        // The rect is x, y, width and height with y counted from the bottom, so a height of 2240
        // on a 2340 screen leaves the 100 pixels at the top.
        Engine::Screen::SetSafeArea({0, 0, 1080, 2240});
    }

    static NotchDefinition* Definition(NotchDefinition::Location location)
    {
        auto* definition = Engine::DataAsset::Create<NotchDefinition>();
        definition->m_Location = location;
        return definition;
    }
};

// A strip is the gap between the safe area and the screen edge, positive for top and right,
// negative for bottom and left. The home bar case starts at y = 60 and gives -60; the right
// cut-out gives 1080 - 1010 = 70. An edge without a gap is off and reports zero.
TEST_F(ScreenShapeTest, EachEdgeReportsItsStripSignedByEdge)
{
    struct Case
    {
        const char* Name;
        Engine::Rect Safe;
        NotchDefinition::Location Location;
        bool On;
        Vector2 Dimensions;
    };
    using L = NotchDefinition::Location;
    const Case cases[] = {
        {"top notch", {0, 0, 1080, 2240}, L::Top, true, {0, 100}},
        {"top notch, bottom edge", {0, 0, 1080, 2240}, L::Bottom, false, {0, 0}},
        {"home bar", {0, 60, 1080, 2280}, L::Bottom, true, {0, -60}},
        {"left cut-out", {80, 0, 1000, 2340}, L::Left, true, {-80, 0}},
        {"right cut-out", {0, 0, 1010, 2340}, L::Right, true, {70, 0}},
        {"whole screen, top", {0, 0, 1080, 2340}, L::Top, false, {0, 0}},
        {"whole screen, right", {0, 0, 1080, 2340}, L::Right, false, {0, 0}},
    };
    for (const Case& c : cases)
    {
        Engine::Screen::SetSafeArea(c.Safe);
        const NotchDefinition* definition = Definition(c.Location);
        EXPECT_EQ(definition->On(), c.On) << c.Name;
        EXPECT_EQ(definition->Dimensions(), c.Dimensions) << c.Name;
    }
}

// Enabling shifts a panel by v and disabling takes the shift back. Anchored to the top edge, the
// badge moves whole, from -40 to -120. Stretched from bottom to top, the panel shrinks by 80 and
// moves by 80 x 0.5 = 40.
TEST_F(ScreenShapeTest, AHandlerMovesItsPanelOutOfTheStripAndBackWhenDisabled)
{
    SetCanvasScale(2.0f);
    RectTransform* fixed = Rect("Badge", Root(), {100, 50}, {0, -40});
    fixed->SetAnchorMin({0.5f, 1.0f});
    fixed->SetAnchorMax({0.5f, 1.0f});
    RectTransform* stretched = Rect("Panel", Root(), {0, 0});
    stretched->SetAnchorMin({0, 0});
    stretched->SetAnchorMax({1, 1});
    for (RectTransform* rect : {fixed, stretched})
    {
        // Inactive until definition, weight and offset are set, because the shift is applied on
        // enable.
        rect->GetGameObject()->SetActive(false);
        auto* handler = rect->GetGameObject()->AddComponent<NotchHandler>();
        handler->m_NotchDefinition = Definition(NotchDefinition::Location::Top);
        handler->m_Weight = 0.5f;
        handler->m_Offset = {0, 20};
    }

    // v = 100 x 0.5 x 2 - 20 = 80.
    fixed->GetGameObject()->SetActive(true);
    EXPECT_EQ(fixed->GetAnchoredPosition(), (Vector2{0, -120})) << "down by 80";
    EXPECT_EQ(fixed->GetSizeDelta(), (Vector2{100, 50})) << "a fixed size stays";
    stretched->GetGameObject()->SetActive(true);
    EXPECT_EQ(stretched->GetAnchoredPosition(), (Vector2{0, -40})) << "v x pivot";
    // Shrinking by 80 around a centre pivot alone would raise the bottom edge by 40 and lower the
    // top by 40. The move of -40 puts the bottom back and brings the top down by the full 80.
    EXPECT_EQ(stretched->GetSizeDelta(), (Vector2{0, -80})) << "the top edge comes down, the bottom stays";

    // Enabled again without a disable in between changes nothing more; a disable undoes it all.
    fixed->GetGameObject()->SetActive(false);
    EXPECT_EQ(fixed->GetAnchoredPosition(), (Vector2{0, -40}));
    stretched->GetGameObject()->SetActive(false);
    EXPECT_EQ(stretched->GetSizeDelta(), (Vector2{0, 0}));
    EXPECT_EQ(stretched->GetAnchoredPosition(), (Vector2{0, 0}));

    // Without a strip nothing moves.
    Engine::Screen::SetSafeArea({0, 0, 1080, 2340});
    // With no strip the offset is skipped too; the formula alone would give 0 - 20 and move the
    // panel up.
    fixed->GetGameObject()->SetActive(true);
    EXPECT_EQ(fixed->GetAnchoredPosition(), (Vector2{0, -40}));
}

// The strip is converted to reference units by screen height over the m_CanvasSize height, then
// added to the authored height: 1920 + 100 x 2 = 2120.
TEST_F(ScreenShapeTest, ANotchScalerAddsTheStripOnceAndRefusesAZeroCanvasSize)
{
    Engine::GameObject* canvasObject = Rect("Hud", Root(), {10, 10})->GetGameObject();
    canvasObject->SetActive(false);
    auto* scaler = canvasObject->AddComponent<Engine::UI::CanvasScaler>();
    scaler->SetReferenceResolution({1080, 1920});
    scaler->SetMatchWidthOrHeight(1.0f); // height decides
    auto* notch = canvasObject->AddComponent<NotchCanvasScaler>();
    notch->m_NotchDefinition = Definition(NotchDefinition::Location::Top);
    notch->m_CanvasScaler = scaler;
    notch->m_CanvasSize = {1080, 1170};

    // a = 2340 / 1170 = 2: the strip of 100 pixels adds 200 units.
    canvasObject->SetActive(true);
    EXPECT_EQ(scaler->GetReferenceResolution(), (Vector2{1080, 2120}));
    // If enabling added to the current height instead of the authored one, three more rounds would
    // end at 2720.
    for (int i = 0; i < 3; ++i)
    {
        canvasObject->SetActive(false);
        canvasObject->SetActive(true);
    }
    EXPECT_EQ(scaler->GetReferenceResolution(), (Vector2{1080, 2120})) << "never added twice";

    canvasObject->SetActive(false);
    // A height of 0 would make the factor a division by zero, so the strip is left out and an
    // error is logged.
    notch->m_CanvasSize = {1080, 0};
    m_Log->Clear();
    canvasObject->SetActive(true);
    EXPECT_EQ(scaler->GetReferenceResolution(), (Vector2{1080, 1920})) << "kept as authored";
    EXPECT_TRUE(m_Log->Contains(Engine::LogType::Error, "has no canvas height"));
}

// The match is 2 minus height over width, held at 0 from below: 1080 by 1920 gives 2 - 1.778 =
// 0.222, while 1080 by 2340 would give -0.167 and becomes 0. It may pass 1, as 1920 by 1080 gives
// 1.4375.
TEST_F(ScreenShapeTest, TheScalerMatchFollowsTheAspectRatio)
{
    struct Case
    {
        const char* Name;
        int Width;
        int Height;
        float Match;
    };
    const Case cases[] = {
        {"9:19.5 phone", 1080, 2340, 0.0f},
        {"9:16 phone", 1080, 1920, 2.0f - 1920.0f / 1080.0f},
        {"3:4 tablet", 1536, 2048, 2.0f - 2048.0f / 1536.0f},
        {"square", 1000, 1000, 1.0f},
        {"landscape", 1920, 1080, 2.0f - 1080.0f / 1920.0f},
    };
    for (const Case& c : cases)
    {
        // Set before the object is activated, since the adjuster picks the match on enable.
        Engine::Screen::SetResolution(c.Width, c.Height);
        Engine::GameObject* object = Rect("Canvas2", Root(), {10, 10})->GetGameObject();
        object->SetActive(false);
        auto* scaler = object->AddComponent<Engine::UI::CanvasScaler>();
        object->AddComponent<CanvasScalerAdjuster>();
        object->SetActive(true);
        EXPECT_NEAR(scaler->GetMatchWidthOrHeight(), c.Match, 1e-5f) << c.Name;
        object->SetActive(false);
        EXPECT_FLOAT_EQ(scaler->GetMatchWidthOrHeight(), 0.0f) << c.Name << ": disabled matches width";
        // Destroyed at once so that the next case starts without this canvas under the root.
        Engine::DestroyImmediate(object);
    }
}
} // namespace
} // namespace WidgetTests
