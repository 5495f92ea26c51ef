/*
 * Converts between enum values and their names through a table passed by the caller; reading
 * accepts a listed name or a listed integer and otherwise explains what was expected.
 */
#include "Engine/UI/UIEnumField.h"

namespace Engine::UI::detail
{
namespace
{
std::string NameList(const EnumName* names, std::size_t count)
{
    std::string list;
    for (std::size_t i = 0; i < count; ++i)
    {
        list += (i == 0 ? "\"" : ", \"") + std::string(names[i].Name) + "\"";
    }
    return list;
}
} // namespace

bool ReadEnumField(const FieldValue& value, const EnumName* names, std::size_t count, int& out,
                   std::string& error)
{
    if (value.GetKind() == FieldValue::Kind::String)
    {
        for (std::size_t i = 0; i < count; ++i)
        {
            if (value.AsString() == names[i].Name)
            {
                // out is written only on a match, so a failed read leaves the caller's value as it
                // was.
                out = names[i].Value;
                return true;
            }
        }
        error = "unknown name \"" + value.AsString() + "\"; expected one of " + NameList(names, count);
        return false;
    }
    if (value.GetKind() == FieldValue::Kind::Int)
    {
        for (std::size_t i = 0; i < count; ++i)
        {
            if (value.AsInt() == names[i].Value)
            {
                out = names[i].Value;
                return true;
            }
        }
        error = "value " + std::to_string(value.AsInt()) + " out of range; expected one of " +
                NameList(names, count);
        return false;
    }
    error = std::string("expected a name or an integer, found ") + value.GetKindName();
    return false;
}

// The first entry wins when two names share a value. A value missing from the table comes back as
// digits, so 7 gives "7", which ReadEnumField does not accept as a string unless the table has
// that name.
std::string EnumFieldName(const EnumName* names, std::size_t count, int value)
{
    for (std::size_t i = 0; i < count; ++i)
    {
        if (names[i].Value == value)
        {
            return names[i].Name;
        }
    }
    return std::to_string(value);
}
} // namespace Engine::UI::detail
