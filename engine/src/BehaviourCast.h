#pragma once
// The behaviour a component is, or null: dynamic_cast's answer, kept per concrete type. Across
// shared libraries a cast compares type names letter by letter, and enabling a hierarchy asks it for
// every component of every object; the answer of a type never changes, so it is worked out once per
// type (by the address of its type information; a type known under two addresses is worked out once
// for each) and then read from a small table on the asking thread.

#include "Engine/Behaviour.h"

#include <typeinfo>
#include <unordered_map>

namespace Engine::detail
{
inline Behaviour* AsBehaviour(Component* component)
{
    if (component == nullptr)
        return nullptr;
    thread_local std::unordered_map<const std::type_info*, bool> known;
    const std::type_info* type = &typeid(*component);
    const auto found = known.find(type);
    if (found != known.end())
        return found->second ? static_cast<Behaviour*>(component) : nullptr;
    Behaviour* behaviour = dynamic_cast<Behaviour*>(component);
    known.emplace(type, behaviour != nullptr);
    return behaviour;
}
} // namespace Engine::detail
