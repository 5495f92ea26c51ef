#pragma once

// LRUCache<T,IDType>: a reference-counted least-recently-used cache with a size budget. T is a
// handle type (a pointer or shared pointer) whose default value is "none"; sizes are in whatever
// unit the caller chooses (bytes, say).
//
//   Vantor::LRUCache<std::shared_ptr<Texture>, std::string> cache(64 * 1024 * 1024);
//   cache.AddCacheObject(texture, bytes, "hero", onDestroy);   // the adder holds one reference
//   auto again = cache.TryAcquireCachedObject("hero");         // +1 reference, moved to the front
//   cache.ReleaseCachedObject(again);                          // -1; unreferenced entries may go
//
// Entries in use are never evicted, so TotalSize may stay above the budget. One thread only.

#include <cstdint>
#include <functional>
#include <list>
#include <stdexcept>
#include <string>
#include <utility>

namespace Vantor
{
template <class T, class IDType> class LRUCache
{
public:
    using Callback = std::function<void(const T&)>;

    struct CachedObject
    {
        int RefCount = 0;
        T CachedObj{};
        std::int64_t Size = 0;
        IDType Id{};
        Callback OnDestroy;
        Callback OnZeroRefs;
        Callback OnOneRef;
    };

    explicit LRUCache(std::int64_t maxSize) : m_maxSize(maxSize) {}

    std::int64_t TotalSize() const { return m_TotalSize; }
    std::int64_t MaxSize() const { return m_maxSize; }
    // A negative budget throws std::invalid_argument; otherwise the cache is pruned to it.
    void MaxSize(std::int64_t maxSize)
    {
        if (maxSize < 0)
        {
            throw std::invalid_argument("Invalid value passed into cache: " + std::to_string(maxSize));
        }
        m_maxSize = maxSize;
        PruneCache(m_maxSize);
    }

    // Adds the object with one reference held by the adder; false (and no change) when an entry
    // with an equal id is already cached. Makes room for the object first, as far as unreferenced
    // entries allow.
    bool AddCacheObject(T object, std::int64_t size, IDType id, Callback onDestroy = {},
                        Callback onZeroRefs = {}, Callback onOneRef = {})
    {
        for (const CachedObject& entry : m_cacheList)
        {
            if (entry.Id == id)
            {
                return false;
            }
        }
        PruneCache(m_maxSize + size);
        m_cacheList.push_front(CachedObject{1, std::move(object), size, std::move(id), std::move(onDestroy),
                                            std::move(onZeroRefs), std::move(onOneRef)});
        m_TotalSize += size;
        return true;
    }

    // The cached object of that id with one more reference, moved to the front; T{} when none.
    T TryAcquireCachedObject(const IDType& id)
    {
        for (auto entry = m_cacheList.begin(); entry != m_cacheList.end(); ++entry)
        {
            if (!(entry->Id == id))
            {
                continue;
            }
            ++entry->RefCount;
            m_cacheList.splice(m_cacheList.begin(), m_cacheList, entry);
            CachedObject& front = m_cacheList.front();
            if (front.RefCount == 1 && front.OnOneRef)
            {
                front.OnOneRef(front.CachedObj);
            }
            return front.CachedObj;
        }
        return T{};
    }

    // Drops one reference of the object; false when it is not cached. Each release must match an
    // earlier add or acquire of the same object.
    bool ReleaseCachedObject(const T& object)
    {
        for (CachedObject& entry : m_cacheList)
        {
            if (!(entry.CachedObj == object))
            {
                continue;
            }
            --entry.RefCount;
            if (entry.RefCount == 0 && entry.OnZeroRefs)
            {
                entry.OnZeroRefs(entry.CachedObj);
            }
            PruneCache(m_maxSize);
            return true;
        }
        return false;
    }

    // Evicts unreferenced entries from the least recently used end until the total is within the
    // limit; answers the total size evicted.
    std::int64_t PruneCache(std::int64_t limit)
    {
        std::int64_t removed = 0;
        auto entry = m_cacheList.end();
        while (entry != m_cacheList.begin() && m_TotalSize > limit)
        {
            --entry;
            if (entry->RefCount != 0)
            {
                continue;
            }
            if (entry->OnDestroy)
            {
                entry->OnDestroy(entry->CachedObj);
            }
            entry->CachedObj = T{};
            m_TotalSize -= entry->Size;
            removed += entry->Size;
            entry = m_cacheList.erase(entry);
        }
        return removed;
    }

    // The entries, most recently acquired or added first.
    const std::list<CachedObject>& Entries() const { return m_cacheList; }

private:
    std::int64_t m_TotalSize = 0;
    std::int64_t m_maxSize = 0;
    std::list<CachedObject> m_cacheList;
};
} // namespace Vantor
