#pragma once
// TextAnchor: where content sits inside a rectangle (text alignment, a layout group's child
// alignment). Column = value % 3 (left, centre, right), row = value / 3 (upper, middle, lower).

#include "Engine/UI/UIEnumField.h"

namespace Engine::UI
{
enum class TextAnchor
{
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// 0, 0.5 or 1 along x (left to right) for axis 0; along y from the top (upper 0, lower 1) for axis 1.
inline float AlignmentOnAxis(TextAnchor anchor, int axis)
{
    const int value = static_cast<int>(anchor);
    return axis == 0 ? static_cast<float>(value % 3) * 0.5f : static_cast<float>(value / 3) * 0.5f;
}
} // namespace Engine::UI

ENGINE_UI_ENUM_FIELD(Engine::UI::TextAnchor, {0, "UpperLeft"}, {1, "UpperCenter"}, {2, "UpperRight"},
                     {3, "MiddleLeft"}, {4, "MiddleCenter"}, {5, "MiddleRight"}, {6, "LowerLeft"},
                     {7, "LowerCenter"}, {8, "LowerRight"})
