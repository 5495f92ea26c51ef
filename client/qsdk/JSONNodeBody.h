#pragma once

// The pooled, reference-counted body behind QSDK::JSONNode handles (a detail of JSONNode).

#include "vantor/PooledObject.h"

#include <atomic>
#include <cstdint>

namespace QSDK::detail
{
class JSONNodeBody final : public Vantor::PooledObject<JSONNodeBody>
{
public:
    // The native node id this body owns; -1: none (spare, or already queued for release).
    std::int64_t mId = -1;

    void AddReference() { m_References.fetch_add(1, std::memory_order_relaxed); }
    // Drops one reference; the last one ends the body's life (see EndOfLife).
    void RemoveReference()
    {
        if (m_References.fetch_sub(1, std::memory_order_acq_rel) == 1)
            EndOfLife();
    }
    void ResetReferences() { m_References.store(1, std::memory_order_relaxed); }

    int MaxPoolSize() const override { return 1000; }

private:
    // May run on any thread: queues the id while the bridge runs, then goes back to the pool.
    void EndOfLife();

    std::atomic<std::int32_t> m_References{0};
};
} // namespace QSDK::detail
