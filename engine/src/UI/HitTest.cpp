#include "Engine/UI/HitTest.h"

#include "CanvasModule.h"
#include "Engine/GameObject.h"
#include "Engine/Transform.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/ExecuteEvents.h"

#include <vector>

namespace Engine::UI
{
std::string HitTest::PathOf(const GameObject* gameObject)
{
    if (gameObject == nullptr)
    {
        return {};
    }
    std::vector<const GameObject*> chain;
    for (const Transform* t = gameObject->GetTransform(); t != nullptr; t = t->GetParent())
    {
        chain.push_back(t->GetGameObject());
    }
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    {
        if (!path.empty())
        {
            path += '/';
        }
        path += (*it)->GetName();
    }
    return path;
}

HitTestResult HitTest::At(Vector2 screenPoint)
{
    Canvas::ForceUpdateCanvases();
    std::vector<RaycastResult> hits;
    CanvasModule::Get().Raycast(screenPoint, hits);
    HitTestResult result;
    for (const RaycastResult& hit : hits)
    {
        result.Hits.push_back(PathOf(hit.GetGameObject()));
    }
    if (hits.empty())
    {
        return result;
    }
    GameObject* top = hits.front().GetGameObject();
    result.Target = PathOf(top);
    GameObject* down = ExecuteEvents::GetEventHandler<IPointerDownHandler>(top);
    GameObject* click = ExecuteEvents::GetEventHandler<IPointerClickHandler>(top);
    // A tap clicks what took the press (its down handler, or its click handler without one).
    GameObject* pressed = down != nullptr ? down : click;
    result.DownHandler = PathOf(down);
    result.ClickHandler = pressed != nullptr && pressed == click ? PathOf(click) : std::string{};
    result.DragHandler = PathOf(ExecuteEvents::GetEventHandler<IDragHandler>(top));
    result.ScrollHandler = PathOf(ExecuteEvents::GetEventHandler<IScrollHandler>(top));
    return result;
}
} // namespace Engine::UI
