// The JSON value type of the document store. Ordered, so that key lists keep the document's order,
// and indexed, so that finding a key of a large object does not read every key before it (team
// documents hold objects of thousands of keys). Included only by the library's own sources.
#pragma once

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace QSDKNative
{

// A hash of a key text, read eight bytes at a time: keys are short words, looked up on every node read.
inline size_t HashKey(std::string_view key) noexcept
{
    uint64_t hash = key.size();
    size_t at = 0;
    for (; at + 8 <= key.size(); at += 8)
    {
        uint64_t word;
        std::memcpy(&word, key.data() + at, 8);
        hash = (hash ^ word) * 0x9E3779B97F4A7C15ull;
        hash ^= hash >> 29;
    }
    for (; at < key.size(); ++at)
        hash = (hash ^ static_cast<unsigned char>(key[at])) * 0x100000001B3ull;
    hash *= 0xBF58476D1CE4E5B9ull;
    return static_cast<size_t>(hash ^ (hash >> 31));
}

// nlohmann's ordered_map (a vector of key and value pairs, in insertion order) with a hash index of
// its keys, made on the first lookup once the object has IndexFrom keys and kept up to date as keys
// are added. Removing keys drops the index (positions move); the next lookup makes it again. A found
// position is checked against the key, and an index whose size is not the object's is made again,
// so the index can only make a lookup faster, never different.
template <class Key, class T, class IgnoredLess = std::less<Key>,
          class Allocator = std::allocator<std::pair<const Key, T>>>
struct IndexedMap : nlohmann::ordered_map<Key, T, IgnoredLess, Allocator>
{
    using Base = nlohmann::ordered_map<Key, T, IgnoredLess, Allocator>;
    using Container = typename Base::Container;
    using key_type = typename Base::key_type;
    using mapped_type = typename Base::mapped_type;
    using value_type = typename Base::value_type;
    using size_type = typename Base::size_type;
    using iterator = typename Base::iterator;
    using const_iterator = typename Base::const_iterator;

    static constexpr size_type IndexFrom = 16;

    using Base::Base;
    IndexedMap() = default;
    IndexedMap(const IndexedMap& other) : Base(other) {}
    IndexedMap(IndexedMap&& other) noexcept : Base(std::move(other)) { other.m_Index.reset(); }
    IndexedMap& operator=(const IndexedMap& other)
    {
        Base::operator=(other);
        m_Index.reset();
        return *this;
    }
    IndexedMap& operator=(IndexedMap&& other) noexcept
    {
        Base::operator=(std::move(other));
        m_Index.reset();
        other.m_Index.reset();
        return *this;
    }

    template <class K> iterator find(const K& key)
    {
        const size_type position = Position(key);
        return position == npos ? this->end() : this->begin() + static_cast<std::ptrdiff_t>(position);
    }
    template <class K> const_iterator find(const K& key) const
    {
        const size_type position = Position(key);
        return position == npos ? this->cend() : this->cbegin() + static_cast<std::ptrdiff_t>(position);
    }
    template <class K> size_type count(const K& key) const { return Position(key) == npos ? 0 : 1; }
    template <class K> T& at(const K& key)
    {
        const size_type position = Position(key);
        if (position == npos)
            throw std::out_of_range("key not found");
        return Container::operator[](position).second;
    }
    template <class K> const T& at(const K& key) const
    {
        const size_type position = Position(key);
        if (position == npos)
            throw std::out_of_range("key not found");
        return Container::operator[](position).second;
    }
    template <class K> T& operator[](K&& key) { return emplace(std::forward<K>(key), T{}).first->second; }
    template <class K> const T& operator[](const K& key) const { return at(key); }
    template <class K> std::pair<iterator, bool> emplace(K&& key, T&& value)
    {
        const size_type position = Position(key);
        if (position != npos)
            return {this->begin() + static_cast<std::ptrdiff_t>(position), false};
        Container::emplace_back(std::forward<K>(key), std::forward<T>(value));
        if (m_Index)
            m_Index->emplace(Hash(Container::back().first), Container::size() - 1);
        return {std::prev(this->end()), true};
    }
    std::pair<iterator, bool> insert(value_type&& item)
    {
        return emplace(item.first, std::move(item.second));
    }
    std::pair<iterator, bool> insert(const value_type& item) { return emplace(item.first, T(item.second)); }
    template <class InputIt> void insert(InputIt first, InputIt last)
    {
        for (; first != last; ++first)
            insert(*first);
    }
    template <class K> size_type erase(const K& key)
    {
        const size_type position = Position(key);
        if (position == npos)
            return 0;
        erase(this->begin() + static_cast<std::ptrdiff_t>(position));
        return 1;
    }
    iterator erase(iterator position)
    {
        m_Index.reset();
        return Base::erase(position);
    }
    iterator erase(iterator first, iterator last)
    {
        m_Index.reset();
        return Base::erase(first, last);
    }
    void clear() noexcept
    {
        m_Index.reset();
        Container::clear();
    }

private:
    using Index = std::unordered_multimap<size_t, size_type>;
    static constexpr size_type npos = static_cast<size_type>(-1);

    template <class K> static size_t Hash(const K& key) { return HashKey(std::string_view(key)); }

    // Keys of one object mostly differ in their first byte: it is compared before the rest.
    static bool SameKey(const std::string& have, std::string_view wanted)
    {
        return have.size() == wanted.size() &&
               (wanted.empty() ||
                (have[0] == wanted[0] && std::memcmp(have.data(), wanted.data(), wanted.size()) == 0));
    }

    template <class K> size_type Position(const K& key) const
    {
        const std::string_view wanted(key);
        const size_type size = Container::size();
        if (size < IndexFrom)
        {
            for (size_type i = 0; i < size; ++i)
                if (SameKey(Container::operator[](i).first, wanted))
                    return i;
            return npos;
        }
        if (!m_Index || m_Index->size() != size)
        {
            m_Index = std::make_unique<Index>();
            m_Index->reserve(size);
            for (size_type i = 0; i < size; ++i)
                m_Index->emplace(Hash(Container::operator[](i).first), i);
        }
        const auto [first, last] = m_Index->equal_range(Hash(wanted));
        for (auto at = first; at != last; ++at)
            if (at->second < size && SameKey(Container::operator[](at->second).first, wanted))
                return at->second;
        return npos;
    }

    mutable std::unique_ptr<Index> m_Index;
};

using Json = nlohmann::basic_json<IndexedMap>;

// The deepest nesting of arrays and objects that a JSON text read by the SDK may have (tuning files,
// stored documents and changes, command arguments): what reads, converts and writes a value recurses
// once a level. The deepest bundled tuning nests a handful of levels.
constexpr int MaxJsonDepth = 256;

// How deep the arrays and objects of a JSON text nest, counted without parsing (brackets inside
// strings do not count); stops counting once past `limit`.
inline int JsonNesting(std::string_view text, int limit = MaxJsonDepth)
{
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        const char c = text[i];
        if (inString)
        {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"')
        {
            inString = true;
        }
        else if (c == '[' || c == '{')
        {
            if (++depth > deepest && (deepest = depth) > limit)
                return deepest;
        }
        else if (c == ']' || c == '}')
        {
            --depth;
        }
    }
    return deepest;
}

// How deep the arrays and objects of a value nest (a scalar: 0, an empty list: 1); stops counting once
// past `limit`.
inline int JsonDepth(const Json& value, int limit = MaxJsonDepth)
{
    if (!value.is_structured())
        return 0;
    int deepest = 0;
    if (limit > 0)
    {
        for (const Json& item : value)
        {
            deepest = std::max(deepest, JsonDepth(item, limit - 1));
            if (deepest >= limit)
                break;
        }
    }
    return deepest + 1;
}

// Json::parse with the nesting limit: a text nested past MaxJsonDepth throws std::runtime_error naming
// the limit, before anything is built. A NUL byte, which Json::parse takes for the end of the text (so a
// file damaged after its first value would read as that value), throws naming where it is. Any other
// failure throws as Json::parse does.
inline Json ParseJson(std::string_view text)
{
    if (JsonNesting(text) > MaxJsonDepth)
        throw std::runtime_error("arrays and objects nest deeper than the limit of " + std::to_string(MaxJsonDepth) +
                                 " levels");
    if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos)
        throw std::runtime_error("the text holds a NUL byte at offset " + std::to_string(nul));
    return Json::parse(text);
}

// As ParseJson, with a discarded value for any failure (as Json::parse(text, nullptr, false)).
inline Json ParseJsonOrDiscarded(std::string_view text)
{
    if (JsonNesting(text) > MaxJsonDepth || text.find('\0') != std::string_view::npos)
        return Json(Json::value_t::discarded);
    return Json::parse(text, nullptr, false);
}

} // namespace QSDKNative
