/*
 * Runs a game's main scene over the park test world and works its screens through simulated taps.
 * SetUp builds the world, starts the services and loads the scene, so the other methods need it to
 * have succeeded. Screens are looked up by id for opening and polling, while taps go through a
 * driver whose waiting runs this fixture's own frames. A tap that fails adds a test failure and
 * returns false, so the test body goes on unless it asserts the result.
 */
#include "support/GameScreenWorld.h"

#include "boot/QSDKCallbacks.h"
#include "collectibles/GachaScreen.h"
#include "economy/AssistantsManager.h"
#include "economy/BoostManager.h"
#include "events/LiveOpsTypes.h"
#include "store/StoreTypes.h"
#include "ui/AnimationBehaviourTypes.h"
#include "ui/IScreenHandler.h"
#include "ui/LocalizationManager.h"
#include "ui/ScreenBase.h"
#include "ui/ScreenIDObject.h"
#include "ui/ScreenManager.h"
#include "ui/UITypes.h"
#include "ui/WidgetTypes.h"
#include "world/WorldViewTypes.h"

#include "Engine/Resources.h"
#include "Engine/SceneManager.h"
#include "Engine/Screen.h"
#include "Engine/UI/RegisterTypes.h"

#include <algorithm>

namespace ParkTest
{
ParkTestWorld::Options GameScreenWorld::GetOptions() const
{
    Options options;
    // The options hold a pointer to the host class, so a test that wants other answers replaces
    // this pointer.
    options.m_Callbacks = &QSDKCallbacks::GetHostClass();
    return options;
}

void GameScreenWorld::SetUp()
{
    ParkTestWorld::SetUp();
    // A fatal assertion in the base SetUp only returns from that function, so without this check
    // the scene would be loaded over a half-built world.
    if (HasFatalFailure())
        return;
    LocalizationManager::InstallTextLookup();
    Engine::Screen::SetResolution(1080, 1920);
    // The economy's services as the boot flow starts them (the HUD reads them from its first frame).
    AssistantsManager::Initialize();
    BoostManager::Initialize();
    // Additive loading keeps the park's map scene in place under the main scene; a single-scene
    // load would replace it.
    ASSERT_TRUE(Engine::SceneManager::LoadScene(MainScene(), Engine::LoadSceneMode::Additive).IsValid())
        << "the main scene did not load";
    ASSERT_NE(ScreenManager::Instance(), nullptr) << "the main scene has no screen manager";
    RunFrames(2);
}

void GameScreenWorld::RegisterSceneTypes()
{
    Engine::UI::RegisterTypes();
    RegisterUITypes();
    RegisterWidgetTypes();
    RegisterWorldViewTypesOnly();
    RegisterStoreTypes();              // the main scene's store manager and the store's popups
    RegisterLiveOpsTypes();            // the main scene's events manager
    RegisterAnimationBehaviourTypes(); // the HUD's pips
}

// Returns the screen straight after the push, when it may still be moving; wait with UntilShown
// before tapping on it.
ScreenBase* GameScreenWorld::OpenScreen(const std::string& idName, const ScreenInitInfo& info, bool general)
{
    auto* id = Engine::Resources::Load<ScreenIDObject>("ui/ids/" + idName);
    if (id == nullptr)
    {
        ADD_FAILURE() << "no bundled screen id " << idName;
        return nullptr;
    }
    if (general)
        id->ShowNew(true, info);
    else
        id->Show(info);
    return id->Reference();
}

// A missing id, screen or layer reads as not shown instead of failing the test, so this can be
// polled before the screen exists. A misspelt id therefore shows up only as a wait that runs out.
bool GameScreenWorld::ScreenShown(const std::string& idName)
{
    const auto* id = Engine::Resources::Load<ScreenIDObject>("ui/ids/" + idName);
    const ScreenBase* screen = id != nullptr ? id->Reference() : nullptr;
    const IScreenHandler* layer = screen != nullptr ? screen->ScreenHandler() : nullptr;
    return layer != nullptr && layer->ActiveScreen() == screen && screen->IsPushed() &&
           !screen->IsTransitioning();
}

bool GameScreenWorld::UntilShown(const std::string& idName, int maxFrames)
{
    return FramesUntil([&] { return ScreenShown(idName); }, maxFrames);
}

Marquee::Player::TapDriver GameScreenWorld::Driver()
{
    // Each call makes a fresh driver, and the callback holds this fixture, so a driver must not
    // outlive the test.
    return Marquee::Player::TapDriver([this](int frames) { RunFrames(frames); });
}

bool GameScreenWorld::Tap(const std::string& path)
{
    const Marquee::Player::TapOutcome tap = Driver().Tap(path);
    if (!tap)
        ADD_FAILURE() << tap.Reason;
    return tap.Tapped;
}

bool GameScreenWorld::TapRegistered(const std::string& registryPath)
{
    const Marquee::Player::TapOutcome tap = Driver().TapRegistered(registryPath);
    if (!tap)
        ADD_FAILURE() << tap.Reason;
    return tap.Tapped;
}

bool GameScreenWorld::TapInScrollView(const std::string& listPath, const std::string& registryPath)
{
    // At most twelve drags are tried. Every way out of the loop leads to the final tap, which
    // reports the failure if the element is missing, inactive or still out of reach.
    for (int drag = 0; drag < 12; ++drag)
    {
        // The view is read anew on every pass because the previous drag moved the rectangles.
        const Engine::UI::ViewTree view = Marquee::Player::TapDriver::View();
        const Engine::UI::ViewNode* list = view.Find(listPath);
        const Engine::UI::ViewNode* target = view.FindRegistered(registryPath);
        if (list == nullptr || target == nullptr || !target->Active)
            break;
        const Engine::Rect window = list->ScreenRect;
        const Engine::Vector2 centre = target->ScreenRect.Center();
        if (centre.y > window.YMin() && centre.y < window.YMax())
            break;
        // A drag about the view's middle that brings the element there, at most four fifths of the
        // view's height at a time so that the finger stays on the view.
        const Engine::Vector2 middle = window.Center();
        // For a view from y 0 to 1000 and an element centred at 2000, the wanted move of -1500 is
        // cut to -800, so the finger goes from 900 to 100. The next pass covers the rest.
        const float by = std::clamp(middle.y - centre.y, -0.8f * window.height, 0.8f * window.height);
        Driver().Drag({middle.x, middle.y - by / 2.0f}, {middle.x, middle.y + by / 2.0f});
        // These frames let the drag take effect before the next pass measures the element again.
        RunFrames(30);
    }
    return TapRegistered(registryPath);
}

bool GameScreenWorld::TapWorld(const Engine::GameObject* object)
{
    const Marquee::Player::TapOutcome tap = Driver().TapWorld(object);
    if (!tap)
        ADD_FAILURE() << tap.Reason;
    return tap.Tapped;
}

bool GameScreenWorld::FramesUntil(const std::function<bool()>& condition, int maxFrames)
{
    return Driver().FramesUntil(condition, maxFrames);
}
// Waits for the box to open, then alternates one tap with one frame until the screen is popped or
// on its way out. The failure texts include the view tree where a step has stalled, to show what
// was on the screen instead.
bool GameScreenWorld::TapThroughRewards(int maxCards)
{
    auto* id = Engine::Resources::Load<ScreenIDObject>("ui/ids/GachaScreen");
    auto* gacha = id != nullptr ? dynamic_cast<GachaScreen*>(id->Reference()) : nullptr;
    if (gacha == nullptr || !FramesUntil([gacha] { return gacha->IsPushed() && gacha->CanTap(); }))
    {
        ADD_FAILURE() << "the reward screen's box never opened\n" << ViewText();
        return false;
    }
    for (int card = 0; card < maxCards; ++card)
    {
        // A screen that has begun its closing move counts as closed, so the caller may still have
        // to wait for the move to end.
        if (!gacha->IsPushed() || gacha->IsTransitioning())
            return true;
        std::string target;
        // The first pressable control wins, so the order matters: a manager card's close and a
        // card's collect are preferred to the screen's general close.
        for (const char* path : {"GachaScreen/ManagerClose", "GachaScreen/Collect", "GachaScreen/Close"})
            if (Marquee::Player::TapDriver::CheckRegistered(path).Pressable)
            {
                target = path;
                break;
            }
        if (target.empty() || !TapRegistered(target))
        {
            ADD_FAILURE() << "nothing on the reward screen takes a tap\n" << ViewText();
            return false;
        }
        RunFrames(1);
    }
    ADD_FAILURE() << "the reward screen did not close after " << maxCards << " taps";
    return false;
}
} // namespace ParkTest
