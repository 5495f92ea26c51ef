#pragma once

// vtCollectionDebuggerView: a display aid that shows a collection as a plain array of its
// elements in iteration order (key/value pairs for dictionaries), as a debugger or a developer
// overlay lists them.
//
//   Vantor::vtCollectionDebuggerView view(dictionary);
//   for (const auto& [key, value] : view.Items()) { ... }

#include <iterator>
#include <vector>

namespace Vantor
{
template <class TCollection> class vtCollectionDebuggerView
{
public:
    using Element = typename TCollection::value_type;

    explicit vtCollectionDebuggerView(const TCollection& collection) : m_Collection(collection) {}

    // A new array with the collection's elements copied in order.
    std::vector<Element> Items() const
    {
        return std::vector<Element>(std::begin(m_Collection), std::end(m_Collection));
    }

private:
    const TCollection& m_Collection;
};
} // namespace Vantor
