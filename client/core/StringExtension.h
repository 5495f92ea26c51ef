#pragma once

// StringExtension::FormatSafe: fills the placeholders "{0}", "{1}", ... of a text with the
// arguments' texts, in argument order, every occurrence of each. Nothing else of a format syntax is
// understood; a placeholder without an argument stays as it is; a null argument gives "". Text put
// in by one replacement is open to the later ones.
//
//   StringExtension::FormatSafe("{0} of {1}", 3, nullptr);   // "3 of "

#include <charconv>
#include <concepts>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

class StringExtension
{
public:
    StringExtension() = delete;

    template <class... Args> static std::string FormatSafe(std::string_view format, const Args&... args)
    {
        return FormatSafe(format, std::vector<std::string>{ToText(args)...});
    }
    static std::string FormatSafe(std::string_view format, const std::vector<std::string>& args);

    // The text of one argument: texts as they are, numbers in their shortest exact form, true and
    // false as "True" and "False", null as "".
    template <class T> static std::string ToText(const T& value)
    {
        if constexpr (std::is_same_v<T, std::nullptr_t>)
        {
            return {};
        }
        else if constexpr (std::is_same_v<T, bool>)
        {
            return value ? "True" : "False";
        }
        else if constexpr (std::is_arithmetic_v<T>)
        {
            char text[64];
            const auto written = std::to_chars(text, text + sizeof(text), value);
            return std::string(text, written.ptr);
        }
        else if constexpr (std::is_pointer_v<T> && std::is_convertible_v<T, const char*>)
        {
            return value != nullptr ? std::string(value) : std::string();
        }
        else
        {
            return std::string(std::string_view(value));
        }
    }
};
