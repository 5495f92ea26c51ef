#pragma once

// AnimationKey: the identifier of the UI layer. One key names a UI animation state, a segment of a UI
// registry path, a UI event and a sound-tree node, and it is handed unchanged to the engine's animation
// controllers as a trigger id. A key is its text and the animation controllers' name hash of that text
// (Engine::Animation::StringToHash); its identity is the hash alone: two keys are equal, and hash
// alike, exactly when their hashes are equal, whatever their texts. The text serves for printing and
// for Valid.
//
//   static inline const AnimationKey OPEN{"Open"};       // classes declare their keys once
//   std::vector<AnimationKey> path = {"StoreScreen", "BuyButton"};
//   animator->SetTrigger(static_cast<std::int32_t>(OPEN));
//
// Keys stored in asset, scene and prefab files carry the hash computed when they were authored:
// {"m_Key": "Open", "m_Hash": -1340563201}; nothing recomputes a stored hash at load. A plain string
// in a file ("Open") is a key made from that text.

#include "Engine/FieldTraits.h"

#include <any>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

class AnimationKey
{
public:
    // The key with empty text and hash 0.
    static const AnimationKey Empty;

    AnimationKey() = default;
    AnimationKey(std::string key) : m_Key(std::move(key)), m_Hash(StringToHash(m_Key)) {}
    AnimationKey(std::string_view key) : AnimationKey(std::string(key)) {}
    AnimationKey(const char* key) : AnimationKey(std::string(key != nullptr ? key : "")) {}
    // A key as stored: its text and the hash computed when it was authored.
    AnimationKey(std::string key, std::int32_t hash) : m_Key(std::move(key)), m_Hash(hash) {}

    // The hash, as animation controllers take trigger and state ids.
    explicit operator std::int32_t() const { return m_Hash; }
    std::int32_t Hash() const { return m_Hash; }
    int GetHashCode() const { return m_Hash; }
    // The text.
    const std::string& ToString() const { return m_Key; }
    // The text is neither empty nor white space only.
    bool Valid() const;
    // True only for another AnimationKey with the same hash; a text with the same characters is not a key.
    bool Equals(const std::any& other) const;

    friend bool operator==(const AnimationKey& a, const AnimationKey& b) { return a.m_Hash == b.m_Hash; }
    friend bool operator!=(const AnimationKey& a, const AnimationKey& b) { return a.m_Hash != b.m_Hash; }
    // Ordered by hash, for ordered containers.
    friend bool operator<(const AnimationKey& a, const AnimationKey& b) { return a.m_Hash < b.m_Hash; }

    // The engine animation controllers' name hash of a text.
    static std::int32_t StringToHash(std::string_view text);

    std::string m_Key;
    std::int32_t m_Hash = 0;
};

template <> struct std::hash<AnimationKey>
{
    std::size_t operator()(const AnimationKey& key) const noexcept
    {
        return std::hash<std::int32_t>{}(key.m_Hash);
    }
};

// A key in a file: a string (hashed now) or {"m_Key": text, "m_Hash": integer} (kept as stored; a
// missing "m_Hash" is computed from the text).
template <> struct Engine::FieldTraits<AnimationKey>
{
    static bool Read(const FieldValue& value, AnimationKey& out, FieldReadContext& context,
                     std::string& error);
    static void Remap(AnimationKey&, const ObjectRemap&) {}
};
