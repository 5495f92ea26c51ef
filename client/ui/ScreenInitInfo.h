#pragma once

// ScreenInitInfo: what a caller hands to a screen it shows: a flat list in which a text key is
// followed by its value ("Title", title text, "OnYes", callback, ...). Values are of any kind: texts
// (std::string), bools, 32-bit floats and integers, engine objects (as pointers), callbacks as
// std::function (a plain lambda is not a std::function and reads as a value of another kind).
//
//   ScreenInitInfo info{std::string("StationID"), stationID, std::string("StationIndex"), index};
//
// A screen reads the keys it knows by walking the list from the start (ScreenInitInfoReader): an
// element that is a text equal to one of its keys takes the next element as that key's value and the
// walk goes on after the value; any other element is passed over. A key given twice is applied twice,
// in order. A key in the last place, with no value, ends the reading with a std::out_of_range, and a
// screen that requires a value of one kind ends it with a std::invalid_argument; screens are pushed
// inside a guard that logs either and shows the screen with what was read before.
//
//   ScreenInitInfoReader::Walk(info, {"Title", "WaitForClose"},
//                              [&](std::string_view key, const std::any& value) {
//                                  if (key == "Title") title = ScreenInitInfoReader::Text(value);
//                                  else waitForClose = ScreenInitInfoReader::Require<bool>(key, value);
//                              });

#include <any>
#include <functional>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

using ScreenInitInfo = std::vector<std::any>;

class ScreenInitInfoReader
{
public:
    using KeyHandler = std::function<void(std::string_view key, const std::any& value)>;

    // The element as a text key (a std::string or a C string), or none.
    static std::optional<std::string_view> KeyOf(const std::any& element);
    // Walks the list as above, calling the handler for each known key with its value.
    static void Walk(const ScreenInitInfo& info, std::initializer_list<std::string_view> keys,
                     const KeyHandler& handler);

    // The value as a text; an empty text for a value of another kind.
    static std::string Text(const std::any& value);
    // The value as a T, or none for a value of another kind.
    template <class T> static const T* As(const std::any& value) { return std::any_cast<T>(&value); }
    // The value as a T; a value of another kind throws std::invalid_argument naming the key.
    template <class T> static const T& Require(std::string_view key, const std::any& value)
    {
        if (const T* typed = std::any_cast<T>(&value))
        {
            return *typed;
        }
        throw std::invalid_argument("init info \"" + std::string(key) + "\" holds a value of the wrong kind");
    }
};
