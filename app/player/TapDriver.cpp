/*
 * Finds where a UI node or a world object stands on screen, checks that a tap there would arrive,
 * and sends the pointer input. Queries read a captured view tree through CurrentView, which is
 * shared between calls while a FrameView lives and captured anew for each call otherwise. Input
 * and frame changes drop that capture, so the next query sees the new state. With a frame runner a
 * drag plays out inside the call; without one it is queued, and ContinueGesture must be called to
 * send the rest.
 */
#include "TapDriver.h"

#include "world/CameraHandler.h"
#include "world/CameraHandlerReference.h"

#include "Engine/GameObject.h"
#include "Engine/Resources.h"
#include "Engine/Transform.h"
#include "Engine/UI/PointerInput.h"
#include "Engine/World/Camera.h"
#include "Engine/World/Collider.h"

#include <optional>
#include <string_view>

namespace Marquee::Player
{
namespace
{
// Number of FrameViews alive. It and the capture are shared by all drivers, which lets the static
// queries use one view.
int s_FrameViews = 0;
std::optional<Engine::UI::ViewTree> s_View;
} // namespace

// Drops any earlier capture, so the first query in the scope sees the present state. A nested
// FrameView does this too, and the outer scope then goes on with the newer capture.
TapDriver::FrameView::FrameView()
{
    ++s_FrameViews;
    s_View.reset();
}

// Only the last scope to end drops the view; an inner one leaves it for the outer.
TapDriver::FrameView::~FrameView()
{
    if (--s_FrameViews == 0)
        s_View.reset();
}

// The reference holds only until the next DropView, or the next call outside a FrameView, which
// replaces the tree. Two queries outside a scope make two captures, inside one scope a single
// capture.
const Engine::UI::ViewTree& TapDriver::CurrentView()
{
    if (s_FrameViews == 0 || !s_View.has_value())
        s_View.emplace(Engine::UI::ViewTree::Capture());
    return *s_View;
}

void TapDriver::DropView()
{
    s_View.reset();
}

TapDriver::TapDriver(FrameRunner frames) : m_Frames(std::move(frames)) {}

Engine::UI::TapCheck TapDriver::Check(const std::string& path)
{
    const Engine::UI::ViewTree& tree = CurrentView();
    if (const Engine::UI::ViewNode* node = tree.Find(path))
        return Engine::UI::HitTest::CheckTap(*node);
    Engine::UI::TapCheck none;
    none.Reason = "nothing in the view tree at " + path;
    return none;
}

Engine::UI::TapCheck TapDriver::CheckRegistered(const std::string& registryPath)
{
    const Engine::UI::ViewTree& tree = CurrentView();
    if (const Engine::UI::ViewNode* node = tree.FindRegistered(registryPath))
        return Engine::UI::HitTest::CheckTap(*node);
    Engine::UI::TapCheck none;
    none.Reason = "nothing in the view tree is registered at " + registryPath;
    return none;
}

// The tap goes to the point the check found, so check and tap cannot disagree on the place. A
// refusal carries the reason and the whole view tree, for example "cannot tap Store/Close: nothing
// in the view tree at Store/Close" followed by the tree.
TapOutcome TapDriver::TapChecked(const Engine::UI::TapCheck& check, const std::string& what) const
{
    TapOutcome outcome;
    if (!check.Pressable)
    {
        outcome.Reason = "cannot tap " + what + ": " + check.Reason + "\n" + View().ToString();
        return outcome;
    }
    TapAt(check.Point);
    outcome.Tapped = true;
    return outcome;
}

TapOutcome TapDriver::Tap(const std::string& path) const
{
    return TapChecked(Check(path), path);
}

TapOutcome TapDriver::TapRegistered(const std::string& registryPath) const
{
    return TapChecked(CheckRegistered(registryPath), "registry path " + registryPath);
}

// The point may lie outside the screen and the result still be true; WatchVIP depends on that to
// know which way to drag. CheckWorld adds the on-screen test itself.
bool TapDriver::ScreenPointOf(const Engine::GameObject* object, Engine::Vector2& point)
{
    auto* reference = Engine::Resources::Load<CameraHandlerReference>("World/CameraHandlerReference");
    const CameraHandler* handler = reference != nullptr ? reference->Reference() : nullptr;
    const Engine::World::Camera* camera = handler != nullptr ? handler->GetCamera() : nullptr;
    if (camera == nullptr || object == nullptr)
        return false;
    Engine::Vector3 centre = object->GetTransform()->GetPosition();
    // The collider's centre is preferred, as the object's own position may lie at its edge or
    // outside the part that takes taps.
    if (const auto* collider = object->GetComponent<Engine::World::Collider>())
        centre = collider->GetBounds().center;
    const Engine::Vector3 screen = camera->WorldToScreenPoint(centre);
    point = {screen.x, screen.y};
    // A point behind the camera also projects to x and y, so only the depth tells it apart.
    return screen.z > 0.0f;
}

Engine::UI::TapCheck TapDriver::CheckWorld(const Engine::GameObject* object)
{
    Engine::UI::TapCheck check;
    const std::string what = object != nullptr ? object->GetName() : std::string("no object");
    if (!ScreenPointOf(object, check.Point))
    {
        check.Reason = "no map camera shows " + what;
        return check;
    }
    if (!Engine::UI::HitTest::OnScreen(check.Point))
    {
        check.Reason = what + " is off the screen";
        return check;
    }
    const std::string reached = Engine::UI::HitTest::At(check.Point).DownHandler;
    constexpr std::string_view WORLD_INPUT = "InputUIToWorld";
    // Tests whether the handler's path ends in the 14-character name: "Canvas/InputUIToWorld"
    // passes, "InputUIToWorld/Button" does not. The length test must come first, because the
    // unsigned subtraction would wrap on a shorter string. It shows that the UI lets the press
    // through, not which world object receives it.
    if (reached.size() < WORLD_INPUT.size() ||
        reached.compare(reached.size() - WORLD_INPUT.size(), WORLD_INPUT.size(), WORLD_INPUT) != 0)
    {
        check.Reason = "a tap on " + what + " reaches \"" + reached + "\", not the world";
        return check;
    }
    check.Pressable = true;
    return check;
}

TapOutcome TapDriver::TapWorld(const Engine::GameObject* object) const
{
    const Engine::UI::TapCheck check = CheckWorld(object);
    TapOutcome outcome;
    if (!check.Pressable)
    {
        outcome.Reason = "cannot tap in the world: " + check.Reason + "\n" + View().ToString();
        return outcome;
    }
    TapAt(check.Point);
    // One frame more than TapAt already asks for, giving the world time to act on the tap before
    // the caller reads on.
    RunFrames(1);
    DropView();
    outcome.Tapped = true;
    return outcome;
}

void TapDriver::TapAt(Engine::Vector2 screenPoint) const
{
    // Dropped on both sides of the frame, since code running during it may capture a view of its
    // own.
    DropView();
    Engine::UI::PointerInput::Tap(screenPoint);
    RunFrames(1);
    DropView();
}

void TapDriver::Drag(Engine::Vector2 from, Engine::Vector2 to, int steps) const
{
    constexpr int SETTLE_FRAMES = 30;
    DropView();
    // Without a runner the caller owns the frames. Start no new drag until ContinueGesture has
    // returned false: the clear below discards whatever is still queued, the release included.
    if (!m_Frames)
    {
        // Queued at once, the whole drag would reach the park in one frame: a tap where it ends.
        m_Gesture.clear();
        m_GestureNext = 0;
        m_Gesture.push_back({GestureStep::Kind::Press, from});
        for (int step = 1; step <= steps; ++step)
        {
            // Starting at 1 makes the last move land exactly on the end point: from x 540 to 340
            // in 4 steps gives 490, 440, 390 and 340.
            const float t = static_cast<float>(step) / static_cast<float>(steps);
            m_Gesture.push_back(
                {GestureStep::Kind::Move, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t}});
        }
        m_Gesture.push_back({GestureStep::Kind::Release, to});
        // Starts at 1 because the release takes the first settling turn; with 29 rests that makes
        // the 30 frames of the other branch.
        for (int frame = 1; frame < SETTLE_FRAMES; ++frame)
            m_Gesture.push_back({GestureStep::Kind::Rest, to});
        // Sends the press now, leaving the rest to later calls.
        ContinueGesture();
        return;
    }
    Engine::UI::PointerInput::Press(0, from);
    RunFrames(1);
    for (int step = 1; step <= steps; ++step)
    {
        const float t = static_cast<float>(step) / static_cast<float>(steps);
        Engine::UI::PointerInput::Move(0, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
        RunFrames(1);
    }
    Engine::UI::PointerInput::Release(0, to);
    RunFrames(SETTLE_FRAMES);
    DropView();
}

// Sends one queued entry per call. The last entry still returns true; only the following call
// finds the queue spent, empties it and returns false. A 4-step drag has 35 entries, so after Drag
// has sent the first, 34 calls return true.
bool TapDriver::ContinueGesture() const
{
    if (m_GestureNext >= m_Gesture.size())
    {
        m_Gesture.clear();
        m_GestureNext = 0;
        return false;
    }
    Queue(m_Gesture[m_GestureNext++]);
    DropView();
    return true;
}

void TapDriver::Queue(const GestureStep& step)
{
    switch (step.Type)
    {
    case GestureStep::Kind::Press:
        Engine::UI::PointerInput::Press(0, step.Position);
        break;
    case GestureStep::Kind::Move:
        Engine::UI::PointerInput::Move(0, step.Position);
        break;
    case GestureStep::Kind::Release:
        Engine::UI::PointerInput::Release(0, step.Position);
        break;
    // Sends nothing, but uses up a call so the drag can settle.
    case GestureStep::Kind::Rest:
        break;
    }
}

bool TapDriver::CentreOf(const std::string& path, Engine::Vector2& centre)
{
    const Engine::UI::ViewTree& tree = CurrentView();
    const Engine::UI::ViewNode* node = tree.Find(path);
    if (node == nullptr)
        return false;
    centre = node->ScreenRect.Center();
    return true;
}

std::string TapDriver::ClickTarget(const std::string& path)
{
    Engine::Vector2 centre;
    return CentreOf(path, centre) ? ClickTargetAt(centre) : std::string();
}

std::string TapDriver::ClickTargetAt(Engine::Vector2 screenPoint)
{
    return Engine::UI::HitTest::At(screenPoint).ClickHandler;
}

// A missing node gives a marker text and not an empty one, so it can be told from a blank label
// and shows up in printed messages.
std::string TapDriver::TextAt(const std::string& path)
{
    const Engine::UI::ViewTree& tree = CurrentView();
    const Engine::UI::ViewNode* node = tree.Find(path);
    return node != nullptr ? node->Text : "<no node " + path + ">";
}

bool TapDriver::Shown(const std::string& path)
{
    const Engine::UI::ViewTree& tree = CurrentView();
    const Engine::UI::ViewNode* node = tree.Find(path);
    return node != nullptr && node->Active && node->Visible;
}

bool TapDriver::ShownRegistered(const std::string& registryPath)
{
    // Walks all nodes, so a hidden node does not mask a shown one registered at the same path.
    for (const Engine::UI::ViewNode& node : CurrentView().GetNodes())
        if (node.RegistryPath == registryPath && node.Active && node.Visible)
            return true;
    return false;
}

// Returns a copy, which stays valid after the shared view is dropped.
Engine::UI::ViewTree TapDriver::View()
{
    return CurrentView();
}

// Tests before each frame and once more after the last: a limit of 3 allows 3 frames and 4 tests,
// and 0 still tests once.
bool TapDriver::FramesUntil(const std::function<bool()>& condition, int maxFrames) const
{
    for (int i = 0; i < maxFrames; ++i)
    {
        if (condition())
            return true;
        RunFrames(1);
        DropView();
    }
    return condition();
}
} // namespace Marquee::Player
