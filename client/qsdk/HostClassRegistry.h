#pragma once

// QSDK::HostClassRegistry: the host classes known to the bridge, by C++ type and by full name. The
// method dispatch finds what a target object answers through FindMethod; QSDK::Plugin::Reinit finds
// the callback class again by its full name. Main thread only.

#include "qsdk/HostClass.h"

#include "Engine/Object.h"

#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

namespace QSDK
{
class HostClassRegistry
{
public:
    // Whether an engine object is an instance of a registered class (null for classes that are not
    // engine objects, such as the callback class).
    using InstanceTest = bool (*)(const Engine::Object& object);

    HostClassRegistry() = delete;

    // The class registered for T, made on the first call; later calls give the same class (the
    // full name must then be the same).
    template <class T> static HostClass& Define(std::string fullName)
    {
        InstanceTest isInstance = nullptr;
        if constexpr (std::is_base_of_v<Engine::Object, T>)
            isInstance = [](const Engine::Object& object)
            { return dynamic_cast<const T*>(&object) != nullptr; };
        return Define(std::type_index(typeid(T)), std::move(fullName), isInstance);
    }
    static HostClass& Define(std::type_index type, std::string fullName, InstanceTest isInstance = nullptr);

    static const HostClass* Find(std::type_index type);
    static const HostClass* FindByName(std::string_view fullName);

    // The method `name` that `target` answers, or null: that of the class registered for its exact
    // type, else that of another registered class it is an instance of (a subclass, registered or
    // not, answers its bases' methods). When several bases expose the name, the first by full name
    // is taken: expose such a method as a virtual function, so that every entry reaches the same
    // override.
    static const HostClass::Method* FindMethod(const Engine::Object& target, std::string_view name);
};
} // namespace QSDK
