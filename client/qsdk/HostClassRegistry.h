#pragma once

// QSDK::HostClassRegistry: the host classes known to the bridge, by C++ type and by full name. The
// method dispatch finds the class of a target object by its dynamic type; QSDK::Plugin::Reinit finds
// the callback class again by its full name. Main thread only.

#include "qsdk/HostClass.h"

#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>

namespace QSDK
{
class HostClassRegistry
{
public:
    HostClassRegistry() = delete;

    // The class registered for T, made on the first call; later calls give the same class (the
    // full name must then be the same).
    template <class T> static HostClass& Define(std::string fullName)
    {
        return Define(std::type_index(typeid(T)), std::move(fullName));
    }
    static HostClass& Define(std::type_index type, std::string fullName);

    static const HostClass* Find(std::type_index type);
    static const HostClass* FindByName(std::string_view fullName);
};
} // namespace QSDK
