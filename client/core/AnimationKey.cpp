/*
 * Implements the parts of a key that need more than its header: hashing through the engine, the
 * blank-text check, type-erased equality and reading from stored data. Read writes its output only
 * on success, so a failed read leaves the caller's key as it was.
 */
#include "core/AnimationKey.h"

#include "Engine/Animation/NameHash.h"

const AnimationKey AnimationKey::Empty{};

std::int32_t AnimationKey::StringToHash(std::string_view text)
{
    return Engine::Animation::StringToHash(text);
}

bool AnimationKey::Valid() const
{
    return m_Key.find_first_not_of(" \t\r\n\f\v") != std::string::npos;
}

bool AnimationKey::Equals(const std::any& other) const
{
    // The pointer form of any_cast gives null for another type instead of throwing.
    const auto* key = std::any_cast<AnimationKey>(&other);
    return key != nullptr && *key == *this;
}

bool Engine::FieldTraits<AnimationKey>::Read(const FieldValue& value, AnimationKey& out, FieldReadContext&,
                                             std::string& error)
{
    if (value.GetKind() == FieldValue::Kind::String)
    {
        out = AnimationKey(value.AsString());
        return true;
    }
    if (value.GetKind() != FieldValue::Kind::Object)
    {
        error =
            std::string("expected a key (string or {\"m_Key\", \"m_Hash\"}), found ") + value.GetKindName();
        return false;
    }
    std::string text;
    bool hasHash = false;
    std::int64_t hash = 0;
    // Members may come in any order, so both are collected before the key is built.
    for (const auto& [name, member] : value.AsObject())
    {
        if (name == "m_Key" && member.GetKind() == FieldValue::Kind::String)
        {
            text = member.AsString();
        }
        else if (name == "m_Hash" && member.GetKind() == FieldValue::Kind::Int)
        {
            hash = member.AsInt();
            hasHash = true;
        }
        else
        {
            error = name + ": not a member of a key (\"m_Key\" string, \"m_Hash\" integer)";
            return false;
        }
    }
    // Checked in 64 bits before the narrowing cast: 2147483647 is accepted, 2147483648 is refused.
    if (hasHash && (hash < INT32_MIN || hash > INT32_MAX))
    {
        error = "m_Hash: integer out of range";
        return false;
    }
    out = hasHash ? AnimationKey(std::move(text), static_cast<std::int32_t>(hash))
                  : AnimationKey(std::move(text));
    return true;
}
