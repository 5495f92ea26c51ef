/*
 * Drives a layer of screens through pushes, push-overs, pops and refusals, and checks what they
 * leave behind in touch locks, animator states, events, the way back, the HUD and the fade.
 * ScreenLayerTest builds the layer; a test makes its screens first, then wakes the layer, then
 * starts transitions through a screen's ID object or the layer's handler. Part of a transition's
 * effect is there as soon as the call returns, the rest only after its animation, so checks come
 * both right after the call and after FramesUntil. The screens write their hooks into m_Journal,
 * while ScreenEventRecorder notes the global push and pop events from its construction on.
 * FadeTest reuses this setup and adds taps and a button behind the layer.
 */
#include "ScreenTestHarness.h"

#include "boot/GameManager.h"
#include "core/EventManager.h"
#include "core/GameEvents/UIEvents.h"
#include "ui/CurrencyDisplayNew.h"
#include "ui/EventHeaderAnimation.h"
#include "ui/Fade.h"
#include "ui/IScreenPushBackInitializer.h"
#include "ui/ScreenHandler.h"
#include "ui/ScreenIDObject.h"
#include "ui/SideButtons.h"
#include "ui/TouchBlocker.h"
#include "ui/UIAnimator.h"
#include "ui/UIRegister.h"
#include "ui/UIRegistry.h"

#include "Engine/GameObject.h"
#include "Engine/Time.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/HitTest.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"

#include <algorithm>

namespace
{
using UITestSupport::ScreenEventRecorder;
using UITestSupport::ScreenFlags;
using UITestSupport::ScreenTest;
using UITestSupport::TestScreen;
using UITestSupport::Transitions;
using Layer = ScreenManager::Layer;

// True of a shown screen and of a hidden one alike, so tests that need to know which it is also
// ask IsPushed, ActiveScreen or the object's active flag.
bool Settled(const ScreenBase* screen)
{
    return !screen->IsTransitioning();
}

class ScreenLayerTest : public ScreenTest
{
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        // The layer is built here but not woken. Each test wakes it itself, after making its
        // screens or, in one case, after changing the boot state.
        m_Main = MakeLayer(Layer::MainScreen, "Main");
    }

    // The current state key of an animator ("" when none).
    static std::string StateOf(UIAnimator* animator)
    {
        // An animator that has played nothing yet has no current state, so null is turned into an
        // empty string that can be compared like a name.
        const UIAnimator::AnimationState* state = animator->GetCurrentState();
        return state != nullptr ? state->GetName() : std::string();
    }
    // The keys of the locks now held, made of the screen's name and its direction, such as "Store:
    // In". They come in the order in which they were taken.
    std::vector<std::string> Locks() const { return m_Main.Blocker->Locks(); }
    // Judged by the list of screens that hide the header, not by its animation. The answer
    // therefore changes within the call that pushes or pops, frames before the header has moved.
    bool HeaderShown() const { return m_Main.Header->HideScreens().empty(); }
    bool ButtonsShown() const { return m_Main.Buttons->HideScreens().empty(); }

    LayerParts m_Main;
};

TEST_F(ScreenLayerTest, APushOntoAnEmptyLayerPlaysPushInUnderAnInLockThenRaisesScreenPush)
{
    TestScreen* store = MakeScreen(m_Main, "Store");
    WakeLayer(m_Main);
    ScreenEventRecorder events;
    EXPECT_FALSE(store->GetGameObject()->GetActiveSelf()) << "a layer's screens wait hidden";

    // The init info is a list of values of mixed types. The screen keeps it in m_LastInfo, where
    // the tests read it back with any_cast.
    ASSERT_TRUE(m_Main.Handler->Push(store->ScreenID(), {std::string("Tab"), 2}));
    EXPECT_EQ(Locks(), std::vector<std::string>{"Store: In"});
    EXPECT_EQ(StateOf(store->ScreenAnimator()), "PushIn");
    EXPECT_TRUE(events.Events().empty());
    // OnPush has run inside Push, while OnPushIn and the Push event wait for the end of the
    // animation.
    EXPECT_EQ(m_Journal, (std::vector<std::string>{"Store.OnPush"}));

    ASSERT_TRUE(FramesUntil([&] { return store->IsPushed(); }));
    EXPECT_TRUE(Locks().empty());
    EXPECT_EQ(events.Events(), std::vector<std::string>{"Push:Store"});
    EXPECT_EQ(m_Journal, (std::vector<std::string>{"Store.OnPush", "Store.OnPushIn"}));
    ASSERT_EQ(store->m_LastInfo.size(), 2u);
    EXPECT_EQ(m_Main.Handler->ActiveScreen(), store);
}

TEST_F(ScreenLayerTest, APushOverAShownScreenSlidesBothUnderTheirOwnLocksAndLeavesNoWayBack)
{
    // The last two of the four lengths are those of SlideIn and SlideOut. A slides out for 0.5 s
    // while B slides in for 0.25 s, so that the two locks end at different times.
    TestScreen* a = MakeScreen(m_Main, "A", {0.25f, 0.25f, 0.25f, 0.5f});
    TestScreen* b = MakeScreen(m_Main, "B", {0.25f, 0.25f, 0.25f, 0.25f});
    WakeLayer(m_Main);
    a->ScreenID()->Show();
    ASSERT_TRUE(FramesUntil([&] { return Settled(a); }));
    ScreenEventRecorder events;

    ASSERT_TRUE(m_Main.Handler->Push(b->ScreenID(), {}));
    EXPECT_EQ(StateOf(a->ScreenAnimator()), "SlideOut");
    EXPECT_EQ(StateOf(b->ScreenAnimator()), "SlideIn");
    // Both locks exist together because two screens move at once. With one shared key, the end of
    // B's slide would let touches through while A was still leaving.
    EXPECT_EQ(Locks(), (std::vector<std::string>{"A: Out", "B: In"}));
    ASSERT_TRUE(FramesUntil([&] { return b->IsPushed(); }));
    EXPECT_EQ(Locks(), std::vector<std::string>{"A: Out"}) << "each lock lasts as long as its own animation";
    ASSERT_TRUE(FramesUntil([&] { return !a->GetGameObject()->GetActiveSelf(); }));
    EXPECT_TRUE(Locks().empty());
    EXPECT_EQ(events.Events(), (std::vector<std::string>{"Push:B", "Pop:A"}));
    // A plain push stores nothing to return to, which is why closing B below leaves the layer
    // empty instead of showing A again.
    EXPECT_TRUE(m_Main.Handler->ScreenStack().empty());

    b->Close();
    ASSERT_TRUE(FramesUntil([&] { return m_Main.Handler->ActiveScreen() == nullptr; }));
    EXPECT_FALSE(a->GetGameObject()->GetActiveSelf()) << "closing B empties the layer";
}

TEST_F(ScreenLayerTest, PushOverBringsTheCoveredScreenBackWithItsInitInfoOrTheInitializersScreen)
{
    TestScreen* list = MakeScreen(m_Main, "List");
    TestScreen* detail = MakeScreen(m_Main, "Detail");
    TestScreen* office = MakeScreen(m_Main, "Office");
    WakeLayer(m_Main);
    list->ScreenID()->Show({std::string("Page"), 3});
    ASSERT_TRUE(FramesUntil([&] { return Settled(list); }));

    ScreenEventRecorder events;
    // With no initializer, the way back leads to the covered screen itself, together with the init
    // info it was last shown with.
    detail->ScreenID()->PushOver(nullptr, {});
    ASSERT_TRUE(FramesUntil([&] { return Settled(detail) && Settled(list); }));
    detail->Close();
    // IsPushed is asked as well because Settled alone would also accept a list that is still
    // hidden.
    ASSERT_TRUE(FramesUntil([&] { return list->IsPushed() && Settled(list) && Settled(detail); }));
    EXPECT_EQ(m_Main.Handler->ActiveScreen(), list);
    EXPECT_EQ(StateOf(list->ScreenAnimator()), "SlideIn");
    // One push from Show and one from the return: coming back counts as a real push and runs
    // OnPush again.
    EXPECT_EQ(list->m_Pushes, 2);
    ASSERT_EQ(list->m_LastInfo.size(), 2u) << "the list comes back with its own init info";
    EXPECT_EQ(std::any_cast<int>(list->m_LastInfo[1]), 3);
    EXPECT_EQ(events.Count("Push:List"), 1);

    // Names another screen and other init info for the way back. It is passed by address and lives
    // until the end of the test, past the Close that makes use of it.
    struct BackToOffice : IScreenPushBackInitializer
    {
        ScreenIDObject* Office;
        ScreenIDObject* ScreenID() const override { return Office; }
        ScreenInitInfo GetPushBackInitInfo() const override
        {
            return {std::string("Focus"), std::string("Bar")};
        }
    } initializer;
    // Office has no initial value, so it is set before the address is handed to PushOver.
    initializer.Office = office->ScreenID();
    detail->ScreenID()->PushOver(&initializer, {});
    ASSERT_TRUE(FramesUntil([&] { return Settled(detail) && Settled(list); }));
    detail->Close();
    ASSERT_TRUE(FramesUntil([&] { return office->IsPushed() && Settled(office); }));
    // The list was the covered screen here too, and still the office is shown.
    EXPECT_EQ(m_Main.Handler->ActiveScreen(), office) << "the initializer's screen, whatever was covered";
    ASSERT_EQ(office->m_LastInfo.size(), 2u);
    EXPECT_EQ(std::any_cast<std::string>(office->m_LastInfo[1]), "Bar");
}

TEST_F(ScreenLayerTest, AScreenStillSlidingOutThatIsPushedAgainFinishesLeavingFirst)
{
    // Slow needs 1 s to slide out and Quick 0.1 s to slide in. Quick is therefore settled, and the
    // layer ready for a new push, while Slow is still on its way out.
    TestScreen* slow = MakeScreen(m_Main, "Slow", {0.25f, 0.25f, 0.25f, 1.0f});
    TestScreen* quick = MakeScreen(m_Main, "Quick", {0.25f, 0.25f, 0.1f, 0.1f});
    WakeLayer(m_Main);
    slow->ScreenID()->Show();
    ASSERT_TRUE(FramesUntil([&] { return Settled(slow); }));
    quick->ScreenID()->Show();
    ASSERT_TRUE(FramesUntil([&] { return Settled(quick); }));
    ASSERT_TRUE(slow->IsTransitioning()) << "still sliding out";
    ScreenEventRecorder events;
    // Accepted although Slow itself is moving, because what counts is the active screen, Quick,
    // and that one is at rest.
    ASSERT_TRUE(m_Main.Handler->Push(slow->ScreenID(), {}));
    // The old pop is completed inside the Push call. Without that, its end could arrive later and
    // hide the screen that has just come back.
    EXPECT_EQ(events.Events(), std::vector<std::string>{"Pop:Slow"}) << "its pop ends first";
    ASSERT_TRUE(FramesUntil([&] { return Settled(slow) && Settled(quick); }));
    EXPECT_EQ(m_Main.Handler->ActiveScreen(), slow);
    EXPECT_TRUE(slow->GetGameObject()->GetActiveSelf());
    EXPECT_TRUE(Locks().empty()) << "no lock of the interrupted pop is left";
}

TEST_F(ScreenLayerTest, PushingTheShownScreenAgainRefreshesItInPlace)
{
    TestScreen* popup = MakeScreen(m_Main, "Popup", Transitions::Standard(), ScreenFlags{.ShowFade = true});
    WakeLayer(m_Main);
    popup->ScreenID()->Show({std::string("Page"), 1});
    // The fade runs on its own timer, so the screen being settled does not yet mean that the fade
    // has finished.
    ASSERT_TRUE(FramesUntil([&] { return Settled(popup) && m_Main.Fade->Timer() == 0.0f; }));
    ASSERT_TRUE(m_Main.Handler->Push(popup->ScreenID(), {std::string("Page"), 2}));
    // An "Out" lock here would mean that the screen was treated as its own predecessor, which
    // would end with it hidden.
    EXPECT_EQ(Locks(), std::vector<std::string>{"Popup: In"}) << "it does not pop itself";
    ASSERT_TRUE(FramesUntil([&] { return Settled(popup); }));
    EXPECT_TRUE(Locks().empty());
    EXPECT_EQ(m_Main.Handler->ActiveScreen(), popup);
    EXPECT_TRUE(popup->GetGameObject()->GetActiveSelf());
    EXPECT_TRUE(m_Main.Fade->IsOn()) << "the fade stays on for it";
    EXPECT_EQ(std::any_cast<int>(popup->m_LastInfo[1]), 2);
}

TEST_F(ScreenLayerTest, PushesAndPopsWhileTheActiveScreenAnimatesAreRefusedAndChangeNothing)
{
    TestScreen* a = MakeScreen(m_Main, "A");
    TestScreen* b = MakeScreen(m_Main, "B");
    WakeLayer(m_Main);
    a->ScreenID()->Show();
    // Makes sure the push-in is still running, since otherwise the refusals below would not be put
    // to the test.
    ASSERT_TRUE(a->IsTransitioning());

    EXPECT_FALSE(m_Main.Handler->Push(b->ScreenID(), {}));
    EXPECT_FALSE(m_Main.Handler->PushOver(nullptr, b->ScreenID(), {}));
    EXPECT_FALSE(m_Main.Handler->Pop(a));
    EXPECT_FALSE(b->GetGameObject()->GetActiveSelf());
    EXPECT_TRUE(m_Main.Handler->ScreenStack().empty()) << "a refused push-over adds no way back";
    EXPECT_EQ(m_Main.Handler->ActiveScreen(), a);
    ASSERT_TRUE(FramesUntil([&] { return Settled(a); }));
    EXPECT_TRUE(Locks().empty());
    // Checked after A has settled: a refused push is dropped, not queued until the layer is free.
    EXPECT_EQ(b->m_Pushes, 0);
}

TEST_F(ScreenLayerTest, ClosingTheLastScreenFadesOutAndEmptiesTheLayerBeforeScreenPop)
{
    TestScreen* popup = MakeScreen(m_Main, "Popup", Transitions::Standard(), ScreenFlags{.ShowFade = true});
    WakeLayer(m_Main);
    popup->ScreenID()->Show();
    ASSERT_TRUE(FramesUntil([&] { return Settled(popup) && m_Main.Fade->Timer() == 0.0f; }));
    EXPECT_TRUE(m_Main.Fade->IsOn());

    // Set from inside the pop event, because a check made after the frames have run could not tell
    // whether the layer was emptied before or after the event.
    bool emptyAtPop = false;
    EventManager::EventListenerHandle handle = EventManager::AddListener<GameEvents::ScreenPop>(
        EventManager::EventDelegate<GameEvents::ScreenPop>(
            [&](const GameEvents::ScreenPop&) { emptyAtPop = m_Main.Handler->ActiveScreen() == nullptr; }),
        "Popup");
    popup->Close();
    EXPECT_EQ(StateOf(popup->ScreenAnimator()), "PopOut") << "no slide on an emptying layer";
    // IsOn reports the wanted state and changes at once, while the image still needs time to fade.
    EXPECT_FALSE(m_Main.Fade->IsOn());
    EXPECT_EQ(Locks(), std::vector<std::string>{"Popup: Out"});
    ASSERT_TRUE(FramesUntil([&] { return m_Main.Handler->ActiveScreen() == nullptr; }));
    EXPECT_TRUE(emptyAtPop);
    EXPECT_TRUE(Locks().empty());
    // The listener holds references to locals of this test, so it is removed before they go out of
    // scope.
    handle.Remove();
}

TEST_F(ScreenLayerTest, ScreenHooksRunInTheirOrderAndAScreenWithoutAnimatorFinishesAtOnce)
{
    // With no animator nothing has to wait for a frame, so the whole sequence runs inside Show and
    // Close and can be compared right after each.
    TestScreen* plain = MakeScreen(m_Main, "Plain", Transitions::None());
    WakeLayer(m_Main);
    // The test's own listeners write into the same journal as the screen's hooks, which gives one
    // list with the order across both.
    std::vector<std::string>& journal = m_Journal;
    plain->OnWillPush.Subscribe([&] { journal.push_back("OnWillPush"); });
    plain->OnPushed.Subscribe([&] { journal.push_back("OnPushed"); });
    // Notes whether the object is still active at this moment. The plain "OnPopped" expected below
    // means that the screen is hidden before its listeners are told.
    plain->OnPopped.Subscribe(
        [&]
        { journal.push_back(plain->GetGameObject()->GetActiveSelf() ? "OnPopped(active)" : "OnPopped"); });
    EventManager::EventListenerHandle collapse = EventManager::AddListener<GameEvents::CollapseMenuButton>(
        EventManager::EventDelegate<GameEvents::CollapseMenuButton>(
            [&](const GameEvents::CollapseMenuButton&) { journal.push_back("CollapseMenuButton"); }));
    EventManager::EventListenerHandle pushed =
        EventManager::AddListener<GameEvents::ScreenPush>(EventManager::EventDelegate<GameEvents::ScreenPush>(
            [&](const GameEvents::ScreenPush&) { journal.push_back("ScreenPush"); }));

    plain->ScreenID()->Show();
    // The screen's own hook comes before the matching listeners at both steps, and the global
    // events come last, when the screen already counts as pushed.
    EXPECT_EQ(journal, (std::vector<std::string>{"Plain.OnPush", "OnWillPush", "Plain.OnPushIn", "OnPushed",
                                                 "ScreenPush", "CollapseMenuButton"}));
    EXPECT_TRUE(plain->IsPushed());
    journal.clear();
    plain->Close();
    EXPECT_EQ(journal,
              (std::vector<std::string>{"Plain.OnPop", "Plain.OnPopOut", "OnPopped", "Plain.OnClose"}));

    // The tutorial popup object never collapses the menu.
    journal.clear();
    plain->GetGameObject()->SetName("Tutorial PopupNew");
    plain->ScreenID()->Show();
    // The collapse listener is still registered, so a count of 0 means that the event was not
    // raised.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "CollapseMenuButton"), 0);
    collapse.Remove();
    pushed.Remove();
}

TEST_F(ScreenLayerTest, AScreenWithoutASlideStateIsShownAtOnceWhenItShouldSlide)
{
    TestScreen* a = MakeScreen(m_Main, "A");
    // A negative length leaves the state out, so B has PushIn and PopOut but neither of the
    // slides.
    TestScreen* b = MakeScreen(m_Main, "B", {0.25f, 0.25f, -1.0f, -1.0f});
    WakeLayer(m_Main);
    a->ScreenID()->Show();
    ASSERT_TRUE(FramesUntil([&] { return Settled(a); }));
    b->ScreenID()->Show();
    EXPECT_TRUE(b->IsPushed()) << "no SlideIn state: pushed in at once";
    // B takes no lock as it has nothing to play, while A still slides out under its own.
    EXPECT_EQ(Locks(), std::vector<std::string>{"A: Out"});
}

TEST_F(ScreenLayerTest, TouchLocksFollowEachScreensFlagAndKeysAreHeldOnce)
{
    TestScreen* open =
        MakeScreen(m_Main, "Open", Transitions::Standard(), ScreenFlags{.DisableFadeTouchBlock = true});
    WakeLayer(m_Main);
    open->ScreenID()->Show();
    EXPECT_TRUE(Locks().empty()) << "a screen that lets touches through takes no transition lock";

    m_Main.Blocker->Lock("a");
    // The same key a second time adds nothing: one Release below frees the blocker. If keys were
    // counted, one hold would remain and touches would stay blocked.
    m_Main.Blocker->Lock("a");
    EXPECT_TRUE(m_Main.Blocker->GetBlocker()->GetRaycastTarget());
    m_Main.Blocker->Release("a");
    EXPECT_FALSE(m_Main.Blocker->Active());
    EXPECT_FALSE(m_Main.Blocker->GetBlocker()->GetRaycastTarget());
    // Releasing a key that is not held changes nothing, so a caller need not know whether its lock
    // was ever taken.
    m_Main.Blocker->Release("never held");
    EXPECT_FALSE(m_Main.Blocker->Active());
}

TEST_F(ScreenLayerTest, ALayerWokenBeforeTheBootFlowCompletesTakesNoScreens)
{
    // Cleared before the layer wakes, since it is the wake that would otherwise tie the screen to
    // its handler and its ID object.
    GameManager::Instance()->BootflowComplete = false;
    TestScreen* early = MakeScreen(m_Main, "Early");
    WakeLayer(m_Main);
    EXPECT_EQ(early->ScreenID()->Reference(), nullptr);
    EXPECT_EQ(early->ScreenHandler(), nullptr);
    EXPECT_EQ(m_Main.Handler->LoadedScreen(early->ScreenID()), nullptr);
}

// The HUD toggles at a pop must not run when the pop is refused: the header, the side buttons and the
// event header come back once the screen has really closed.
TEST_F(ScreenLayerTest, ARefusedPopLeavesTheHudAsItWasAndTheRealPopBringsItBack)
{
    TestScreen* a = MakeScreen(m_Main, "A", Transitions::Standard(),
                               ScreenFlags{.HideHeader = true, .HideButtons = true});
    WakeLayer(m_Main);
    a->ScreenID()->Show();
    EXPECT_FALSE(HeaderShown());
    EXPECT_FALSE(ButtonsShown());
    EXPECT_EQ(m_Main.EventHeader->RememberedScreen(), a);

    // The push-in is still playing, so Pop returns false and has to do so before it touches any
    // part of the HUD.
    EXPECT_FALSE(m_Main.Handler->Pop(a)) << "still pushing in";
    EXPECT_FALSE(HeaderShown()) << "a refused pop flips nothing";
    EXPECT_FALSE(ButtonsShown());
    EXPECT_EQ(m_Main.EventHeader->RememberedScreen(), a);

    ASSERT_TRUE(FramesUntil([&] { return Settled(a); }));
    ASSERT_TRUE(m_Main.Handler->Pop(a));
    // The hide lists are emptied as soon as the pop is accepted, without waiting for the pop-out
    // to end.
    EXPECT_TRUE(HeaderShown());
    EXPECT_TRUE(ButtonsShown());
    EXPECT_EQ(m_Main.EventHeader->RememberedScreen(), nullptr);
    // The HUD's own animators need frames to reach their states; 30 frames give them half a
    // second.
    Frames(30);
    EXPECT_EQ(StateOf(m_Main.Header->GetComponent<UIAnimator>()), "HeaderIn");
    EXPECT_EQ(StateOf(m_Main.Buttons->GetComponent<UIAnimator>()), "SlideOn");
    EXPECT_EQ(StateOf(m_Main.EventHeader->GetComponent<UIAnimator>()), "SlideDown");
}

// A plain push replaces the active screen for good (the back stack is cleared): what the replaced
// screen, and the screens of the cleared back stack, hid comes back.
TEST_F(ScreenLayerTest, APlainPushRestoresWhatTheScreensItReplacesHid)
{
    TestScreen* hider = MakeScreen(m_Main, "Hider", Transitions::Standard(),
                                   ScreenFlags{.HideHeader = true, .HideButtons = true});
    // Cover hides the header but not the buttons, so after the push-over the header is held hidden
    // by two screens and the buttons by Hider alone.
    TestScreen* cover = MakeScreen(m_Main, "Cover", Transitions::Standard(), ScreenFlags{.HideHeader = true});
    TestScreen* plain = MakeScreen(m_Main, "Plain");
    WakeLayer(m_Main);

    hider->ScreenID()->Show();
    ASSERT_TRUE(FramesUntil([&] { return Settled(hider); }));
    cover->ScreenID()->PushOver(nullptr, {});
    ASSERT_TRUE(FramesUntil([&] { return Settled(cover) && Settled(hider); }));
    EXPECT_EQ(m_Main.Header->HideScreens().size(), 2u) << "a covered screen still hides what it hid";

    // Cover is the active screen and Hider the back entry. The push has to drop both, taking the
    // header's list from two to none; dropping just the active one would leave the header hidden
    // by a screen that cannot return.
    plain->ScreenID()->Show();
    EXPECT_TRUE(HeaderShown()) << "neither the replaced screen nor the cleared back entry can return";
    EXPECT_TRUE(ButtonsShown());
    ASSERT_TRUE(FramesUntil([&] { return Settled(plain) && Settled(cover); }));
    Frames(20);
    EXPECT_EQ(StateOf(m_Main.Header->GetComponent<UIAnimator>()), "HeaderIn");
    EXPECT_EQ(StateOf(m_Main.Buttons->GetComponent<UIAnimator>()), "SlideOn");
    EXPECT_EQ(StateOf(m_Main.EventHeader->GetComponent<UIAnimator>()), "SlideDown");

    plain->Close();
    ASSERT_TRUE(FramesUntil([&] { return m_Main.Handler->ActiveScreen() == nullptr; }));
    EXPECT_TRUE(HeaderShown());
    EXPECT_TRUE(ButtonsShown());

    // And a hiding screen pushed again hides again.
    hider->ScreenID()->Show();
    EXPECT_FALSE(HeaderShown());
    EXPECT_FALSE(ButtonsShown());
}

// A listener of a transition's UI event that throws must not leave the layer's touch lock held.
TEST_F(ScreenLayerTest, AThrowingListenerOfATransitionEventLeavesNoTouchLockHeld)
{
    TestScreen* a = MakeScreen(m_Main, "A");
    TestScreen* b = MakeScreen(m_Main, "B");
    WakeLayer(m_Main);
    UIRegistry* registry = Registry();
    // Kept in a variable because RemoveEvent at the end of the test is given the same callback as
    // AddEvent.
    auto thrower =
        UIRegistry::MakeCallback([](Engine::Transform*) { throw std::runtime_error("tutorial failed"); });
    // Covers the four animation states and the two push and pop events, for both screens, so that
    // whichever way a screen moves its listener throws.
    for (const char* key : {"PushIn", "SlideIn", "SlideOut", "PopOut", "OnPush", "OnPop"})
    {
        registry->AddEvent(key, a->UIRegister()->GetPath(), thrower);
        registry->AddEvent(key, b->UIRegister()->GetPath(), thrower);
    }

    a->ScreenID()->Show();
    EXPECT_TRUE(a->IsPushed()) << "the push finishes at once instead of animating";
    EXPECT_TRUE(Locks().empty());
    b->ScreenID()->Show();
    // B's slide-in and A's slide-out both fail in this one call. Each has to finish on its own, or
    // A would stay visible or a lock would stay held.
    EXPECT_TRUE(b->IsPushed());
    EXPECT_FALSE(a->GetGameObject()->GetActiveSelf());
    EXPECT_TRUE(Locks().empty());
    b->Close();
    EXPECT_EQ(m_Main.Handler->ActiveScreen(), nullptr);
    EXPECT_TRUE(Locks().empty());
    EXPECT_TRUE(m_Log->Contains(Engine::LogType::Error, "tutorial failed"));
    for (const char* key : {"PushIn", "SlideIn", "SlideOut", "PopOut", "OnPush", "OnPop"})
    {
        registry->RemoveEvent(key, a->UIRegister()->GetPath(), thrower);
        registry->RemoveEvent(key, b->UIRegister()->GetPath(), thrower);
    }
}

TEST_F(ScreenLayerTest, FailuresInAScreensOwnHooksAreLoggedAndTheTransitionsStillEnd)
{
    TestScreen* fragile = MakeScreen(m_Main, "Fragile");
    WakeLayer(m_Main);
    // One hook fails at the start of the push and the other at the end of the pop, so both ends of
    // a screen's life are covered.
    fragile->m_ThrowInOnPush = true;
    fragile->m_ThrowInOnPopOut = true;
    fragile->ScreenID()->Show();
    ASSERT_TRUE(FramesUntil([&] { return fragile->IsPushed(); }));
    std::vector<std::string> errors;
    // Collected before Close, so the list holds the failure of OnPush and not yet that of
    // OnPopOut. Comparing the whole list also shows that the failure is logged once.
    for (const Engine::LogLine& line : m_Log->GetLines())
    {
        if (line.Type == Engine::LogType::Error)
        {
            errors.push_back(line.Text);
        }
    }
    // The exception, its message, and where it was caught in place of a stack of its throw.
    EXPECT_EQ(errors, std::vector<std::string>{"std::runtime_error: OnPush failed\n"
                                               "std::runtime_error caught in ScreenBase::Push of Fragile"});
    fragile->Close();
    // OnPopOut throws during this wait, and the layer must still be emptied, its lock released and
    // the object hidden.
    ASSERT_TRUE(FramesUntil([&] { return m_Main.Handler->ActiveScreen() == nullptr; }));
    EXPECT_TRUE(Locks().empty());
    EXPECT_FALSE(fragile->GetGameObject()->GetActiveSelf());
}

// The fade: on behind screens that ask for it, reversing smoothly, catching touches for screens that
// want them caught even while invisible, closing screens marked for it when tapped.
class FadeTest : public ScreenLayerTest
{
protected:
    float FadeAlpha() const { return m_Main.Fade->FadeImage()->GetColor().a; }
    // A button behind the layer, over the whole screen, that taps must not reach while the fade
    // catches them; it counts its clicks in m_BehindClicks.
    void PutSomethingBehind()
    {
        Engine::UI::RectTransform* behind = Engine::UI::RectTransform::Create("Behind", CanvasRect());
        // As the first sibling it lies behind the layer, so a tap reaches it only where nothing in
        // the layer catches it.
        behind->GetTransform()->SetAsFirstSibling();
        behind->SetSizeDelta({1080.0f, 1920.0f});
        behind->GetGameObject()->AddComponent<Engine::UI::Image>();
        behind->GetGameObject()->AddComponent<Engine::UI::Button>()->GetOnClick().AddListener(
            [this] { ++m_BehindClicks; });
    }
    // A point near the corner, away from the screens' own content, where a tap meets the fade or,
    // if the fade lets it through, the button behind.
    static constexpr Engine::Vector2 Corner{60.0f, 60.0f};
    int m_BehindClicks = 0;
};

TEST_F(FadeTest, AFadeTurnedOffHalfwayRunsBackFromTheAlphaItHad)
{
    TestScreen* popup = MakeScreen(m_Main, "Popup", Transitions::None(), ScreenFlags{.ShowFade = true});
    WakeLayer(m_Main);
    popup->ScreenID()->Show();
    Frames(6); // 0.1 of the 0.25 s fade-in
    const float halfway = FadeAlpha();
    // The full alpha is 0.7, and 0.1 s of 0.25 s is 0.4 of the way, which gives 0.28.
    EXPECT_NEAR(halfway, 0.7f * 0.4f, 0.02f);
    popup->Close();
    Frames(1);
    EXPECT_LT(FadeAlpha(), halfway) << "runs back down";
    // One frame takes off about 0.7 / 15 = 0.047. A fade-out that began at the full 0.7 would jump
    // up instead, and one that was cut off would drop straight to 0.
    EXPECT_GT(FadeAlpha(), halfway - 0.1f) << "without a jump";
    // Together with the frame above these are 6 frames, as many as were spent fading in.
    Frames(5);
    EXPECT_FLOAT_EQ(FadeAlpha(), 0.0f) << "back to 0 over the time already spent fading in";
    EXPECT_EQ(m_Main.Fade->Timer(), 0.0f);
    EXPECT_FALSE(m_Main.Fade->RaycastTarget());
}

TEST_F(FadeTest, AnInvisibleFadeStillCatchesTouchesAndATapOnItClosesADismissableScreen)
{
    PutSomethingBehind();
    TestScreen* sheet = MakeScreen(m_Main, "Sheet", Transitions::None(), ScreenFlags{.FadeDismiss = true});
    WakeLayer(m_Main);
    int dismissed = 0;
    auto entry = m_Main.Fade->GetGameObject()->AddComponent<UIRegister>();
    // Gives the fade a path in the registry, so that a listener can be attached to its dismiss
    // event. The entry is complete before the fade receives it.
    entry->SetRegisterKeys({"Main", "Fade"});
    entry->SetRegistry(Registry());
    m_Main.Fade->SetUIRegister(entry);
    auto onDismiss = UIRegistry::MakeCallback([&](Engine::Transform*) { ++dismissed; });
    Registry()->AddEvent(Fade::DISMISS, entry->GetPath(), onDismiss);

    sheet->ScreenID()->Show();
    EXPECT_FLOAT_EQ(FadeAlpha(), 0.0f) << "no ShowFade: invisible";
    EXPECT_EQ(ClickTargetAt(Corner), "ScreenCanvas/Main/Fade") << "the corner is the fade's, not Behind's";
    // The sheet has no transitions, so the tap closes it within this call and no frames are needed
    // before the checks.
    TapAt(Corner);
    EXPECT_EQ(m_Main.Handler->ActiveScreen(), nullptr) << "the tap closed the sheet";
    EXPECT_EQ(m_BehindClicks, 0);
    EXPECT_EQ(dismissed, 1);
    EXPECT_FALSE(m_Main.Fade->RaycastTarget());
    // The callback writes to a local counter, so it is taken out of the registry before the test
    // ends.
    Registry()->RemoveEvent(Fade::DISMISS, entry->GetPath(), onDismiss);
}

TEST_F(FadeTest, AFadeThatIsOnStaysOnForTheNextScreenWhoseFlagDecidesTouches)
{
    TestScreen* first = MakeScreen(m_Main, "First", Transitions::None(), ScreenFlags{.ShowFade = true});
    // Second does not ask for a fade, but it replaces a screen on a layer that never becomes
    // empty, so the fade that is on is kept.
    TestScreen* second =
        MakeScreen(m_Main, "Second", Transitions::None(), ScreenFlags{.DisableFadeTouchBlock = true});
    WakeLayer(m_Main);
    first->ScreenID()->Show();
    // 20 frames are 0.33 s, longer than the 0.25 s fade-in.
    Frames(20);
    EXPECT_TRUE(m_Main.Fade->IsOn());
    EXPECT_TRUE(m_Main.Fade->RaycastTarget());
    second->ScreenID()->Show();
    EXPECT_TRUE(m_Main.Fade->IsOn()) << "the fade stays on";
    // Whether the fade shows and whether it catches touches are separate: the first is carried
    // over from First, the second follows the flag of the screen now shown.
    EXPECT_FALSE(m_Main.Fade->RaycastTarget()) << "the second screen lets touches through";
    EXPECT_EQ(m_Main.Fade->CurrentScreen(), second);
}

TEST_F(FadeTest, AFadeTurnedOffWhileAScreenIsShownLetsTouchesThroughOnceItHasFaded)
{
    PutSomethingBehind();
    TestScreen* popup =
        MakeScreen(m_Main, "Popup", Transitions::None(), ScreenFlags{.ShowFade = true, .FadeDismiss = true});
    WakeLayer(m_Main);
    popup->ScreenID()->Show();
    ASSERT_TRUE(FramesUntil([&] { return m_Main.Fade->Timer() == 0.0f; }));
    ASSERT_EQ(ClickTargetAt(Corner), "ScreenCanvas/Main/Fade");

    // This bypasses the handler: the popup stays the active screen and the fade's current one,
    // although its fade goes away.
    m_Main.Fade->Toggle(false); // as the server-error scene and the tutorials turn it off
    ASSERT_TRUE(FramesUntil([&] { return m_Main.Fade->Timer() == 0.0f; }));
    EXPECT_FLOAT_EQ(FadeAlpha(), 0.0f);
    EXPECT_EQ(m_Main.Fade->CurrentScreen(), popup);
    EXPECT_FALSE(m_Main.Fade->RaycastTarget()) << "a fade that ends off catches nothing";
    EXPECT_EQ(ClickTargetAt(Corner), "ScreenCanvas/Behind");
    TapAt(Corner);
    EXPECT_EQ(m_BehindClicks, 1) << "the tap reached what lies behind";
    // FadeDismiss is still set for the popup, but it works through a tap on the fade, and the fade
    // no longer receives any.
    EXPECT_EQ(m_Main.Handler->ActiveScreen(), popup) << "and did not close the popup";
}

TEST_F(FadeTest, AScreenWithoutAFadeArrivingWhileTheFadeRunsOutStillHasTouchesAroundItCaught)
{
    PutSomethingBehind();
    TestScreen* popup = MakeScreen(m_Main, "Popup", Transitions::None(), ScreenFlags{.ShowFade = true});
    TestScreen* sheet = MakeScreen(m_Main, "Sheet", Transitions::None(), ScreenFlags{.FadeDismiss = true});
    WakeLayer(m_Main);
    popup->ScreenID()->Show();
    ASSERT_TRUE(FramesUntil([&] { return m_Main.Fade->Timer() == 0.0f; }));
    popup->Close();
    // Guards the setup: had the fade already run out, the sheet would not arrive in the middle of
    // it.
    ASSERT_GT(m_Main.Fade->Timer(), 0.0f) << "fading out";
    sheet->ScreenID()->Show();
    EXPECT_FALSE(m_Main.Fade->IsOn()) << "the sheet asks for no fade";

    ASSERT_TRUE(FramesUntil([&] { return m_Main.Fade->Timer() == 0.0f; }));
    EXPECT_FLOAT_EQ(FadeAlpha(), 0.0f);
    // The end of a fade-out normally stops the touch catching, as in the test above. Here the
    // sheet has claimed it in the meantime, so the end of the old fade must not take it away.
    EXPECT_TRUE(m_Main.Fade->RaycastTarget()) << "the sheet's touch catching outlasts the fade-out";
    EXPECT_EQ(ClickTargetAt(Corner), "ScreenCanvas/Main/Fade");
    TapAt(Corner);
    EXPECT_EQ(m_Main.Handler->ActiveScreen(), nullptr) << "the tap on the invisible fade closed the sheet";
    EXPECT_EQ(m_BehindClicks, 0);
}

TEST_F(FadeTest, AFadeWithoutImageOrCanvasGroupReportsAndGoesOn)
{
    // This fade stands alone, outside any layer and without either component it could draw or
    // catch touches with.
    auto* bare = Engine::GameObject::Create("BareFade")->AddComponent<Fade>();
    EXPECT_FALSE(bare->RaycastTarget());
    // Turning it on needs both the touch flag and the alpha. Each logs its own error and returns,
    // so a missing component does not stop the caller.
    bare->Toggle(true);
    EXPECT_TRUE(m_Log->Contains(Engine::LogType::Error, "Fade::RaycastTarget_get: No Image or CanvasGroup"));
    EXPECT_TRUE(m_Log->Contains(Engine::LogType::Error, "Fade::RaycastTarget_set: No Image or CanvasGroup"));
    EXPECT_TRUE(m_Log->Contains(Engine::LogType::Error, "Fade::SetAlpha: No Image or CanvasGroup"));
}
} // namespace
