#pragma once

// vtKeyNotFoundException<T>: a missing-key failure that names the key, thrown by
// Vantor::vtDictionary and Vantor::vtSortedDictionary when a key is read that is not there.
// The message is "Key='<key>'.  " followed by the container's missing-key message.

#include <stdexcept>
#include <string>

namespace Vantor
{
template <class T> class vtKeyNotFoundException : public std::out_of_range
{
public:
    vtKeyNotFoundException(T key, const std::string& message)
        : std::out_of_range(message), m_Key(std::move(key))
    {
    }

    const T& Key() const { return m_Key; }

private:
    T m_Key;
};
} // namespace Vantor
