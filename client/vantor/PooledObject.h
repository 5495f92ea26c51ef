#pragma once

// Base of small handle objects that are recycled through Vantor::StaticObjectPool instead of being
// made anew each time.
//
//   class Handle : public Vantor::PooledObject<Handle> { int MaxPoolSize() const override { return 50; } };
//   Handle* h = Handle::GetOne();   // live
//   h->Dispose();                   // back on the stack (or deleted when the stack is full)
//
// After Dispose the caller must not touch the object again: it belongs to the pool (or is gone).
// Only the first Dispose of a live object has an effect, also when two threads dispose at once.

#include "vantor/StaticObjectPool.h"

#include <atomic>
#include <cstdint>

namespace Vantor
{
template <class T> class PooledObject
{
public:
    static constexpr std::int32_t DISPOSED_TRUE = 1;
    static constexpr std::int32_t DISPOSED_FALSE = 0;

    PooledObject() = default;
    PooledObject(const PooledObject&) = delete;
    PooledObject& operator=(const PooledObject&) = delete;
    virtual ~PooledObject() = default;

    // A spare object from T's stack, or a new one; marked live.
    static T* GetOne()
    {
        T* object = StaticObjectPool::PopOrNew<T>();
        static_cast<PooledObject*>(object)->m_isDisposed.store(DISPOSED_FALSE, std::memory_order_release);
        return object;
    }

    // Gives a live object back: onto T's stack while it holds fewer than MaxPoolSize objects,
    // otherwise the object is deleted.
    virtual void Dispose()
    {
        if (m_isDisposed.exchange(DISPOSED_TRUE, std::memory_order_acq_rel) == DISPOSED_TRUE)
            return;
        T* self = static_cast<T*>(this);
        if (StaticObjectPool::Size<T>() < MaxPoolSize())
            StaticObjectPool::Push(self);
        else
            delete self;
    }

    // The most spare objects of this type that the static pool keeps.
    virtual int MaxPoolSize() const { return 100; }

    bool IsDisposed() const { return m_isDisposed.load(std::memory_order_acquire) == DISPOSED_TRUE; }

private:
    std::atomic<std::int32_t> m_isDisposed{DISPOSED_TRUE};
};
} // namespace Vantor
