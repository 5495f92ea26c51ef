/*
 * Runs the screen manager against test layers and the bundled ones, through a harness that builds
 * screens, steps frames and taps buttons. A test first adds its screens to a layer and then wakes
 * that layer, after which pushes go in through the manager, a screen ID or a menu button. Results
 * are read back from three places: the layer handler's active screen, the touch blocker's locks
 * and the push count kept by each test screen. Waiting pushes depend on game time, so those tests
 * step seconds rather than single frames.
 */
#include "ScreenTestHarness.h"

#include "tutorials/TutorialHandler.h"
#include "tutorials/TutorialHandlerReference.h"
#include "ui/ConfirmPopup.h"
#include "ui/LoadingPopup.h"
#include "ui/PushScreen.h"
#include "ui/ScreenAssetLookup.h"
#include "ui/ScreenHandler.h"
#include "ui/ScreenIDObject.h"
#include "ui/TouchBlocker.h"

#include "Engine/Application.h"
#include "Engine/GameObject.h"
#include "Engine/Input.h"
#include "Engine/Resources.h"
#include "Engine/Time.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"

namespace
{
using UITestSupport::ScreenFlags;
using UITestSupport::ScreenTest;
using UITestSupport::TestScreen;
using UITestSupport::Transitions;
using Layer = ScreenManager::Layer;

// Two layers are built for each test but left asleep. A test adds its screens first and then calls
// WakeLayer on the layers it needs.
class ScreenManagerTest : public ScreenTest
{
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        m_Main = MakeLayer(Layer::MainScreen, "Main");
        m_Popups = MakeLayer(Layer::Popups, "Popups", 0.25f, false);
    }
    // The key stays down for one frame and is released for another, so the manager sees a complete
    // press and a second call starts from a released key.
    void Back()
    {
        Engine::Input::PressKey(Engine::KeyCode::Escape);
        Frames(1);
        Engine::Input::ReleaseKey(Engine::KeyCode::Escape);
        Frames(1);
    }
    // Joins the name to the ID folder, so "OkPopup" loads "ui/ids/OkPopup".
    static ScreenIDObject* StandardID(const std::string& name)
    {
        return Engine::Resources::Load<ScreenIDObject>("ui/ids/" + name);
    }

    LayerParts m_Main;
    LayerParts m_Popups;
};

TEST_F(ScreenManagerTest, ActiveIsTheMainScreenTopIsThePopupAndTheBackKeyClosesThePopup)
{
    TestScreen* map = MakeScreen(m_Main, "Map", Transitions::None());
    TestScreen* offer = MakeScreen(m_Popups, "Offer", Transitions::None());
    WakeLayer(m_Main);
    WakeLayer(m_Popups);
    // Awake layers with nothing pushed give null, not a default screen.
    EXPECT_EQ(Screens()->ActiveScreen(), nullptr);
    Screens()->Push(map->ScreenID());
    Screens()->PushPopup(offer->ScreenID(), {});
    // The two queries part once a popup is open: ActiveScreen still answers with the main layer's
    // map, while TopScreen answers with the offer above it.
    EXPECT_EQ(Screens()->ActiveScreen(), map);
    EXPECT_EQ(Screens()->TopScreen(), offer);

    Back();
    EXPECT_EQ(m_Popups.Handler->ActiveScreen(), nullptr) << "the back key closed the top screen";
    EXPECT_EQ(m_Main.Handler->ActiveScreen(), map);
}

// A menu button above the layers that opens a screen through PushScreen, bound to its click as scene
// data binds it.
Engine::UI::RectTransform* MenuButton(Engine::UI::RectTransform* canvas, const std::string& name,
                                      ScreenIDObject* id, const char* method, float x)
{
    // The callers pass x = -300 and x = 300. With a width of 200 the two buttons cannot overlap,
    // so each tap reaches only its own button.
    Engine::UI::RectTransform* rect = Engine::UI::RectTransform::Create(name, canvas);
    rect->SetSizeDelta({200.0f, 100.0f});
    rect->SetAnchoredPosition({x, 800.0f});
    // The image gives the hit test something to find; the button relies on it to receive taps.
    rect->GetGameObject()->AddComponent<Engine::UI::Image>();
    auto* opener = rect->GetGameObject()->AddComponent<PushScreen>();
    opener->SetScreenID(id);
    // The method is bound by its name as a string, so a wrong name shows up only at run time. This
    // expectation reports it here, with the name, instead of leaving a button that silently does
    // nothing.
    EXPECT_TRUE(rect->GetGameObject()->AddComponent<Engine::UI::Button>()->GetOnClick().AddPersistentCall(
        opener, method))
        << method;
    return rect;
}

TEST_F(ScreenManagerTest, MenuButtonsOpenTheirScreenOnTheMainLayerOnceAndOnThePopupsLayerEachTime)
{
    TestScreen* store = MakeScreen(m_Main, "Store", Transitions::None());
    TestScreen* offer = MakeScreen(m_Popups, "Offer", Transitions::None());
    WakeLayer(m_Main);
    WakeLayer(m_Popups);
    MenuButton(CanvasRect(), "StoreButton", store->ScreenID(), "PushMainScreen", -300.0f);
    MenuButton(CanvasRect(), "OfferButton", offer->ScreenID(), "PushPopupScreen", 300.0f);

    Tap("ScreenCanvas/StoreButton");
    EXPECT_EQ(m_Main.Handler->ActiveScreen(), store);
    // A push from a menu button carries no arguments, so the screen receives an empty list.
    EXPECT_TRUE(store->m_LastInfo.empty());
    Tap("ScreenCanvas/StoreButton");
    EXPECT_EQ(store->m_Pushes, 1) << "the main layer's push skips the screen already active";

    Tap("ScreenCanvas/OfferButton");
    EXPECT_EQ(m_Popups.Handler->ActiveScreen(), offer);
    EXPECT_EQ(m_Main.Handler->ActiveScreen(), store) << "the popup opens over the store";
    EXPECT_TRUE(offer->m_LastInfo.empty());
    Tap("ScreenCanvas/OfferButton");
    EXPECT_EQ(offer->m_Pushes, 2) << "the popups layer has no such guard";
    EXPECT_EQ(m_Log->CountErrors(), 0u);
}

TEST_F(ScreenManagerTest, TheScreenNameLookupGivesTheIdOfEachNamedScreen)
{
    ScreenManager::ScreenNameLookup& names = Screens()->ScreenLookup();
    for (const char* name : {"ConfirmPopup", "OkPopup", "GenericPopup", "LoadingPopup"})
    {
        ScreenIDObject* id = names.Get(name).Get();
        EXPECT_EQ(id, StandardID(name)) << name;
        // The null check keeps a failed lookup from crashing the test: a null ID compares as an
        // empty name and is reported as a mismatch.
        EXPECT_EQ(id != nullptr ? id->GetName() : "", name);
    }
    Engine::WeakRef<ScreenIDObject> none;
    EXPECT_FALSE(names.TryGetValue("Store", none)) << "a name the table does not hold";

    // A screen named in tuning opens by its name.
    names.Get("OkPopup")->Show({std::string("Title"), std::string("Kept")});
    // The popup may need some frames to appear. The assertion stops the test here if it never
    // does, since the text read below needs a shown popup.
    ASSERT_TRUE(FramesUntil([&] { return ShownPopup("OkPopup"); }));
    // The text object named Title holds the second value passed to Show, not the first.
    EXPECT_EQ(TextAt("OkPopup/Title"), "Kept");
}

TEST_F(ScreenManagerTest, PushSkipsTheScreenThatIsAlreadyActive)
{
    TestScreen* map = MakeScreen(m_Main, "Map", Transitions::None());
    WakeLayer(m_Main);
    Screens()->Push(map->ScreenID(), {std::string("First"), 1});
    // The arguments differ from the first push and the push is still skipped: the guard compares
    // the screen, not what is passed to it.
    Screens()->Push(map->ScreenID(), {std::string("Second"), 2});
    EXPECT_EQ(map->m_Pushes, 1) << "already the active screen";
}

TEST_F(ScreenManagerTest, TheBackKeyDoesNothingWhileTheMainLayerHoldsALock)
{
    // Made without Transitions::None(), so its In transition plays and holds the lock this test
    // needs.
    TestScreen* map = MakeScreen(m_Main, "Map");
    WakeLayer(m_Main);
    Screens()->Push(map->ScreenID());
    ASSERT_TRUE(m_Main.Blocker->Active()) << "Map: In";
    Back();
    // Either state is accepted, because the transition may or may not have ended during the two
    // frames that Back runs.
    EXPECT_TRUE(map->IsPushed() || map->IsTransitioning());
    EXPECT_EQ(m_Main.Handler->ActiveScreen(), map);
    // The generic popups layer is where a quit question would appear, so the key was ignored and
    // not treated as a press on an empty UI.
    EXPECT_EQ(Layer(Layer::GenericPopups)->ActiveScreen(), nullptr);
}

TEST_F(ScreenManagerTest, TheBackKeyOnAnEmptyUIAsksToQuitAndYesQuits)
{
    WakeLayer(m_Main);
    WakeLayer(m_Popups);
    Back();
    ASSERT_TRUE(FramesUntil([&] { return ShownPopup("ConfirmPopup"); }));
    EXPECT_EQ(TextAt("ConfirmPopup/Title"), "Leave the park?");
    // Showing the question requests nothing; only the tap on Yes does.
    EXPECT_FALSE(Runtime().IsQuitRequested());
    Tap("ConfirmPopup/Buttons/Yes");
    EXPECT_TRUE(Runtime().IsQuitRequested());
}

TEST_F(ScreenManagerTest, TheBackKeyGoesToTheTutorialScreenFirst)
{
    TestScreen* map = MakeScreen(m_Main, "Map", Transitions::None());
    TestScreen* step = MakeScreen(m_Popups, "TutorialStep", Transitions::None());
    WakeLayer(m_Main);
    WakeLayer(m_Popups);
    Screens()->Push(map->ScreenID());
    Screens()->PushPopup(step->ScreenID(), {});
    auto* reference = Engine::Resources::Load<TutorialHandlerReference>("ui/TutorialHandlerReference");
    auto* tutorials = Engine::GameObject::Create("Tutorials")->AddComponent<TutorialHandler>();
    // The handler is reached through the loaded reference asset, so it is set there before the key
    // press and unset at the end, leaving the asset without a pointer to this test's object.
    reference->SetReference(tutorials);
    tutorials->SetActiveScreen(step);
    m_Journal.clear();
    Back();
    EXPECT_EQ(m_Popups.Handler->ActiveScreen(), nullptr) << "the tutorial's screen got the back key";
    EXPECT_EQ(m_Main.Handler->ActiveScreen(), map);
    reference->UnsetReference(tutorials);
}

// Timeline: the first wait starts at 0 s and the second at 0.5 s. At 1.05 s the first has pushed
// and released the shared key, although the second runs until 1.5 s. At 1.65 s the second has
// ended too, and its push is skipped.
TEST_F(ScreenManagerTest, AWaitingPushBlocksTouchesForASecondOfGameTimeAndTwoWaitsShareTheirKey)
{
    TestScreen* a = MakeScreen(m_Main, "Reward", Transitions::None());
    WakeLayer(m_Main);
    Screens()->PushWithWait(a->ScreenID(), {});
    EXPECT_EQ(m_Main.Blocker->Locks(), std::vector<std::string>{"Waiting for: Reward"});
    Seconds(0.5f);
    Screens()->PushWithWait(a->ScreenID(), {});
    EXPECT_EQ(m_Main.Blocker->Locks().size(), 1u) << "one key for both";
    Seconds(0.55f);
    EXPECT_FALSE(m_Main.Blocker->Active()) << "the first release frees the key of both";
    EXPECT_EQ(a->m_Pushes, 1);
    Seconds(0.6f);
    EXPECT_EQ(a->m_Pushes, 1) << "the guard, tested after the wait, skips the screen already shown";

    // Game time: a paused game does not push.
    TestScreen* b = MakeScreen(m_Popups, "Later", Transitions::None());
    (void)b;
    // With a time scale of 0 the wait makes no progress, so the lock is still held after the two
    // seconds below. Restoring the scale lets the wait finish within 1.1 s.
    Engine::Time::SetTimeScale(0.0f);
    Screens()->PushWithWait(a->ScreenID(), {});
    Seconds(2.0f);
    EXPECT_TRUE(m_Main.Blocker->Active());
    Engine::Time::SetTimeScale(1.0f);
    Seconds(1.1f);
    EXPECT_FALSE(m_Main.Blocker->Active());
}

TEST_F(ScreenManagerTest, AWaitingPushStoppedEarlyReleasesItsLock)
{
    TestScreen* a = MakeScreen(m_Main, "Reward", Transitions::None());
    WakeLayer(m_Main);
    Screens()->PushWithWait(a->ScreenID(), {});
    ASSERT_TRUE(m_Main.Blocker->Active());
    // Stopping the coroutine must release the lock at once: the next line checks it with no frame
    // in between. Otherwise the layer would stay blocked with no push left to free it.
    Screens()->StopAllCoroutines();
    EXPECT_FALSE(m_Main.Blocker->Active());
    Frames(90);
    EXPECT_EQ(a->m_Pushes, 0);
}

TEST_F(ScreenManagerTest, EventRewardPopupsWaitHalfASecond)
{
    LayerParts rewards = MakeLayer(Layer::EventRewardPopups, "Rewards", 0.25f, false);
    TestScreen* prize = MakeScreen(rewards, "Prize", Transitions::None());
    WakeLayer(rewards);
    Screens()->PushEventRewardPopupWithWait(prize->ScreenID(), {});
    EXPECT_EQ(rewards.Blocker->Locks(), std::vector<std::string>{"Waiting for: Prize"});
    // The checks at 0.45 s and 0.55 s bracket the half second, which is shorter than the full
    // second PushWithWait takes.
    Seconds(0.45f);
    EXPECT_EQ(prize->m_Pushes, 0);
    Seconds(0.1f);
    EXPECT_EQ(prize->m_Pushes, 1);
}

TEST_F(ScreenManagerTest, InsufficientCurrencyShowsTheLocalizedTextsForPremiumAndRegularOnly)
{
    // Both callbacks raise the same counter, so zero after the "Franchise" call proves that
    // neither ran.
    int calls = 0;
    Screens()->ShowInsufficientCurrencyPopup(
        "Franchise", [&] { ++calls; }, false, [&] { ++calls; });
    Frames(30);
    EXPECT_EQ(Layer(Layer::GenericPopups)->ActiveScreen(), nullptr);
    EXPECT_EQ(calls, 0);

    // The last callback is null here, so the count of 1 can come only from the first one, run by
    // Yes.
    Screens()->ShowInsufficientCurrencyPopup(
        "Premium", [&] { ++calls; }, false, nullptr);
    ASSERT_TRUE(FramesUntil([&] { return ShownPopup("InsufficientCurrencyPopup"); }));
    EXPECT_EQ(TextAt("InsufficientCurrencyPopup/Title"), "Not enough gems");
    Tap("InsufficientCurrencyPopup/Buttons/Yes");
    EXPECT_EQ(calls, 1);
}

TEST_F(ScreenManagerTest, AnIdNoLayerOwnsIsLoggedAndShowsNothing)
{
    // Created at run time and added to no layer's lookup, so no handler can claim it.
    auto* stray = Engine::DataAsset::Create<ScreenIDObject>();
    stray->SetName("Stray");
    stray->Show();
    EXPECT_EQ(stray->ScreenReference(), nullptr);
    EXPECT_TRUE(m_Log->Contains(Engine::LogType::Error, "No screen handler found for screen ID: Stray"));
    EXPECT_NE(StandardID("DebugPopup")->ScreenReference(), nullptr) << "the bundled debug layer owns the debug popup";
    Screens()->ShowInsufficientCurrencyForStationUpgrade("Regular", nullptr, nullptr, 0);
    EXPECT_TRUE(m_Log->Contains(Engine::LogType::Error, "No screen handler found for screen ID: MoreCash"));
    EXPECT_FALSE(m_Main.Blocker->Active()) << "the UI stays usable";
    EXPECT_FALSE(Layer(Layer::GenericPopups)->TouchBlocker()->Active());
}

TEST_F(ScreenManagerTest, AnIdMakesItsScreenOnFirstUseOnTheLayerThatOwnsIt)
{
    ScreenIDObject* confirm = StandardID("ConfirmPopup");
    ScreenHandler* popups = Layer(Layer::GenericPopups);
    ASSERT_TRUE(popups->IsHandlerFor(confirm));
    // Must be read before GetScreen, because that call creates the screen even when the requested
    // class does not match.
    EXPECT_EQ(popups->LoadedScreen(confirm), nullptr) << "not made before its first use";
    EXPECT_EQ(confirm->GetScreen<LoadingPopup>(), nullptr) << "a screen of another class reads as none";
    ScreenBase* made = confirm->Reference();
    ASSERT_NE(made, nullptr) << "made by the call all the same";
    // Creation alone does not show a screen; it stays inactive until it is pushed.
    EXPECT_FALSE(made->GetGameObject()->GetActiveSelf());
    EXPECT_EQ(made->ScreenHandler(), popups);
    EXPECT_NE(confirm->GetScreen<ConfirmPopup>(), nullptr);

    ScreenIDObject* ok = StandardID("OkPopup");
    ok->Show({std::string("Title"), std::string("Saved")});
    ASSERT_NE(ok->Reference(), nullptr) << "made, deactivated and pushed in one call";
    EXPECT_TRUE(ok->Reference()->GetGameObject()->GetActiveSelf());
    EXPECT_EQ(popups->ActiveScreen(), ok->Reference());
}

TEST_F(ScreenManagerTest, TheFirstScreenOfAnIdIsKeptUntilThatScreenGoes)
{
    auto* id = Engine::DataAsset::Create<ScreenIDObject>();
    id->SetName("Shared");
    TestScreen* first = MakeScreen(m_Main, "First");
    TestScreen* second = MakeScreen(m_Main, "Second");
    // Both screens take the shared ID before the layer wakes, so they compete for the same
    // registration.
    first->SetScreenID(id);
    second->SetScreenID(id);
    WakeLayer(m_Main);
    EXPECT_EQ(id->Reference(), first);
    // The second goes first on purpose: a screen that cleared the ID without holding it would be
    // caught by the next check.
    Engine::DestroyImmediate(second->GetGameObject());
    EXPECT_EQ(id->Reference(), first) << "destroying the second leaves the first registered";
    Engine::DestroyImmediate(first->GetGameObject());
    EXPECT_EQ(id->Reference(), nullptr);
}

TEST_F(ScreenManagerTest, AScreenWhoseTemplateFailsToLoadIsLoggedAndLeavesTheLayerUsable)
{
    auto* id = Engine::DataAsset::Create<ScreenIDObject>();
    id->SetName("Broken");
    auto* lookup = m_Popups.Handler->ScreenAssetsLookup();
    // The ID is known to the layer but its path leads to no asset, so the layer accepts the push
    // and fails only on loading. That is why two errors follow, one from the lookup and one for
    // the null screen it returned.
    lookup->m_LookupTable.Add(id, "ui/prefabs/NoSuchPopup");
    TestScreen* offer = MakeScreen(m_Popups, "Offer", Transitions::None());
    WakeLayer(m_Popups);

    Screens()->PushPopup(id, {});
    EXPECT_TRUE(m_Log->Contains(Engine::LogType::Error, "Key failed to load in Lookup"));
    EXPECT_TRUE(m_Log->Contains(Engine::LogType::Error, "Screen returned from ScreenAssetsLookup is null"));
    EXPECT_EQ(m_Popups.Handler->ActiveScreen(), nullptr);
    // A lock left by the failed push would block every later touch on this layer.
    EXPECT_FALSE(m_Popups.Blocker->Active());
    Screens()->PushPopup(offer->ScreenID(), {});
    EXPECT_EQ(m_Popups.Handler->ActiveScreen(), offer) << "the layer goes on working";
}

TEST_F(ScreenManagerTest, TheNotificationPromptIsNotShownWhileTheServiceSaysNo)
{
    EXPECT_FALSE(Screens()->TryShowLocalNotificationPrompt("DailyReward"));
    // The refusal is returned at once; the frames give a prompt time to appear before the check
    // that none did.
    Frames(2);
    EXPECT_EQ(Screens()->ActiveScreen(), nullptr);
}
} // namespace
