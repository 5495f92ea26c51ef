#pragma once
// RectOffset: inner margins of a layout group, in the group's local units. In files an object of its
// members: {"Left": 10, "Right": 10, "Top": 4, "Bottom": 4} (missing members are 0).

#include "Engine/FieldTraits.h"

namespace Engine::UI
{
struct RectOffset
{
    int Left = 0;
    int Right = 0;
    int Top = 0;
    int Bottom = 0;

    constexpr int Horizontal() const { return Left + Right; }
    constexpr int Vertical() const { return Top + Bottom; }
    friend constexpr bool operator==(const RectOffset&, const RectOffset&) = default;
};
} // namespace Engine::UI

ENGINE_STRUCT_FIELDS(Engine::UI::RectOffset)
