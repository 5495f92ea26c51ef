// A small screen from a prefab file (canvas, scaler, layout, button and toggle bound to a controller in
// the file) answering scripted taps through the event system; clones keep their own bindings; bad UI
// data in files is refused whole.

#include "UITestSupport.h"

#include "Engine/LogCapture.h"
#include "Engine/Resources.h"
#include "Engine/Transform.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/HitTest.h"
#include "Engine/UI/PointerInput.h"
#include "Engine/UI/Toggle.h"
#include "Engine/UI/UIEvent.h"
#include "Engine/UI/ViewTree.h"

#include <filesystem>
#include <gmock/gmock.h>

using namespace UITests;
using Engine::UI::HitTest;
using Engine::UI::PointerScript;
using ::testing::ElementsAre;

namespace
{
// The screen's own logic, as a game screen would have it: its methods are bound in the prefab.
class ShopController : public Engine::Behaviour
{
public:
    int m_Buys = 0;
    std::vector<bool> m_Sound;

    void Buy() { ++m_Buys; }
    void Close() { GetGameObject()->SetActive(false); }
    void SetSound(bool on) { m_Sound.push_back(on); }
};

class PrefabScreenTest : public UITest
{
protected:
    void SetUp() override
    {
        UITest::SetUp();
        Engine::ComponentRegistry::RegisterComponent<ShopController>("ShopController");
        Engine::UI::EventMethodRegistry::Register<ShopController>("Buy", &ShopController::Buy);
        Engine::UI::EventMethodRegistry::Register<ShopController>("Close", &ShopController::Close);
        Engine::UI::EventMethodRegistry::Register<ShopController>("SetSound", &ShopController::SetSound);
        const std::filesystem::path content =
            std::filesystem::path(MARQUEE_SOURCE_DIR) / "tests/engine/UI/content/resources";
        std::filesystem::copy(content, m_Package.Path() / "resources",
                              std::filesystem::copy_options::recursive);
        MakeEventSystem();
    }

    Engine::GameObject* ShowShop()
    {
        Engine::GameObject* prefab = Engine::Resources::Load<Engine::GameObject>("UITest/ShopScreen");
        EXPECT_NE(prefab, nullptr);
        return prefab != nullptr ? Engine::Instantiate(prefab) : nullptr;
    }

    // A prefab file holding one button object with the given extra components' JSON.
    void WriteButtonPrefab(const std::string& name, const std::string& components)
    {
        m_Package.Write("resources/UITest/" + name + ".json",
                        R"({"prefab": {"name": "Bad", "components": [{"type": "RectTransform"},
                             {"type": "ShopController"}, )" +
                            components + "]}}");
    }
};
} // namespace

TEST_F(PrefabScreenTest, TheScreenAnswersAScriptedTapSequence)
{
    Engine::GameObject* shop = ShowShop();
    ASSERT_NE(shop, nullptr);
    auto* controller = shop->GetComponent<ShopController>();
    Frame(); // the layout settles at the first canvas update

    // The panel is 800 x 1000 in the middle of the screen; the buy button is the second row.
    EXPECT_EQ(HitTest::At({540, 1200}).ClickHandler, "ShopScreen(Clone)/Panel/Buy");
    EXPECT_EQ(HitTest::At({540, 1350}).Target, "ShopScreen(Clone)/Panel"); // the title catches nothing
    EXPECT_EQ(HitTest::At({540, 1350}).ClickHandler, "");
    const Engine::UI::ViewTree tree = Engine::UI::ViewTree::Capture();
    EXPECT_EQ(tree.Find("Panel/Buy")->ScreenRect, (Engine::Rect{240, 1110, 600, 200})) << tree.ToString();
    EXPECT_EQ(tree.Find("Panel/Buy")->Sprite, "Coin");
    EXPECT_EQ(tree.Find("Buy/Label")->Text, "Buy <sprite name=\"coin\"> 250");

    PointerScript()
        .Tap({540, 1200}) // buy
        .Tap({540, 1200}) // buy again
        .Tap({540, 1050}) // the sound toggle: off
        .Tap({540, 1350}) // the title: nothing
        .Run(*m_Runtime);
    EXPECT_EQ(controller->m_Buys, 2);
    EXPECT_THAT(controller->m_Sound, ElementsAre(false));
    EXPECT_FALSE(shop->GetComponentInChildren<Engine::UI::Toggle>()->GetIsOn());

    // Made non-interactable, the button no longer buys; the tap still lands on it.
    shop->GetComponent<Engine::UI::CanvasGroup>()->SetInteractable(false);
    PointerScript().Tap({540, 1200}).Run(*m_Runtime);
    EXPECT_EQ(controller->m_Buys, 2);
    shop->GetComponent<Engine::UI::CanvasGroup>()->SetInteractable(true);

    // A tap outside the panel reaches the fade behind it, which closes the screen.
    PointerScript().Tap({50, 50}).Run(*m_Runtime);
    EXPECT_FALSE(shop->GetActiveSelf());
    EXPECT_FALSE(HitTest::At({540, 1200}).Hit());
    PointerScript().Tap({540, 1200}).Run(*m_Runtime);
    EXPECT_EQ(controller->m_Buys, 2);
}

TEST_F(PrefabScreenTest, EachCloneCallsItsOwnController)
{
    Engine::GameObject* first = ShowShop();
    Engine::GameObject* second = ShowShop();
    ASSERT_NE(second, nullptr);
    second->GetComponent<Engine::UI::Canvas>()->SetSortingOrder(2);
    Frame();
    PointerScript().Tap({540, 1200}).Run(*m_Runtime);
    EXPECT_EQ(first->GetComponent<ShopController>()->m_Buys, 0);
    EXPECT_EQ(second->GetComponent<ShopController>()->m_Buys, 1);

    // A run-time listener is the clone's alone, and RemoveAllListeners leaves the file's calls.
    auto* button =
        second->GetTransform()->Find("Panel/Buy")->GetGameObject()->GetComponent<Engine::UI::Button>();
    int extra = 0;
    button->GetOnClick().AddListener([&extra] { ++extra; });
    PointerScript().Tap({540, 1200}).Run(*m_Runtime);
    button->GetOnClick().RemoveAllListeners();
    PointerScript().Tap({540, 1200}).Run(*m_Runtime);
    EXPECT_EQ(extra, 1);
    EXPECT_EQ(second->GetComponent<ShopController>()->m_Buys, 3);
    EXPECT_EQ(button->GetOnClick().GetPersistentEventCount(), 1);

    // A destroyed target is skipped.
    Engine::DestroyImmediate(second->GetComponent<ShopController>());
    Engine::LogCapture log;
    button->Press();
    EXPECT_EQ(log.CountErrors(), 0u);
}

TEST_F(PrefabScreenTest, BadUIDataInAFileIsRefusedWithItsPath)
{
    struct BadCase
    {
        const char* Name;
        const char* Components;
        const char* Message;
    };
    const BadCase cases[] = {
        {"unknown field", R"({"type": "Image", "fields": {"m_Colour": [1, 1, 1, 1]}})",
         "m_Colour: unknown field"},
        {"wrong type", R"({"type": "Canvas", "fields": {"m_SortingOrder": "high"}})", "expected integer"},
        {"unknown enumerator", R"({"type": "CanvasScaler", "fields": {"m_UiScaleMode": "Huge"}})",
         "unknown name \"Huge\""},
        {"enumerator out of range", R"({"type": "Image", "fields": {"m_Type": 9}})", "value 9 out of range"},
        {"unknown event method",
         R"({"type": "Button", "fields": {"m_OnClick": [{"target": {"object": "Bad"}, "method": "Explode"}]}})",
         "no event method 'Explode'"},
        {"wrong argument kind",
         R"({"type": "Button", "fields": {"m_OnClick": [{"target": {"object": "Bad", "component": "ShopController"},
            "method": "SetSound", "argument": "yes"}]}})",
         "takes bool, found string"},
        {"call without a target", R"({"type": "Button", "fields": {"m_OnClick": [{"method": "Buy"}]}})",
         "needs a \"target\""},
    };
    for (const BadCase& c : cases)
    {
        const std::string name = std::string("Bad") + std::to_string(&c - cases);
        WriteButtonPrefab(name, c.Components);
        Engine::LogCapture log;
        EXPECT_EQ(Engine::Resources::Load<Engine::GameObject>("UITest/" + name), nullptr) << c.Name;
        EXPECT_TRUE(log.Contains(Engine::LogType::Error, c.Message)) << c.Name;
        EXPECT_TRUE(log.Contains(Engine::LogType::Error, name + ".json")) << c.Name;
    }

    // A well-formed call with an argument and an object target that switches the object off.
    WriteButtonPrefab("Good", R"({"type": "Button", "fields": {"m_OnClick": [
        {"target": {"object": "Bad", "component": "ShopController"}, "method": "SetSound", "argument": true},
        {"target": {"object": "Bad"}, "method": "SetActive", "argument": false}]}})");
    Engine::GameObject* good =
        Engine::Instantiate(Engine::Resources::Load<Engine::GameObject>("UITest/Good"));
    ASSERT_NE(good, nullptr);
    good->GetComponent<Engine::UI::Button>()->Press();
    EXPECT_THAT(good->GetComponent<ShopController>()->m_Sound, ElementsAre(true));
    EXPECT_FALSE(good->GetActiveSelf());
}

TEST_F(PrefabScreenTest, OutOfRangeValuesInAFileGetTheirFallbackWhenUsed)
{
    m_Package.Write("resources/UITest/Odd.json", R"({"prefab": {"name": "Odd", "components": [
        {"type": "RectTransform"}, {"type": "Canvas", "fields": {"m_ScaleFactor": 0}}],
      "children": [{"name": "Bar", "components": [
        {"type": "RectTransform", "fields": {"m_SizeDelta": [100, 10]}},
        {"type": "Image", "fields": {"m_Type": "Filled", "m_FillMethod": "Horizontal", "m_FillAmount": 5}},
        {"type": "CanvasGroup", "fields": {"m_Alpha": 3}}]}]}})");
    Engine::LogCapture log;
    Engine::GameObject* odd = Engine::Instantiate(Engine::Resources::Load<Engine::GameObject>("UITest/Odd"));
    ASSERT_NE(odd, nullptr);
    EXPECT_FLOAT_EQ(Engine::UI::RectTransform::Of(odd)->GetWidth(), 1080.0f);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "scale factor 0.000000 unusable"));
    Engine::GameObject* bar = odd->GetTransform()->Find("Bar")->GetGameObject();
    EXPECT_EQ(bar->GetComponent<Engine::UI::Image>()->GetVertices()[2].position, Engine::Vector3(50, 5, 0));
    EXPECT_FLOAT_EQ(Engine::UI::CanvasGroup::GetEffectiveAlpha(bar), 1.0f);
}
