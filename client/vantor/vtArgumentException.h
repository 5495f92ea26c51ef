#pragma once

// vtArgumentException<T>: an argument failure that names the key, thrown by Vantor::vtDictionary
// and Vantor::vtSortedDictionary when Add meets a key that is already present. The message is
// "Key='<key>'.  " followed by the container's duplicate-key message.

#include <stdexcept>
#include <string>

namespace Vantor
{
template <class T> class vtArgumentException : public std::invalid_argument
{
public:
    vtArgumentException(T key, const std::string& message)
        : std::invalid_argument(message), m_Key(std::move(key))
    {
    }

    const T& Key() const { return m_Key; }

private:
    T m_Key;
};
} // namespace Vantor
