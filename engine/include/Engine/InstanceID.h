#pragma once
// InstanceID: the process-unique 32-bit id of an engine object (game object, component, data asset).
// Ids are never reused within a process, so a stale id resolves to null, never to another object.
// Use: `Engine::InstanceID id = object->GetInstanceID(); Engine::Object::FindObjectFromInstanceID(id);`
// The zero id (`InstanceID{}`) names no object.

#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace Engine
{
struct InstanceID
{
    std::int32_t Value = 0;

    constexpr bool IsValid() const { return Value != 0; }
    constexpr explicit operator bool() const { return Value != 0; }
    friend constexpr auto operator<=>(InstanceID, InstanceID) = default;
};
} // namespace Engine

template <> struct std::hash<Engine::InstanceID>
{
    std::size_t operator()(Engine::InstanceID id) const noexcept
    {
        return std::hash<std::int32_t>{}(id.Value);
    }
};
