// The view tree as a tool finds and presses elements by: which elements carry a control and whether
// a tap at their centre presses them now (and why not), the registry path components give their
// object, and the JSON form of the dump.

#include "UITestSupport.h"

#include "Engine/UI/Button.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/EventSystemHandlers.h"
#include "Engine/UI/HitTest.h"
#include "Engine/UI/PointerInput.h"
#include "Engine/UI/ViewTree.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <functional>
#include <ostream>
#include <string>

using namespace UITests;
using Engine::UI::HitTest;
using Engine::UI::RectTransform;
using Engine::UI::ViewTree;

namespace
{
// A control of the game's own kind: no Selectable, it says itself whether it takes presses.
class GameControl : public Engine::Behaviour,
                    public Engine::UI::IPointerDownHandler,
                    public Engine::UI::IViewControl
{
public:
    // Read by IsViewInteractable alone. OnPointerDown doesn't consult it, so a press delivered
    // while it is false still raises m_Presses.
    bool m_Interactive = true;
    int m_Presses = 0;
    void OnPointerDown(Engine::UI::PointerEventData&) override { ++m_Presses; }
    bool IsViewInteractable() const override { return m_Interactive; }
};

// Registered under a path of the game's registry while it says so.
class RegistryTag : public Engine::Behaviour, public Engine::UI::IViewRegistryEntry
{
public:
    // Empty stands for not registered now. It is answered as it stands when asked, so a test can
    // set it after AddComponent, as long as that happens before the capture.
    std::string m_Path;
    std::string GetViewRegistryPath() const override { return m_Path; }
};

// What a case hands back to the test body. The body fills Image before Arrange runs; Arrange sets
// Button or Control, or neither for a plain image. The body reads the null pointers to decide
// where presses are counted, so an arrangement that adds a control must store it here.
struct Element
{
    Engine::UI::Button* Button = nullptr;
    GameControl* Control = nullptr;
    Engine::UI::Image* Image = nullptr;
};

// One row of the table: a scene and the answers the capture and the tap check must give for it.
struct TapCase
{
    const char* Name;
    // Makes the element ("Canvas/Panel/Target") a control or not and sets the scene up.
    std::function<void(RectTransform* canvas, RectTransform* panel, Element& target)> Arrange;
    // Whether the captured node counts as a control, which is separate from whether a tap presses
    // it: an inactive or disabled button is expected to be true here and still be refused.
    bool Control;
    // Empty when a tap presses it; else a part of the reason.
    const char* Reason;
};

// An image over the whole parent.
Engine::UI::Image* Place(const std::string& name, RectTransform* parent)
{
    // Anchors at the parent's opposite corners with a zero size delta make the rectangle exactly
    // as large as the parent. Under the canvas that is the whole 1080 x 1920 screen, so it covers
    // the target wherever the panel lies.
    RectTransform* rect = RectTransform::Create(name, parent);
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetSizeDelta({0, 0});
    return rect->GetGameObject()->AddComponent<Engine::UI::Image>();
}

// GoogleTest finds this overload through the argument's namespace and prints the case by name
// instead of dumping the bytes of the struct.
void PrintTo(const TapCase& c, std::ostream* out)
{
    *out << c.Name;
}

// The signature matches TapCase::Arrange, so the function can stand in the table directly and also
// be called by the longer cases.
void WithButton(RectTransform*, RectTransform*, Element& target)
{
    target.Button = target.Image->GetGameObject()->AddComponent<Engine::UI::Button>();
}

void WithGameControl(RectTransform*, RectTransform*, Element& target)
{
    target.Control = target.Image->GetGameObject()->AddComponent<GameControl>();
}

const TapCase kTapCases[] = {
    {"an interactable button", WithButton, true, ""},
    {"a game control that takes presses", WithGameControl, true, ""},
    {"a button that is not interactable",
     [](RectTransform* c, RectTransform* p, Element& t)
     {
         WithButton(c, p, t);
         t.Button->SetInteractable(false);
     },
     true, "Canvas/Panel/Target is not interactable"},
    {"a disabled button",
     [](RectTransform* c, RectTransform* p, Element& t)
     {
         WithButton(c, p, t);
         // A disabled button still counts as a control, only one that takes no press. A disabled
         // game control further down counts as none at all.
         t.Button->SetEnabled(false);
     },
     true, "is not interactable"},
    {"a game control that says no",
     [](RectTransform* c, RectTransform* p, Element& t)
     {
         WithGameControl(c, p, t);
         t.Control->m_Interactive = false;
     },
     true, "is not interactable"},
    {"a game control inside a group that forbids interaction",
     [](RectTransform* c, RectTransform* p, Element& t)
     {
         WithGameControl(c, p, t);
         // m_Interactive stays true, so the refusal can only come from the group on the parent
         // panel.
         p->GetGameObject()->AddComponent<Engine::UI::CanvasGroup>()->SetInteractable(false);
     },
     true, "is not interactable"},
    {"a disabled game control is no control",
     [](RectTransform* c, RectTransform* p, Element& t)
     {
         WithGameControl(c, p, t);
         t.Control->SetEnabled(false);
     },
     false, "carries no control"},
    {"a plain image", [](RectTransform*, RectTransform*, Element&) {}, false, "carries no control"},
    {"an inactive button",
     [](RectTransform* c, RectTransform* p, Element& t)
     {
         WithButton(c, p, t);
         t.Image->GetGameObject()->SetActive(false);
     },
     true, "is inactive"},
    {"a button faded out",
     [](RectTransform* c, RectTransform* p, Element& t)
     {
         WithButton(c, p, t);
         // The group sits on the panel and not on the button, so the node has to take its alpha
         // from an ancestor.
         p->GetGameObject()->AddComponent<Engine::UI::CanvasGroup>()->SetAlpha(0.0f);
     },
     true, "is not visible"},
    {"a button under a cover drawn over it",
     [](RectTransform* c, RectTransform* p, Element& t)
     {
         WithButton(c, p, t);
         // Created after Panel, the cover is a later sibling and is drawn over it. It has an image
         // to catch the tap but no button, hence "presses nothing".
         Place("Cover", c);
     },
     true, "reaches Canvas/Cover and presses nothing"},
    {"a button under a group that lets taps through to a button below",
     [](RectTransform* c, RectTransform* p, Element& t)
     {
         Place("Below", c)->GetGameObject()->AddComponent<Engine::UI::Button>();
         // Below was created after Panel and would lie on top. Moving Panel to the end puts the
         // target above it, so the tap gets through only because of the group's
         // SetBlocksRaycasts(false), not because of the drawing order.
         p->GetTransform()->SetAsLastSibling();
         WithButton(c, p, t);
         p->GetGameObject()->AddComponent<Engine::UI::CanvasGroup>()->SetBlocksRaycasts(false);
     },
     true, "reaches Canvas/Below and presses Canvas/Below"},
};

// The parameter interface is mixed in separately because UITest already supplies the GoogleTest
// fixture base and the runtime set-up.
class ViewTreeTapTest : public UITest, public ::testing::WithParamInterface<TapCase>
{
};

TEST_P(ViewTreeTapTest, ATapAtTheCentrePressesOnlyAShownInteractableControlThatItReaches)
{
    const TapCase& c = GetParam();
    RectTransform* canvas = MakeCanvas();
    MakeEventSystem();
    RectTransform* panel = MakeRect("Panel", canvas, 100, 200, 600, 400);
    Element target;
    target.Image = MakeImage("Target", panel, 50, 50, 200, 100);
    // Has to run before the listener is added, since the button doesn't exist until the case makes
    // it, and before the capture, which must see the finished scene.
    c.Arrange(canvas, panel, target);
    int clicks = 0;
    if (target.Button != nullptr)
    {
        target.Button->GetOnClick().AddListener([&clicks] { ++clicks; });
    }

    const ViewTree tree = ViewTree::Capture();
    const Engine::UI::ViewNode* node = tree.Find("Canvas/Panel/Target");
    ASSERT_NE(node, nullptr) << tree.ToString();
    EXPECT_EQ(node->Control, c.Control) << tree.ToString();
    const Engine::UI::TapCheck check = HitTest::CheckTap(*node);
    // The centre in screen pixels: 100 + 50 + 200 / 2 = 250 across and 200 + 50 + 100 / 2 = 300
    // up. It is expected for refused taps too, including the inactive button.
    EXPECT_EQ(check.Point, (Engine::Vector2{250, 300}));
    const std::string reason = c.Reason;
    EXPECT_EQ(check.Pressable, reason.empty()) << check.Reason;
    // An empty expected reason is found in any string, so this line says nothing for pressable
    // cases; the next one requires their reason to be empty.
    EXPECT_NE(check.Reason.find(reason), std::string::npos) << check.Reason;
    EXPECT_EQ(check.Reason.empty(), reason.empty()) << check.Reason;

    // What the check says is what the tap does.
    Engine::UI::PointerInput::Tap(check.Point);
    // The tap is only queued input until a frame runs, so the counts are read after it.
    m_Runtime->AdvanceFrames(1);
    // Counts the target alone. A press that lands on Canvas/Below isn't included, which is why
    // that case expects 0.
    const int presses = clicks + (target.Control != nullptr ? target.Control->m_Presses : 0);
    if (check.Pressable)
    {
        EXPECT_EQ(presses, 1);
    }
    else if (reason.find("reaches") != std::string::npos || reason.find("inactive") != std::string::npos)
    {
        // The count is checked only for these refusals. For the others nothing is claimed: a game
        // control that says no, for instance, counts whatever pointer-down reaches it.
        EXPECT_EQ(presses, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ViewTreeTapTest, ::testing::ValuesIn(kTapCases),
                         [](const ::testing::TestParamInfo<TapCase>& param)
                         {
                             // GoogleTest accepts only letters, digits and underscores in a
                             // parameter name, and names must be unique. "a plain image" becomes
                             // "a_plain_image". The cast to unsigned char is needed because
                             // isalnum is undefined for negative char values.
                             std::string name;
                             for (const char* p = param.param.Name; *p != '\0'; ++p)
                             {
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             }
                             return name;
                         });

// A finger touches only the screen: a button whose centre lies beyond an edge (a screen sliding in,
// a list laid out past the edge) takes no tap, though nothing is drawn over it.
TEST_F(UITest, AButtonWhoseCentreLiesBeyondTheScreensEdgeTakesNoTap)
{
    // Inside this test the name hides the function Place above.
    struct Place
    {
        const char* Edge;
        float X, Y;
    };
    // With a size of 200 x 100 the centres are (1200, 950), (-150, 950), (500, 2000) and (500,
    // -100), each outside the screen along one axis only.
    const Place places[] = {{"right", 1100, 900}, {"left", -250, 900}, {"top", 400, 1950}, {"bottom", 400, -150}};
    RectTransform* canvas = MakeCanvas();
    MakeEventSystem();
    for (const Place& place : places)
    {
        Engine::UI::Image* image = MakeImage(std::string("Beyond_") + place.Edge, canvas, place.X, place.Y, 200, 100);
        image->GetGameObject()->AddComponent<Engine::UI::Button>();
        const ViewTree tree = ViewTree::Capture();
        const Engine::UI::ViewNode* node = tree.Find(std::string("Canvas/Beyond_") + place.Edge);
        ASSERT_NE(node, nullptr) << tree.ToString();
        const Engine::UI::TapCheck check = HitTest::CheckTap(*node);
        EXPECT_FALSE(check.Pressable) << place.Edge;
        EXPECT_NE(check.Reason.find("is off the screen"), std::string::npos) << place.Edge << ": " << check.Reason;
        EXPECT_FALSE(HitTest::OnScreen(check.Point)) << place.Edge;
        // Leaves one active button at a time, so each edge is tested by itself.
        image->GetGameObject()->SetActive(false);
    }
    // The screen's range is half-open: 0 is on it, 1079 and 1919 are on it, and x = 1080, equal to
    // the width, is already off.
    EXPECT_TRUE(HitTest::OnScreen({0.0f, 0.0f}));
    EXPECT_TRUE(HitTest::OnScreen({1079.0f, 1919.0f}));
    EXPECT_FALSE(HitTest::OnScreen({1080.0f, 100.0f}));
}

class ViewTreeTest : public UITest
{
};

TEST_F(ViewTreeTest, ElementsAreFoundByTheirRegistryPathAndTheDumpCarriesIt)
{
    RectTransform* canvas = MakeCanvas();
    Engine::UI::Image* buy = MakeImage("Buy", canvas, 0, 0, 200, 100);
    buy->GetGameObject()->AddComponent<Engine::UI::Button>();
    buy->GetGameObject()->AddComponent<RegistryTag>()->m_Path = "Menu/Store/Buy";
    // An object carrying a tag that is not registered now answers no path.
    MakeRect("Waiting", canvas, 0, 0, 10, 10)->GetGameObject()->AddComponent<RegistryTag>();
    auto* later = MakeRect("Later", canvas, 0, 0, 10, 10)->GetGameObject()->AddComponent<RegistryTag>();
    // Extends the path of Buy, so a lookup by prefix could confuse the two.
    later->m_Path = "Menu/Store/Buy/Icon";

    const ViewTree tree = ViewTree::Capture();
    const Engine::UI::ViewNode* node = tree.FindRegistered("Menu/Store/Buy");
    ASSERT_NE(node, nullptr) << tree.ToString();
    EXPECT_EQ(node->Path, "Canvas/Buy");
    EXPECT_EQ(tree.FindRegistered("Menu/Store/Buy/Icon")->Path, "Canvas/Later") << "exact paths only";
    EXPECT_EQ(tree.FindRegistered("Store/Buy"), nullptr) << "no suffix matching";
    EXPECT_EQ(tree.FindRegistered(""), nullptr) << "unregistered objects are not found by an empty path";
    EXPECT_TRUE(tree.Find("Canvas/Waiting")->RegistryPath.empty());
    EXPECT_NE(tree.ToString().find(
                  "Buy [0.0, 0.0, 200.0 x 100.0] control alpha 1.00 Image registry Menu/Store/Buy"),
              std::string::npos)
        << tree.ToString();

    const nlohmann::json dump = nlohmann::json::parse(tree.ToJson());
    ASSERT_TRUE(dump.is_array());
    ASSERT_EQ(dump.size(), tree.GetNodes().size());
    // The indices rest on creation order: the canvas comes first, then Buy, then Waiting. Adding
    // an object before them shifts these checks.
    const nlohmann::json& entry = dump[1];
    EXPECT_EQ(entry["path"], "Canvas/Buy");
    EXPECT_EQ(entry["registryPath"], "Menu/Store/Buy");
    EXPECT_EQ(entry["control"], true);
    EXPECT_EQ(entry["interactable"], true);
    EXPECT_EQ(entry["visible"], true);
    EXPECT_EQ(entry["rect"], nlohmann::json::array({0.0, 0.0, 200.0, 100.0}));
    EXPECT_EQ(entry["graphic"], "Image");
    EXPECT_FALSE(dump[2].contains("registryPath")) << "unset fields are left out";
    EXPECT_EQ(dump[2]["control"], false);
}
} // namespace

// A capture folds the canvas groups on its way down; every node must carry what the groups' own
// effective values say of its game object, whether the capture starts at the canvas or below groups.
TEST_F(ViewTreeTest, CapturedGroupValuesAreTheGroupsEffectiveValues)
{
    using Engine::UI::CanvasGroup;
    RectTransform* canvas = MakeCanvas();
    // The alphas differ from group to group, so a group wrongly folded in or left out changes the
    // product.
    canvas->GetGameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    RectTransform* outer = MakeRect("Outer", canvas, 0, 0, 500, 500);
    auto* faded = outer->GetGameObject()->AddComponent<CanvasGroup>();
    faded->SetAlpha(0.8f);
    faded->SetInteractable(false);
    auto* disabled = outer->GetGameObject()->AddComponent<CanvasGroup>();
    disabled->SetAlpha(0.3f);
    disabled->SetEnabled(false);
    RectTransform* inner = MakeRect("Inner", outer, 0, 0, 200, 200);
    auto* own = inner->GetGameObject()->AddComponent<CanvasGroup>();
    own->SetAlpha(0.7f);
    // Cuts off the 0.8 and 0.5 above. Leaf is therefore expected at 0.7 x 0.9 = 0.63, where
    // folding those in as well would give 0.252.
    own->SetIgnoreParentGroups(true);
    own->SetBlocksRaycasts(false);
    // The 0.1 is absent from the product expected for Leaf, so the order in which these two
    // components are added matters.
    inner->GetGameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.1f); // after the one that ignores
    RectTransform* leaf = MakeRect("Leaf", inner, 0, 0, 50, 50);
    leaf->GetGameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.9f);
    // Carries no group itself. A capture that starts here must still take account of the groups on
    // its ancestors.
    RectTransform* side = MakeRect("Side", outer, 300, 0, 100, 100);
    RectTransform* sideLeaf = MakeRect("SideLeaf", side, 0, 0, 50, 50);
    sideLeaf->GetGameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.6f);
    // Visited after the subtree of Outer, it shows that the values folded there don't leak into a
    // sibling.
    RectTransform* other = MakeRect("Other", canvas, 600, 0, 100, 100);
    Frame();

    const std::vector<RectTransform*> all = {canvas, outer, inner, leaf, side, sideLeaf, other};
    // ASSERT_NE needs a function returning void and leaves only this lambda, so a failure in one
    // capture doesn't stop the checks that follow.
    auto check = [](const ViewTree& tree, const std::vector<RectTransform*>& rects, const char* capture)
    {
        for (const RectTransform* rect : rects)
        {
            const Engine::GameObject* go = rect->GetGameObject();
            const Engine::UI::ViewNode* node = tree.Find(HitTest::PathOf(go));
            ASSERT_NE(node, nullptr) << capture << ": " << go->GetName();
            // Compared exactly, without tolerance: the capture has to multiply the alphas so that
            // it rounds to the same float as GetEffectiveAlpha.
            EXPECT_EQ(node->Alpha, CanvasGroup::GetEffectiveAlpha(go)) << capture << ": " << go->GetName();
            EXPECT_EQ(node->Interactable, CanvasGroup::GetEffectiveInteractable(go))
                << capture << ": " << go->GetName();
            EXPECT_EQ(node->BlocksRaycasts, CanvasGroup::GetEffectiveBlocksRaycasts(go))
                << capture << ": " << go->GetName();
        }
    };
    check(ViewTree::Capture(), all, "the whole view");
    // Nodes are looked up by PathOf here too, so a partial capture must name them by the same
    // paths as a whole one.
    check(ViewTree::Capture(side->GetGameObject()), {side, sideLeaf}, "from below the groups");
    EXPECT_FLOAT_EQ(ViewTree::Capture().Find(HitTest::PathOf(leaf->GetGameObject()))->Alpha, 0.7f * 0.9f)
        << "the leaf's own group, then its parent's that ignores the rest";
}
