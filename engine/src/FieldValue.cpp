/*
 * Turns JSON text into a tree of FieldValues and back. Parse runs nlohmann's SAX parser, whose
 * callbacks make a builder assemble the tree on its own stack and give up the root once the whole
 * text is accepted. Object members keep the order of the text. ToJson copies a tree into an
 * ordered JSON value and prints that. Bad input to Parse or ReadFloats comes back as false with a
 * message that says what was wrong.
 */
#include "Engine/FieldValue.h"

#include <nlohmann/json.hpp>

#include <limits>
#include <unordered_map>

namespace Engine
{
namespace
{
// Builds FieldValues as the parser meets them, with no recursion of its own: each open array or
// object is a frame on a heap stack, so the nesting the text may have is bounded by MaxDepth alone.
class FieldValueBuilder
{
public:
    using Json = nlohmann::ordered_json;

    // The SAX interface fixes the names and signatures of these callbacks; one that returns false
    // stops the parse.
    bool null() { return Add(FieldValue()); }
    bool boolean(bool value) { return Add(FieldValue::MakeBool(value)); }
    // The parser sends negative integers here and the others to number_unsigned.
    bool number_integer(Json::number_integer_t value) { return Add(FieldValue::MakeInt(value)); }
    // 9223372036854775807 stays an integer, while 9223372036854775808 becomes the double 2^63.
    bool number_unsigned(Json::number_unsigned_t value)
    {
        // Integers beyond the signed range are numbers, as integers past the unsigned range are: never
        // wrapped round to a negative integer.
        if (value > static_cast<Json::number_unsigned_t>(std::numeric_limits<std::int64_t>::max()))
            return Add(FieldValue::MakeFloat(static_cast<double>(value)));
        return Add(FieldValue::MakeInt(static_cast<std::int64_t>(value)));
    }
    bool number_float(Json::number_float_t value, const Json::string_t&)
    {
        return Add(FieldValue::MakeFloat(value));
    }
    bool string(Json::string_t& value) { return Add(FieldValue::MakeString(std::move(value))); }
    // JSON text has no binary values; the callback exists because the interface demands it.
    bool binary(Json::binary_t&) { return Add(FieldValue()); }
    bool start_object(std::size_t) { return Open(true); }
    // The name waits in the object's frame until its value is complete. For a nested array or
    // object that is only after the inner frame has closed, so each frame needs a Key of its own.
    bool key(Json::string_t& name)
    {
        m_Open.back().Key = std::move(name);
        return true;
    }
    bool end_object() { return Close(); }
    bool start_array(std::size_t) { return Open(false); }
    bool end_array() { return Close(); }
    // Keeps the parser's message for Parse to hand on.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& failure)
    {
        m_Error = failure.what();
        return false;
    }

    bool DepthExceeded() const { return m_DepthExceeded; }
    const std::string& Error() const { return m_Error; }
    // Moves the root out, so it can be taken only once.
    FieldValue TakeRoot() { return std::move(m_Root); }

private:
    // One array or object still being read: an array fills Items, an object uses Members, Key and
    // Index.
    struct Frame
    {
        bool IsObject = false;
        std::vector<FieldValue> Items;
        FieldValue::Members Members;
        std::string Key;
        // Member positions by name, made once an object grows past a few members. A repeated name
        // keeps its first position and takes its last value.
        std::unordered_map<std::string, std::size_t> Index;
    };
    // Up to this many members a repeated name is found by a plain scan; the index is made when the
    // 17th value arrives, which spares small objects a hash map and large ones a quadratic search.
    static constexpr std::size_t IndexFrom = 16;

    // The number of open frames is the current depth, so exactly MaxDepth levels may open and the
    // next one is refused. The flag tells this stop apart from a syntax error.
    bool Open(bool isObject)
    {
        if (m_Open.size() >= static_cast<std::size_t>(FieldValue::MaxDepth))
        {
            m_DepthExceeded = true;
            return false;
        }
        m_Open.emplace_back();
        m_Open.back().IsObject = isObject;
        return true;
    }

    // The frame has to be popped before Add runs, so that the finished value lands in the parent
    // frame, or becomes the root when no frame is left.
    bool Close()
    {
        Frame frame = std::move(m_Open.back());
        m_Open.pop_back();
        return Add(frame.IsObject ? FieldValue::MakeObject(std::move(frame.Members))
                                  : FieldValue::MakeArray(std::move(frame.Items)));
    }

    // Files a finished value as the root, as the next array item, or as a member under the waiting
    // Key. {"a":1,"b":2,"a":3} gives a = 3 followed by b = 2.
    bool Add(FieldValue value)
    {
        if (m_Open.empty())
        {
            m_Root = std::move(value);
            return true;
        }
        Frame& top = m_Open.back();
        if (!top.IsObject)
        {
            top.Items.push_back(std::move(value));
            return true;
        }
        if (top.Members.size() >= IndexFrom && top.Index.empty())
        {
            for (std::size_t i = 0; i < top.Members.size(); ++i)
            {
                top.Index.emplace(top.Members[i].first, i);
            }
        }
        if (!top.Index.empty())
        {
            // Copies Key rather than moving it, as the new member still needs it below. The
            // position stored for a new name is the one the emplace_back at the end will fill.
            const auto [at, added] = top.Index.emplace(top.Key, top.Members.size());
            if (!added)
            {
                top.Members[at->second].second = std::move(value);
                return true;
            }
        }
        else
        {
            for (auto& [name, existing] : top.Members)
            {
                if (name == top.Key)
                {
                    existing = std::move(value);
                    return true;
                }
            }
        }
        top.Members.emplace_back(std::move(top.Key), std::move(value));
        return true;
    }

    std::vector<Frame> m_Open;
    FieldValue m_Root;
    bool m_DepthExceeded = false;
    std::string m_Error;
};

// Where the text first opens an array or object deeper than MaxDepth: "line L, column C". Only
// called once the parser stopped there, so the text before that point is well formed.
std::string DeepestOpening(std::string_view json)
{
    int depth = 0;
    int line = 1;
    int column = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : json)
    {
        ++column;
        if (c == '\n')
        {
            ++line;
            column = 0;
        }
        // Brackets inside strings do not nest, and a quote after a backslash does not end the
        // string: in "a\"[" the bracket is skipped.
        if (inString)
        {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"')
            inString = true;
        else if (c == '[' || c == '{')
        {
            if (++depth > FieldValue::MaxDepth)
                return "line " + std::to_string(line) + ", column " + std::to_string(column);
        }
        else if (c == ']' || c == '}')
            --depth;
    }
    return "the end";
}

// Recurses once per nesting level, which MaxDepth bounds for a parsed tree.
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
            // Assigning by key merges names repeated in an object built through MakeObject: the
            // first position stays and the last value wins, as in the parser.
            object[key] = ToJsonValue(item);
        }
        return object;
    }
    }
    return nullptr;
}
} // namespace

// Each maker sets the kind together with the one member that holds its data; the remaining members
// keep their defaults, so m_Kind decides which member counts.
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

// Assigns out only on success, so a caller's earlier value survives a failed parse. Text left over
// after the root value is a failure too, since the parser is strict by default.
bool FieldValue::Parse(std::string_view json, FieldValue& out, std::string& error)
{
    FieldValueBuilder builder;
    bool parsed = false;
    try
    {
        parsed = nlohmann::ordered_json::sax_parse(json.begin(), json.end(), &builder);
    }
    catch (const nlohmann::json::exception& e)
    {
        error = e.what();
        return false;
    }
    // Tested before parsed: a stop by the builder also makes the parse fail, but leaves no parser
    // message to report.
    if (builder.DepthExceeded())
    {
        error = "arrays and objects nest deeper than the limit of " + std::to_string(MaxDepth) +
                " levels (at " + DeepestOpening(json) + ")";
        return false;
    }
    if (!parsed)
    {
        error = builder.Error();
        return false;
    }
    out = builder.TakeRoot();
    return true;
}

// dump throws on a string that is not valid UTF-8, and writes NaN and infinity as null.
std::string FieldValue::ToJson() const
{
    return ToJsonValue(*this).dump();
}

// The words serve error messages, where Float reads as "number" and Int as "integer".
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

// Null means no such member, or not an object at all; a member whose value is JSON null still
// gives a pointer, to a value of Kind::Null. The pointer aims into this value and lasts only while
// its members stay unchanged.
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
// Needs room for count floats at out. With count 3, [1, 2] fails with "expected an array of 3
// numbers, found an array of 2", and [1, "x", 3] with "[1]: expected number, found string".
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
        // Narrows to float, so digits beyond its precision are lost. Items before a bad one have
        // already been written to out.
        out[i] = static_cast<float>(item.AsDouble());
    }
    return true;
}
} // namespace detail
} // namespace Engine
