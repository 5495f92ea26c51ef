/*
 * Turns queued pointer commands into handler calls on the objects under each pointer. Process
 * takes the queue, refreshes the draw list, and for each accepted command updates that pointer's
 * PointerEventData, raycasts its position and passes it to PointerProcessor, which sends the
 * enter, exit, press, click and drag events. The state stays in the module's pointer map between
 * calls, so a press, its moves and its release work on one entry. Handlers may change the UI
 * between any two steps, so the draw list is checked again before each command.
 */
#include "Engine/UI/EventSystem.h"

#include "CanvasModule.h"
#include "Engine/Debug.h"
#include "Engine/Time.h"
#include "Engine/Transform.h"
#include "Engine/UI/ExecuteEvents.h"

#include <algorithm>
#include <string>

namespace Engine::UI
{
namespace
{
GameObject* ParentOf(const GameObject* go)
{
    const Transform* parent = go->GetTransform()->GetParent();
    return parent != nullptr ? parent->GetGameObject() : nullptr;
}

bool IsAtOrBelow(const GameObject* go, const GameObject* ancestor)
{
    for (const GameObject* g = go; g != nullptr; g = ParentOf(g))
    {
        if (g == ancestor)
        {
            return true;
        }
    }
    return false;
}

// Finds the deepest object that holds both, walking up from a; an object counts as its own
// ancestor. Panel/A and Panel/B give Panel, and so do Panel and Panel/A. Objects in separate trees
// give null.
GameObject* FindCommonRoot(GameObject* a, GameObject* b)
{
    if (a == nullptr || b == nullptr)
    {
        return nullptr;
    }
    for (GameObject* g = a; g != nullptr; g = ParentOf(g))
    {
        if (IsAtOrBelow(b, g))
        {
            return g;
        }
    }
    return nullptr;
}

// Reads the draw list as it stands, so the caller must have refreshed it.
RaycastResult TopHit(Vector2 position)
{
    std::vector<RaycastResult> hits;
    CanvasModule::Get().Raycast(position, hits);
    return hits.empty() ? RaycastResult{} : hits.front();
}

void RemoveHovered(PointerEventData& data, std::vector<WeakRef<GameObject>>& hovered, const GameObject* go)
{
    (void)data;
    hovered.erase(std::remove_if(hovered.begin(), hovered.end(),
                                 [go](const WeakRef<GameObject>& ref)
                                 { return ref.Get() == go || ref.Get() == nullptr; }),
                  hovered.end());
}
} // namespace

// Pointer processing, kept out of the header: the per-pointer steps of the event system.
class PointerProcessor
{
public:
    explicit PointerProcessor(int dragThreshold) : m_DragThreshold(dragThreshold) {}

    // Moves the hover from the object last entered to the given one, null meaning nothing. Only
    // the part of the hierarchy that differs is told: going from Panel/A to Panel/B, A gets an
    // exit, B gets an enter and Panel hears nothing. Exits run from the child upwards, before any
    // enter.
    static void ExitAndEnter(PointerEventData& data, GameObject* enter)
    {
        std::vector<WeakRef<GameObject>>& hovered = data.m_Hovered;
        GameObject* current = data.m_PointerEnter.Get();
        // A destroyed object also reads as null here. Its former ancestors still in the hovered
        // list get their exit, and the new object's chain is then entered all the way to its root.
        if (enter == nullptr || current == nullptr)
        {
            // Leaving everything (or nothing was entered): exit every hovered object.
            const std::vector<WeakRef<GameObject>> copy = hovered;
            for (const WeakRef<GameObject>& ref : copy)
            {
                ExecuteEvents::Execute(ref.Get(), data, &IPointerExitHandler::OnPointerExit);
            }
            hovered.clear();
            if (enter == nullptr)
            {
                data.m_PointerEnter = nullptr;
                return;
            }
        }
        if (current == enter)
        {
            return;
        }
        GameObject* common = FindCommonRoot(current, enter);
        if (current != nullptr)
        {
            for (GameObject* g = current; g != nullptr && g != common; g = ParentOf(g))
            {
                ExecuteEvents::Execute(g, data, &IPointerExitHandler::OnPointerExit);
                RemoveHovered(data, hovered, g);
            }
        }
        data.m_PointerEnter = enter;
        for (GameObject* g = enter; g != nullptr && g != common; g = ParentOf(g))
        {
            ExecuteEvents::Execute(g, data, &IPointerEnterHandler::OnPointerEnter);
            hovered.emplace_back(g);
        }
    }

    // The pressed object is the one that took OnPointerDown or, failing that, the click handler
    // found for the object, so something that handles only clicks can still be clicked. The drag
    // target is looked up separately and may be a different object.
    void Press(PointerEventData& data, GameObject* over)
    {
        data.m_Pressed = true;
        data.m_EligibleForClick = true;
        data.m_Dragging = false;
        data.m_UseDragThreshold = true;
        data.m_PressPosition = data.m_Position;
        data.m_PressRaycast = data.m_CurrentRaycast;
        if (data.m_PointerEnter.Get() != over)
        {
            ExitAndEnter(data, over);
        }
        GameObject* pressed =
            ExecuteEvents::ExecuteHierarchy(over, data, &IPointerDownHandler::OnPointerDown);
        if (pressed == nullptr)
        {
            pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
        }
        const float now = Time::GetUnscaledTime();
        // Counts repeated presses on one object, timed from press to press in unscaled time: a
        // second press after 0.2 s makes the count 2, after 0.4 s it restarts at 1. Release stores
        // m_LastPress, which is null after a drag that took over the press, so the count restarts
        // then as well.
        if (pressed != nullptr && pressed == data.m_LastPress.Get() && now - data.m_ClickTime < 0.3f)
        {
            ++data.m_ClickCount;
        }
        else
        {
            data.m_ClickCount = 1;
        }
        data.m_ClickTime = now;
        data.m_PointerPress = pressed;
        data.m_RawPointerPress = over;
        data.m_PointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
        if (GameObject* drag = data.m_PointerDrag.Get())
        {
            ExecuteEvents::Execute(drag, data, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
        }
    }

    void Drag(PointerEventData& data)
    {
        if (!data.IsPointerMoving() || data.m_PointerDrag.Get() == nullptr)
        {
            return;
        }
        if (!data.m_Dragging)
        {
            const float threshold = static_cast<float>(m_DragThreshold);
            // Squares are compared to avoid a root: with a threshold of 10, an offset of (6, 8)
            // gives 100 and starts the drag. The distance is taken from the press position, so
            // slow movement adds up over several moves.
            const bool far = !data.m_UseDragThreshold ||
                             (data.m_PressPosition - data.m_Position).SqrMagnitude() >= threshold * threshold;
            if (far)
            {
                ExecuteEvents::Execute(data.m_PointerDrag.Get(), data, &IBeginDragHandler::OnBeginDrag);
                data.m_Dragging = true;
            }
        }
        // Not an else branch: the move that begins the drag also sends its first OnDrag.
        if (data.m_Dragging)
        {
            // A drag that is not the pressed object's own ends the press without a click.
            if (data.m_PointerPress.Get() != data.m_PointerDrag.Get())
            {
                // For example, a button inside a draggable list gets its up event here while the
                // list gets the drag. Clearing m_PointerPress below keeps Release from sending the
                // button a second one.
                ExecuteEvents::Execute(data.m_PointerPress.Get(), data, &IPointerUpHandler::OnPointerUp);
                data.m_EligibleForClick = false;
                data.m_PointerPress = nullptr;
                data.m_RawPointerPress = nullptr;
            }
            ExecuteEvents::Execute(data.m_PointerDrag.Get(), data, &IDragHandler::OnDrag);
        }
    }

    // Sends up, then click, then end of drag. A click needs the click handler under the release
    // point to be the pressed object. An object that is both pressed and dragged stays eligible,
    // so it can get a click as well as the end of its drag.
    static void Release(PointerEventData& data, GameObject* over)
    {
        GameObject* pressed = data.m_PointerPress.Get();
        ExecuteEvents::Execute(pressed, data, &IPointerUpHandler::OnPointerUp);
        GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
        // Read again, because the up handler may have destroyed the object.
        pressed = data.m_PointerPress.Get();
        if (pressed != nullptr && pressed == clickHandler && data.m_EligibleForClick)
        {
            ExecuteEvents::Execute(pressed, data, &IPointerClickHandler::OnPointerClick);
        }
        data.m_EligibleForClick = false;
        data.m_LastPress = pressed;
        data.m_PointerPress = nullptr;
        data.m_RawPointerPress = nullptr;
        if (data.m_Dragging)
        {
            ExecuteEvents::Execute(data.m_PointerDrag.Get(), data, &IEndDragHandler::OnEndDrag);
        }
        data.m_Dragging = false;
        data.m_PointerDrag = nullptr;
        data.m_Pressed = false;
    }

private:
    int m_DragThreshold;
};

EventSystem* EventSystem::GetCurrent()
{
    const CanvasModule* module = CanvasModule::Current();
    return module != nullptr ? module->GetCurrentEventSystem() : nullptr;
}

void EventSystem::SetPixelDragThreshold(int pixels)
{
    // At 0 the distance test passes on the first move.
    m_DragThreshold = pixels < 0 ? 0 : pixels;
}

void EventSystem::RaycastAll(Vector2 screenPosition, std::vector<RaycastResult>& results)
{
    CanvasModule& module = CanvasModule::Get();
    // Without force, a Transform moved directly since the last build may not be reflected in the
    // hits.
    module.RefreshDrawList(false);
    module.Raycast(screenPosition, results);
}

// Answers from the raycast of the pointer's last input, not from a new one. An unknown pointer,
// such as a lifted touch, gives false.
bool EventSystem::IsPointerOverGameObject(int pointerId) const
{
    const PointerEventData* data = GetPointerEventData(pointerId);
    return data != nullptr && data->GetPointerCurrentRaycast().IsValid();
}

// The result points into the module's map, and a touch's entry is erased on release, so callers
// should not hold on to it.
const PointerEventData* EventSystem::GetPointerEventData(int pointerId) const
{
    CanvasModule* module = CanvasModule::Current();
    if (module == nullptr)
    {
        return nullptr;
    }
    const auto it = module->GetPointers().find(pointerId);
    return it != module->GetPointers().end() ? &it->second : nullptr;
}

void EventSystem::Process()
{
    CanvasModule& module = CanvasModule::Get();
    std::vector<PointerCommand> queue;
    // Input queued by a handler lands in the emptied module queue and waits for the next call,
    // leaving this loop's list unchanged.
    queue.swap(module.GetPointerQueue());
    if (queue.empty())
    {
        return;
    }
    // Direct Transform changes since the last canvas update are taken up before anything is hit.
    module.RefreshDrawList(true);
    PointerProcessor processor(m_DragThreshold);
    std::map<int, PointerEventData>& pointers = module.GetPointers();
    for (const PointerCommand& command : queue)
    {
        // Handlers of an earlier input may have changed the UI.
        module.RefreshDrawList(false);
        const int id = command.PointerId;
        auto it = pointers.find(id);
        // Ids from 0 up are touches: they cannot move without a press and lose their entry on
        // release. Negative ids keep their entry and can hover while up.
        const bool touch = id >= 0;
        switch (command.Type)
        {
        case PointerCommand::Kind::Press:
        {
            // Ignoring a second press keeps the running press and its drag intact.
            if (it != pointers.end() && it->second.m_Pressed)
            {
                Debug::LogWarning("UI: pointer " + std::to_string(id) +
                                  " is down already; the press is ignored");
                break;
            }
            const bool known = it != pointers.end();
            PointerEventData& data = pointers[id];
            data.m_PointerId = id;
            data.m_Button = command.Button;
            data.m_Used = false;
            data.m_Delta = known ? command.Position - data.m_Position : Vector2{};
            data.m_Position = command.Position;
            data.m_ScrollDelta = {};
            data.m_CurrentRaycast = TopHit(command.Position);
            processor.Press(data, data.m_CurrentRaycast.GetGameObject());
            break;
        }
        case PointerCommand::Kind::Move:
        {
            if (touch && (it == pointers.end() || !it->second.m_Pressed))
            {
                Debug::LogWarning("UI: touch " + std::to_string(id) + " is not down; the move is ignored");
                break;
            }
            PointerEventData& data = pointers[id];
            data.m_PointerId = id;
            data.m_Used = false;
            data.m_Delta = command.Position - data.m_Position;
            data.m_Position = command.Position;
            data.m_ScrollDelta = {};
            data.m_CurrentRaycast = TopHit(command.Position);
            PointerProcessor::ExitAndEnter(data, data.m_CurrentRaycast.GetGameObject());
            if (data.m_Pressed)
            {
                processor.Drag(data);
            }
            break;
        }
        case PointerCommand::Kind::Release:
        {
            if (it == pointers.end() || !it->second.m_Pressed)
            {
                Debug::LogWarning("UI: pointer " + std::to_string(id) +
                                  " is not down; the release is ignored");
                break;
            }
            PointerEventData& data = it->second;
            data.m_Used = false;
            // A release without a position happens at the last known point, with no movement.
            data.m_Delta = command.HasPosition ? command.Position - data.m_Position : Vector2{};
            if (command.HasPosition)
            {
                data.m_Position = command.Position;
            }
            data.m_ScrollDelta = {};
            data.m_CurrentRaycast = TopHit(data.m_Position);
            GameObject* over = data.m_CurrentRaycast.GetGameObject();
            PointerProcessor::Release(data, over);
            if (touch)
            {
                // A lifted finger leaves everything it was over.
                PointerProcessor::ExitAndEnter(data, nullptr);
                // The reference data points into this entry, so nothing may use it after the
                // erase.
                pointers.erase(id);
            }
            else
            {
                PointerProcessor::ExitAndEnter(data, over);
            }
            break;
        }
        case PointerCommand::Kind::Scroll:
        {
            const bool known = it != pointers.end();
            PointerEventData& data = pointers[id];
            data.m_PointerId = id;
            data.m_Used = false;
            data.m_Delta = known ? command.Position - data.m_Position : Vector2{};
            data.m_Position = command.Position;
            data.m_ScrollDelta = command.Delta;
            data.m_CurrentRaycast = TopHit(command.Position);
            GameObject* over = data.m_CurrentRaycast.GetGameObject();
            if (!touch)
            {
                PointerProcessor::ExitAndEnter(data, over);
            }
            ExecuteEvents::ExecuteHierarchy(over, data, &IScrollHandler::OnScroll);
            data.m_ScrollDelta = {};
            // A touch that is not down has an entry only because of this scroll, so it goes again;
            // one that is down keeps its press state.
            if (touch && !data.m_Pressed)
            {
                pointers.erase(id);
            }
            break;
        }
        }
    }
}

void EventSystem::OnEnable()
{
    CanvasModule::Get().AddEventSystem(this);
}

void EventSystem::OnDisable()
{
    // Current, unlike Get, neither makes a module nor throws when the runtime is gone.
    if (CanvasModule* module = CanvasModule::Current())
    {
        module->RemoveEventSystem(this);
    }
}
} // namespace Engine::UI
