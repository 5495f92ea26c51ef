/*
 * Turns an element's pivot position, measured upwards, into the top-left corner of a rectangle
 * measured downwards.
 */
#include "core/RectTransformExtension.h"

#include "Engine/Screen.h"
#include "Engine/Transform.h"
#include "Engine/UI/RectTransform.h"

Engine::Rect RectTransformExtension::ToScreen(const Engine::UI::RectTransform* transform)
{
    if (transform == nullptr)
        return {};
    const Engine::Vector2 size = transform->GetSize();
    const Engine::Vector3 scale = transform->GetTransform()->GetLossyScale();
    const float width = size.x * scale.x;
    const float height = size.y * scale.y;
    const Engine::Vector3 position = transform->GetTransform()->GetPosition();
    const Engine::Vector2 pivot = transform->GetPivot();
    // With screen height 1080, world y 980, height 20 and pivot.y 0.5, y is 100 - 10 = 90.
    return {position.x - width * pivot.x,
            (static_cast<float>(Engine::Screen::GetHeight()) - position.y) - height * (1.0F - pivot.y), width,
            height};
}
