#pragma once
// Enumerations of UI components in scene and prefab files: a field is written either as the
// enumerator's name ("ScaleWithScreenSize") or as its integer value; any other text or number is
// refused with the list of names.
//
//   ENGINE_UI_ENUM_FIELD(Engine::UI::TextAnchor, {0, "UpperLeft"}, {1, "UpperCenter"}, ...)
//
// Use the macro at global namespace scope, right after the enumeration, so that every field of that
// type reads the same way.

#include "Engine/FieldTraits.h"

#include <cstddef>
#include <iterator>
#include <string>

namespace Engine::UI::detail
{
struct EnumName
{
    int Value;
    const char* Name;
};

// False with an error naming the accepted names when the value is neither a listed name nor a listed
// integer.
bool ReadEnumField(const FieldValue& value, const EnumName* names, std::size_t count, int& out,
                   std::string& error);
// The name of a value, or its number as text when it has none.
std::string EnumFieldName(const EnumName* names, std::size_t count, int value);
} // namespace Engine::UI::detail

#define ENGINE_UI_ENUM_FIELD(Type, ...)                                                                      \
    template <> struct Engine::FieldTraits<Type>                                                             \
    {                                                                                                        \
        static constexpr Engine::UI::detail::EnumName kNames[] = {__VA_ARGS__};                              \
        static bool Read(const Engine::FieldValue& v, Type& out, Engine::FieldReadContext&, std::string& e)  \
        {                                                                                                    \
            int raw = 0;                                                                                     \
            if (!Engine::UI::detail::ReadEnumField(v, kNames, std::size(kNames), raw, e))                    \
            {                                                                                                \
                return false;                                                                                \
            }                                                                                                \
            out = static_cast<Type>(raw);                                                                    \
            return true;                                                                                     \
        }                                                                                                    \
        static void Remap(Type&, const Engine::ObjectRemap&) {}                                              \
        static std::string Name(Type value)                                                                  \
        {                                                                                                    \
            return Engine::UI::detail::EnumFieldName(kNames, std::size(kNames), static_cast<int>(value));    \
        }                                                                                                    \
    };
