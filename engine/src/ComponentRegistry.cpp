#include "Engine/ComponentRegistry.h"

#include <memory>
#include <unordered_map>

namespace Engine
{
namespace
{
struct Registry
{
    std::vector<std::unique_ptr<TypeInfo>> Types;
};

Registry& Get()
{
    static Registry registry;
    return registry;
}
} // namespace

const FieldInfo* TypeInfo::FindField(std::string_view name) const
{
    for (const FieldInfo& field : Fields)
    {
        if (field.Name == name)
        {
            return &field;
        }
    }
    return nullptr;
}

TypeInfo& ComponentRegistry::Add(std::string name, std::type_index type, TypeInfo::Category kind,
                                 std::function<std::unique_ptr<Object>()> create)
{
    auto& types = Get().Types;
    for (auto it = types.begin(); it != types.end();)
    {
        // A name or a type registered again replaces the earlier entry.
        it = ((*it)->Name == name || (*it)->Type == type) ? types.erase(it) : std::next(it);
    }
    auto info = std::make_unique<TypeInfo>();
    info->Name = std::move(name);
    info->Type = type;
    info->Kind = kind;
    info->Create = std::move(create);
    types.push_back(std::move(info));
    return *types.back();
}

const TypeInfo* ComponentRegistry::Find(std::string_view name)
{
    for (const auto& info : Get().Types)
    {
        if (info->Name == name)
        {
            return info.get();
        }
    }
    return nullptr;
}

const TypeInfo* ComponentRegistry::Find(std::type_index type)
{
    for (const auto& info : Get().Types)
    {
        if (info->Type == type)
        {
            return info.get();
        }
    }
    return nullptr;
}

bool ComponentRegistry::Unregister(std::string_view name)
{
    auto& types = Get().Types;
    for (auto it = types.begin(); it != types.end(); ++it)
    {
        if ((*it)->Name == name)
        {
            types.erase(it);
            return true;
        }
    }
    return false;
}
} // namespace Engine
