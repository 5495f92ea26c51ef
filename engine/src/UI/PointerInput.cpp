/*
 * Turns simulated pointer actions into commands on the CanvasModule's queue, and plays back
 * scripts of such actions. The PointerInput calls only queue and return; handling is left to
 * whoever drains the queue. PointerScript's builder calls append steps and return the script for
 * chaining, and Run replays them, queuing a step's commands and then ticking the runtime.
 */
#include "Engine/UI/PointerInput.h"

#include "CanvasModule.h"
#include "Engine/Runtime.h"

#include <map>

namespace Engine::UI
{
namespace
{
void Queue(PointerCommand command)
{
    CanvasModule::Get().GetPointerQueue().push_back(command);
}
} // namespace

void PointerInput::Press(int pointerId, Vector2 position, PointerButton button)
{
    PointerCommand command;
    command.Type = PointerCommand::Kind::Press;
    command.PointerId = pointerId;
    command.Button = button;
    command.Position = position;
    Queue(command);
}

void PointerInput::Move(int pointerId, Vector2 position)
{
    PointerCommand command;
    command.Type = PointerCommand::Kind::Move;
    command.PointerId = pointerId;
    command.Position = position;
    Queue(command);
}

// Lifts the pointer without saying where: HasPosition is cleared so that the default Position is
// not taken for a real one.
void PointerInput::Release(int pointerId)
{
    PointerCommand command;
    command.Type = PointerCommand::Kind::Release;
    command.PointerId = pointerId;
    command.HasPosition = false;
    Queue(command);
}

void PointerInput::Release(int pointerId, Vector2 position)
{
    PointerCommand command;
    command.Type = PointerCommand::Kind::Release;
    command.PointerId = pointerId;
    command.Position = position;
    Queue(command);
}

void PointerInput::Scroll(Vector2 position, Vector2 delta, int pointerId)
{
    PointerCommand command;
    command.Type = PointerCommand::Kind::Scroll;
    command.PointerId = pointerId;
    command.Position = position;
    command.Delta = delta;
    Queue(command);
}

// Both halves are queued together, so a scripted tap costs one tick, where separate Press and
// Release steps cost two.
void PointerInput::Tap(Vector2 position, int pointerId)
{
    Press(pointerId, position);
    Release(pointerId);
}

// Reports 0 when there is no current module.
std::size_t PointerInput::GetPendingCount()
{
    const CanvasModule* module = CanvasModule::Current();
    return module != nullptr ? module->GetPointerQueue().size() : 0;
}

PointerScript& PointerScript::Press(Vector2 position, int pointerId, PointerButton button)
{
    m_Steps.push_back({Kind::Press, pointerId, button, position, {}, 1});
    return *this;
}

// Frame counts below 1 become 1, because Run divides by the count and has to send at least one
// move.
PointerScript& PointerScript::MoveTo(Vector2 position, int frames, int pointerId)
{
    m_Steps.push_back({Kind::Move, pointerId, PointerButton::Left, position, {}, frames < 1 ? 1 : frames});
    return *this;
}

PointerScript& PointerScript::Release(int pointerId)
{
    m_Steps.push_back({Kind::Release, pointerId, PointerButton::Left, {}, {}, 1});
    return *this;
}

PointerScript& PointerScript::Tap(Vector2 position, int pointerId)
{
    m_Steps.push_back({Kind::Tap, pointerId, PointerButton::Left, position, {}, 1});
    return *this;
}

PointerScript& PointerScript::Scroll(Vector2 position, Vector2 delta)
{
    m_Steps.push_back({Kind::Scroll, -1, PointerButton::Left, position, delta, 1});
    return *this;
}

PointerScript& PointerScript::Wait(int frames)
{
    m_Steps.push_back({Kind::Wait, 0, PointerButton::Left, {}, {}, frames < 1 ? 1 : frames});
    return *this;
}

// The map holds the last scripted position of pointers that were pressed or moved and not yet
// released; it starts empty on each run.
void PointerScript::Run(Runtime& runtime, float frameSeconds) const
{
    std::map<int, Vector2> positions;
    for (const Step& step : m_Steps)
    {
        switch (step.Type)
        {
        case Kind::Press:
            PointerInput::Press(step.PointerId, step.Position, step.Button);
            positions[step.PointerId] = step.Position;
            runtime.Tick(frameSeconds);
            break;
        case Kind::Move:
        {
            // With no known position the move starts at its own target, so all its frames send the
            // same point.
            const Vector2 from =
                positions.count(step.PointerId) != 0 ? positions[step.PointerId] : step.Position;
            for (int f = 1; f <= step.Frames; ++f)
            {
                // From (0,0) to (100,0) in 4 frames this sends x = 25, 50, 75 and 100. The last
                // frame sends the target itself, so rounding cannot leave the pointer slightly
                // off.
                const float t = static_cast<float>(f) / static_cast<float>(step.Frames);
                PointerInput::Move(step.PointerId,
                                   f == step.Frames ? step.Position : from + (step.Position - from) * t);
                runtime.Tick(frameSeconds);
            }
            positions[step.PointerId] = step.Position;
            break;
        }
        case Kind::Release:
            PointerInput::Release(step.PointerId);
            // Forgotten on release, so that a later move of this id does not glide from the old
            // spot.
            positions.erase(step.PointerId);
            runtime.Tick(frameSeconds);
            break;
        case Kind::Tap:
            PointerInput::Tap(step.Position, step.PointerId);
            runtime.Tick(frameSeconds);
            break;
        case Kind::Scroll:
            PointerInput::Scroll(step.Position, step.Delta);
            runtime.Tick(frameSeconds);
            break;
        case Kind::Wait:
            for (int f = 0; f < step.Frames; ++f)
            {
                runtime.Tick(frameSeconds);
            }
            break;
        }
    }
}
} // namespace Engine::UI
