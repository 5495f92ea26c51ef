#pragma once

// Process-wide stacks of spare objects, one stack per object type, usable from any thread.
//
//   auto* spare = Vantor::StaticObjectPool::PopOrNew<MyHandle>();   // reuse or construct
//   Vantor::StaticObjectPool::Push(spare);                          // give it back (pool owns it)
//
// Objects on a stack are owned by the stack. A popped object belongs to the caller, who either
// pushes it back or deletes it. Objects must be allocated with `new` (PopOrNew does so). The stacks
// are never destroyed, so an object given back during static destruction is still safe.
//
// A type's stack is two: one that only the engine's main thread touches, without a lock (node handles
// are taken and given back there by the thousand a frame), and one under the type's lock for every
// other thread (handles that end on a worker), and every thread while no main thread is known. The
// main thread pops its own first, then the locked one; Size counts both.

#include "Engine/MainThread.h"

#include <atomic>
#include <cstddef>
#include <mutex>
#include <vector>

namespace Vantor
{
class StaticObjectPool
{
public:
    StaticObjectPool() = delete;

    template <class T> static void Push(T* object)
    {
        Pool<T>& pool = Pool<T>::Get();
        if (Engine::IsKnownMainThread())
        {
            pool.m_MainStack.push_back(object);
            pool.m_MainCount.store(pool.m_MainStack.size(), std::memory_order_relaxed);
            return;
        }
        std::lock_guard lock(pool.m_Lock);
        pool.m_Stack.push_back(object);
        pool.m_Count.store(pool.m_Stack.size(), std::memory_order_relaxed);
    }

    // Pops the top object into `object` and answers true; an empty stack gives false and null.
    template <class T> static bool TryPop(T*& object)
    {
        Pool<T>& pool = Pool<T>::Get();
        if (Engine::IsKnownMainThread() && !pool.m_MainStack.empty())
        {
            object = pool.m_MainStack.back();
            pool.m_MainStack.pop_back();
            pool.m_MainCount.store(pool.m_MainStack.size(), std::memory_order_relaxed);
            return true;
        }
        // Nothing given back off the main thread: no lock to take. An object pushed by another thread
        // at this very moment waits for the next pop.
        if (pool.m_Count.load(std::memory_order_relaxed) == 0)
        {
            object = nullptr;
            return false;
        }
        std::lock_guard lock(pool.m_Lock);
        if (pool.m_Stack.empty())
        {
            object = nullptr;
            return false;
        }
        object = pool.m_Stack.back();
        pool.m_Stack.pop_back();
        pool.m_Count.store(pool.m_Stack.size(), std::memory_order_relaxed);
        return true;
    }

    template <class T> static T* PopOrDefault()
    {
        T* object = nullptr;
        TryPop(object);
        return object;
    }

    template <class T> static T* PopOrNew()
    {
        T* object = nullptr;
        if (TryPop(object))
            return object;
        return new T();
    }

    // The number of spare objects of T. Read without the lock: a bound, not an exact figure, while
    // other threads push and pop.
    template <class T> static int Size()
    {
        const Pool<T>& pool = Pool<T>::Get();
        return static_cast<int>(pool.m_MainCount.load(std::memory_order_relaxed) +
                                pool.m_Count.load(std::memory_order_relaxed));
    }

private:
    template <class T> struct Pool
    {
        std::vector<T*> m_MainStack; // main thread only
        std::atomic<std::size_t> m_MainCount{0};
        std::mutex m_Lock;
        std::vector<T*> m_Stack;
        std::atomic<std::size_t> m_Count{0};

        static Pool& Get()
        {
            // Created at first use and never destroyed: handles may be given back during static
            // destruction, and a spare object stays reachable from here until the process ends.
            static Pool* s_pool = new Pool();
            return *s_pool;
        }
    };
};
} // namespace Vantor
