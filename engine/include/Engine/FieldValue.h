#pragma once
// FieldValue: a parsed JSON value as scene, prefab and asset files give it to field readers.
// Numbers keep whether they were written as integers. Object members keep their file order.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine
{
class FieldValue
{
public:
    enum class Kind
    {
        Null,
        Bool,
        Int,
        Float,
        String,
        Array,
        Object,
    };
    using Members = std::vector<std::pair<std::string, FieldValue>>;

    FieldValue() = default;
    static FieldValue MakeBool(bool value);
    static FieldValue MakeInt(std::int64_t value);
    static FieldValue MakeFloat(double value);
    static FieldValue MakeString(std::string value);
    static FieldValue MakeArray(std::vector<FieldValue> items);
    static FieldValue MakeObject(Members members);

    // Arrays and objects nest at most this deep in parsed text. Deeper text is refused as malformed,
    // with a message naming the limit, so that no reader of a file (all of which walk values by
    // recursion) can be driven past the stack.
    static constexpr int MaxDepth = 256;

    // Parses JSON text; false with a message (line and column) when it is malformed or nests deeper
    // than MaxDepth.
    static bool Parse(std::string_view json, FieldValue& out, std::string& error);
    std::string ToJson() const;

    Kind GetKind() const { return m_Kind; }
    // "null", "bool", "integer", "number", "string", "array", "object".
    const char* GetKindName() const;
    bool IsNull() const { return m_Kind == Kind::Null; }
    bool IsNumber() const { return m_Kind == Kind::Int || m_Kind == Kind::Float; }

    bool AsBool() const { return m_Bool; }
    std::int64_t AsInt() const { return m_Kind == Kind::Float ? static_cast<std::int64_t>(m_Float) : m_Int; }
    double AsDouble() const { return m_Kind == Kind::Int ? static_cast<double>(m_Int) : m_Float; }
    const std::string& AsString() const { return m_String; }
    const std::vector<FieldValue>& AsArray() const { return m_Items; }
    const Members& AsObject() const { return m_Members; }
    // The member of an object, or null when absent (or not an object).
    const FieldValue* Find(std::string_view key) const;

private:
    Kind m_Kind = Kind::Null;
    bool m_Bool = false;
    std::int64_t m_Int = 0;
    double m_Float = 0.0;
    std::string m_String;
    std::vector<FieldValue> m_Items;
    Members m_Members;
};
} // namespace Engine
