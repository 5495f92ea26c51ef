#pragma once

#include "qsdk/JSONNode.h"

#include "Engine/Color.h"
#include "Engine/Vector2.h"
#include "Engine/Vector3.h"
#include "Engine/Vector4.h"

#include <cstdint>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

// Reading shapes that tuning uses everywhere (vectors, colours, lists, key lists) from one node.
// Nothing is cached: each call reads the node anew.
class JSONNodeExtension
{
public:
    template <typename T> using JSONNodeConverter = std::function<T(const QSDK::JSONNode&)>;

    // The node's keys in the node's order, without keys that start with "_" and without the
    // ignored keys (exact, case-sensitive). An empty key is kept.
    static std::vector<std::string> GetKeysClean(const QSDK::JSONNode& node,
                                                 const std::vector<std::string>& ignoredKeys = {});

    // An array's leading elements as floats; anything else gives the zero vector.
    static Engine::Vector2 GetVector2(const QSDK::JSONNode& node);
    static Engine::Vector3 GetVector3(const QSDK::JSONNode& node);
    // w is element 3 only for an array of exactly four elements, else 1.
    static Engine::Vector4 GetVector4(const QSDK::JSONNode& node);

    // [r, g, b] (alpha 1) or [r, g, b, a], or an HTML colour text; any other node logs
    // "Color Type not supported: " and gives opaque white.
    static Engine::Color GetColor(const QSDK::JSONNode& node);

    // converter(element) for every element, in order; the count is read once.
    template <typename T>
    static std::vector<T> GetList(const QSDK::JSONNode& node, const JSONNodeConverter<T>& converter)
    {
        const std::int64_t count = node.GetChildCount();
        std::vector<T> list;
        list.reserve(count > 0 ? static_cast<size_t>(count) : 0);
        for (std::int64_t i = 0; i < count; ++i)
        {
            list.push_back(converter(node.Get(i)));
        }
        return list;
    }

    // The elements of a node, read lazily: each step reads the child count again, so a node that
    // grows or shrinks while it is walked is followed. Walk with a range-for; a sequence is walked
    // once.
    class ItemSequence
    {
    public:
        class Iterator
        {
        public:
            QSDK::JSONNode operator*() const { return m_Node->Get(m_Index); }
            Iterator& operator++()
            {
                ++m_Index;
                return *this;
            }
            bool operator!=(std::default_sentinel_t) const { return m_Index < m_Node->GetChildCount(); }

        private:
            friend class ItemSequence;
            explicit Iterator(const QSDK::JSONNode* node) : m_Node(node) {}

            const QSDK::JSONNode* m_Node;
            std::int64_t m_Index = 0;
        };

        explicit ItemSequence(QSDK::JSONNode node) : m_Node(std::move(node)) {}
        Iterator begin() const { return Iterator(&m_Node); }
        std::default_sentinel_t end() const { return {}; }

    private:
        QSDK::JSONNode m_Node;
    };

    static ItemSequence Items(const QSDK::JSONNode& node) { return ItemSequence(node); }
};
