/*
 * Builds a running game world for UI tests and drives it through frames, taps and hand-made screen
 * layers. SetUp starts a runtime over the bundled package with its own data folder, registers the
 * types that the prefabs name and, if asked, instantiates the screen canvas. A test then calls
 * MakeLayer, which assembles an inactive layer and hands it to the screen manager, MakeScreen to
 * fill it, and WakeLayer to activate it. Test screens write their hooks to one journal, and the
 * event recorder keeps pushes and pops as strings. Taps and view queries go through TapDriver,
 * which advances time by way of Frames.
 */
#include "ScreenTestHarness.h"

#include "boot/GameManager.h"
#include "core/EventManager.h"
#include "core/GameEvents/UIEvents.h"
#include "offers/MessageTypes.h"
#include "store/StoreTypes.h"
#include "ui/AnimationCurveObject.h"
#include "ui/CurrencyDisplayNew.h"
#include "ui/EventHeaderAnimation.h"
#include "ui/Fade.h"
#include "ui/ScreenAssetLookup.h"
#include "ui/ScreenHandler.h"
#include "ui/ScreenIDObject.h"
#include "ui/SideButtons.h"
#include "ui/TouchBlocker.h"
#include "ui/UIAnimationClip.h"
#include "ui/UIAnimationProperty.h"
#include "ui/UIAnimator.h"
#include "ui/UIRegister.h"
#include "ui/UIRegistry.h"
#include "ui/VIPScreen.h"
#include "ui/UITypes.h"
#include "ui/WidgetTypes.h"
#include "world/WorldTypes.h"
#include "world/WorldViewTypes.h"

#include "Engine/Animation/AnimationTypes.h"
#include "Engine/GameObject.h"
#include "Engine/Resources.h"
#include "Engine/Screen.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/HitTest.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <unistd.h>

namespace UITestSupport
{
namespace
{
// With the anchors on opposite corners and a size delta of zero, the rectangle takes its parent's
// size and follows it when that changes.
Engine::UI::RectTransform* Stretched(const std::string& name, Engine::UI::RectTransform* parent)
{
    Engine::UI::RectTransform* rect = Engine::UI::RectTransform::Create(name, parent);
    rect->SetAnchorMin({0.0f, 0.0f});
    rect->SetAnchorMax({1.0f, 1.0f});
    rect->SetSizeDelta({0.0f, 0.0f});
    return rect;
}

// Starts fully transparent and is no raycast target, so it neither shows nor catches taps until
// its owner, a fade or a touch blocker, changes it.
Engine::UI::Image* InvisibleImage(Engine::UI::RectTransform* rect)
{
    auto* image = rect->GetGameObject()->AddComponent<Engine::UI::Image>();
    image->SetColor({0.0f, 0.0f, 0.0f, 0.0f});
    image->SetRaycastTarget(false);
    return image;
}
} // namespace

// Writes the object's name and the hook, so OnPush on a screen named Shop gives "Shop.OnPush". A
// screen without a journal records nothing.
void TestScreen::Note(const std::string& hook)
{
    if (m_Journal != nullptr)
    {
        m_Journal->push_back(GetGameObject()->GetName() + "." + hook);
    }
}

// The count, the info and the journal entry are written before the throw, so a test of a failing
// push can still see that the call arrived.
void TestScreen::OnPush(const ScreenInitInfo& screenInitInfo)
{
    ++m_Pushes;
    m_LastInfo = screenInitInfo;
    Note("OnPush");
    if (m_ThrowInOnPush)
    {
        throw std::runtime_error("OnPush failed");
    }
}

void TestScreen::OnPushIn()
{
    Note("OnPushIn");
}

void TestScreen::OnPop()
{
    Note("OnPop");
}

void TestScreen::OnPopOut()
{
    // The base class runs first, so its work is done by the time the hook is noted or the
    // simulated failure is thrown.
    ScreenBase::OnPopOut();
    Note("OnPopOut");
    if (m_ThrowInOnPopOut)
    {
        throw std::runtime_error("OnPopOut failed");
    }
}

void TestScreen::OnClose()
{
    Note("OnClose");
}

// Completed only in this file, so the recorder's destructor has to be defined here too: deleting
// through a unique_ptr needs the full type.
struct ScreenEventRecorder::Handles
{
    EventManager::EventListenerHandle Push;
    EventManager::EventListenerHandle Pop;
};

ScreenEventRecorder::ScreenEventRecorder()
    : m_Events(std::make_shared<std::vector<std::string>>()), m_Handles(std::make_unique<Handles>())
{
    // The listeners share ownership of the list and do not capture the recorder itself, so they
    // never reach into a destroyed recorder.
    std::shared_ptr<std::vector<std::string>> events = m_Events;
    auto name = [](const Engine::WeakRef<ScreenIDObject>& id)
    { return id.Get() != nullptr ? id.Get()->GetName() : std::string("null"); };
    m_Handles->Push =
        EventManager::AddListener<GameEvents::ScreenPush>(EventManager::EventDelegate<GameEvents::ScreenPush>(
            [events, name](const GameEvents::ScreenPush& e)
            { events->push_back("Push:" + name(e.m_ScreenID)); }));
    m_Handles->Pop =
        EventManager::AddListener<GameEvents::ScreenPop>(EventManager::EventDelegate<GameEvents::ScreenPop>(
            [events, name](const GameEvents::ScreenPop& e)
            { events->push_back("Pop:" + name(e.m_ScreenID)); }));
}

ScreenEventRecorder::~ScreenEventRecorder()
{
    m_Handles->Push.Remove();
    m_Handles->Pop.Remove();
}

// Matches whole strings: "Push:Shop" does not count "Push:ShopPopup". An event whose screen ID was
// gone is kept under the name null.
int ScreenEventRecorder::Count(const std::string& event) const
{
    return static_cast<int>(std::count(m_Events->begin(), m_Events->end(), event));
}

void ScreenTest::SetUp()
{
    // The process ID keeps test processes that run side by side apart, and the counter does the
    // same for tests within one process; the first test of process 42 gets a folder ending in
    // 42-1.
    static std::atomic<int> counter{0};
    m_DataFolder = (std::filesystem::temp_directory_path() /
                    ("marquee-ui-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter)))
                       .string();
    std::filesystem::create_directories(m_DataFolder);
    Engine::RuntimeOptions options;
    options.PackagePath = MARQUEE_PACKAGE_DIR;
    options.DataPath = m_DataFolder;
    m_Runtime = std::make_unique<Engine::Runtime>(options);
    m_Runtime->Start();
    RegisterUITypes();
    // The layers' lookups name the store's popups too (with their buttons and sprite lookups), and the
    // station screen the park camera's reference, and the new-map reward its particle effect, as the
    // game's canvas does.
    Engine::Animation::RegisterTypes();
    RegisterWidgetTypes();
    RegisterWorldTypes();
    RegisterWorldViewTypesOnly();
    RegisterStoreTypes();
    // The full-screen popup layer's lookup names the VIP reward popup.
    VIPScreen::RegisterType();
    // And the inbox and the prompts, which the layers make at their start.
    RegisterMessageTypes();
    Engine::Screen::SetResolution(1080, 1920);
    // Capturing begins after start-up and registration, so the log covers the making of the game
    // objects and the canvas, and then the test itself.
    m_Log = std::make_unique<Engine::LogCapture>();

    // Asked for here and not in a constructor, where a derived fixture's override would not be
    // called yet.
    const Options setup = GetOptions();
    GameManager* game = Engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    game->BootflowComplete = setup.BootflowComplete;
    Engine::GameObject::Create("EventSystem")->AddComponent<Engine::UI::EventSystem>();
    if (setup.MakeCanvas)
    {
        Engine::GameObject* prefab = Engine::Resources::Load<Engine::GameObject>("ui/prefabs/ScreenCanvas");
        // A fatal failure in SetUp makes the test framework skip the test body, so no test runs
        // against a missing canvas.
        ASSERT_NE(prefab, nullptr) << "the bundled screen canvas";
        m_Canvas = Engine::Instantiate(prefab);
        m_Canvas->SetName("ScreenCanvas");
        ASSERT_NE(ScreenManager::Instance(), nullptr);
    }
}

void ScreenTest::TearDown()
{
    // The runtime goes before its data folder is deleted, as it was started on that path. The
    // error code overload keeps a failed deletion from throwing, and the result is ignored.
    m_Log.reset();
    m_Runtime.reset();
    std::error_code error;
    std::filesystem::remove_all(m_DataFolder, error);
}

ScreenManager* ScreenTest::Screens() const
{
    return ScreenManager::Instance();
}

// Null both when there is no screen manager and when the layer is of another handler type.
ScreenHandler* ScreenTest::Layer(ScreenManager::Layer layer) const
{
    ScreenManager* screens = Screens();
    return screens != nullptr ? dynamic_cast<ScreenHandler*>(screens->GetLayer(layer)) : nullptr;
}

UIRegistry* ScreenTest::Registry() const
{
    return Engine::Resources::Load<UIRegistry>("ui/UIRegistry");
}

Engine::UI::RectTransform* ScreenTest::CanvasRect() const
{
    return m_Canvas != nullptr ? Engine::UI::RectTransform::Of(m_Canvas) : nullptr;
}

void ScreenTest::Frames(int count)
{
    m_Runtime->AdvanceFrames(count);
}

void ScreenTest::Seconds(float seconds)
{
    m_Runtime->AdvanceSeconds(seconds);
}

// The condition is checked before each frame and once more after the last, so one that already
// holds costs no frame, and a limit of 3 means at most 3 frames and 4 checks.
bool ScreenTest::FramesUntil(const std::function<bool()>& condition, int maxFrames)
{
    for (int i = 0; i < maxFrames; ++i)
    {
        if (condition())
        {
            return true;
        }
        Frames(1);
    }
    return condition();
}

Marquee::Player::TapDriver ScreenTest::Driver()
{
    return Marquee::Player::TapDriver([this](int frames) { Frames(frames); });
}

Engine::Vector2 ScreenTest::CentreOf(const std::string& path)
{
    Engine::Vector2 centre{-1.0f, -1.0f};
    // A missing node fails the test but does not stop it: the caller goes on with (-1, -1), a
    // point off the screen. The view is dumped to text only on failure.
    EXPECT_TRUE(Marquee::Player::TapDriver::CentreOf(path, centre)) << "no view node " << path << "\n"
                                                                    << View().ToString();
    return centre;
}

// A tap that does not get through is itself a test failure. To expect a blocked tap, use a query
// such as CheckTapRegistered, which adds no failure.
bool ScreenTest::Tap(const std::string& path)
{
    const Marquee::Player::TapOutcome tap = Driver().Tap(path);
    if (!tap)
    {
        ADD_FAILURE() << tap.Reason;
    }
    return tap.Tapped;
}

void ScreenTest::TapAt(Engine::Vector2 screenPoint)
{
    Driver().TapAt(screenPoint);
}

Engine::UI::TapCheck ScreenTest::CheckTapRegistered(const std::string& registryPath)
{
    return Marquee::Player::TapDriver::CheckRegistered(registryPath);
}

bool ScreenTest::TapRegistered(const std::string& registryPath)
{
    const Marquee::Player::TapOutcome tap = Driver().TapRegistered(registryPath);
    if (!tap)
    {
        ADD_FAILURE() << tap.Reason;
    }
    return tap.Tapped;
}

std::string ScreenTest::ClickTarget(const std::string& path)
{
    return ClickTargetAt(CentreOf(path));
}

std::string ScreenTest::ClickTargetAt(Engine::Vector2 screenPoint)
{
    return Marquee::Player::TapDriver::ClickTargetAt(screenPoint);
}

Engine::UI::ViewTree ScreenTest::View() const
{
    return Marquee::Player::TapDriver::View();
}

std::string ScreenTest::TextAt(const std::string& path) const
{
    return Marquee::Player::TapDriver::TextAt(path);
}

bool ScreenTest::Shown(const std::string& path) const
{
    return Marquee::Player::TapDriver::Shown(path);
}

// True only once the push has finished: the screen must exist, be its layer's active one, be
// pushed and no longer be in transition. While it animates in, this is false.
bool ScreenTest::ShownPopup(const std::string& idName) const
{
    const ScreenIDObject* id = Engine::Resources::Load<ScreenIDObject>("ui/ids/" + idName);
    const ScreenBase* screen = id != nullptr ? id->Reference() : nullptr;
    const IScreenHandler* layer = screen != nullptr ? screen->ScreenHandler() : nullptr;
    return layer != nullptr && layer->ActiveScreen() == screen && screen->IsPushed() &&
           !screen->IsTransitioning();
}

ScreenTest::LayerParts ScreenTest::MakeLayer(ScreenManager::Layer layer, const std::string& name,
                                             float fadeSeconds, bool withHud)
{
    LayerParts parts;
    Engine::UI::RectTransform* root = Stretched(name, CanvasRect());
    // Inactive while it is being put together, so the components added below do not wake before
    // their references are set.
    root->GetGameObject()->SetActive(false);
    // In the place of the canvas's own layer of that kind, so that it draws where that layer drew.
    static constexpr const char* LAYER_NAMES[] = {"MainScreen",        "HalfScreen",          "Popups",
                                                  "NewFullScreens",    "NewFullScreenPopups", "NewPopups",
                                                  "EventRewardPopups", "GenericPopups",       "DebugScreen"};
    // The name table is indexed by the layer's enum value, so its order has to follow the enum.
    if (m_Canvas != nullptr)
    {
        if (Engine::Transform* own = m_Canvas->GetTransform()->Find(LAYER_NAMES[static_cast<int>(layer)]))
        {
            // The old layer's index is read while that layer still exists; destroying it first
            // would lose the place in the drawing order.
            root->GetTransform()->SetSiblingIndex(own->GetSiblingIndex());
            Engine::DestroyImmediate(own->GetGameObject());
        }
    }

    Engine::UI::RectTransform* fadeRect = Stretched("Fade", root);
    parts.Fade = fadeRect->GetGameObject()->AddComponent<::Fade>();
    parts.Fade->FadeImage(InvisibleImage(fadeRect));
    parts.Fade->SetFadeValue(0.7f);
    parts.Fade->SetFadeCurve(
        AnimationCurveObject::Create(Engine::AnimationCurve::Linear(0.0f, 0.0f, fadeSeconds, 1.0f)));
    parts.Fade->SetUnscaledTime(true);

    parts.Area = Stretched("Screens", root);

    // Siblings draw in order of creation, so the fade lies behind the screens and the blocker in
    // front of them.
    Engine::UI::RectTransform* blockerRect = Stretched("TouchBlocker", root);
    parts.Blocker = blockerRect->GetGameObject()->AddComponent<::TouchBlocker>();
    parts.Blocker->SetBlocker(InvisibleImage(blockerRect));

    parts.Handler = root->GetGameObject()->AddComponent<ScreenHandler>();
    parts.Handler->SetFade(parts.Fade);
    parts.Handler->SetTouchBlocker(parts.Blocker);
    parts.Handler->SetScreenArea(parts.Area);
    parts.Handler->SetScreenAssetsLookup(Engine::DataAsset::Create<ScreenAssetLookup>());

    // The HUD hangs beside the layer, not under it, so it is active while the layer still sleeps.
    // Without it the three HUD fields of the result keep their defaults.
    if (withHud)
    {
        Engine::UI::RectTransform* hud = Engine::UI::RectTransform::Create(name + "HUD", CanvasRect());
        Engine::GameObject* header = Engine::UI::RectTransform::Create("Header", hud)->GetGameObject();
        parts.Header = header->AddComponent<CurrencyDisplayNew>();
        UIAnimator* headerAnimator = MakeAnimator(header, {{"HeaderIn", 0.2f}, {"HeaderOut", 0.2f}});
        parts.Header->SetHeaderAnimator(headerAnimator, "HeaderIn", "HeaderOut");
        // Jumps to the end of the animation, so the header starts out in its shown state; the side
        // buttons and the event strip below are settled the same way.
        headerAnimator->EndAnim("HeaderIn");
        parts.Handler->SetCurrencyDisplay(parts.Header);

        Engine::GameObject* column = Engine::UI::RectTransform::Create("SideButtons", hud)->GetGameObject();
        parts.Buttons = column->AddComponent<SideButtons>();
        UIAnimator* columnAnimator = MakeAnimator(column, {{"SlideOn", 0.2f}, {"SlideOff", 0.2f}});
        parts.Buttons->SetAnimator(columnAnimator);
        columnAnimator->EndAnim(SideButtons::SLIDE_ON);
        parts.Handler->AddSideButtons(parts.Buttons);

        Engine::GameObject* strip = Engine::UI::RectTransform::Create("EventHeader", hud)->GetGameObject();
        parts.EventHeader = strip->AddComponent<EventHeaderAnimation>();
        UIAnimator* stripAnimator = MakeAnimator(strip, {{"SlideUp", 0.2f}, {"SlideDown", 0.2f}});
        parts.EventHeader->SetAnimator(stripAnimator);
        stripAnimator->EndAnim(EventHeaderAnimation::SLIDE_DOWN);
        parts.Handler->AddEventHeader(parts.EventHeader);
    }
    Screens()->SetLayer(layer, parts.Handler);
    return parts;
}

// Kept apart from MakeLayer so that screens can be added before the handler wakes.
void ScreenTest::WakeLayer(const LayerParts& parts)
{
    parts.Handler->GetGameObject()->SetActive(true);
}

TestScreen* ScreenTest::MakeScreen(const LayerParts& layer, const std::string& name,
                                   const Transitions& transitions, const ScreenFlags& flags)
{
    Engine::UI::RectTransform* rect = Engine::UI::RectTransform::Create(name, layer.Area);
    rect->SetSizeDelta({600.0f, 400.0f});
    rect->GetGameObject()->AddComponent<Engine::UI::Image>();
    auto* entry = rect->GetGameObject()->AddComponent<UIRegister>();
    entry->SetRegisterKeys({"Test", name});
    entry->SetRegistry(Registry());
    std::vector<std::pair<std::string, float>> states;
    for (const auto& [key, length] :
         {std::pair{"PushIn", transitions.PushIn}, std::pair{"PopOut", transitions.PopOut},
          std::pair{"SlideIn", transitions.SlideIn}, std::pair{"SlideOut", transitions.SlideOut}})
    {
        // A negative length leaves the state out, so a test can have a screen without that
        // animation; zero still adds the state, with a clip of a single key.
        if (length >= 0.0f)
        {
            states.emplace_back(key, length);
        }
    }
    UIAnimator* animator = MakeAnimator(rect->GetGameObject(), states, transitions.Unscaled);
    animator->SetUIRegister(entry);

    // The ID and the object share one name, so a screen called Shop appears as "Shop.OnPush" in
    // the journal and as "Push:Shop" in the event recorder.
    auto* id = Engine::DataAsset::Create<ScreenIDObject>();
    id->SetName(name);
    auto* screen = rect->GetGameObject()->AddComponent<TestScreen>();
    screen->SetScreenID(id);
    screen->SetScreenAnimator(animator);
    screen->SetUIRegister(entry);
    screen->SetShowFade(flags.ShowFade);
    screen->SetDisableFadeTouchBlock(flags.DisableFadeTouchBlock);
    screen->SetFadeDismiss(flags.FadeDismiss);
    screen->SetHideHeader(flags.HideHeader);
    screen->SetHideButtons(flags.HideButtons);
    screen->m_Journal = &m_Journal;
    // Handed over last, when its ID, animator and flags are all set.
    layer.Handler->AddPlacedScreen(screen);
    return screen;
}

// A positive length gives a straight line between the two values. Otherwise a single key at time 0
// holds the end value and the start value is unused, which avoids two keys at the same time.
UIAnimationClip* ScreenTest::MakeClip(const std::string& path, const std::string& propertyKind, float length,
                                      float from, float to)
{
    // A fatal assertion cannot be used in a function that returns a value, so a missing property
    // is reported and the clip is still built.
    auto* property = Engine::Resources::Load<UIAnimationProperty>("ui/properties/" + propertyKind);
    EXPECT_NE(property, nullptr) << propertyKind;
    AnimationCurveObject* curve = AnimationCurveObject::Create(
        length > 0.0f ? Engine::AnimationCurve::Linear(0.0f, from, length, to)
                      : Engine::AnimationCurve(std::vector<Engine::Keyframe>{Engine::Keyframe(0.0f, to)}));
    auto* clip = Engine::DataAsset::Create<UIAnimationClip>();
    clip->SetCurves({UIAnimationClip::CurveInfo{path, property, curve, nullptr}});
    return clip;
}

UIAnimator* ScreenTest::MakeAnimator(Engine::GameObject* object,
                                     const std::vector<std::pair<std::string, float>>& states, bool unscaled)
{
    // Added only once, since an object may be given more than one animator.
    if (object->GetComponent<Engine::UI::CanvasGroup>() == nullptr)
    {
        object->AddComponent<Engine::UI::CanvasGroup>();
    }
    auto* animator = object->AddComponent<UIAnimator>();
    animator->SetUnscaledTime(unscaled);
    for (const auto& [key, length] : states)
    {
        // Alpha runs from 1 to 1, so a state takes up its time without changing the look: a length
        // of 0.2 keeps the animator busy for 0.2 s.
        animator->AddState(key, MakeClip("", "Alpha", length, 1.0f, 1.0f));
    }
    return animator;
}
} // namespace UITestSupport
