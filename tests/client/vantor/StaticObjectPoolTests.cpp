/*
 * Exercises the per-type object stacks and the handles that give themselves back to them, first on
 * one thread and then with several threads racing. Objects leave a stack through TryPop,
 * PopOrDefault, PopOrNew or GetOne and return through Push or Dispose. The results are read from
 * the stack's size, from IsDisposed and from the constructor and destructor counts of the handle
 * type. Once every handle has been given back, constructed minus destroyed must equal the size; a
 * handle lost or stacked twice breaks that balance.
 */
#include "vantor/PooledObject.h"
#include "vantor/StaticObjectPool.h"

#include "Engine/MainThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace
{
// Each test uses its own handle type: the stacks are per type and live for the whole process.
template <int Tag, int MaxSize = 100>
class CountedHandle : public Vantor::PooledObject<CountedHandle<Tag, MaxSize>>
{
public:
    CountedHandle() { ++s_Constructed; }
    ~CountedHandle() override { ++s_Destroyed; }
    int MaxPoolSize() const override { return MaxSize; }

    // Atomic because the threaded tests construct and destroy handles on several threads at once.
    // As static members of a template, the counters are separate for each Tag and MaxSize.
    static inline std::atomic<int> s_Constructed{0};
    static inline std::atomic<int> s_Destroyed{0};
};

struct PlainItem
{
    int Value = 7;
};

TEST(StaticObjectPoolTest, EmptyStackAnswersNothingUntilSomethingIsPushed)
{
    // The non-null start value proves that a failed TryPop writes null to its argument; starting
    // from null, the check would pass even if nothing were written. The pointer is never
    // dereferenced.
    PlainItem* popped = reinterpret_cast<PlainItem*>(0x1);
    EXPECT_FALSE(Vantor::StaticObjectPool::TryPop(popped));
    EXPECT_EQ(popped, nullptr);
    EXPECT_EQ(Vantor::StaticObjectPool::PopOrDefault<PlainItem>(), nullptr);

    PlainItem* made = Vantor::StaticObjectPool::PopOrNew<PlainItem>();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Value, 7);
    Vantor::StaticObjectPool::Push(made);
    EXPECT_EQ(Vantor::StaticObjectPool::Size<PlainItem>(), 1);
    EXPECT_EQ(Vantor::StaticObjectPool::PopOrNew<PlainItem>(), made) << "the spare object is reused";
    EXPECT_EQ(Vantor::StaticObjectPool::Size<PlainItem>(), 0);
    // The last pop took the object off the stack, so the test owns it again and has to free it.
    delete made;
}

TEST(PooledObjectTest, OnlyTheFirstDisposalOfALiveObjectGivesItBack)
{
    using Handle = CountedHandle<1>;
    Handle* handle = Handle::GetOne();
    EXPECT_EQ(Handle::s_Constructed, 1) << "an empty pool constructs";
    EXPECT_FALSE(handle->IsDisposed());

    handle->Dispose();
    EXPECT_TRUE(handle->IsDisposed());
    EXPECT_EQ(Vantor::StaticObjectPool::Size<Handle>(), 1);
    // If this call stacked the same pointer again, two later GetOne calls would hand one object to
    // two owners.
    handle->Dispose();
    EXPECT_EQ(Vantor::StaticObjectPool::Size<Handle>(), 1) << "a second disposal leaves the pool unchanged";

    Handle* again = Handle::GetOne();
    EXPECT_EQ(again, handle);
    EXPECT_FALSE(again->IsDisposed()) << "GetOne makes a spare object live again";
    EXPECT_EQ(Handle::s_Constructed, 1);
    again->Dispose();
}

TEST(PooledObjectTest, AFullPoolLetsTheObjectGo)
{
    using Handle = CountedHandle<2, 2>;
    Handle* a = Handle::GetOne();
    Handle* b = Handle::GetOne();
    Handle* c = Handle::GetOne();
    a->Dispose();
    b->Dispose();
    EXPECT_EQ(Vantor::StaticObjectPool::Size<Handle>(), 2);
    c->Dispose();
    EXPECT_EQ(Vantor::StaticObjectPool::Size<Handle>(), 2);
    EXPECT_EQ(Handle::s_Destroyed, 1) << "the third handle is deleted, not kept";
}

TEST(PooledObjectTest, ConcurrentDisposalsOfOneHandleGiveItBackOnce)
{
    using Handle = CountedHandle<3>;
    // The race is met only by chance, hence the many rounds. Each round takes the spare handle the
    // last one left, so a single construction serves all 200.
    for (int round = 0; round < 200; ++round)
    {
        Handle* handle = Handle::GetOne();
        std::atomic<bool> go{false};
        auto dispose = [&]
        {
            // Both threads spin here until go is set, so that their Dispose calls start close
            // together instead of being spread out by thread start-up.
            while (!go)
            {
            }
            handle->Dispose();
        };
        std::thread first(dispose);
        std::thread second(dispose);
        go = true;
        first.join();
        second.join();
        ASSERT_EQ(Vantor::StaticObjectPool::Size<Handle>(), 1) << "round " << round;
    }
    EXPECT_EQ(Handle::s_Constructed, 1);
}

TEST(PooledObjectTest, ManyThreadsTakingAndGivingBackNeverShareAHandle)
{
    using Handle = CountedHandle<4, 1000>;
    constexpr int Threads = 4;
    constexpr int Rounds = 2000;
    std::atomic<int> overlaps{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < Threads; ++t)
    {
        threads.emplace_back(
            [&]
            {
                for (int i = 0; i < Rounds; ++i)
                {
                    Handle* handle = Handle::GetOne();
                    // A handle given to two threads shows up here when the other thread's Dispose
                    // falls between this thread's GetOne and this check.
                    if (handle->IsDisposed())
                        ++overlaps;
                    handle->Dispose();
                }
            });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(overlaps, 0);
    // Each thread holds one handle at a time, so four are out at most; the bound of 4 + 1 = 5
    // leaves room for one more.
    EXPECT_LE(Handle::s_Constructed, Threads + 1) << "spare handles are reused";
    EXPECT_EQ(Handle::s_Constructed - Handle::s_Destroyed, Vantor::StaticObjectPool::Size<Handle>())
        << "every handle is either on the stack or deleted";
}
// The main thread keeps a stack of its own without a lock; workers meanwhile use the locked one. A
// worker that touched the main thread's stack would hand one handle out twice or lose count.
TEST(PooledObjectTest, TheMainThreadAndWorkersTakingAtOnceNeverShareAHandle)
{
    using Handle = CountedHandle<5, 1000>;
    Engine::SetMainThread();
    constexpr int Workers = 3;
    constexpr int Rounds = 5000;
    std::atomic<int> overlaps{0};
    std::atomic<bool> go{false};
    const auto takeAndGiveBack = [&]
    {
        while (!go)
        {
        }
        // Holding four handles at once takes each thread deeper into its stack: 4 threads with 4
        // handles make 16 at most, far below the cap of 1000.
        Handle* held[4] = {};
        for (int i = 0; i < Rounds; ++i)
        {
            for (Handle*& handle : held)
            {
                handle = Handle::GetOne();
                if (handle->IsDisposed())
                    ++overlaps;
            }
            for (Handle* handle : held)
                handle->Dispose();
        }
    };
    std::vector<std::thread> workers;
    for (int t = 0; t < Workers; ++t)
        workers.emplace_back(takeAndGiveBack);
    go = true;
    takeAndGiveBack();
    for (std::thread& worker : workers)
        worker.join();
    EXPECT_EQ(overlaps, 0);
    EXPECT_EQ(Handle::s_Constructed - Handle::s_Destroyed, Vantor::StaticObjectPool::Size<Handle>())
        << "every handle is either on a stack or deleted";

    // What the workers gave back is what the main thread takes once its own stack is empty.
    const int spare = Vantor::StaticObjectPool::Size<Handle>();
    std::vector<Handle*> taken;
    // Taking exactly as many handles as Size reported must drain both stacks. A handle out of the
    // main thread's reach would show as an extra construction.
    for (int i = 0; i < spare; ++i)
        taken.push_back(Handle::GetOne());
    EXPECT_EQ(Vantor::StaticObjectPool::Size<Handle>(), 0);
    EXPECT_EQ(Handle::s_Constructed - Handle::s_Destroyed, spare) << "no handle was made while spare ones waited";
    for (Handle* handle : taken)
        handle->Dispose();
}
} // namespace
