#pragma once
// FieldTraits<T>: how a field of type T is read from a file value and copied by Instantiate.
// Built in: bool, integers, floats, enums (as integers), std::string, Vector2/3/4, Quaternion,
// Color, Rect, std::vector<T> of any of these, WeakRef<T> and T* of engine objects. A type of your
// own gets a specialisation with the same two functions; a plain struct read as a JSON object of
// its members is registered with ComponentRegistry::RegisterStruct<T> and declared, at global
// namespace scope, with ENGINE_STRUCT_FIELDS(T).
//
// Object references in files: {"resource": "Path/In/Resources"} names a data asset (or prefab) of the
// package; {"object": "Root/Child"} names a game object of the same file by its path of names, and
// {"object": "Root/Child", "component": "TypeName"} one of its components. null means none.

#include "Engine/Color.h"
#include "Engine/FieldValue.h"
#include "Engine/InstanceID.h"
#include "Engine/Object.h"
#include "Engine/Quaternion.h"
#include "Engine/Rect.h"
#include "Engine/Vector2.h"
#include "Engine/Vector3.h"
#include "Engine/Vector4.h"
#include "Engine/WeakRef.h"

#include <cmath>
#include <limits>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace Engine
{
// Resolves object references while a file is read.
class FieldReadContext
{
public:
    virtual ~FieldReadContext() = default;
    // Null for a null value; false with an error for a malformed or unknown reference.
    virtual bool ResolveReference(const FieldValue& value, Object*& out, std::string& error) = 0;
};

// Maps objects of an original hierarchy to their clones while Instantiate copies fields.
class ObjectRemap
{
public:
    virtual ~ObjectRemap() = default;
    // The clone of the object with this id, or the id itself when it lies outside the copy.
    virtual InstanceID Map(InstanceID original) const = 0;
};

namespace detail
{
bool ReadFloats(const FieldValue& value, float* out, int count, std::string& error);
Object* FindRemapped(InstanceID id);
using ObjectTest = bool (*)(const Object*);
template <class T> bool IsObjectOf(const Object* object)
{
    return dynamic_cast<const T*>(object) != nullptr;
}
// The object itself when it passes the test; for a game object that does not, its first component
// that does (so a game object reference fills a Transform or behaviour field); else null.
Object* AdaptReference(Object* found, ObjectTest test);
// Resolves a reference value into a T (null for a null value); false with an error for a bad
// reference or one that names an object of another type.
template <class T>
bool ReadReference(const FieldValue& value, T*& out, FieldReadContext& context, std::string& error)
{
    Object* object = nullptr;
    if (!context.ResolveReference(value, object, error))
    {
        return false;
    }
    out = dynamic_cast<T*>(AdaptReference(object, &IsObjectOf<T>));
    if (object != nullptr && out == nullptr)
    {
        error = "reference names an object of another type";
        return false;
    }
    return true;
}
bool ReadStruct(std::type_index type, void* target, const FieldValue& value, FieldReadContext& context,
                std::string& error);
void RemapStruct(std::type_index type, void* target, const ObjectRemap& remap);
} // namespace detail

template <class T, class Enable = void> struct FieldTraits;

template <> struct FieldTraits<bool>
{
    static bool Read(const FieldValue& v, bool& out, FieldReadContext&, std::string& error)
    {
        if (v.GetKind() != FieldValue::Kind::Bool)
        {
            error = std::string("expected bool, found ") + v.GetKindName();
            return false;
        }
        out = v.AsBool();
        return true;
    }
    static void Remap(bool&, const ObjectRemap&) {}
};

template <class T> struct FieldTraits<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>>
{
    static bool Read(const FieldValue& v, T& out, FieldReadContext&, std::string& error)
    {
        if (v.GetKind() == FieldValue::Kind::Float && std::fabs(v.AsDouble()) >= 9.2233720368547758e18)
        {
            error = "integer out of range";
            return false;
        }
        if (v.GetKind() != FieldValue::Kind::Int)
        {
            error = std::string("expected integer, found ") + v.GetKindName();
            return false;
        }
        const std::int64_t value = v.AsInt();
        if constexpr (std::is_signed_v<T>)
        {
            if (value < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
                value > static_cast<std::int64_t>(std::numeric_limits<T>::max()))
            {
                error = "integer out of range";
                return false;
            }
        }
        else
        {
            if (value < 0 || static_cast<std::uint64_t>(value) > std::numeric_limits<T>::max())
            {
                error = "integer out of range";
                return false;
            }
        }
        out = static_cast<T>(value);
        return true;
    }
    static void Remap(T&, const ObjectRemap&) {}
};

template <class T> struct FieldTraits<T, std::enable_if_t<std::is_floating_point_v<T>>>
{
    static bool Read(const FieldValue& v, T& out, FieldReadContext&, std::string& error)
    {
        if (!v.IsNumber())
        {
            error = std::string("expected number, found ") + v.GetKindName();
            return false;
        }
        out = static_cast<T>(v.AsDouble());
        return true;
    }
    static void Remap(T&, const ObjectRemap&) {}
};

template <class T> struct FieldTraits<T, std::enable_if_t<std::is_enum_v<T>>>
{
    static bool Read(const FieldValue& v, T& out, FieldReadContext& context, std::string& error)
    {
        std::underlying_type_t<T> raw{};
        if (!FieldTraits<std::underlying_type_t<T>>::Read(v, raw, context, error))
        {
            return false;
        }
        out = static_cast<T>(raw);
        return true;
    }
    static void Remap(T&, const ObjectRemap&) {}
};

template <> struct FieldTraits<std::string>
{
    static bool Read(const FieldValue& v, std::string& out, FieldReadContext&, std::string& error)
    {
        if (v.GetKind() != FieldValue::Kind::String)
        {
            error = std::string("expected string, found ") + v.GetKindName();
            return false;
        }
        out = v.AsString();
        return true;
    }
    static void Remap(std::string&, const ObjectRemap&) {}
};

// Vectors, rotations and colours are arrays of numbers: [x, y], [x, y, z], [x, y, z, w], [r, g, b, a]
// (a colour may omit alpha), a rect is [x, y, width, height].
#define ENGINE_FLOAT_ARRAY_TRAITS(Type, Count, ...)                                                          \
    template <> struct FieldTraits<Type>                                                                     \
    {                                                                                                        \
        static bool Read(const FieldValue& v, Type& out, FieldReadContext&, std::string& error)              \
        {                                                                                                    \
            float f[4] = {0.0f, 0.0f, 0.0f, 1.0f};                                                           \
            const int count =                                                                                \
                (Count == 4 && std::is_same_v<Type, Color> && v.AsArray().size() == 3) ? 3 : Count;          \
            if (!detail::ReadFloats(v, f, count, error))                                                     \
            {                                                                                                \
                return false;                                                                                \
            }                                                                                                \
            out = Type{__VA_ARGS__};                                                                         \
            return true;                                                                                     \
        }                                                                                                    \
        static void Remap(Type&, const ObjectRemap&) {}                                                      \
    };
ENGINE_FLOAT_ARRAY_TRAITS(Vector2, 2, f[0], f[1])
ENGINE_FLOAT_ARRAY_TRAITS(Vector3, 3, f[0], f[1], f[2])
ENGINE_FLOAT_ARRAY_TRAITS(Vector4, 4, f[0], f[1], f[2], f[3])
ENGINE_FLOAT_ARRAY_TRAITS(Quaternion, 4, f[0], f[1], f[2], f[3])
ENGINE_FLOAT_ARRAY_TRAITS(Color, 4, f[0], f[1], f[2], f[3])
ENGINE_FLOAT_ARRAY_TRAITS(Rect, 4, f[0], f[1], f[2], f[3])
#undef ENGINE_FLOAT_ARRAY_TRAITS

template <class T> struct FieldTraits<std::vector<T>>
{
    static bool Read(const FieldValue& v, std::vector<T>& out, FieldReadContext& context, std::string& error)
    {
        if (v.GetKind() != FieldValue::Kind::Array)
        {
            error = std::string("expected array, found ") + v.GetKindName();
            return false;
        }
        std::vector<T> items;
        items.reserve(v.AsArray().size());
        for (std::size_t i = 0; i < v.AsArray().size(); ++i)
        {
            T item{};
            if (!FieldTraits<T>::Read(v.AsArray()[i], item, context, error))
            {
                error = "[" + std::to_string(i) + "]: " + error;
                return false;
            }
            items.push_back(std::move(item));
        }
        out = std::move(items);
        return true;
    }
    static void Remap(std::vector<T>& items, const ObjectRemap& remap)
    {
        for (T& item : items)
        {
            FieldTraits<T>::Remap(item, remap);
        }
    }
};

template <class T> struct FieldTraits<WeakRef<T>>
{
    static bool Read(const FieldValue& v, WeakRef<T>& out, FieldReadContext& context, std::string& error)
    {
        T* typed = nullptr;
        if (!detail::ReadReference(v, typed, context, error))
        {
            return false;
        }
        out = typed;
        return true;
    }
    static void Remap(WeakRef<T>& ref, const ObjectRemap& remap)
    {
        if (ref.GetInstanceID())
        {
            ref = dynamic_cast<T*>(detail::FindRemapped(remap.Map(ref.GetInstanceID())));
        }
    }
};

template <class T> struct FieldTraits<T*, std::enable_if_t<std::is_base_of_v<Object, T>>>
{
    static bool Read(const FieldValue& v, T*& out, FieldReadContext& context, std::string& error)
    {
        T* typed = nullptr;
        if (!detail::ReadReference(v, typed, context, error))
        {
            return false;
        }
        out = typed;
        return true;
    }
    static void Remap(T*& pointer, const ObjectRemap& remap)
    {
        if (pointer != nullptr)
        {
            pointer = dynamic_cast<T*>(detail::FindRemapped(remap.Map(pointer->GetInstanceID())));
        }
    }
};

// Reads a struct registered with ComponentRegistry::RegisterStruct<T>; see ENGINE_STRUCT_FIELDS.
template <class T> struct StructFieldTraits
{
    static bool Read(const FieldValue& v, T& out, FieldReadContext& context, std::string& error)
    {
        return detail::ReadStruct(typeid(T), &out, v, context, error);
    }
    static void Remap(T& value, const ObjectRemap& remap) { detail::RemapStruct(typeid(T), &value, remap); }
};
} // namespace Engine

// Declares that fields of type Type are read through its registered struct table. Use at global
// namespace scope, after the type is declared.
#define ENGINE_STRUCT_FIELDS(Type)                                                                           \
    template <> struct Engine::FieldTraits<Type> : Engine::StructFieldTraits<Type>                           \
    {                                                                                                        \
    };
