/*
 * Reads the flat key and value list: Walk finds the known keys through KeyOf and hands each
 * following element to the handler.
 */
#include "ui/ScreenInitInfo.h"

#include <algorithm>

// The view points into the element, so it is valid only while the list is unchanged.
std::optional<std::string_view> ScreenInitInfoReader::KeyOf(const std::any& element)
{
    if (const auto* text = std::any_cast<std::string>(&element))
    {
        return std::string_view(*text);
    }
    if (const auto* text = std::any_cast<const char*>(&element))
    {
        // A null C string is no key, as a string_view cannot be built from it.
        return *text != nullptr ? std::optional<std::string_view>(*text) : std::nullopt;
    }
    return std::nullopt;
}

void ScreenInitInfoReader::Walk(const ScreenInitInfo& info, std::initializer_list<std::string_view> keys,
                                const KeyHandler& handler)
{
    for (std::size_t i = 0; i < info.size(); ++i)
    {
        const std::optional<std::string_view> key = KeyOf(info[i]);
        if (!key || std::find(keys.begin(), keys.end(), *key) == keys.end())
        {
            continue;
        }
        if (i + 1 >= info.size())
        {
            throw std::out_of_range("init info key \"" + std::string(*key) + "\" has no value");
        }
        handler(*key, info[i + 1]);
        // Steps over the value, so a value that equals a key is not taken for one: in {"Title",
        // "OnYes"} the second text is only the title.
        ++i;
    }
}

std::string ScreenInitInfoReader::Text(const std::any& value)
{
    if (const auto* text = std::any_cast<std::string>(&value))
    {
        return *text;
    }
    if (const auto* text = std::any_cast<const char*>(&value))
    {
        return *text != nullptr ? std::string(*text) : std::string();
    }
    return std::string();
}
