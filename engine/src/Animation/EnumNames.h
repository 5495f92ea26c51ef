/*
 * Converts between enumeration values and names through a table passed in by the caller. A name's
 * index is taken as the enumerator's number, so the table must follow the enumeration's order from
 * 0 without gaps.
 */
#pragma once
// Reading an enumeration field from a file by name ("Loop") or by its number (1).

#include "Engine/FieldValue.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace Engine::AnimationDetail
{
template <class E, std::size_t N>
bool ReadEnum(const FieldValue& value, E& out, const std::string_view (&names)[N], std::string& error)
{
    if (value.GetKind() == FieldValue::Kind::String)
    {
        for (std::size_t i = 0; i < N; ++i)
        {
            if (names[i] == value.AsString())
            {
                out = static_cast<E>(i);
                return true;
            }
        }
        error = "unknown name '" + value.AsString() + "'";
        return false;
    }
    if (value.GetKind() == FieldValue::Kind::Int)
    {
        // The sign is tested first, because a negative number cast to size_t would turn into a
        // huge index. With N = 3, the numbers 0 to 2 pass.
        if (value.AsInt() >= 0 && static_cast<std::size_t>(value.AsInt()) < N)
        {
            out = static_cast<E>(value.AsInt());
            return true;
        }
        error = "value " + std::to_string(value.AsInt()) + " out of range";
        return false;
    }
    error = std::string("expected a name, found ") + value.GetKindName();
    return false;
}

template <class E, std::size_t N> std::string_view EnumName(E value, const std::string_view (&names)[N])
{
    const auto index = static_cast<std::size_t>(value);
    // A value outside the table gives "?" instead of reading past its end.
    return index < N ? names[index] : std::string_view("?");
}
} // namespace Engine::AnimationDetail
