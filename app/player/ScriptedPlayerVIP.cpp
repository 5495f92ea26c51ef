// The scripted player's watch on the VIP: whenever the VIP's figure stands still in the park (waiting at
// its spot), the player drags the park until the figure is well on screen, taps it, and in the reward
// popup claims the visit by video; the claim is confirmed once the popup has gone and the header's
// balance has risen ("VIP visits claimed").

#include "ScriptedPlayer.h"

#include "Engine/GameObject.h"
#include "Engine/Transform.h"
#include "Engine/UI/HitTest.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

namespace Marquee::Player
{
namespace
{
// The figure counts as waiting once it has stood still this many frames.
constexpr int STILL_FRAMES = 30;
// A tap that opened no popup (the figure was about to leave) is given up after this many frames.
constexpr int OPEN_FRAMES = 120;
// The screen's centre and how far from it the figure may stand to be tapped without a drag.
constexpr float CENTRE_X = 540.0f;
constexpr float CENTRE_Y = 1170.0f;
constexpr float REACH_X = 300.0f;
constexpr float REACH_Y = 600.0f;
constexpr float MAX_DRAG = 500.0f;
// Drags a visit gets, and the least a drag must move the figure on screen.
constexpr int MAX_DRAGS = 12;
constexpr float MIN_MOVE = 20.0f;
// Frames the player leaves a park alone that did not move under its finger.
constexpr int REST_FRAMES = 300;

bool ReachesTheWorld(Engine::Vector2 point)
{
    constexpr std::string_view WORLD_INPUT = "InputUIToWorld";
    const std::string reached = Engine::UI::HitTest::At(point).DownHandler;
    return reached.size() >= WORLD_INPUT.size() &&
           reached.compare(reached.size() - WORLD_INPUT.size(), WORLD_INPUT.size(), WORLD_INPUT) == 0;
}

Engine::GameObject* VIPFigure()
{
    Engine::GameObject* vip = Engine::GameObject::Find(ScriptedPlayer::VIP_OBJECT);
    Engine::Transform* figure = vip != nullptr ? vip->GetTransform()->Find(ScriptedPlayer::VIP_FIGURE) : nullptr;
    if (figure == nullptr || !figure->GetGameObject()->GetActiveInHierarchy())
        return nullptr;
    return figure->GetGameObject();
}
} // namespace

bool ScriptedPlayer::WatchVIP()
{
    if (m_GoalsState != GoalsState::Watching)
        return false;
    switch (m_VIPState)
    {
    case VIPState::Watching:
    {
        Engine::GameObject* figure = VIPFigure();
        if (figure == nullptr)
        {
            m_VIPStill = 0;
            m_VIPDrags = 0;
            m_VIPRest = 0;
            m_VIPRested = false;
            m_VIPOutOfReach = false;
            return false;
        }
        if (m_VIPOutOfReach)
            return false;
        if (m_VIPRest > 0)
        {
            --m_VIPRest;
            return false;
        }
        const Engine::Vector3 at = figure->GetTransform()->GetPosition();
        const bool still = std::abs(at.x - m_VIPLastX) < 0.01f && std::abs(at.z - m_VIPLastZ) < 0.01f;
        m_VIPLastX = at.x;
        m_VIPLastZ = at.z;
        m_VIPStill = still ? m_VIPStill + 1 : 0;
        if (m_VIPStill < STILL_FRAMES)
            return false;
        Engine::Vector2 point;
        if (!TapDriver::ScreenPointOf(figure, point))
            return false;
        const float dx = point.x - CENTRE_X;
        const float dy = point.y - CENTRE_Y;
        if (std::abs(dx) >= REACH_X || std::abs(dy) >= REACH_Y)
        {
            // A park that does not move under the finger (held by a tutorial, or at its edge) is left
            // alone a while; after as many drags as a visit gets the player lets the visit go.
            if (m_VIPDrags >= MAX_DRAGS)
            {
                m_VIPOutOfReach = true;
                Print("cannot bring the waiting VIP on screen (it stands at " +
                      std::to_string(static_cast<int>(point.x)) + ", " + std::to_string(static_cast<int>(point.y)) +
                      "); lets the visit go");
                return false;
            }
            if (m_VIPDrags > 0 && std::abs(point.x - m_VIPDragX) < MIN_MOVE &&
                std::abs(point.y - m_VIPDragY) < MIN_MOVE && m_VIPRest == 0 && !m_VIPRested)
            {
                m_VIPRested = true;
                m_VIPRest = REST_FRAMES;
                return false;
            }
            // Only a finger that lands on the park drags it: while a screen covers the centre (one
            // sliding in or out, the build office the goals opened) the player waits.
            if (!ReachesTheWorld({CENTRE_X, CENTRE_Y}))
                return false;
            m_VIPRested = false;
            m_VIPDragX = point.x;
            m_VIPDragY = point.y;
            ++m_VIPDrags;
            // The finger drags the park the other way, so the figure comes towards the centre.
            m_Driver.Drag({CENTRE_X, CENTRE_Y}, {CENTRE_X - std::clamp(dx, -MAX_DRAG, MAX_DRAG),
                                                 CENTRE_Y - std::clamp(dy, -MAX_DRAG, MAX_DRAG)});
            Print("dragged the park towards the waiting VIP");
            return true;
        }
        if (!TapDriver::CheckWorld(figure).Pressable)
            return false;
        if (const TapOutcome tap = m_Driver.TapWorld(figure); !tap)
            return false;
        Print("tapped the waiting VIP in the world");
        m_VIPState = VIPState::Opening;
        m_VIPWaited = 0;
        return true;
    }
    case VIPState::Opening:
        if (TapDriver::Check(VIP_WATCH).Pressable)
        {
            m_VIPReward = PlainText(TapDriver::TextAt(VIP_REWARD));
            m_BalanceBefore = PlainText(TapDriver::TextAt(BALANCE_LABEL));
            if (const TapOutcome tap = m_Driver.Tap(VIP_WATCH); !tap)
            {
                m_Failure = tap.Reason;
                Print("gave up: " + m_Failure);
                return true;
            }
            Print("tapped the VIP popup's video claim (" + m_VIPReward + ")");
            m_VIPState = VIPState::Claiming;
            m_VIPWaited = 0;
            return true;
        }
        if (++m_VIPWaited > OPEN_FRAMES && !TapDriver::Shown(VIP_POPUP))
        {
            // The tap came as the visit ended: the player looks again.
            m_VIPState = VIPState::Watching;
            m_VIPStill = 0;
            return false;
        }
        if (m_VIPWaited > m_WaitFrames)
            Fail("the VIP popup's video claim to take a tap");
        return true;
    case VIPState::Claiming:
    {
        const bool gone = !TapDriver::Shown(VIP_POPUP);
        const bool paid = PlainText(TapDriver::TextAt(BALANCE_LABEL)) != m_BalanceBefore;
        if (!gone || !paid)
        {
            if (++m_VIPWaited > m_WaitFrames)
                Fail(gone ? "the header's balance to rise after the VIP claim"
                          : "the VIP popup to close after its claim");
            return true;
        }
        ++m_Counts[VIP_VISITS_CLAIMED];
        Print("claimed the VIP visit by video: " + m_VIPReward + " (balance " + m_BalanceBefore + " -> " +
              PlainText(TapDriver::TextAt(BALANCE_LABEL)) + ")");
        m_VIPState = VIPState::Watching;
        m_VIPStill = 0;
        m_VIPDrags = 0;
        return true;
    }
    }
    return false;
}
} // namespace Marquee::Player
