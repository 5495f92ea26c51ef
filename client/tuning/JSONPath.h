#pragma once

#include "qsdk/JSONNode.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A path that tuning itself carries: a root name ("teamdoc" for the player's Team document, else a
// tuning root), then keys and indexes. It is resolved anew on every Get, so it always reads the
// current document; a step that finds nothing gives a handle whose IsValid is false.
//
//   JSONPath path(QSDK::JSONNode::ParseJSON(R"(["teamdoc", "Stations", 0])"));
//   QSDK::JSONNode first = path.Get();
class JSONPath
{
public:
    static constexpr const char* TEAM_DOC = "teamdoc";

    class JSONKey
    {
    public:
        virtual ~JSONKey() = default;
        virtual QSDK::JSONNode GetNode(const QSDK::JSONNode& node) const = 0;
    };

    class JSONKeyString final : public JSONKey
    {
    public:
        explicit JSONKeyString(std::string key) : m_Key(std::move(key)) {}
        QSDK::JSONNode GetNode(const QSDK::JSONNode& node) const override { return node.Get(m_Key); }
        const std::string& Key() const { return m_Key; }

    private:
        std::string m_Key;
    };

    class JSONKeyLong final : public JSONKey
    {
    public:
        explicit JSONKeyLong(std::int64_t key) : m_Key(key) {}
        QSDK::JSONNode GetNode(const QSDK::JSONNode& node) const override { return node.Get(m_Key); }
        std::int64_t Key() const { return m_Key; }

    private:
        std::int64_t m_Key;
    };

    // Element 0 is the root name; further strings are keys and integers indexes; elements of any
    // other kind are skipped. An empty array (or no node) gives a path without root name, which
    // reads no node.
    explicit JSONPath(const QSDK::JSONNode& path);
    // Item 0 is the root name, every further item a key.
    explicit JSONPath(const std::vector<std::string>& path);

    const std::string& GetTuning() const { return m_Tuning; }
    const std::vector<std::shared_ptr<const JSONKey>>& GetPath() const { return m_Path; }

    // A new handle on the path's root.
    QSDK::JSONNode Root() const;
    // The node the path leads to (a handle that may name no node).
    QSDK::JSONNode Get() const;
    operator QSDK::JSONNode() const { return Get(); }

private:
    std::string m_Tuning;
    std::vector<std::shared_ptr<const JSONKey>> m_Path;
};
