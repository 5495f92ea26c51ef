#pragma once

// The full name of a C++ type as the game names types in texts: namespaces joined by dots
// ("Vantor.CommonConfig", "Updater"). Singleton objects and configuration assets are named by it.

#include <string>
#include <typeinfo>

namespace Vantor
{
std::string TypeFullName(const std::type_info& type);

template <class T> std::string TypeFullName()
{
    return TypeFullName(typeid(T));
}
} // namespace Vantor
