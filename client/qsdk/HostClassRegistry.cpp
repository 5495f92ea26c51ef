/*
 * Stores each host class once under its C++ type and indexes the same entry by full name. Define
 * fills both tables together and rejects a conflict before changing either, while the finders only
 * read. Method lookup tries the target's own type first and then walks the named classes, using
 * the instance test stored with each.
 */
#include "qsdk/HostClassRegistry.h"

#include <map>
#include <memory>
#include <unordered_map>

namespace QSDK
{
namespace
{
struct Entry
{
    std::unique_ptr<HostClass> Class;
    HostClassRegistry::InstanceTest IsInstance = nullptr;
};

struct Registry
{
    std::unordered_map<std::type_index, Entry> ByType;
    std::map<std::string, const Entry*, std::less<>> ByName;
};

Registry& GetRegistry()
{
    // Never destroyed: cached lookups point into it until the process ends.
    static Registry* s_registry = new Registry();
    return *s_registry;
}
} // namespace

HostClass& HostClassRegistry::Define(std::type_index type, std::string fullName, InstanceTest isInstance)
{
    Registry& registry = GetRegistry();
    auto it = registry.ByType.find(type);
    if (it != registry.ByType.end())
    {
        if (it->second.Class->GetFullName() != fullName)
            throw QSDKException("host class " + it->second.Class->GetFullName() + " defined again as " +
                                fullName);
        return *it->second.Class;
    }
    if (registry.ByName.contains(fullName))
        throw QSDKException("host class name " + fullName + " is taken by another type");
    // References to unordered_map elements survive a rehash, so the pointer put in ByName holds as
    // more classes are defined; erasing an entry would leave it dangling.
    Entry& entry = registry.ByType[type];
    entry.Class = std::make_unique<HostClass>(fullName);
    entry.IsInstance = isInstance;
    registry.ByName.emplace(std::move(fullName), &entry);
    return *entry.Class;
}

const HostClass* HostClassRegistry::Find(std::type_index type)
{
    Registry& registry = GetRegistry();
    auto it = registry.ByType.find(type);
    return it != registry.ByType.end() ? it->second.Class.get() : nullptr;
}

const HostClass* HostClassRegistry::FindByName(std::string_view fullName)
{
    Registry& registry = GetRegistry();
    auto it = registry.ByName.find(fullName);
    return it != registry.ByName.end() ? it->second->Class.get() : nullptr;
}

const HostClass::Method* HostClassRegistry::FindMethod(const Engine::Object& target, std::string_view name)
{
    // typeid on the reference yields the object's dynamic type, so a registered subclass is tried
    // before its bases.
    if (const HostClass* exact = Find(std::type_index(typeid(target))))
        if (const HostClass::Method* method = exact->FindMethod(name))
            return method;
    for (const auto& [fullName, entry] : GetRegistry().ByName)
    {
        if (entry->IsInstance == nullptr || !entry->IsInstance(target))
            continue;
        // An instance match without the method does not end the search: another base may still
        // expose it.
        if (const HostClass::Method* method = entry->Class->FindMethod(name))
            return method;
    }
    return nullptr;
}
} // namespace QSDK
