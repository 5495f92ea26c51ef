#include "DocumentStore.h"

#include <algorithm>
#include <unordered_set>

namespace QSDKNative
{

// A root slot. Tuning roots and documents share their JSON (shared_ptr, replaced as a whole); a one-off
// answer owns its JSON inline, so making one costs a single allocation.
namespace
{

// Empties a value bottom-up, so that destroying it takes no scratch list: nlohmann's destructor moves
// the children of every object and array into a list of its own, a cost that dominates small answers.
// Answers come from the script, nested at most a few hundred deep.
void Empty(Json& value)
{
    if (value.is_object())
    {
        Json::object_t& object = value.get_ref<Json::object_t&>();
        for (auto& item : object)
            Empty(item.second);
        object.clear();
    }
    else if (value.is_array())
    {
        Json::array_t& array = value.get_ref<Json::array_t&>();
        for (Json& item : array)
            Empty(item);
        array.clear();
    }
}

} // namespace

// Spare answer slots kept, and the most keys an answer's object may have room for to be kept with it.
constexpr size_t MaxSpareAnswers = 32;
constexpr size_t MaxSpareAnswerRoom = 64;

struct DocumentStore::Slot
{
    std::shared_ptr<const Json> root;
    uint64_t generation = 1;
    bool ownsAnswer = false;
    Json answer;
    int64_t answerNodes = 0; // the live node ids of an answer, under the store's lock

    Slot() = default;
    Slot(const Slot&) = delete;
    Slot& operator=(const Slot&) = delete;
    ~Slot() { Empty(answer); }

    const Json* Root() const { return ownsAnswer ? &answer : root.get(); }
};

// An id is (serial << 32) | index: the index finds the entry at once, the serial (bumped each time the
// entry is reused) keeps ids fresh, so a stale id never reads another node. A node's path from its root
// is the path of its parent entry followed by its own step; an entry without a parent is a root (or a
// node of an answer, which is never looked up again by path). An entry lives while it holds an id or
// entries below it do: a lookup allocates nothing once the table has grown, and giving back the id of a
// node whose children are still held only takes the id away. Each entry keeps the node it found and the
// generation it found it in, so a walk after a change goes only as far up as the first entry found
// again already.
struct DocumentStore::Entry
{
    int64_t id = 0; // 0 while no id is handed out
    Slot* slot = nullptr;
    uint64_t generation = 0;
    const Json* node = nullptr;
    PathStep step; // below the parent; its key text keeps its room for the entry's next use
    uint32_t parent = NoEntry;
    uint32_t holds = 0; // its id, and each entry whose parent it is; free at 0
    uint32_t serial = 0;
};

namespace
{

DocumentStore::StepRef View(const DocumentStore::PathStep& step)
{
    return {step.key, step.index, step.isIndex};
}

const Json* Step(const Json* node, const DocumentStore::StepRef& step)
{
    if (node == nullptr)
        return nullptr;
    if (step.isIndex)
    {
        if (!node->is_array() || step.index < 0 || static_cast<size_t>(step.index) >= node->size())
            return nullptr;
        return &(*node)[static_cast<size_t>(step.index)];
    }
    if (!node->is_object())
        return nullptr;
    const Json::object_t& object = node->get_ref<const Json::object_t&>();
    const auto found = object.find(step.key);
    return found == object.end() ? nullptr : &found->second;
}

const Json* Step(const Json* node, const DocumentStore::PathStep& step)
{
    return Step(node, View(step));
}

// The parent of a change's target (the node at every step but the last), or null.
const Json* ParentOf(const Json* root, const std::vector<DocumentStore::PathStep>& path)
{
    const Json* node = root;
    for (size_t i = 0; i + 1 < path.size() && node != nullptr; ++i)
        node = Step(node, path[i]);
    return node;
}

bool Fits(const Json* parent, const DocumentStore::Change& change)
{
    if (parent == nullptr)
        return false;
    const DocumentStore::PathStep& last = change.path.back();
    switch (change.kind)
    {
    case DocumentStore::Change::Kind::Set:
        return last.isIndex ? Step(parent, last) != nullptr : parent->is_object();
    case DocumentStore::Change::Kind::Delete:
        return !last.isIndex && parent->is_object();
    case DocumentStore::Change::Kind::Extend:
    {
        const Json* list = Step(parent, last);
        return list != nullptr && list->is_array() && change.value.is_array();
    }
    }
    return false;
}

// A path as a text of its steps, so that paths and their beginnings can be looked up in a hash set:
// each step is its kind, its length or number, and a separator, so that no two paths share a text.
void AppendStep(const DocumentStore::PathStep& step, std::string& out)
{
    if (step.isIndex)
    {
        out += 'i';
        out += std::to_string(step.index);
        out += ';';
    }
    else
    {
        out += 'k';
        out += std::to_string(step.key.size());
        out += ':';
        out += step.key;
    }
}

// Whether a change relies on what an earlier change of the list replaced or removed (a Set or a Delete
// at its path or at a path leading to it): then the document as it is says nothing about whether it
// applies. Only a Set of a key and a Delete need nothing at their path itself; an Extend changes
// nothing that a later change relies on. `changed` holds the paths set or deleted so far.
bool ReliesOnChanged(const DocumentStore::Change& change, const std::unordered_set<std::string>& changed)
{
    if (changed.empty())
        return false;
    std::string at;
    if (changed.count(at) != 0)
        return true;
    const bool needsTarget = change.kind == DocumentStore::Change::Kind::Extend ||
                             (change.kind == DocumentStore::Change::Kind::Set && change.path.back().isIndex);
    const size_t steps = change.path.size() - (needsTarget ? 0 : 1);
    for (size_t i = 0; i < steps; ++i)
    {
        AppendStep(change.path[i], at);
        if (changed.count(at) != 0)
            return true;
    }
    return false;
}

} // namespace

std::string DocumentStore::Change::NestingProblem() const
{
    if (kind == Kind::Delete)
        return std::string();
    const size_t depth = path.size() + static_cast<size_t>(JsonDepth(value, MaxJsonDepth + 1));
    if (depth <= static_cast<size_t>(MaxJsonDepth))
        return std::string();
    return "it would nest the document deeper than the limit of " + std::to_string(MaxJsonDepth) + " levels";
}

DocumentStore::DocumentStore() = default;

DocumentStore::~DocumentStore()
{
    Reset();
}

DocumentStore::Slot* DocumentStore::TuningSlotLocked(const std::string& key)
{
    if (Slot* slot = FindTuningSlotLocked(key))
        return slot;
    return m_Tuning.emplace(key, std::make_unique<Slot>()).first->second.get();
}

DocumentStore::Slot* DocumentStore::FindTuningSlotLocked(std::string_view key) const
{
    const auto found = m_Tuning.find(key);
    return found == m_Tuning.end() ? nullptr : found->second.get();
}

DocumentStore::Slot* DocumentStore::DocumentSlotLocked(std::string_view type, std::string_view id)
{
    auto found = m_Documents.find(DocumentKey{type, id});
    if (found == m_Documents.end())
        found = m_Documents.emplace(std::pair<std::string, std::string>(type, id), std::make_unique<Slot>())
                    .first;
    return found->second.get();
}

void DocumentStore::SetTuningRoot(const std::string& key, std::shared_ptr<const Json> doc)
{
    std::lock_guard lock(m_Mutex);
    Slot* slot = TuningSlotLocked(key);
    slot->root = std::move(doc);
    ++slot->generation;
}

std::shared_ptr<const Json> DocumentStore::TuningRoot(const std::string& key) const
{
    std::lock_guard lock(m_Mutex);
    const Slot* slot = FindTuningSlotLocked(key);
    return slot == nullptr ? nullptr : slot->root;
}

uint64_t DocumentStore::TuningGeneration(std::string_view key) const
{
    std::lock_guard lock(m_Mutex);
    const Slot* slot = FindTuningSlotLocked(key);
    return slot == nullptr ? 0 : slot->generation;
}

std::vector<std::string> DocumentStore::TuningKeys() const
{
    std::lock_guard lock(m_Mutex);
    std::vector<std::string> keys;
    for (const auto& [key, slot] : m_Tuning)
        if (slot->root)
            keys.push_back(key);
    std::sort(keys.begin(), keys.end());
    return keys;
}

void DocumentStore::SetDocument(const std::string& type, const std::string& id,
                                std::shared_ptr<const Json> doc)
{
    std::lock_guard lock(m_Mutex);
    Slot* slot = DocumentSlotLocked(type, id);
    slot->root = std::move(doc);
    ++slot->generation;
}

const Json* DocumentStore::DocumentRootLocked(const Slot& slot)
{
    return slot.root.get();
}

bool DocumentStore::Applies(const std::string& type, const std::string& id,
                            const std::vector<Change>& changes) const
{
    std::lock_guard lock(m_Mutex);
    const auto found = m_Documents.find(DocumentKey{type, id});
    const Json* root = found == m_Documents.end() ? nullptr : found->second->root.get();
    // Paths set or deleted by the changes checked so far (a command's list rarely has more than one).
    std::unordered_set<std::string> changed;
    for (const Change& change : changes)
    {
        if (change.path.empty())
        {
            if (change.kind != Change::Kind::Set)
                return false;
        }
        else if (ReliesOnChanged(change, changed) || !Fits(ParentOf(root, change.path), change))
        {
            return false;
        }
        if (!change.NestingProblem().empty())
            return false;
        if (changes.size() > 1 && change.kind != Change::Kind::Extend)
        {
            std::string at;
            for (const PathStep& step : change.path)
                AppendStep(step, at);
            changed.insert(std::move(at));
        }
    }
    return true;
}

bool DocumentStore::ApplyTo(Json& root, std::vector<Change>& changes, std::string* refusal)
{
    bool all = true;
    const auto refuse = [&](std::string why)
    {
        if (all && refusal != nullptr)
            *refusal = std::move(why);
        all = false;
    };
    for (Change& change : changes)
    {
        if (std::string problem = change.NestingProblem(); !problem.empty())
        {
            refuse(std::move(problem));
            continue;
        }
        if (change.path.empty())
        {
            if (change.kind == Change::Kind::Set)
                root = std::move(change.value);
            else
                refuse("it deletes or extends the whole document");
            continue;
        }
        Json* parent = const_cast<Json*>(ParentOf(&root, change.path));
        if (!Fits(parent, change))
        {
            refuse("its path is not in the document");
            continue;
        }
        const PathStep& last = change.path.back();
        switch (change.kind)
        {
        case Change::Kind::Set:
            if (last.isIndex)
                (*parent)[static_cast<size_t>(last.index)] = std::move(change.value);
            else
                (*parent)[last.key] = std::move(change.value);
            break;
        case Change::Kind::Delete:
            parent->erase(last.key);
            break;
        case Change::Kind::Extend:
        {
            Json& list = last.isIndex ? (*parent)[static_cast<size_t>(last.index)] : (*parent)[last.key];
            for (Json& item : change.value)
                list.push_back(std::move(item));
            break;
        }
        }
    }
    return all;
}

bool DocumentStore::Apply(const std::string& type, const std::string& id, std::vector<Change>& changes)
{
    std::lock_guard lock(m_Mutex);
    Slot* slot = DocumentSlotLocked(type, id);
    if (!slot->root)
        slot->root = std::make_shared<const Json>();
    // The store is the documents' only owner: the shared root is changed in place, and the generation
    // makes every node id on the document find its node again.
    const bool all = ApplyTo(const_cast<Json&>(*slot->root), changes);
    ++slot->generation;
    return all;
}

bool DocumentStore::IsDocumentLoaded(std::string_view type, std::string_view id) const
{
    std::lock_guard lock(m_Mutex);
    const auto found = m_Documents.find(DocumentKey{type, id});
    return found != m_Documents.end() && found->second->root != nullptr;
}

void DocumentStore::UnloadDocuments(const std::string& type, bool allExceptType)
{
    std::lock_guard lock(m_Mutex);
    for (auto& [key, slot] : m_Documents)
    {
        const bool matches = type.empty() || (key.first == type) != allExceptType;
        if (matches && slot->root)
        {
            slot->root.reset();
            ++slot->generation;
        }
    }
}

inline uint32_t DocumentStore::AddEntryLocked(Slot* slot, uint32_t parent, const Json* node)
{
    uint32_t index;
    if (!m_FreeEntries.empty())
    {
        index = m_FreeEntries.back();
        m_FreeEntries.pop_back();
    }
    else
    {
        index = static_cast<uint32_t>(m_Entries.size());
        m_Entries.emplace_back();
    }
    Entry& entry = m_Entries[index];
    entry.generation = slot != nullptr ? slot->generation : 0;
    entry.slot = slot;
    entry.parent = parent;
    entry.holds = 0;
    entry.node = node;
    if (parent != NoEntry)
        ++m_Entries[parent].holds;
    return index;
}

inline int64_t DocumentStore::HandOutLocked(uint32_t index)
{
    Entry& entry = m_Entries[index];
    entry.serial = (entry.serial + 1) & 0x7FFFFFFFu;
    if (entry.serial == 0)
        entry.serial = 1;
    entry.id = static_cast<int64_t>((static_cast<uint64_t>(entry.serial) << 32) | index);
    ++entry.holds;
    if (entry.slot != nullptr && entry.slot->ownsAnswer)
        ++entry.slot->answerNodes;
    ++m_LiveCount;
    return entry.id;
}

inline int64_t DocumentStore::NewEntryLocked(Slot* slot, uint32_t parent, const Json* node)
{
    return HandOutLocked(AddEntryLocked(slot, parent, node));
}

inline void DocumentStore::DropHoldLocked(uint32_t index)
{
    while (index != NoEntry)
    {
        Entry& entry = m_Entries[index];
        if (--entry.holds > 0)
            return;
        const uint32_t parent = entry.parent;
        entry.slot = nullptr;
        entry.node = nullptr;
        entry.parent = NoEntry;
        m_FreeEntries.push_back(index);
        index = parent;
    }
}

inline DocumentStore::Entry* DocumentStore::FindLocked(int64_t nodeId) const
{
    if (nodeId <= 0)
        return nullptr;
    const auto index = static_cast<uint32_t>(static_cast<uint64_t>(nodeId) & 0xFFFFFFFFu);
    if (index >= m_Entries.size())
        return nullptr;
    Entry& entry = m_Entries[index];
    return entry.id == nodeId ? &entry : nullptr;
}

inline uint32_t DocumentStore::IndexOf(const Entry& entry) const
{
    return static_cast<uint32_t>(&entry - m_Entries.data());
}

const Json* DocumentStore::ResolveLocked(int64_t nodeId) const
{
    Entry* entry = FindLocked(nodeId);
    return entry != nullptr ? ResolveEntryLocked(IndexOf(*entry)) : nullptr;
}

inline const Json* DocumentStore::ResolveEntryLocked(uint32_t index) const
{
    const Entry& entry = m_Entries[index];
    if (entry.slot == nullptr)
        return nullptr;
    return entry.generation == entry.slot->generation ? entry.node : WalkLocked(index);
}

const Json* DocumentStore::WalkLocked(uint32_t index) const
{
    // The document changed since the node was last read: its path is walked again from the current root,
    // from the nearest entry above it that was found again already (an entry's parent is on its slot).
    const uint64_t generation = m_Entries[index].slot->generation;
    m_Walk.clear();
    for (uint32_t at = index; at != NoEntry && m_Entries[at].generation != generation;
         at = m_Entries[at].parent)
        m_Walk.push_back(at);
    for (auto at = m_Walk.rbegin(); at != m_Walk.rend(); ++at)
    {
        Entry& step = m_Entries[*at];
        step.node =
            step.parent == NoEntry ? step.slot->Root() : Step(m_Entries[step.parent].node, View(step.step));
        step.generation = generation;
    }
    return m_Entries[index].node;
}

int64_t DocumentStore::TuningRootId(const std::string& key)
{
    std::lock_guard lock(m_Mutex);
    Slot* slot = TuningSlotLocked(key);
    return NewEntryLocked(slot, NoEntry, slot->root.get());
}

int64_t DocumentStore::DocumentRootId(std::string_view type, std::string_view id)
{
    std::lock_guard lock(m_Mutex);
    Slot* slot = DocumentSlotLocked(type, id);
    return NewEntryLocked(slot, NoEntry, slot->root.get());
}

int64_t DocumentStore::AddAnswer(Json doc)
{
    std::unique_ptr<Slot> slot;
    {
        std::lock_guard lock(m_Mutex);
        if (!m_SpareAnswers.empty())
        {
            slot = std::move(m_SpareAnswers.back());
            m_SpareAnswers.pop_back();
        }
    }
    if (!slot)
    {
        slot = std::make_unique<Slot>();
        slot->ownsAnswer = true;
    }
    // Outside the lock: this frees whatever room the spare slot still held.
    slot->answer = std::move(doc);
    std::lock_guard lock(m_Mutex);
    Slot* owned = slot.release();
    return NewEntryLocked(owned, NoEntry, owned->Root());
}

Json DocumentStore::SpareAnswer()
{
    std::lock_guard lock(m_Mutex);
    if (m_SpareAnswers.empty() || !m_SpareAnswers.back()->answer.is_object())
        return Json();
    return std::move(m_SpareAnswers.back()->answer);
}

void DocumentStore::ReleaseSlotLocked(Slot* slot)
{
    if (slot == nullptr || !slot->ownsAnswer || --slot->answerNodes > 0)
        return;
    std::unique_ptr<Slot> spare(slot);
    if (m_SpareAnswers.size() >= MaxSpareAnswers)
        return;
    // The answer is emptied now, and only a small object's room is kept for the next answer.
    Empty(spare->answer);
    if (!spare->answer.is_object() ||
        spare->answer.get_ref<const Json::object_t&>().capacity() > MaxSpareAnswerRoom)
        spare->answer = Json();
    ++spare->generation;
    m_SpareAnswers.push_back(std::move(spare));
}

int64_t DocumentStore::ChildLocked(int64_t nodeId, const StepRef& step)
{
    Entry* entry = FindLocked(nodeId);
    if (entry == nullptr || entry->slot == nullptr)
        return NewEntryLocked(nullptr, NoEntry, nullptr);
    Slot* slot = entry->slot;
    const uint32_t parent = IndexOf(*entry);
    const Json* child = Step(ResolveEntryLocked(parent), step);
    // An answer never changes, so its nodes are never looked up again by path.
    if (slot->ownsAnswer)
        return NewEntryLocked(slot, NoEntry, child);
    // The entry table may grow: entries are reached by index from here on.
    return HandOutLocked(AddStepEntryLocked(slot, parent, child, step));
}

uint32_t DocumentStore::AddStepEntryLocked(Slot* slot, uint32_t parent, const Json* node, const StepRef& step)
{
    const uint32_t index = AddEntryLocked(slot, parent, node);
    PathStep& own = m_Entries[index].step;
    own.isIndex = step.isIndex;
    own.index = step.index;
    if (!step.isIndex)
        own.key.assign(step.key);
    return index;
}

int64_t DocumentStore::ChildByKey(int64_t nodeId, std::string_view key)
{
    std::lock_guard lock(m_Mutex);
    return ChildLocked(nodeId, StepRef{key, 0, false});
}

int64_t DocumentStore::ChildByIndex(int64_t nodeId, int64_t index)
{
    std::lock_guard lock(m_Mutex);
    return ChildLocked(nodeId, StepRef{{}, index, true});
}

int64_t DocumentStore::ChildByPath(int64_t nodeId, std::span<const StepRef> path)
{
    std::lock_guard lock(m_Mutex);
    Entry* entry = FindLocked(nodeId);
    if (entry == nullptr || entry->slot == nullptr)
        return NewEntryLocked(nullptr, NoEntry, nullptr);
    Slot* slot = entry->slot;
    uint32_t at = IndexOf(*entry);
    const Json* node = ResolveEntryLocked(at);
    if (slot->ownsAnswer)
    {
        for (const StepRef& step : path)
            node = Step(node, step);
        return NewEntryLocked(slot, NoEntry, node);
    }
    if (path.empty())
    {
        // The node itself: the new entry takes the entry's own place below its parent.
        if (entry->parent == NoEntry)
            return NewEntryLocked(slot, NoEntry, node);
        const uint32_t index = AddEntryLocked(slot, entry->parent, node);
        m_Entries[index].step = m_Entries[at].step;
        return HandOutLocked(index);
    }
    // An entry without an id for each step but the last holds the path of the next one.
    for (const StepRef& step : path)
    {
        node = Step(node, step);
        at = AddStepEntryLocked(slot, at, node, step);
    }
    return HandOutLocked(at);
}

int64_t DocumentStore::ChildByPath(int64_t nodeId, const std::vector<PathStep>& path)
{
    std::vector<StepRef> steps;
    steps.reserve(path.size());
    for (const PathStep& step : path)
        steps.push_back(View(step));
    return ChildByPath(nodeId, std::span<const StepRef>(steps));
}

void DocumentStore::Remove(int64_t nodeId)
{
    std::lock_guard lock(m_Mutex);
    RemoveLocked(nodeId);
}

void DocumentStore::Remove(std::span<const int64_t> nodeIds)
{
    std::lock_guard lock(m_Mutex);
    for (const int64_t nodeId : nodeIds)
        RemoveLocked(nodeId);
}

inline void DocumentStore::RemoveLocked(int64_t nodeId)
{
    Entry* entry = FindLocked(nodeId);
    if (entry == nullptr)
        return;
    entry->id = 0;
    --m_LiveCount;
    Slot* slot = entry->slot;
    // An answer's entries hold nothing below them: the entry is free before its slot is given back.
    DropHoldLocked(IndexOf(*entry));
    if (slot != nullptr && slot->ownsAnswer)
        ReleaseSlotLocked(slot);
}

int64_t DocumentStore::LiveNodeCount() const
{
    std::lock_guard lock(m_Mutex);
    return m_LiveCount;
}

void DocumentStore::Reset()
{
    std::lock_guard lock(m_Mutex);
    // Entries keep their serials so that ids handed out before the reset never match again. They go
    // before the roots: their answers' slots are given back through them.
    for (Entry& entry : m_Entries)
    {
        if (entry.holds > 0)
            m_FreeEntries.push_back(IndexOf(entry));
        Slot* slot = entry.id != 0 ? entry.slot : nullptr;
        entry.id = 0;
        entry.holds = 0;
        entry.parent = NoEntry;
        entry.slot = nullptr;
        entry.node = nullptr;
        ReleaseSlotLocked(slot);
    }
    m_Tuning.clear();
    m_Documents.clear();
    m_LiveCount = 0;
}

} // namespace QSDKNative
