#include "Engine/FieldValue.h"

#include <nlohmann/json.hpp>

namespace Engine
{
namespace
{
FieldValue FromJson(const nlohmann::ordered_json& j)
{
    switch (j.type())
    {
    case nlohmann::ordered_json::value_t::boolean:
        return FieldValue::MakeBool(j.get<bool>());
    case nlohmann::ordered_json::value_t::number_integer:
        return FieldValue::MakeInt(j.get<std::int64_t>());
    case nlohmann::ordered_json::value_t::number_unsigned:
        return FieldValue::MakeInt(static_cast<std::int64_t>(j.get<std::uint64_t>()));
    case nlohmann::ordered_json::value_t::number_float:
        return FieldValue::MakeFloat(j.get<double>());
    case nlohmann::ordered_json::value_t::string:
        return FieldValue::MakeString(j.get<std::string>());
    case nlohmann::ordered_json::value_t::array:
    {
        std::vector<FieldValue> items;
        items.reserve(j.size());
        for (const auto& item : j)
        {
            items.push_back(FromJson(item));
        }
        return FieldValue::MakeArray(std::move(items));
    }
    case nlohmann::ordered_json::value_t::object:
    {
        FieldValue::Members members;
        for (auto it = j.begin(); it != j.end(); ++it)
        {
            members.emplace_back(it.key(), FromJson(it.value()));
        }
        return FieldValue::MakeObject(std::move(members));
    }
    default:
        return {};
    }
}

nlohmann::ordered_json ToJsonValue(const FieldValue& v)
{
    switch (v.GetKind())
    {
    case FieldValue::Kind::Null:
        return nullptr;
    case FieldValue::Kind::Bool:
        return v.AsBool();
    case FieldValue::Kind::Int:
        return v.AsInt();
    case FieldValue::Kind::Float:
        return v.AsDouble();
    case FieldValue::Kind::String:
        return v.AsString();
    case FieldValue::Kind::Array:
    {
        nlohmann::ordered_json array = nlohmann::ordered_json::array();
        for (const FieldValue& item : v.AsArray())
        {
            array.push_back(ToJsonValue(item));
        }
        return array;
    }
    case FieldValue::Kind::Object:
    {
        nlohmann::ordered_json object = nlohmann::ordered_json::object();
        for (const auto& [key, item] : v.AsObject())
        {
            object[key] = ToJsonValue(item);
        }
        return object;
    }
    }
    return nullptr;
}
} // namespace

FieldValue FieldValue::MakeBool(bool value)
{
    FieldValue v;
    v.m_Kind = Kind::Bool;
    v.m_Bool = value;
    return v;
}

FieldValue FieldValue::MakeInt(std::int64_t value)
{
    FieldValue v;
    v.m_Kind = Kind::Int;
    v.m_Int = value;
    return v;
}

FieldValue FieldValue::MakeFloat(double value)
{
    FieldValue v;
    v.m_Kind = Kind::Float;
    v.m_Float = value;
    return v;
}

FieldValue FieldValue::MakeString(std::string value)
{
    FieldValue v;
    v.m_Kind = Kind::String;
    v.m_String = std::move(value);
    return v;
}

FieldValue FieldValue::MakeArray(std::vector<FieldValue> items)
{
    FieldValue v;
    v.m_Kind = Kind::Array;
    v.m_Items = std::move(items);
    return v;
}

FieldValue FieldValue::MakeObject(Members members)
{
    FieldValue v;
    v.m_Kind = Kind::Object;
    v.m_Members = std::move(members);
    return v;
}

bool FieldValue::Parse(std::string_view json, FieldValue& out, std::string& error)
{
    try
    {
        out = FromJson(nlohmann::ordered_json::parse(json.begin(), json.end()));
        return true;
    }
    catch (const nlohmann::json::exception& e)
    {
        error = e.what();
        return false;
    }
}

std::string FieldValue::ToJson() const
{
    return ToJsonValue(*this).dump();
}

const char* FieldValue::GetKindName() const
{
    switch (m_Kind)
    {
    case Kind::Null:
        return "null";
    case Kind::Bool:
        return "bool";
    case Kind::Int:
        return "integer";
    case Kind::Float:
        return "number";
    case Kind::String:
        return "string";
    case Kind::Array:
        return "array";
    case Kind::Object:
        return "object";
    }
    return "null";
}

const FieldValue* FieldValue::Find(std::string_view key) const
{
    if (m_Kind != Kind::Object)
    {
        return nullptr;
    }
    for (const auto& [name, value] : m_Members)
    {
        if (name == key)
        {
            return &value;
        }
    }
    return nullptr;
}

namespace detail
{
bool ReadFloats(const FieldValue& value, float* out, int count, std::string& error)
{
    if (value.GetKind() != FieldValue::Kind::Array ||
        value.AsArray().size() != static_cast<std::size_t>(count))
    {
        error = "expected an array of " + std::to_string(count) + " numbers, found " +
                (value.GetKind() == FieldValue::Kind::Array
                     ? "an array of " + std::to_string(value.AsArray().size())
                     : std::string(value.GetKindName()));
        return false;
    }
    for (int i = 0; i < count; ++i)
    {
        const FieldValue& item = value.AsArray()[static_cast<std::size_t>(i)];
        if (!item.IsNumber())
        {
            error = "[" + std::to_string(i) + "]: expected number, found " + item.GetKindName();
            return false;
        }
        out[i] = static_cast<float>(item.AsDouble());
    }
    return true;
}
} // namespace detail
} // namespace Engine
