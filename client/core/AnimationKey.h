#pragma once

// AnimationKey: the key of a UI animation, UI event or registry path element, made from a text.
// Two keys are equal, and hash alike, when their hashes are equal, whatever their texts.
//
//   AnimationKey open = "Open";
//   std::vector<AnimationKey> path = {"StoreScreen", "BuyButton"};

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

class AnimationKey
{
public:
    AnimationKey() : AnimationKey(std::string()) {}
    AnimationKey(std::string key) : m_Key(std::move(key)), m_Hash(StringToHash(m_Key)) {}
    AnimationKey(std::string_view key) : AnimationKey(std::string(key)) {}
    AnimationKey(const char* key) : AnimationKey(std::string(key != nullptr ? key : "")) {}

    friend bool operator==(const AnimationKey& a, const AnimationKey& b) { return a.m_Hash == b.m_Hash; }

    // The hash of a key text (32-bit FNV-1a, as a signed value): stable across runs and builds.
    static std::int32_t StringToHash(std::string_view text)
    {
        std::uint32_t hash = 2166136261u;
        for (const char c : text)
        {
            hash ^= static_cast<unsigned char>(c);
            hash *= 16777619u;
        }
        return static_cast<std::int32_t>(hash);
    }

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
