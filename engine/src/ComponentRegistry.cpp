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
    std::vector<std::unique_ptr<StructInfo>> Structs;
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

std::unique_ptr<Object> TypeInfo::TryCreate(std::string& error) const
{
    try
    {
        return Create();
    }
    catch (const std::exception& e)
    {
        error = "making a '" + Name + "' failed: " + e.what();
    }
    catch (...)
    {
        error = "making a '" + Name + "' failed";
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

StructInfo& ComponentRegistry::AddStruct(std::string name, std::type_index type)
{
    auto& structs = Get().Structs;
    for (auto it = structs.begin(); it != structs.end();)
    {
        it = ((*it)->Name == name || (*it)->Type == type) ? structs.erase(it) : std::next(it);
    }
    auto info = std::make_unique<StructInfo>();
    info->Name = std::move(name);
    info->Type = type;
    structs.push_back(std::move(info));
    return *structs.back();
}

const StructInfo* ComponentRegistry::FindStruct(std::type_index type)
{
    for (const auto& info : Get().Structs)
    {
        if (info->Type == type)
        {
            return info.get();
        }
    }
    return nullptr;
}

namespace detail
{
bool ReadStruct(std::type_index type, void* target, const FieldValue& value, FieldReadContext& context,
                std::string& error)
{
    const StructInfo* info = ComponentRegistry::FindStruct(type);
    if (info == nullptr)
    {
        error = std::string("no struct registered for ") + type.name();
        return false;
    }
    if (value.GetKind() != FieldValue::Kind::Object)
    {
        error = std::string("expected object, found ") + value.GetKindName();
        return false;
    }
    for (const auto& [name, member] : value.AsObject())
    {
        const StructFieldInfo* field = nullptr;
        for (const StructFieldInfo& candidate : info->Fields)
        {
            if (candidate.Name == name)
            {
                field = &candidate;
                break;
            }
        }
        if (field == nullptr)
        {
            error = name + ": unknown field of '" + info->Name + "'";
            return false;
        }
        if (!field->Read(target, member, context, error))
        {
            error = name + ": " + error;
            return false;
        }
    }
    return true;
}

void RemapStruct(std::type_index type, void* target, const ObjectRemap& remap)
{
    if (const StructInfo* info = ComponentRegistry::FindStruct(type))
    {
        for (const StructFieldInfo& field : info->Fields)
        {
            field.Remap(target, remap);
        }
    }
}
} // namespace detail
} // namespace Engine
