/*
 * Follows an element's key path from where it is put together to where it is used: registration in
 * a shared registry, lookup, events, waiting callbacks, the view tree and taps by path. A
 * UIRegister registers its transform when it is enabled and removes it when it is disabled, so the
 * keys must be set before the enabling that counts. Misuse is reported through the log and does
 * not throw, which is why several tests clear the log just before the step they examine. The last
 * test runs on real screen layers, the others without a canvas.
 */
#include "ScreenTestHarness.h"

#include "ui/AnimatedButton.h"
#include "ui/ScreenIDObject.h"
#include "ui/TransformRegistryComponent.h"
#include "ui/TransformRegistryObject.h"
#include "ui/UIRegister.h"
#include "ui/UIRegistry.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/Transform.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/ViewTree.h"

namespace
{
using Engine::UI::RectTransform;
using UITestSupport::ScreenTest;
using UITestSupport::TestScreen;
using Path = std::vector<AnimationKey>;

class RegistryTest : public ScreenTest
{
protected:
    // None of the tests on this fixture taps anything, so no canvas is made. The tap test at the
    // end derives from ScreenTest directly and keeps the harness's defaults, because it needs
    // layers and screens.
    Options GetOptions() const override { return {.BootflowComplete = true, .MakeCanvas = false}; }

    // An element with its own register; made inactive when asked, so that it registers only later.
    UIRegister* MakeElement(const std::string& name, Engine::Transform* parent, Path keys, bool active = true)
    {
        Engine::GameObject* object = Engine::GameObject::Create(name, parent);
        if (!active)
        {
            object->SetActive(false);
        }
        // On an active object the component is enabled as soon as it is added, before it has a
        // registry or keys. That first enabling cannot register the element, hence the switch off
        // and on below.
        auto* entry = object->AddComponent<UIRegister>();
        entry->SetRegistry(Registry());
        entry->SetRegisterKeys(std::move(keys));
        // Enabling again registers with the keys now set (as a file would have them at load).
        entry->SetEnabled(false);
        entry->SetEnabled(true);
        return entry;
    }
};

TEST_F(RegistryTest, APathIsTheAncestorsRegisterKeysThenOwnKeysThenOwnDynamicKeys)
{
    UIRegister* root = MakeElement("Root", nullptr, {"R"});
    UIRegister* parent = MakeElement("Parent", root->GetTransform(), {"P"});
    // Dynamic keys belong to the element that sets them and are not handed down. The button's path
    // is built as R from the root, P from the parent, then its own A and its own dynamic E.
    parent->SetDynamicKeys({"D"});
    UIRegister* element = MakeElement("Button", parent->GetTransform(), {"A"});
    element->SetDynamicKeys({"E"});
    EXPECT_EQ(element->ToString(), "R/P/A/E") << "the parent's dynamic key D is not part of it";
    EXPECT_EQ(element->GetParentRegister(), parent);
    EXPECT_EQ(Registry()->GetObject(element->GetPath()), element->GetTransform());

    const Path same{"R", "P", "A", "E"};
    // Has the element's whole path as its beginning plus one more key. Compare must want equal
    // length as well as equal keys, and a null path matches nothing.
    const Path longer{"R", "P", "A", "E", "X"};
    EXPECT_TRUE(element->Compare(&same));
    EXPECT_FALSE(element->Compare(&longer));
    EXPECT_FALSE(element->Compare(nullptr));
}

TEST_F(RegistryTest, PathTextJoinsKeysWithASlashAfterTextThatIsNotBlank)
{
    // The slash is added when the text so far is not blank, whatever the next key is. Here the
    // empty first key leaves the text blank, so A gets no slash. In the next case the text is "A",
    // then "A/", then "A//B".
    EXPECT_EQ(UIRegister::PathToString({"", "A", "B"}), "A/B");
    EXPECT_EQ(UIRegister::PathToString({"A", "", "B"}), "A//B");
    EXPECT_EQ(UIRegister::PathToString({}), "");
}

TEST_F(RegistryTest, DynamicKeysMoveTheRegistrationAndWaitingElementsRegisterOnlyOnceSet)
{
    Engine::GameObject* object = Engine::GameObject::Create("Station");
    // Kept inactive during setup so that the first enabling already sees the registry, the keys
    // and the dynamic flag.
    object->SetActive(false);
    auto* entry = object->AddComponent<UIRegister>();
    entry->SetRegistry(Registry());
    entry->SetRegisterKeys({"Station"});
    entry->SetUseDynamic(true);
    object->SetActive(true);
    EXPECT_FALSE(Registry()->HasObject({"Station"})) << "waits for its dynamic keys";

    entry->SetDynamicKeys({"Bar"});
    EXPECT_EQ(Registry()->GetObject({"Station", "Bar"}), object->GetTransform());
    // New dynamic keys replace the old ones, and their number may differ. The entry at Station/Bar
    // has to go as the new one is made, or one transform would be found at two paths.
    entry->SetDynamicKeys({"Buffet", "1"});
    EXPECT_FALSE(Registry()->HasObject({"Station", "Bar"}));
    EXPECT_TRUE(Registry()->HasObject({"Station", "Buffet", "1"}));
    object->SetActive(false);
    EXPECT_FALSE(Registry()->HasObject({"Station", "Buffet", "1"}));

    // Setting keys on an inactive element must not register it. The stored value is used at the
    // next activation, which therefore registers Arcade and not Buffet/1.
    entry->SetDynamicKeys({"Arcade"});
    EXPECT_FALSE(Registry()->HasObject({"Station", "Arcade"})) << "inactive: the keys are only stored";
    object->SetActive(true);
    EXPECT_TRUE(Registry()->HasObject({"Station", "Arcade"}));
    EXPECT_EQ(m_Log->CountErrors(), 0u);
}

TEST_F(RegistryTest, AnElementWithoutKeysIsReportedWhenEnabledAndSilentWhenDisabled)
{
    Engine::GameObject* panel = Engine::GameObject::Create("Panel");
    Engine::GameObject* badge = Engine::GameObject::Create("Badge", panel->GetTransform());
    auto* entry = badge->AddComponent<UIRegister>();
    entry->SetRegistry(Registry());
    entry->SetEnabled(false);
    // Drops whatever adding the component may have logged, so that the message found below comes
    // from this enabling. The message gives the object's place in the hierarchy, since there is no
    // key path to name it by.
    m_Log->Clear();
    entry->SetEnabled(true);
    EXPECT_TRUE(m_Log->Contains(Engine::LogType::Error, "Register Keys are empty: Panel/Badge"));
    m_Log->Clear();
    entry->SetEnabled(false);
    EXPECT_EQ(m_Log->CountErrors(), 0u);
}

TEST_F(RegistryTest, AnEventPlaysOnlyToTheListenersAtExactlyItsPath)
{
    UIRegister* button = MakeElement("Close", nullptr, {"Menu", "Close"});
    std::vector<std::string> heard;
    // The callback object is kept in a variable because the registry recognises a callback by it:
    // the second AddEvent with the same object adds nothing, and RemoveEvent needs it to find the
    // entry.
    auto atPath = UIRegistry::MakeCallback([&](Engine::Transform* t)
                                           { heard.push_back(t != nullptr ? t->GetName() : "none"); });
    auto below = UIRegistry::MakeCallback([&](Engine::Transform*) { heard.push_back("below"); });
    auto above = UIRegistry::MakeCallback([&](Engine::Transform*) { heard.push_back("above"); });
    button->AddEvent("Press", atPath);
    button->AddEvent("Press", atPath); // held once
    // One listener sits a level below the button's path and one a level above. Neither may hear
    // the press, so events travel neither down to children nor up to parents.
    Registry()->AddEvent("Press", {"Menu", "Close", "Icon"}, below);
    Registry()->AddEvent("Press", {"Menu"}, above);
    button->PlayEvent("Press");
    EXPECT_EQ(heard, std::vector<std::string>{"Close"});

    heard.clear();
    // Listeners need no registered object at their path. The event still reaches them, with a null
    // transform, so a callback has to check its argument.
    Registry()->AddEvent("Show", {"Menu", "Nothing"}, atPath);
    Registry()->PlayEvent("Show", {"Menu", "Nothing"});
    EXPECT_EQ(heard, std::vector<std::string>{"none"}) << "nothing registered there: no transform";
    Registry()->PlayEvent("Unheard", {"Menu", "Close"});
    EXPECT_EQ(heard.size(), 1u);
    button->RemoveEvent("Press", atPath);
    button->PlayEvent("Press");
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(RegistryTest, TheRegistryReportsMisuseAndKeepsWhatItHas)
{
    TransformRegistryObject* registry = Registry();
    Engine::Transform* first = Engine::GameObject::Create("First")->GetTransform();
    Engine::Transform* second = Engine::GameObject::Create("Second")->GetTransform();
    // The first object at a path stays. Offering the same object again and offering another one
    // are logged with different messages, and the later lookup still returns the first.
    registry->Register({"Slot"}, first);
    registry->Register({"Slot"}, first);
    EXPECT_TRUE(m_Log->Contains(Engine::LogType::Error, "Trying to re-register an object: Slot, First"));
    registry->Register({"Slot"}, second);
    EXPECT_TRUE(m_Log->Contains(Engine::LogType::Error,
                                "Trying to register an object with already used key: Slot, First, Second"));
    EXPECT_EQ(registry->GetObject({"Slot"}), first);
    registry->Unregister({"Slot"}, second);
    EXPECT_TRUE(m_Log->Contains(Engine::LogType::Error,
                                "Trying to unregister with a different object: Slot, First, Second"));
    registry->Unregister({"Empty"}, second);
    EXPECT_TRUE(m_Log->Contains(Engine::LogType::Error, "Nothing registered at path: Empty, Second"));

    // A listener alone makes the path known but puts no object there. The one-argument lookup logs
    // this and returns null, while the form with an output argument just returns false, which
    // suits callers that expect a miss.
    registry->AddEvent("Ping", {"OnlyListeners"}, UIRegistry::MakeCallback([](Engine::Transform*) {}));
    EXPECT_EQ(registry->GetObject({"OnlyListeners"}), nullptr);
    EXPECT_TRUE(
        m_Log->Contains(Engine::LogType::Error, "Trying to get an object not registered: OnlyListeners"));
    Engine::Transform* found = nullptr;
    m_Log->Clear();
    EXPECT_FALSE(registry->GetObject({"OnlyListeners"}, found));
    EXPECT_EQ(m_Log->CountErrors(), 0u) << "the try form does not log";
}

TEST_F(RegistryTest, FindNextSearchesDepthFirstInTheOrderNodesWereMade)
{
    TransformRegistryObject* registry = Registry();
    Engine::Transform* abc = Engine::GameObject::Create("ABC")->GetTransform();
    Engine::Transform* ad = Engine::GameObject::Create("AD")->GetTransform();
    Engine::Transform* a = Engine::GameObject::Create("Own")->GetTransform();
    // Asking for a path creates its nodes, so under A the order is B, then D, although D receives
    // an object first. The search from A finds nothing at A or B, goes down to C and returns it
    // before trying D. Breadth first, or in order of registration, it would have returned D.
    registry->HasObject({"A", "B"}); // B's node is made first
    registry->Register({"A", "D"}, ad);
    registry->Register({"A", "B", "C"}, abc);
    EXPECT_EQ(registry->FindNext({"A"}), abc);
    // The starting node is part of the search and comes first, so an object at A itself now hides
    // those below it.
    registry->Register({"A"}, a);
    EXPECT_EQ(registry->FindNext({"A"}), a);
    EXPECT_EQ(registry->FindNext({"Z"}), nullptr);
    EXPECT_TRUE(m_Log->Contains(Engine::LogType::Error, "Search retrieved no results: Z"));
}

TEST_F(RegistryTest, WaitingCallsBackNowOrAtTheRegistrationAndNotAfterStopping)
{
    for (int form = 0; form < 2; ++form)
    {
        // Both implementations go through the same steps behind their common interface. The cast
        // on one branch is needed because the two branches of ?: have unrelated pointer types; the
        // other branch then converts by itself.
        IObjectRegistry<Engine::Transform>* registry =
            form == 0 ? static_cast<IObjectRegistry<Engine::Transform>*>(Registry())
                      : Engine::GameObject::Create("Registry")->AddComponent<TransformRegistryComponent>();
        Engine::Transform* there = Engine::GameObject::Create("There")->GetTransform();
        Engine::Transform* later = Engine::GameObject::Create("Later")->GetTransform();
        registry->Register({"W", "There"}, there);
        std::vector<Engine::Transform*> got;
        auto callback = UIRegistry::MakeCallback([&](Engine::Transform* t) { got.push_back(t); });
        // The object is already there, so the callback runs inside this call. Code that waits must
        // be ready to be called back before WaitForObject returns.
        registry->WaitForObject({"W", "There"}, callback);
        EXPECT_EQ(got, std::vector<Engine::Transform*>{there}) << "before returning";
        registry->WaitForObject({"W", "Later"}, callback);
        EXPECT_EQ(got.size(), 1u);
        registry->Register({"W", "Later"}, later);
        EXPECT_EQ(got.back(), later);
        registry->Unregister({"W", "Later"}, later);
        // Stops the wait while the path is empty, then registers again. The count stays at 2: one
        // call for There and one for the first registration of Later.
        registry->StopWaiting({"W", "Later"}, callback);
        registry->Register({"W", "Later"}, later);
        EXPECT_EQ(got.size(), 2u) << "form " << form;
    }
}

TEST_F(RegistryTest, UIElementsAreFoundAsRectanglesByTheirPath)
{
    Engine::UI::RectTransform* rect = Engine::UI::RectTransform::Create("Tile");
    auto* entry = rect->GetGameObject()->AddComponent<UIRegister>();
    entry->SetRegistry(Registry());
    entry->SetRegisterKeys({"Grid", "Tile"});
    // The keys were set after the component had been enabled, so it is switched off and on to
    // register under them.
    entry->SetEnabled(false);
    entry->SetEnabled(true);
    EXPECT_EQ(Registry()->GetRectTransform({"Grid", "Tile"}), rect);
    // MakeElement creates a plain game object, whose transform is not a RectTransform. The path is
    // registered, but the rectangle lookup gives null.
    MakeElement("World", nullptr, {"Station", "Bar"});
    EXPECT_EQ(Registry()->GetRectTransform({"Station", "Bar"}), nullptr) << "a world object has no rectangle";
}

TEST_F(RegistryTest, TheViewTreeCarriesAnElementsPathWhileItIsRegisteredThere)
{
    auto element = [this](const std::string& name, RectTransform* parent, Path keys, bool useDynamic = false)
    {
        RectTransform* rect = RectTransform::Create(name, parent);
        // Inactive until registry, keys and flag are set, so that activation is the one moment of
        // registration. This keeps the error count below exact: enabling an element without keys
        // would add an error of its own.
        rect->GetGameObject()->SetActive(false);
        auto* entry = rect->GetGameObject()->AddComponent<UIRegister>();
        entry->SetRegistry(Registry());
        entry->SetRegisterKeys(std::move(keys));
        entry->SetUseDynamic(useDynamic);
        rect->GetGameObject()->SetActive(true);
        return entry;
    };
    UIRegister* menu = element("Menu", nullptr, {"Menu"});
    RectTransform* menuRect = RectTransform::Of(menu->GetGameObject());
    UIRegister* buy = element("Buy", menuRect, {"Store", "Buy"});
    UIRegister* slot = element("Slot", menuRect, {"Slot"}, true);
    m_Log->Clear();
    // Same parent and same keys as Buy, so it asks for the same path, Menu/Store/Buy. Buy came
    // first and keeps it.
    element("Twin", menuRect, {"Store", "Buy"});
    EXPECT_EQ(m_Log->CountErrors(), 1u) << "the registry refuses a second object at a used path";
    auto pathOf = [menu](const std::string& node)
    {
        // The tree is captured afresh at each call, because a capture shows the state at one
        // moment and the test changes registrations in between. A missing node gives its own text,
        // so it cannot pass for a node with an empty path.
        const Engine::UI::ViewTree tree = Engine::UI::ViewTree::Capture(menu->GetGameObject());
        const Engine::UI::ViewNode* found = tree.Find(node);
        return found != nullptr ? found->RegistryPath : "<no node " + node + ">";
    };

    const Engine::UI::ViewTree tree = Engine::UI::ViewTree::Capture(menu->GetGameObject());
    ASSERT_NE(tree.FindRegistered("Menu/Store/Buy"), nullptr) << tree.ToString();
    // The two paths of one element differ: Path is made of object names (Menu/Buy), the registry
    // path of register keys (Menu/Store/Buy).
    EXPECT_EQ(tree.FindRegistered("Menu/Store/Buy")->Path, "Menu/Buy");
    EXPECT_EQ(pathOf("Menu"), "Menu");
    EXPECT_EQ(pathOf("Menu/Twin"), "") << "refused at its path: not registered";
    EXPECT_EQ(pathOf("Menu/Slot"), "") << "waits for its dynamic keys";
    slot->SetDynamicKeys({"7"});
    EXPECT_EQ(pathOf("Menu/Slot"), "Menu/Slot/7");

    buy->SetEnabled(false);
    EXPECT_EQ(pathOf("Menu/Buy"), "") << "a disabled element is unregistered";
    buy->SetEnabled(true);
    EXPECT_EQ(pathOf("Menu/Buy"), "Menu/Store/Buy");
    buy->GetGameObject()->SetActive(false);
    EXPECT_EQ(pathOf("Menu/Buy"), "") << "an inactive element is unregistered";
}

// Screens with a registered button, in the game's screen canvas.
class RegisteredTapTest : public ScreenTest
{
};

TEST_F(RegisteredTapTest, AButtonOnAScreenIsTappedByItsRegistryPathOnceTheScreenIsIn)
{
    LayerParts main = MakeLayer(ScreenManager::Layer::MainScreen, "Main");
    TestScreen* store = MakeScreen(main, "Store");
    RectTransform* rect = RectTransform::Create("Buy", RectTransform::Of(store->GetGameObject()));
    rect->SetSizeDelta({200, 100});
    rect->GetGameObject()->AddComponent<Engine::UI::Image>();
    auto* button = rect->GetGameObject()->AddComponent<AnimatedButton>();
    int clicks = 0;
    button->AddListener([&clicks] { ++clicks; });
    auto* entry = rect->GetGameObject()->AddComponent<UIRegister>();
    entry->SetRegistry(Registry());
    // The element's own key is just Buy. The Test/Store in front of it in the taps below comes
    // from registers above it, on the screen and its layer.
    entry->SetRegisterKeys({"Buy"});
    WakeLayer(main);

    EXPECT_NE(CheckTapRegistered("Test/Store/Buy").Reason.find("nothing in the view tree is registered"),
              std::string::npos)
        << "a screen waiting hidden has nothing registered";

    store->ScreenID()->Show();
    // One frame is enough for the screen to be awake and its button registered, while the push is
    // still running. The reason for refusing the tap therefore changes from an unknown path to the
    // touch blocker.
    Frames(1);
    ASSERT_TRUE(store->IsTransitioning());
    const Engine::UI::TapCheck during = CheckTapRegistered("Test/Store/Buy");
    EXPECT_FALSE(during.Pressable);
    EXPECT_NE(during.Reason.find("TouchBlocker"), std::string::npos) << during.Reason;

    ASSERT_TRUE(FramesUntil([&] { return store->IsPushed() && !store->IsTransitioning(); }));
    ASSERT_TRUE(TapRegistered("Test/Store/Buy"));
    EXPECT_EQ(clicks, 1);

    button->SetInteractive(false, true);
    const Engine::UI::TapCheck off = CheckTapRegistered("Test/Store/Buy");
    EXPECT_FALSE(off.Pressable);
    EXPECT_NE(off.Reason.find("is not interactable"), std::string::npos) << off.Reason;
    // The check gives a point even when it advises against the tap. Tapping there shows that the
    // button really ignores the press and that the check's answer matches what happens.
    TapAt(off.Point);
    EXPECT_EQ(clicks, 1) << "the tap the check advised against does not click";
}
} // namespace
