#pragma once
// ComponentRegistry: process-wide table from a type name to a factory and a field table. Scene,
// prefab and asset files name their component and asset types through it; Instantiate copies the
// registered fields of each component. Register once (e.g. in the client's start-up); registering a
// name again replaces it.
//
//   Engine::ComponentRegistry::RegisterComponent<Spinner>("Spinner")
//       .Field("m_Speed", &Spinner::m_Speed)
//       .Field("m_Target", &Spinner::m_Target);          // WeakRef<Transform>
//   Engine::ComponentRegistry::RegisterAsset<CommonConfig>("Vantor.CommonConfig")
//       .Field("AndroidRules", &CommonConfig::AndroidRules);
//
// Fields may be members of a base class of T. The field table of a registered base is not inherited:
// list the fields on each registered type (a helper function can add the shared ones).
// Types need a default constructor. Private members: befriend Engine::ComponentRegistry.

#include "Engine/FieldTraits.h"
#include "Engine/Object.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace Engine
{
class Component;
class DataAsset;

struct FieldInfo
{
    std::string Name;
    std::function<bool(Object& target, const FieldValue& value, FieldReadContext& context,
                       std::string& error)>
        Read;
    std::function<void(Object& target, const Object& source, const ObjectRemap& remap)> Copy;
};

struct TypeInfo
{
    enum class Category
    {
        Component,
        Asset,
    };

    std::string Name;
    std::type_index Type = typeid(void);
    Category Kind = Category::Component;
    std::function<std::unique_ptr<Object>()> Create;
    std::vector<FieldInfo> Fields;

    const FieldInfo* FindField(std::string_view name) const;
    // A new instance, or null with the reason when the constructor throws.
    std::unique_ptr<Object> TryCreate(std::string& error) const;
};

template <class T> class TypeBuilder
{
public:
    explicit TypeBuilder(TypeInfo& info) : m_Info(&info) {}

    template <class C, class M>
    requires std::is_base_of_v<C, T> TypeBuilder& Field(std::string name, M C::*member)
    {
        FieldInfo field;
        field.Name = std::move(name);
        field.Read =
            [member](Object& target, const FieldValue& value, FieldReadContext& context, std::string& error)
        {
            M parsed{};
            if (!FieldTraits<M>::Read(value, parsed, context, error))
            {
                return false;
            }
            static_cast<C&>(static_cast<T&>(target)).*member = std::move(parsed);
            return true;
        };
        field.Copy = [member](Object& target, const Object& source, const ObjectRemap& remap)
        {
            M& destination = static_cast<C&>(static_cast<T&>(target)).*member;
            destination = static_cast<const C&>(static_cast<const T&>(source)).*member;
            FieldTraits<M>::Remap(destination, remap);
        };
        m_Info->Fields.push_back(std::move(field));
        return *this;
    }

    // A field with a reader and a copier of its own (for values that no trait describes).
    TypeBuilder& CustomField(std::string name,
                             std::function<bool(T&, const FieldValue&, FieldReadContext&, std::string&)> read,
                             std::function<void(T&, const T&, const ObjectRemap&)> copy)
    {
        FieldInfo field;
        field.Name = std::move(name);
        field.Read =
            [read](Object& target, const FieldValue& value, FieldReadContext& context, std::string& error)
        { return read(static_cast<T&>(target), value, context, error); };
        field.Copy = [copy](Object& target, const Object& source, const ObjectRemap& remap)
        {
            if (copy)
            {
                copy(static_cast<T&>(target), static_cast<const T&>(source), remap);
            }
        };
        m_Info->Fields.push_back(std::move(field));
        return *this;
    }

private:
    TypeInfo* m_Info;
};

struct StructFieldInfo
{
    std::string Name;
    std::function<bool(void* target, const FieldValue& value, FieldReadContext& context, std::string& error)>
        Read;
    std::function<void(void* target, const ObjectRemap& remap)> Remap;
};

struct StructInfo
{
    std::string Name;
    std::type_index Type = typeid(void);
    std::vector<StructFieldInfo> Fields;
};

template <class T> class StructBuilder
{
public:
    explicit StructBuilder(StructInfo& info) : m_Info(&info) {}

    template <class M> StructBuilder& Field(std::string name, M T::*member)
    {
        StructFieldInfo field;
        field.Name = std::move(name);
        field.Read =
            [member](void* target, const FieldValue& value, FieldReadContext& context, std::string& error)
        {
            M parsed{};
            if (!FieldTraits<M>::Read(value, parsed, context, error))
            {
                return false;
            }
            static_cast<T*>(target)->*member = std::move(parsed);
            return true;
        };
        field.Remap = [member](void* target, const ObjectRemap& remap)
        { FieldTraits<M>::Remap(static_cast<T*>(target)->*member, remap); };
        m_Info->Fields.push_back(std::move(field));
        return *this;
    }

private:
    StructInfo* m_Info;
};

class ComponentRegistry
{
public:
    // A plain struct read from a JSON object of its members (missing members keep their defaults).
    // Declare ENGINE_STRUCT_FIELDS(T) at global scope so that fields of type T use it.
    //   Engine::ComponentRegistry::RegisterStruct<QualitySetting>("QualitySetting")
    //       .Field("Setting", &QualitySetting::Setting).Field("Value", &QualitySetting::Value);
    template <class T> static StructBuilder<T> RegisterStruct(std::string name)
    {
        return StructBuilder<T>(AddStruct(std::move(name), typeid(T)));
    }
    static const StructInfo* FindStruct(std::type_index type);

    template <class T> static TypeBuilder<T> RegisterComponent(std::string name)
    {
        static_assert(std::is_base_of_v<Component, T>, "RegisterComponent needs a Component type");
        return TypeBuilder<T>(Add(std::move(name), typeid(T), TypeInfo::Category::Component,
                                  [] { return std::unique_ptr<Object>(new T()); }));
    }
    template <class T> static TypeBuilder<T> RegisterAsset(std::string name)
    {
        static_assert(std::is_base_of_v<DataAsset, T>, "RegisterAsset needs a DataAsset type");
        return TypeBuilder<T>(Add(std::move(name), typeid(T), TypeInfo::Category::Asset,
                                  [] { return std::unique_ptr<Object>(new T()); }));
    }

    static const TypeInfo* Find(std::string_view name);
    static const TypeInfo* Find(std::type_index type);
    static bool Unregister(std::string_view name);

    // Limits of the files built through the registry (scenes, prefabs, data assets, bundle members),
    // whose readers walk them by recursion: objects nest at most MaxObjectDepth levels of "children",
    // and a reference may load a file whose references load another, at most MaxNestedLoads files
    // one inside another. A file past either is refused whole, with an error naming the limit.
    static constexpr int MaxObjectDepth = 64;
    static constexpr int MaxNestedLoads = 32;

private:
    static StructInfo& AddStruct(std::string name, std::type_index type);
    static TypeInfo& Add(std::string name, std::type_index type, TypeInfo::Category kind,
                         std::function<std::unique_ptr<Object>()> create);
};
} // namespace Engine
