#pragma once

// Marquee::Player::TapDriver: taps and view-tree queries as a player makes them, shared by the screen
// test harnesses, the played game and the scripted player (`marquee --autoplay`). A tap goes where a
// finger would: to the centre of the element, through Engine::UI::PointerInput and the event system,
// and only when Engine::UI::HitTest says it would press that element now. A target that is missing,
// hidden, covered or not interactable is not tapped; the outcome says why, with the view tree.
//
//   Marquee::Player::TapDriver driver([&](int frames) { runtime.AdvanceFrames(frames); });
//   Marquee::Player::TapOutcome tap = driver.Tap("HUD/BoostButton");   // taps, runs the frame
//   if (!tap) report(tap.Reason);
//   driver.TapRegistered("HUD/Boost");                                  // by UI-registry path
//   std::string cash = driver.TextAt("HUD/CurrencyHeader/Balance/Label");
//
// Paths are view-tree paths (Engine::UI::ViewTree::Find: the whole path, or its last names).

#include "Engine/UI/HitTest.h"
#include "Engine/UI/ViewTree.h"
#include "Engine/Vector2.h"

#include <cstddef>
#include <functional>
#include <vector>

namespace Engine
{
class GameObject;
}
#include <string>

namespace Marquee::Player
{
struct TapOutcome
{
    bool Tapped = false;
    // Why nothing was tapped, followed by the view tree; empty after a tap.
    std::string Reason;

    explicit operator bool() const { return Tapped; }
};

class TapDriver
{
public:
    // Runs that many frames of the game (the input queued before is dispatched in the first). An
    // empty runner: the caller runs the frames (the app's loop), and a drag goes on over its next
    // frames, one step a frame, as ContinueGesture queues them.
    using FrameRunner = std::function<void(int frames)>;

    explicit TapDriver(FrameRunner frames);

    // A tap at the centre of the element at this view-tree path, when a tap there presses it; the
    // frame that dispatches it is run.
    TapOutcome Tap(const std::string& path) const;
    // The same for the element registered at this UI-registry path.
    TapOutcome TapRegistered(const std::string& registryPath) const;
    // A tap on a world object as a finger makes it: at the centre of its collider's bounds (its
    // transform's position without a collider) projected through the map camera (the park camera
    // rig's, "World/CameraHandlerReference"), only when the view reaches the world there (the world
    // input under the point, nothing drawn over it); the frame that dispatches it and the next one,
    // in which the camera selects the tapped object, are run.
    TapOutcome TapWorld(const Engine::GameObject* object) const;
    // Whether a tap on the world object would reach it now, and why not (the point is its screen point).
    static Engine::UI::TapCheck CheckWorld(const Engine::GameObject* object);
    // The screen point of a world object through the map camera; false without a camera, without the
    // object, or when the point is behind the camera.
    static bool ScreenPointOf(const Engine::GameObject* object, Engine::Vector2& point);
    // A tap at a screen point, whatever it reaches; the frame is run.
    void TapAt(Engine::Vector2 screenPoint) const;
    // A finger's drag from one screen point to another in equal steps, one a frame, then its release
    // and half a second of frames for the camera to settle.
    void Drag(Engine::Vector2 from, Engine::Vector2 to, int steps = 20) const;
    // Without a frame runner: queues the next step of the drag under way for the coming frame; false
    // when no drag is under way (its last settling frame has passed).
    bool ContinueGesture() const;

    // Whether a tap at the centre of the element would press it now, and why not.
    static Engine::UI::TapCheck Check(const std::string& path);
    static Engine::UI::TapCheck CheckRegistered(const std::string& registryPath);
    // The centre of the element on screen; false when there is no such element.
    static bool CentreOf(const std::string& path, Engine::Vector2& centre);
    // What a tap at the centre of the element, or at the point, would click (the click handler's path;
    // empty when nothing).
    static std::string ClickTarget(const std::string& path);
    static std::string ClickTargetAt(Engine::Vector2 screenPoint);
    // The text shown at the path; "<no node PATH>" when there is none.
    static std::string TextAt(const std::string& path);
    // Active and visible.
    static bool Shown(const std::string& path);
    // The same for the element registered at this UI-registry path.
    static bool ShownRegistered(const std::string& registryPath);
    static Engine::UI::ViewTree View();

    // While a FrameView lives (the scripted player holds one over each of its frames), the view tree is
    // captured once and every question of that frame reads the same capture; a tap or a frame run drops
    // it, so the next question captures the view as it is then.
    class FrameView
    {
    public:
        FrameView();
        ~FrameView();
        FrameView(const FrameView&) = delete;
        FrameView& operator=(const FrameView&) = delete;
    };

    // Frames, one at a time, until the condition holds (tested before each); false when it never did
    // within maxFrames.
    bool FramesUntil(const std::function<bool()>& condition, int maxFrames) const;
    void Frames(int count) const
    {
        RunFrames(count);
        DropView();
    }

private:
    // The capture the questions read: the frame's while a FrameView lives, else a new one each time.
    static const Engine::UI::ViewTree& CurrentView();
    static void DropView();
    TapOutcome TapChecked(const Engine::UI::TapCheck& check, const std::string& what) const;
    void RunFrames(int count) const
    {
        if (m_Frames)
            m_Frames(count);
    }
    // A finger's step of a drag: pressed, moved or released there, or one frame resting.
    struct GestureStep
    {
        enum class Kind
        {
            Press,
            Move,
            Release,
            Rest,
        };
        Kind Type;
        Engine::Vector2 Position;
    };
    static void Queue(const GestureStep& step);

    FrameRunner m_Frames;
    // The drag under way over the caller's frames, and its next step.
    mutable std::vector<GestureStep> m_Gesture;
    mutable std::size_t m_GestureNext = 0;
};
} // namespace Marquee::Player
