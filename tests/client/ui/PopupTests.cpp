/*
 * Checks what confirm, OK and loading popups do with their callbacks: how often they run, at which
 * moment, and whether the layer takes touches again afterwards. A test asks the screen manager or
 * the popup layer for a popup, advances frames until it is shown, then ends it by a tap, a key, a
 * direct call, a signal, an event or the passing of time. Settings reach the popup as a flat list
 * in which a key is followed by its value. Two waits recur: ShownPopup for a popup that has
 * arrived, and a null ActiveScreen for a layer that has emptied.
 */
#include "ScreenTestHarness.h"

#include "core/EventManager.h"
#include "core/GameEvents/BootEvents.h"
#include "ui/ConfirmPopup.h"
#include "ui/LoadingPopup.h"
#include "ui/OkPopup.h"
#include "ui/ScreenHandler.h"
#include "ui/ScreenIDObject.h"
#include "ui/TouchBlocker.h"

#include "Engine/GameObject.h"
#include "Engine/Input.h"
#include "Engine/Resources.h"
#include "Engine/Time.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"

#include <typeindex>

namespace
{
using UITestSupport::ScreenFlags;
using UITestSupport::ScreenTest;
using UITestSupport::TestScreen;
using UITestSupport::Transitions;
using Layer = ScreenManager::Layer;

class PopupTest : public ScreenTest
{
protected:
    // The fixture's Layer method and the Layer alias share a name. This compiles because lookup in
    // front of :: ignores functions, so Layer:: means the enum while Layer(...) calls the method.
    TouchBlocker* PopupBlocker() const { return Layer(Layer::GenericPopups)->TouchBlocker(); }
};

// The player taps a button of the main screen that asks a question; the answer runs its callback once
// and the screen underneath takes taps again.
TEST_F(PopupTest, AConfirmPopupOpenedFromAButtonRunsItsAnswerOnceAndGivesTheScreenBackItsTaps)
{
    LayerParts main = MakeLayer(Layer::MainScreen, "Main");
    TestScreen* shop = MakeScreen(main, "Shop");
    // If the popup lay over the button, the hit test further down could name a part of the popup
    // instead of the fade.
    Engine::UI::RectTransform::Of(shop)->SetAnchoredPosition({0.0f, -600.0f}); // below the popup
    WakeLayer(main);

    // The shop's buy button asks first.
    Engine::UI::RectTransform* buyRect =
        Engine::UI::RectTransform::Create("Buy", Engine::UI::RectTransform::Of(shop));
    buyRect->SetSizeDelta({300.0f, 120.0f});
    buyRect->GetGameObject()->AddComponent<Engine::UI::Image>();
    auto* buy = buyRect->GetGameObject()->AddComponent<Engine::UI::Button>();
    int bought = 0;
    int declined = 0;
    // Counts taps that reach the shop's button, apart from the answers. It stays at 1 while the
    // popup is up and reaches 2 once the shop gets its taps back.
    int buyTaps = 0;
    buy->GetOnClick().AddListener(
        [&]
        {
            ++buyTaps;
            // The callbacks capture this test's locals by reference, so the popup must be finished
            // with them before the body returns. The closing false is the wait-for-close choice:
            // the answer runs at the press, not after the pop-out.
            Screens()->ShowConfirmPopup(
                "Buy the bar?", "It costs 250.", [&] { ++bought; }, [&] { ++declined; }, false);
        });

    shop->ScreenID()->Show();
    ASSERT_TRUE(FramesUntil([&] { return shop->IsPushed() && !shop->IsTransitioning(); }));
    Tap("Main/Screens/Shop/Buy");
    EXPECT_EQ(buyTaps, 1);
    ASSERT_TRUE(FramesUntil([&] { return ShownPopup("ConfirmPopup"); }));

    EXPECT_EQ(TextAt("ConfirmPopup/Title"), "Buy the bar?");
    EXPECT_EQ(TextAt("ConfirmPopup/Description"), "It costs 250.");
    EXPECT_EQ(TextAt("ConfirmPopup/Buttons/Yes/Label"), "YES") << "the default label, upper-cased";
    EXPECT_EQ(ClickTarget("Main/Screens/Shop/Buy"), "ScreenCanvas/GenericPopups/Fade")
        << "while the popup is up, the fade catches taps meant for the screen below";

    Tap("ConfirmPopup/Buttons/Yes");
    EXPECT_EQ(bought, 1) << "yes runs at the press";
    EXPECT_FALSE(Driver().Check("ConfirmPopup/Buttons/Yes").Pressable) << "the closing popup takes no press";
    // Taps the bare point, because the check above has just reported that the button itself cannot
    // be pressed.
    TapAt(CentreOf("ConfirmPopup/Buttons/Yes"));
    EXPECT_EQ(bought, 1) << "a second press during the close runs nothing";
    // The counts are read again once the layer is empty, so a callback run late, at the end of the
    // pop-out, would show up as a second purchase.
    ASSERT_TRUE(FramesUntil([&] { return Layer(Layer::GenericPopups)->ActiveScreen() == nullptr; }));
    EXPECT_EQ(bought, 1);
    EXPECT_EQ(declined, 0);
    EXPECT_FALSE(PopupBlocker()->Active()) << "no touch lock left";

    Frames(30); // the fade runs out
    EXPECT_EQ(ClickTarget("Main/Screens/Shop/Buy"), "ScreenCanvas/Main/Screens/Shop/Buy");
    Tap("Main/Screens/Shop/Buy");
    EXPECT_EQ(buyTaps, 2) << "the screen underneath receives taps again";
}

TEST_F(PopupTest, WithWaitForCloseTheAnswerRunsAfterThePopupHasClosed)
{
    std::vector<std::string> calls;
    Screens()->ShowConfirmPopup(
        "Leave?", "Really?", [&] { calls.push_back("yes"); }, [&] { calls.push_back("no"); }, true);
    // This call comes before any frame has run, so the confirm popup is still on its way in. The
    // layer keeps the first popup and does not queue or swap in the second.
    Screens()->ShowOkPopup("unused", "", nullptr, false); // refused: the confirm popup is still pushing in
    ASSERT_TRUE(FramesUntil([&] { return ShownPopup("ConfirmPopup"); }));
    // Calling rfind with position 0 can match at index 0 and nowhere else, so this is a "starts
    // with" test. Text after the prefix in the object's name does not matter.
    EXPECT_EQ(
        Layer(Layer::GenericPopups)->ActiveScreen()->GetGameObject()->GetName().rfind("ConfirmPopup", 0), 0u);

    Tap("ConfirmPopup/Buttons/No");
    EXPECT_TRUE(calls.empty()) << "the popup closes first";
    // The wait stops in the frame where the callback is first seen, so the null ActiveScreen below
    // is read at that same moment. It shows the layer was already empty when the answer ran.
    ASSERT_TRUE(FramesUntil([&] { return !calls.empty(); }));
    EXPECT_EQ(Layer(Layer::GenericPopups)->ActiveScreen(), nullptr)
        << "the callbacks run at the end of the pop-out";
    EXPECT_EQ(calls, std::vector<std::string>{"no"});
    // Half a minute's worth of patience is not needed: thirty more frames with an unchanged list
    // show that the end of the pop-out does not run the answer twice.
    Frames(30);
    EXPECT_EQ(calls, std::vector<std::string>{"no"});
}

TEST_F(PopupTest, YesRunsOnYesThenOnConfirmAndTheBackKeyIsTheNoButton)
{
    std::vector<std::string> calls;
    auto confirm = [&](bool choice) { calls.push_back(choice ? "confirm(true)" : "confirm(false)"); };
    ScreenIDObject* id = Screens()->ConfirmPopupID();
    // OnYes is given twice and both functions are kept, in list order. OnConfirm stands between
    // them in the list but runs last, so the order is yes, yes again, confirm(true). The lambdas
    // are wrapped in std::function because a bare lambda has a type of its own, and a value must
    // have the kind its key takes.
    id->Show({std::string("OnYes"), std::function<void()>([&] { calls.push_back("yes"); }),
              std::string("OnConfirm"), std::function<void(bool)>(confirm), std::string("OnYes"),
              std::function<void()>([&] { calls.push_back("yes again"); })});
    ASSERT_TRUE(FramesUntil([&] { return ShownPopup("ConfirmPopup"); }));
    Tap("ConfirmPopup/Buttons/Yes");
    EXPECT_EQ(calls, (std::vector<std::string>{"yes", "yes again", "confirm(true)"}));

    ASSERT_TRUE(FramesUntil([&] { return Layer(Layer::GenericPopups)->ActiveScreen() == nullptr; }));
    calls.clear();
    // This form takes a single callback for both answers and passes the choice as a bool, so the
    // back key has to arrive as false.
    Screens()->ShowConfirmPopup("Sell?", "", confirm, false);
    ASSERT_TRUE(FramesUntil([&] { return ShownPopup("ConfirmPopup"); }));
    Engine::Input::PressKey(Engine::KeyCode::Escape);
    Frames(1);
    Engine::Input::ReleaseKey(Engine::KeyCode::Escape);
    EXPECT_EQ(calls, std::vector<std::string>{"confirm(false)"});
}

// Without WaitForClose a press runs the callbacks at once; a press the layer would refuse (the popup
// still pushing in) must run nothing, or a purchase behind "yes" could run twice.
TEST_F(PopupTest, APressWhileThePopIsRefusedRunsNothingAndTheNextPressRunsOnce)
{
    int bought = 0;
    Screens()->ShowConfirmPopup(
        "Buy?", "", [&] { ++bought; }, nullptr, false);
    Frames(1);
    auto* popup = Screens()->ConfirmPopupID()->GetScreen<ConfirmPopup>();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->IsTransitioning());
    // Calling OnYes directly goes around the touch blocker and the hit test. What is tested is
    // therefore the popup's own refusal during the push, not the protection in front of it.
    popup->OnYes();
    popup->OnYes();
    EXPECT_EQ(bought, 0);
    EXPECT_EQ(Layer(Layer::GenericPopups)->ActiveScreen(), popup) << "still shown";
    ASSERT_TRUE(FramesUntil([&] { return ShownPopup("ConfirmPopup"); }));
    // The first call is accepted, runs the callback and starts the close. The second meets a popup
    // that is already leaving, so the count ends at 1 and not 2.
    popup->OnYes();
    popup->OnYes();
    EXPECT_EQ(bought, 1);
}

TEST_F(PopupTest, AWaitingConfirmReplacedOnItsLayerRunsItsNoCallbacksOnceWhenItSlidesOut)
{
    int no = 0;
    Screens()->ShowConfirmPopup(
        "Keep?", "", nullptr, [&] { ++no; }, true);
    ASSERT_TRUE(FramesUntil([&] { return ShownPopup("ConfirmPopup"); }));
    // The OK popup takes the confirm popup's place without an answer having been given, which
    // counts as no. The count is still 0 right after this call because a waiting popup holds its
    // callbacks until it has slid out.
    Screens()->ShowOkPopup("Done", "All saved.", nullptr, false);
    EXPECT_EQ(no, 0);
    ASSERT_TRUE(FramesUntil([&] { return ShownPopup("OkPopup"); }));
    EXPECT_EQ(no, 1);
    EXPECT_FALSE(Shown("ConfirmPopup"));
}

TEST_F(PopupTest, LabelsAndSizeFollowTheInitInfo)
{
    // Labels passed in are shown unchanged, so "nope" stays in lower case. The first test covers
    // the default label, which appears as "YES".
    Screens()->ShowConfirmPopup("Title", "Body", "Sure thing", "nope", nullptr, false);
    ASSERT_TRUE(FramesUntil([&] { return ShownPopup("ConfirmPopup"); }));
    EXPECT_EQ(TextAt("ConfirmPopup/Buttons/Yes/Label"), "Sure thing") << "as given, in its own case";
    EXPECT_EQ(TextAt("ConfirmPopup/Buttons/No/Label"), "nope");
    auto* popup = Screens()->ConfirmPopupID()->GetScreen<ConfirmPopup>();
    const float described = Engine::UI::RectTransform::Of(popup)->GetHeight();
    EXPECT_GT(described, 0.0f) << "the description's height";
    popup->Close();
    ASSERT_TRUE(FramesUntil([&] { return Layer(Layer::GenericPopups)->ActiveScreen() == nullptr; }));

    // Neither description nor content: height 0. Content is placed into the content area.
    Engine::UI::RectTransform* content = Engine::UI::RectTransform::Create("RewardTile", CanvasRect());
    // The tile starts out under the canvas. Its height of 250 is what the popup's own height must
    // become once the tile has been placed in it.
    content->SetSizeDelta({300.0f, 250.0f});
    Screens()->GenericPopups()->Push(Screens()->OkPopupID(),
                                     {std::string("Title"), std::string("Only a title")});
    ASSERT_TRUE(FramesUntil([&] { return ShownPopup("OkPopup"); }));
    auto* ok = Screens()->OkPopupID()->GetScreen<OkPopup>();
    EXPECT_FLOAT_EQ(Engine::UI::RectTransform::Of(ok)->GetHeight(), 0.0f);
    EXPECT_EQ(TextAt("OkPopup/Buttons/OK/Label"), "OK");
    ok->Close();
    ASSERT_TRUE(FramesUntil([&] { return Layer(Layer::GenericPopups)->ActiveScreen() == nullptr; }));
    // The variable ok still points to the popup from the previous show and is measured again
    // below, so the test relies on the same instance being used for both pushes.
    Screens()->GenericPopups()->Push(Screens()->OkPopupID(), {std::string("Content"), content});
    ASSERT_TRUE(FramesUntil([&] { return ShownPopup("OkPopup"); }));
    EXPECT_EQ(content->GetParentRectTransform()->GetGameObject()->GetName(), "Content");
    EXPECT_FLOAT_EQ(Engine::UI::RectTransform::Of(ok)->GetHeight(), 250.0f);
}

TEST_F(PopupTest, AValueOfTheWrongKindIsLoggedAndThePopupShowsWhatCameBefore)
{
    // WaitForClose takes a bool but is given a string. The list is read from left to right, so the
    // title in front of the bad value still takes effect, and the log entry names the key at
    // fault.
    Screens()->GenericPopups()->Push(
        Screens()->OkPopupID(), {std::string("Title"), std::string("Kept"), std::string("WaitForClose"),
                                 std::string("yes please"), std::string("ButtonText"), std::string("never")});
    ASSERT_TRUE(FramesUntil([&] { return ShownPopup("OkPopup"); }));
    EXPECT_TRUE(m_Log->Contains(Engine::LogType::Error, "WaitForClose"));
    EXPECT_EQ(TextAt("OkPopup/Title"), "Kept");
    EXPECT_FALSE(PopupBlocker()->Active());
}

class LoadingPopupTest : public PopupTest
{
protected:
    // The popup object outlives its closing: tests call Signal through this pointer after the
    // layer has emptied.
    LoadingPopup* Loading() const { return Screens()->LoadingID()->GetScreen<LoadingPopup>(); }
    // True for whatever screen is active on the layer. It can stand for the loading popup because
    // these tests push nothing else there.
    bool LoadingShown() const { return Layer(Layer::GenericPopups)->ActiveScreen() != nullptr; }
    // Each returned function appends to the same vector, so its size tells how often a wait
    // completed and its values tell why: true for a time-out, false for any other end. It captures
    // this, so it must not be called after the fixture is gone.
    std::function<void(bool)> Record()
    {
        return [this](bool timedOut) { m_Completions.push_back(timedOut); };
    }
    std::vector<bool> m_Completions;
};

TEST_F(LoadingPopupTest, ASignalEndsTheWaitAndClosesThePopup)
{
    Screens()->ShowLoadingPopup({std::string("WaitForSignal"), std::string("CONN_CHECK"),
                                 std::string("OnComplete"), Record(), std::string("OnComplete"), Record()});
    ASSERT_TRUE(FramesUntil([&] { return ShownPopup("LoadingPopup"); }));
    EXPECT_EQ(TextAt("LoadingPopup/Message"), "Loading...");
    // An empty name, a blank one and a name nobody waits for must all leave the wait running.
    Loading()->Signal("");
    Loading()->Signal("  ");
    Loading()->Signal("TeamRecover");
    EXPECT_TRUE(m_Completions.empty());
    Loading()->Signal("CONN_CHECK");
    EXPECT_EQ(m_Completions, (std::vector<bool>{false, false})) << "every callback, once, not timed out";
    ASSERT_TRUE(FramesUntil([&] { return !LoadingShown(); }));
    Loading()->Signal("CONN_CHECK");
    EXPECT_EQ(m_Completions.size(), 2u);
}

TEST_F(LoadingPopupTest, TheTimeOutCountsRealTimeAndALateSignalDoesNothing)
{
    // With the scale at 0, scaled time stands still, so a time-out that still fires must be
    // counting real time. The checks sit on both sides of the 10 second limit: 9.9 is too early,
    // and 9.9 + 0.2 = 10.1 is past it.
    Engine::Time::SetTimeScale(0.0f);
    Screens()->ShowLoadingPopup({std::string("WaitForSignal"), std::string("OFFERWALL_READY"),
                                 std::string("TimeOut"), 10.0f, std::string("OnComplete"), Record()});
    Seconds(9.9f);
    EXPECT_TRUE(m_Completions.empty());
    Seconds(0.2f);
    EXPECT_EQ(m_Completions, std::vector<bool>{true});
    ASSERT_TRUE(FramesUntil([&] { return !LoadingShown(); }));
    Loading()->Signal("OFFERWALL_READY");
    EXPECT_EQ(m_Completions.size(), 1u);
    // The scale is set through a static call and not on an object of this test, so it is put back
    // to normal here.
    Engine::Time::SetTimeScale(1.0f);
}

TEST_F(LoadingPopupTest, AConditionAndTheTimeOutInTheSameFrameEndTheWaitOnce)
{
    bool ready = false;
    Screens()->ShowLoadingPopup({std::string("WaitForDelegate"), std::function<bool()>([&] { return ready; }),
                                 std::string("TimeOut"), 0.5f, std::string("OnComplete"), Record()});
    // Stops 0.02 seconds short of the 0.5 second limit, so that the condition turns true just as
    // the time-out falls due. The recorded false means the condition wins, and one entry means the
    // time-out does not complete the wait as well.
    Seconds(0.48f);
    ready = true;
    Frames(2);
    EXPECT_EQ(m_Completions, std::vector<bool>{false});
    Frames(60);
    EXPECT_EQ(m_Completions.size(), 1u);
    EXPECT_FALSE(LoadingShown());
}

TEST_F(LoadingPopupTest, AnEventByTypeOrByNameEndsTheWait)
{
    Screens()->ShowLoadingPopup({std::string("WaitForEvent"),
                                 std::type_index(typeid(GameEvents::WarmBootCompleteEvent)),
                                 std::string("OnComplete"), Record()});
    Frames(1);
    // The wait named no channel, yet an event raised on a named one ends it.
    EventManager::Raise(GameEvents::WarmBootCompleteEvent(), "any channel");
    EXPECT_EQ(m_Completions, std::vector<bool>{false});
    ASSERT_TRUE(FramesUntil([&] { return !LoadingShown(); }));

    // The name is given without its namespace. The list then holds two entries, one for each wait,
    // since it is not cleared in between.
    Screens()->ShowLoadingPopup({std::string("WaitForEventName"), std::string("ColdBootCompleteEvent"),
                                 std::string("OnComplete"), Record()});
    Frames(1);
    EventManager::Raise(GameEvents::ColdBootCompleteEvent());
    EXPECT_EQ(m_Completions, (std::vector<bool>{false, false}));
}

// A wait's subscriptions end with it, and a new push ends those of the wait before: a stale event
// cannot end a later wait.
TEST_F(LoadingPopupTest, AStaleEventCannotEndALaterWait)
{
    // Three ways to end are set, and the signal is the one used. Both event subscriptions are thus
    // still unfired when the wait ends, which makes them the ones that could leak into the next.
    Screens()->ShowLoadingPopup({std::string("WaitForEvent"),
                                 std::type_index(typeid(GameEvents::WarmBootCompleteEvent)),
                                 std::string("WaitForEventName"), std::string("ColdBootCompleteEvent"),
                                 std::string("WaitForSignal"), std::string("FIRST")});
    ASSERT_TRUE(FramesUntil([&] { return ShownPopup("LoadingPopup"); }));
    Loading()->Signal("FIRST");
    ASSERT_TRUE(FramesUntil([&] { return !LoadingShown(); }));

    Screens()->ShowLoadingPopup(
        {std::string("WaitForSignal"), std::string("SECOND"), std::string("OnComplete"), Record()});
    ASSERT_TRUE(FramesUntil([&] { return ShownPopup("LoadingPopup"); }));
    EventManager::Raise(GameEvents::WarmBootCompleteEvent());
    EventManager::Raise(GameEvents::ColdBootCompleteEvent());
    Frames(30);
    EXPECT_TRUE(m_Completions.empty()) << "the first wait's subscriptions are gone";
    EXPECT_TRUE(LoadingShown());

    // Pushed again while waiting: the earlier wait's subscription is ended, not forgotten.
    Screens()->GenericPopups()->Push(
        Screens()->LoadingID(),
        {std::string("WaitForEvent"), std::type_index(typeid(GameEvents::WarmBootCompleteEvent))});
    // The push above replaced the wait for SECOND, which had a recorder attached. The list must
    // still be empty further down, so a replaced wait is dropped without being completed.
    Frames(60);
    Screens()->GenericPopups()->Push(
        Screens()->LoadingID(),
        {std::string("WaitForSignal"), std::string("THIRD"), std::string("OnComplete"), Record()});
    Frames(60);
    EventManager::Raise(GameEvents::WarmBootCompleteEvent());
    EXPECT_TRUE(m_Completions.empty());
    Loading()->Signal("THIRD");
    EXPECT_EQ(m_Completions, std::vector<bool>{false});
}

TEST_F(LoadingPopupTest, ASignalWhileThePopupStillPushesInClosesItOnceTheTransitionEnds)
{
    Screens()->ShowLoadingPopup(
        {std::string("WaitForSignal"), std::string("QUICK"), std::string("OnComplete"), Record()});
    Frames(1);
    ASSERT_TRUE(Loading()->IsTransitioning());
    // Completion and closing come apart here: the callback runs at once, while the layer cannot
    // pop a screen that is still moving in. The popup has to keep asking, or it would stay up with
    // nothing left to end it.
    Loading()->Signal("QUICK");
    EXPECT_EQ(m_Completions, std::vector<bool>{false});
    ASSERT_TRUE(FramesUntil([&] { return !LoadingShown(); })) << "asked again until the layer accepts";
    EXPECT_EQ(m_Completions.size(), 1u);
    EXPECT_FALSE(PopupBlocker()->Active());
}

TEST_F(LoadingPopupTest, ATimeOutOfTheWrongKindIsLoggedAndTheKeysBeforeItHold)
{
    // The 10 is an int, while the time-out is read as a float, as in 10.0f above; no conversion is
    // made. Reading stops at that value, so the signal name before it holds and the OnComplete
    // after it is never stored.
    Screens()->ShowLoadingPopup({std::string("WaitForSignal"), std::string("CONN_CHECK"),
                                 std::string("TimeOut"), 10, std::string("OnComplete"), Record()});
    ASSERT_TRUE(FramesUntil([&] { return ShownPopup("LoadingPopup"); }));
    EXPECT_TRUE(m_Log->Contains(Engine::LogType::Error, "TimeOut"));
    Seconds(11.0f);
    EXPECT_TRUE(LoadingShown()) << "no time-out was read";
    Loading()->Signal("CONN_CHECK");
    EXPECT_TRUE(m_Completions.empty()) << "the callback came after the bad value";
    ASSERT_TRUE(FramesUntil([&] { return !LoadingShown(); }));
}
} // namespace
