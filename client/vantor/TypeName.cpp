/*
 * Turns a runtime type name into dotted text: the C++ ABI demangler expands it, then each "::"
 * becomes one dot, so "Vantor::CommonConfig" gives "Vantor.CommonConfig".
 */
#include "vantor/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string_view>

namespace Vantor
{
std::string TypeFullName(const std::type_info& type)
{
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    // A failed demangling falls back to the raw name; the view borrows demangled's buffer.
    const std::string_view name = status == 0 && demangled != nullptr ? demangled.get() : type.name();
    std::string dotted;
    dotted.reserve(name.size());
    for (std::size_t i = 0; i < name.size(); ++i)
    {
        if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':')
        {
            dotted.push_back('.');
            ++i;
        }
        else
        {
            dotted.push_back(name[i]);
        }
    }
    return dotted;
}
} // namespace Vantor
