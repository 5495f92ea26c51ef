// The document store: tuning roots by key, documents by type and id (the "Team" document, views, ...)
// and the one-off documents that answer script calls, read through node ids.
//
// Node ids: every lookup hands out a fresh id (never 0 or -1), also for a node that does not exist; the
// id stays usable until Remove. A node id follows its document: when a document is replaced (a command
// changed the team, tuning was fetched again) the id is resolved again by its path on the next read, so
// it reads the current content, or names no node when its path has gone. A node's path is its own step
// below the node it was looked up from, whose entry is kept (without an id) while lookups below it live.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Json.h"
#include "SpinLock.h"

namespace QSDKNative
{

class DocumentStore
{
public:
    struct PathStep
    {
        std::string key;
        int64_t index = 0;
        bool isIndex = false;
    };
    // A step of a lookup, viewing the caller's key.
    struct StepRef
    {
        std::string_view key;
        int64_t index = 0;
        bool isIndex = false;
    };
    // One change of a document, at a path from its root: Set puts the value there (a key of an object,
    // replaced in place or added at the end; an element of an array; the whole document for an empty
    // path), Delete removes a key of an object (a missing key is no change), Extend appends the items of
    // the array value to the array there.
    struct Change
    {
        enum class Kind
        {
            Set,
            Delete,
            Extend
        };
        Kind kind = Kind::Set;
        std::vector<PathStep> path;
        Json value;

        // Why the document it applies to would nest deeper than MaxJsonDepth ("" when it would not):
        // such a document could not be read back once stored.
        std::string NestingProblem() const;
    };

    DocumentStore();
    ~DocumentStore();
    DocumentStore(const DocumentStore&) = delete;
    DocumentStore& operator=(const DocumentStore&) = delete;

    // Roots. A null document unloads the root; ids on it then name no node until it is loaded again.
    void SetTuningRoot(const std::string& key, std::shared_ptr<const Json> doc);
    std::shared_ptr<const Json> TuningRoot(const std::string& key) const;
    uint64_t TuningGeneration(std::string_view key) const;
    // The keys of the loaded roots, in the order of their texts.
    std::vector<std::string> TuningKeys() const;
    void SetDocument(const std::string& type, const std::string& id, std::shared_ptr<const Json> doc);
    bool IsDocumentLoaded(std::string_view type, std::string_view id) const;
    // Unloads every document of a type (all types when `type` is empty).
    void UnloadDocuments(const std::string& type, bool allExceptType = false);
    // Whether every change applies to the loaded document, so that Apply applies them all: the parent
    // of each path is there (an object for a key, an array holding the index), and an Extend names an
    // array. A document that is not loaded takes only a Set of the whole. Each change is checked against
    // the document as it is, so a change that relies on what an earlier one of the list sets or deletes
    // (the script library never sends one: the earlier change holds it) is refused.
    bool Applies(const std::string& type, const std::string& id, const std::vector<Change>& changes) const;
    // Applies the changes in order (their values are moved from); node ids on the document follow.
    // Answers false when one did not apply (it is skipped; why the first did not, in `refusal`): its
    // path is not in the document, or it would nest the document past MaxJsonDepth.
    bool Apply(const std::string& type, const std::string& id, std::vector<Change>& changes);
    static bool ApplyTo(Json& root, std::vector<Change>& changes, std::string* refusal = nullptr);
    // Runs `read` with the root of a document (null when it is not loaded) under the store's lock.
    template <class Read> auto WithDocument(const std::string& type, const std::string& id, Read&& read) const
    {
        std::lock_guard lock(m_Mutex);
        const auto found = m_Documents.find(DocumentKey{type, id});
        return read(found == m_Documents.end() ? nullptr : DocumentRootLocked(*found->second));
    }

    int64_t TuningRootId(const std::string& key);
    int64_t DocumentRootId(std::string_view type, std::string_view id);
    // A new one-off document; answers the node id of its root.
    int64_t AddAnswer(Json doc);
    // An empty object to build the next answer in: the object of an answer given back, whose room
    // for its keys is kept (a null value when there is none), so that a small answer allocates
    // nothing of its own frame.
    Json SpareAnswer();

    int64_t ChildByKey(int64_t nodeId, std::string_view key);
    int64_t ChildByIndex(int64_t nodeId, int64_t index);
    int64_t ChildByPath(int64_t nodeId, std::span<const StepRef> path);
    int64_t ChildByPath(int64_t nodeId, const std::vector<PathStep>& path);
    void Remove(int64_t nodeId);
    // Remove of each id, under one lock.
    void Remove(std::span<const int64_t> nodeIds);

    // Runs `read` with the node (null when the id names no node) under the store's lock. `read` must not
    // call back into the store.
    template <class Read> auto With(int64_t nodeId, Read&& read) const
    {
        std::lock_guard lock(m_Mutex);
        return read(ResolveLocked(nodeId));
    }

    int64_t LiveNodeCount() const;
    // Drops every root, document and node id.
    void Reset();

private:
    struct Slot;
    struct Entry;

    // Documents are found by views of their type and id, so that a lookup copies neither.
    using DocumentKey = std::pair<std::string_view, std::string_view>;
    struct DocumentLess
    {
        using is_transparent = void;
        static DocumentKey View(const std::pair<std::string, std::string>& key)
        {
            return {key.first, key.second};
        }
        static DocumentKey View(const DocumentKey& key) { return key; }
        template <class A, class B> bool operator()(const A& a, const B& b) const
        {
            return View(a) < View(b);
        }
    };

    static constexpr uint32_t NoEntry = 0xFFFFFFFFu;

    // A new entry without an id, below `parent` (NoEntry: a root, or a node of an answer); it holds its
    // parent until it is dropped.
    uint32_t AddEntryLocked(Slot* slot, uint32_t parent, const Json* node);
    // The same, keeping the step that leads from `parent` to it (the key copied: the entry outlives it).
    uint32_t AddStepEntryLocked(Slot* slot, uint32_t parent, const Json* node, const StepRef& step);
    // Hands out a fresh id for the entry.
    int64_t HandOutLocked(uint32_t index);
    int64_t NewEntryLocked(Slot* slot, uint32_t parent, const Json* node);
    // Drops one hold on the entry (its id, or an entry below it); the last one frees it and drops its
    // hold on its parent.
    void DropHoldLocked(uint32_t index);
    // Drops an entry's hold on its slot: an answer's slot goes back to the spare ones with its last node.
    void ReleaseSlotLocked(Slot* slot);
    Entry* FindLocked(int64_t nodeId) const;
    uint32_t IndexOf(const Entry& entry) const;
    void RemoveLocked(int64_t nodeId);
    const Json* ResolveLocked(int64_t nodeId) const;
    const Json* ResolveEntryLocked(uint32_t index) const;
    // Finds the entry's node again after its document changed.
    const Json* WalkLocked(uint32_t index) const;
    int64_t ChildLocked(int64_t nodeId, const StepRef& step);
    Slot* TuningSlotLocked(const std::string& key);
    Slot* FindTuningSlotLocked(std::string_view key) const;
    Slot* DocumentSlotLocked(std::string_view type, std::string_view id);
    static const Json* DocumentRootLocked(const Slot& slot);

    mutable SpinLock m_Mutex;
    // Root slots live as long as the store (Reset drops them with every node id); an answer's slot is
    // held by its nodes alone, counted under the lock, and kept among the spare ones when they are gone.
    // Found by hash: the rules ask for a root's generation on most calls.
    struct KeyHash
    {
        using is_transparent = void;
        size_t operator()(std::string_view key) const noexcept { return HashKey(key); }
    };
    std::unordered_map<std::string, std::unique_ptr<Slot>, KeyHash, std::equal_to<>> m_Tuning;
    std::map<std::pair<std::string, std::string>, std::unique_ptr<Slot>, DocumentLess> m_Documents;
    std::vector<std::unique_ptr<Slot>> m_SpareAnswers;
    mutable std::vector<Entry> m_Entries;
    std::vector<uint32_t> m_FreeEntries;
    // The entries WalkLocked finds again, kept between walks so that a walk allocates nothing.
    mutable std::vector<uint32_t> m_Walk;
    int64_t m_LiveCount = 0;
};

} // namespace QSDKNative
