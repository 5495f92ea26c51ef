#pragma once

// Screen test harness: the UI world that screen, popup and HUD tests run in, built the way the game
// builds it, with taps through the event system and checks through the view tree.
//
//   class StoreScreenTest : public UITestSupport::ScreenTest {};
//   TEST_F(StoreScreenTest, BuyAsksFirst)
//   {
//       TestScreen* store = MakeScreen(MainLayer(), "Store", Transitions::Standard());
//       store->ScreenID()->Show();
//       Frames(30);
//       Tap("Store");                                        // the centre of the object, one frame
//       ASSERT_TRUE(FramesUntil([&] { return ShownPopup("ConfirmPopup"); }));
//       Tap("ConfirmPopup/Buttons/Yes");
//       TapRegistered("Test/Store/Buy");                     // by UI-registry path, when pressable
//   }
//
// What SetUp makes, in order: a fresh engine runtime over the bundled package (MARQUEE_PACKAGE_DIR:
// string tables and the UI resources) and a data folder of its own, started; the engine's and the UI
// framework's types, the widgets', the lookups' and the store's (the layers' lookups name its popups)
// registered; a 1080 x 1920 screen; a GameManager whose boot flow is complete (the layers take their screens
// only then); an event system; the game's screen canvas instantiated from "ui/prefabs/ScreenCanvas"
// (ScreenManager, its nine layers, the standard popups in the GenericPopups layer's lookup). Options change
// that. Frames advance with a fixed delta of 1/60 s; nothing sleeps.
//
// MakeLayer builds a layer in code (fade, touch blocker, screen area, HUD elements) and puts it in the
// manager's place for that layer; MakeScreen places a recording test screen on a layer (with its own
// id, animator, registry entry and flags) before the layer wakes, as scene data would.
//
// CMake: `LIBS ui_test_support`.

#include "TapDriver.h"
#include "ui/ScreenBase.h"
#include "ui/ScreenManager.h"

#include "Engine/LogCapture.h"
#include "Engine/Runtime.h"
#include "Engine/UI/HitTest.h"
#include "Engine/UI/ViewTree.h"
#include "Engine/Vector2.h"

#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine::UI
{
class RectTransform;
}
class CurrencyDisplayNew;
class EventHeaderAnimation;
class Fade;
class ScreenHandler;
class SideButtons;
class TouchBlocker;
class UIAnimationClip;
class UIAnimator;
class UIRegistry;

namespace UITestSupport
{
// Lengths in seconds of a test screen's animation states; a negative length leaves the state out.
struct Transitions
{
    float PushIn = 0.25f;
    float PopOut = 0.25f;
    float SlideIn = 0.25f;
    float SlideOut = 0.25f;
    // Animate with real time (as the game's screens do) or game time.
    bool Unscaled = true;

    static Transitions Standard() { return {}; }
    static Transitions None() { return {-1.0f, -1.0f, -1.0f, -1.0f, true}; }
};

struct ScreenFlags
{
    bool ShowFade = false;
    bool DisableFadeTouchBlock = false;
    bool FadeDismiss = false;
    bool HideHeader = false;
    bool HideButtons = false;
};

// A screen that writes every hook into a journal ("Store.OnPush", "Store.OnPushIn", ...) and keeps
// the last init info it was pushed with.
class TestScreen : public ScreenBase
{
public:
    std::vector<std::string>* m_Journal = nullptr;
    ScreenInitInfo m_LastInfo;
    int m_Pushes = 0;
    bool m_ThrowInOnPush = false;
    bool m_ThrowInOnPopOut = false;

protected:
    void OnPush(const ScreenInitInfo& screenInitInfo) override;
    void OnPushIn() override;
    void OnPop() override;
    void OnPopOut() override;
    void OnClose() override;

private:
    void Note(const std::string& hook);
};

// Every GameEvents::ScreenPush / ScreenPop raised, in order, as "Push:<id>" / "Pop:<id>".
class ScreenEventRecorder
{
public:
    ScreenEventRecorder();
    ~ScreenEventRecorder();
    ScreenEventRecorder(const ScreenEventRecorder&) = delete;
    ScreenEventRecorder& operator=(const ScreenEventRecorder&) = delete;

    const std::vector<std::string>& Events() const { return *m_Events; }
    int Count(const std::string& event) const;
    void Clear() { m_Events->clear(); }

private:
    std::shared_ptr<std::vector<std::string>> m_Events;
    struct Handles;
    std::unique_ptr<Handles> m_Handles;
};

class ScreenTest : public ::testing::Test
{
protected:
    struct Options
    {
        bool BootflowComplete = true;
        bool MakeCanvas = true;
    };
    virtual Options GetOptions() const { return {}; }

    void SetUp() override;
    void TearDown() override;

    Engine::Runtime& Runtime() { return *m_Runtime; }
    ScreenManager* Screens() const;
    ScreenHandler* Layer(ScreenManager::Layer layer) const;
    UIRegistry* Registry() const;
    Engine::UI::RectTransform* CanvasRect() const;

    void Frames(int count);
    void Seconds(float seconds);
    // Frames until the condition holds (tested before each frame); false when it never did.
    bool FramesUntil(const std::function<bool()>& condition, int maxFrames = 600);

    // A tap at the centre of the object at this view-tree path, through the tap driver (the input is
    // dispatched in the next frame, which runs). When the tap would not press the object (missing,
    // hidden, covered, not interactable) it fails the test with the reason and the view tree, taps
    // nothing and answers false.
    bool Tap(const std::string& path);
    // A tap at a screen point, whatever it reaches (to show that something covers a target).
    void TapAt(Engine::Vector2 screenPoint);
    // The tap driver over this harness's frames (Marquee::Player::TapDriver).
    Marquee::Player::TapDriver Driver();
    // The centre of the object at this path on screen.
    Engine::Vector2 CentreOf(const std::string& path);
    // Whether a tap at the centre of the element registered at this UI-registry path presses it now
    // (Engine::UI::HitTest::CheckTap; the reason says why not, also when nothing is registered there).
    Engine::UI::TapCheck CheckTapRegistered(const std::string& registryPath);
    // Taps the element registered at this path and runs the frame that dispatches it, when the tap
    // presses it; otherwise fails the test with the reason and the view tree, taps nothing and answers
    // false.
    bool TapRegistered(const std::string& registryPath);
    // What a tap at the centre of the object would click (the click handler's path).
    std::string ClickTarget(const std::string& path);
    std::string ClickTargetAt(Engine::Vector2 screenPoint);
    Engine::UI::ViewTree View() const;
    // The text shown at this view-tree path; "<no node PATH>" when there is none.
    std::string TextAt(const std::string& path) const;
    // Active and visible in the view tree.
    bool Shown(const std::string& path) const;
    // The screen of the standard popup id is the active screen of its layer and fully pushed in.
    bool ShownPopup(const std::string& idName) const;

    // A layer built in code, with a fade (curve of fadeSeconds), a touch blocker, a screen area and,
    // when asked, the HUD elements; it replaces the manager's layer. Screens placed with MakeScreen
    // before WakeLayer are taken when it wakes.
    struct LayerParts
    {
        ScreenHandler* Handler = nullptr;
        ::Fade* Fade = nullptr;
        ::TouchBlocker* Blocker = nullptr;
        CurrencyDisplayNew* Header = nullptr;
        SideButtons* Buttons = nullptr;
        EventHeaderAnimation* EventHeader = nullptr;
        Engine::UI::RectTransform* Area = nullptr;
    };
    LayerParts MakeLayer(ScreenManager::Layer layer, const std::string& name, float fadeSeconds = 0.25f,
                         bool withHud = true);
    void WakeLayer(const LayerParts& parts);
    // A test screen placed on the layer (before it wakes), with an id of its own name.
    TestScreen* MakeScreen(const LayerParts& layer, const std::string& name,
                           const Transitions& transitions = Transitions::Standard(),
                           const ScreenFlags& flags = {});
    // An animator on the object with one state per key, each a linear alpha curve of that length
    // (the object gets a canvas group).
    UIAnimator* MakeAnimator(Engine::GameObject* object,
                             const std::vector<std::pair<std::string, float>>& states, bool unscaled = true);
    // A clip of one curve.
    static UIAnimationClip* MakeClip(const std::string& path, const std::string& propertyKind, float length,
                                     float from, float to);

    std::vector<std::string> m_Journal;
    std::unique_ptr<Engine::LogCapture> m_Log;

private:
    std::string m_DataFolder;
    std::unique_ptr<Engine::Runtime> m_Runtime;
    Engine::GameObject* m_Canvas = nullptr;
};
} // namespace UITestSupport
