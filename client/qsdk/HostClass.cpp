/*
 * Keeps the name tables behind a scriptable class: registration fills one map of static functions
 * and one of methods, refusing a name that either already holds, and the finders return pointers
 * into those maps.
 */
#include "qsdk/HostClass.h"

namespace QSDK
{
void HostClass::CheckArgumentCount(std::span<const Param> args, std::size_t expected)
{
    if (args.size() != expected)
        throw QSDKException("host call expects " + std::to_string(expected) + " arguments, got " +
                            std::to_string(args.size()));
}

void HostClass::AddFunctionEntry(std::string name, Function function)
{
    // The name is copied into the map, not moved, so the message below can still print it; the
    // entry registered earlier stays as it was.
    if (m_Methods.contains(name) || !m_Functions.emplace(name, std::move(function)).second)
        throw QSDKException("host class " + m_FullName + " already exposes " + name);
}

void HostClass::AddMethodEntry(std::string name, Method method)
{
    if (m_Functions.contains(name) || !m_Methods.emplace(name, std::move(method)).second)
        throw QSDKException("host class " + m_FullName + " already exposes " + name);
}

const HostClass::Function* HostClass::FindFunction(std::string_view name) const
{
    auto it = m_Functions.find(name);
    return it != m_Functions.end() ? &it->second : nullptr;
}

const HostClass::Method* HostClass::FindMethod(std::string_view name) const
{
    auto it = m_Methods.find(name);
    return it != m_Methods.end() ? &it->second : nullptr;
}
} // namespace QSDK
