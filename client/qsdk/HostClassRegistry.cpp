#include "qsdk/HostClassRegistry.h"

#include <map>
#include <memory>
#include <unordered_map>

namespace QSDK
{
namespace
{
struct Registry
{
    std::unordered_map<std::type_index, std::unique_ptr<HostClass>> ByType;
    std::map<std::string, HostClass*, std::less<>> ByName;
};

Registry& GetRegistry()
{
    // Never destroyed: cached lookups point into it until the process ends.
    static Registry* s_registry = new Registry();
    return *s_registry;
}
} // namespace

HostClass& HostClassRegistry::Define(std::type_index type, std::string fullName)
{
    Registry& registry = GetRegistry();
    auto it = registry.ByType.find(type);
    if (it != registry.ByType.end())
    {
        if (it->second->GetFullName() != fullName)
            throw QSDKException("host class " + it->second->GetFullName() + " defined again as " + fullName);
        return *it->second;
    }
    if (registry.ByName.contains(fullName))
        throw QSDKException("host class name " + fullName + " is taken by another type");
    auto hostClass = std::make_unique<HostClass>(fullName);
    HostClass& result = *hostClass;
    registry.ByName.emplace(std::move(fullName), hostClass.get());
    registry.ByType.emplace(type, std::move(hostClass));
    return result;
}

const HostClass* HostClassRegistry::Find(std::type_index type)
{
    Registry& registry = GetRegistry();
    auto it = registry.ByType.find(type);
    return it != registry.ByType.end() ? it->second.get() : nullptr;
}

const HostClass* HostClassRegistry::FindByName(std::string_view fullName)
{
    Registry& registry = GetRegistry();
    auto it = registry.ByName.find(fullName);
    return it != registry.ByName.end() ? it->second : nullptr;
}
} // namespace QSDK
