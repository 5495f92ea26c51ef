/*
 * Keeps the process-wide tables that map names and C++ types to descriptions of creatable types
 * and of structs. Add and AddStruct fill them and return the new entry for the caller to complete;
 * the Find calls look entries up through hash indexes. ReadStruct and RemapStruct walk a struct's
 * registered fields over an untyped target. The component filter is a separate predicate that the
 * registry does not consult: Find and TryCreate ignore it, so a caller that builds components has
 * to ask KeepsComponent.
 */
#include "Engine/ComponentRegistry.h"

#include "ComponentFilter.h"

#include <memory>
#include <string_view>
#include <typeindex>
#include <unordered_map>

namespace Engine
{
namespace
{
struct Registry
{
    // Held by pointer so that an entry's address stays put when the vector grows or closes a gap;
    // the indexes below rely on that.
    std::vector<std::unique_ptr<TypeInfo>> Types;
    std::vector<std::unique_ptr<StructInfo>> Structs;
    // Indexes of the entries above (a name or a type is registered once): every instantiation and
    // every type name asked for looks a type up, and a type_index compares by its name's text.
    std::unordered_map<std::type_index, const TypeInfo*> TypesByType;
    // The keys are views into each entry's own Name, so a Name must not change while it is
    // indexed.
    std::unordered_map<std::string_view, const TypeInfo*> TypesByName;
    std::unordered_map<std::type_index, const StructInfo*> StructsByType;

    // Must run before the entry is destroyed: it reads the entry's Type and Name, and the key in
    // TypesByName still views that Name.
    void Unindex(const TypeInfo& info)
    {
        TypesByType.erase(info.Type);
        TypesByName.erase(info.Name);
    }
};

Registry& Get()
{
    // Built on first use, so a registration made during another file's static initialization
    // already finds it.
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

// Turns whatever Create throws into a message and a null result; on success error is left as it
// was. If making a type named Door throws a std::runtime_error("no hinge"), error reads: making a
// 'Door' failed: no hinge.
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

// Names and types are both unique, so one call can displace two entries: with (A, int) and (B,
// float) registered, adding (A, float) removes both, which is why the loop does not stop at the
// first match. A pointer found earlier to a displaced entry is no longer valid.
TypeInfo& ComponentRegistry::Add(std::string name, std::type_index type, TypeInfo::Category kind,
                                 std::function<std::unique_ptr<Object>()> create)
{
    Registry& registry = Get();
    auto& types = registry.Types;
    for (auto it = types.begin(); it != types.end();)
    {
        // A name or a type registered again replaces the earlier entry.
        if ((*it)->Name == name || (*it)->Type == type)
        {
            registry.Unindex(**it);
            it = types.erase(it);
        }
        else
        {
            ++it;
        }
    }
    auto info = std::make_unique<TypeInfo>();
    info->Name = std::move(name);
    info->Type = type;
    info->Kind = kind;
    info->Create = std::move(create);
    // Indexed from the entry's own fields: the name parameter has been moved from, and the key
    // must view a string that lives as long as the entry.
    registry.TypesByType[info->Type] = info.get();
    registry.TypesByName[info->Name] = info.get();
    types.push_back(std::move(info));
    return *types.back();
}

namespace detail
{
namespace
{
std::function<bool(std::string_view)>& ComponentFilter()
{
    static std::function<bool(std::string_view)> filter;
    return filter;
}
} // namespace

void SetComponentFilter(std::function<bool(std::string_view type)> keep)
{
    ComponentFilter() = std::move(keep);
}

bool KeepsComponent(std::string_view type)
{
    const std::function<bool(std::string_view)>& filter = ComponentFilter();
    // An empty std::function would throw when called, so it is tested first and counts as keeping
    // everything.
    return !filter || filter(type);
}
} // namespace detail

const TypeInfo* ComponentRegistry::Find(std::string_view name)
{
    const auto& index = Get().TypesByName;
    const auto found = index.find(name);
    return found != index.end() ? found->second : nullptr;
}

const TypeInfo* ComponentRegistry::Find(std::type_index type)
{
    const auto& index = Get().TypesByType;
    const auto found = index.find(type);
    return found != index.end() ? found->second : nullptr;
}

// Can stop at the first match because Add keeps names unique. Returns false when the name is
// unknown; pointers to a removed entry end with it.
bool ComponentRegistry::Unregister(std::string_view name)
{
    Registry& registry = Get();
    auto& types = registry.Types;
    for (auto it = types.begin(); it != types.end(); ++it)
    {
        if ((*it)->Name == name)
        {
            registry.Unindex(**it);
            types.erase(it);
            return true;
        }
    }
    return false;
}

// Follows the replacement rule of Add, but structs are indexed by type alone; the name serves to
// spot duplicates and to word ReadStruct's messages.
StructInfo& ComponentRegistry::AddStruct(std::string name, std::type_index type)
{
    Registry& registry = Get();
    auto& structs = registry.Structs;
    for (auto it = structs.begin(); it != structs.end();)
    {
        if ((*it)->Name == name || (*it)->Type == type)
        {
            registry.StructsByType.erase((*it)->Type);
            it = structs.erase(it);
        }
        else
        {
            ++it;
        }
    }
    auto info = std::make_unique<StructInfo>();
    info->Name = std::move(name);
    info->Type = type;
    registry.StructsByType[info->Type] = info.get();
    structs.push_back(std::move(info));
    return *structs.back();
}

const StructInfo* ComponentRegistry::FindStruct(std::type_index type)
{
    const auto& index = Get().StructsByType;
    const auto found = index.find(type);
    return found != index.end() ? found->second : nullptr;
}

namespace detail
{
// The target must be an object of the type given, which cannot be checked through a void pointer.
// Fields the value does not mention keep what they held. On failure the members read before the
// bad one stay written.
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
            // Each level puts its own name in front, so when a field's Read ends in ReadStruct
            // again the message becomes a path, such as "Range: Min: ..." for a bad Min inside
            // Range.
            error = name + ": " + error;
            return false;
        }
    }
    return true;
}

// Unlike ReadStruct, treats an unregistered type as nothing to do.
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
