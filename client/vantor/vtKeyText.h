#pragma once

// Text forms of dictionary keys for the messages of vtKeyNotFoundException and vtArgumentException:
// texts as they are, numbers in decimal, anything else through its stream output operator, and
// "?" for a type that has none.

#include <concepts>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

namespace Vantor::detail
{
template <class T> std::string KeyText(const T& key)
{
    if constexpr (std::is_convertible_v<const T&, std::string_view>)
    {
        return std::string(std::string_view(key));
    }
    else if constexpr (std::is_same_v<T, bool>)
    {
        return key ? "True" : "False";
    }
    else if constexpr (std::is_arithmetic_v<T>)
    {
        return std::to_string(key);
    }
    else if constexpr (requires(std::ostream & out) { out << key; })
    {
        std::ostringstream out;
        out << key;
        return out.str();
    }
    else
    {
        return "?";
    }
}

inline constexpr std::string_view MissingKeyMessage = "The given key was not found in the dictionary.";
inline constexpr std::string_view DuplicateKeyMessage =
    "An entry with the same key is already in the dictionary.";

template <class T> std::string KeyMessage(const T& key, std::string_view inner)
{
    return "Key='" + KeyText(key) + "'.  " + std::string(inner);
}
} // namespace Vantor::detail
