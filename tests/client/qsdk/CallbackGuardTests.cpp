// No call slot lets an exception out into native code, even when the bridge itself fails inside it
// (here: every allocation fails while the slot looks up or makes the plugin component). This file is
// its own test program because it replaces the global allocation functions.

#include "support/ClientTestSession.h"

#include "qsdk/Plugin.h"

#include "Engine/GameObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <new>
#include <utility>

namespace
{
thread_local bool t_FailAllocations = false;

void* Allocate(std::size_t size)
{
    if (t_FailAllocations)
        throw std::bad_alloc();
    if (void* memory = std::malloc(size != 0 ? size : 1))
        return memory;
    throw std::bad_alloc();
}

// Every allocation of this thread fails while one lives.
struct FailingAllocations
{
    FailingAllocations() { t_FailAllocations = true; }
    ~FailingAllocations() { t_FailAllocations = false; }
    FailingAllocations(const FailingAllocations&) = delete;
    FailingAllocations& operator=(const FailingAllocations&) = delete;
};
} // namespace

void* operator new(std::size_t size)
{
    return Allocate(size);
}
void* operator new[](std::size_t size)
{
    return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return t_FailAllocations ? nullptr : std::malloc(size != 0 ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return t_FailAllocations ? nullptr : std::malloc(size != 0 ? size : 1);
}
void operator delete(void* memory) noexcept
{
    std::free(memory);
}
void operator delete[](void* memory) noexcept
{
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept
{
    std::free(memory);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept
{
    std::free(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept
{
    std::free(memory);
}

namespace
{
using QSDK::ParamStore;
using QSDK::ParamType;
using QSDK::Plugin;

class CallbackGuardTest : public MarqueeTest::ClientTest
{
protected:
    MarqueeTest::ClientTestSession::Options GetSessionOptions() const override
    {
        MarqueeTest::ClientTestSession::Options options;
        options.CreateTeam = false;
        return options;
    }
};

template <std::size_t> using StoreAt = ParamStore;

// Calls a fixed-count slot with `count` Undefined values.
template <std::size_t... I> void CallWithValues(void* slot, std::index_sequence<I...>)
{
    reinterpret_cast<ParamStore (*)(StoreAt<I>...)>(slot)(StoreAt<I>{ParamType::Undefined, 0}...);
}

TEST_F(CallbackGuardTest, NoSlotLetsAFailureOfTheBridgeOutIntoNativeCode)
{
    std::array<void*, Plugin::CallbackSlotCount> slots{};
    const auto* table = static_cast<void* const*>(Plugin::Instance()->GetFunctionPointerBuffer());
    std::copy(table, table + slots.size(), slots.begin());
    // Without the component every slot has to find or make it again, which allocates.
    Engine::DestroyImmediate(Plugin::Instance()->GetGameObject());
    ASSERT_EQ(Plugin::ExistingInstance(), nullptr);

    // One call per slot, by the signature the native side uses for it (the values name nothing).
    const std::array<std::function<void()>, Plugin::CallbackSlotCount> calls = {
        [&]
        {
            reinterpret_cast<void (*)(std::uint32_t, std::int64_t, std::int64_t, std::int64_t)>(slots[0])(
                2, 0, 0, 0);
        },
        [&] { reinterpret_cast<void (*)()>(slots[1])(); },
        [&] {
            reinterpret_cast<void (*)(ParamStore)>(slots[2])({ParamType::Long, 1});
        },
        [&] { CallWithValues(slots[3], std::make_index_sequence<1>{}); },
        [&] { CallWithValues(slots[4], std::make_index_sequence<2>{}); },
        [&] { CallWithValues(slots[5], std::make_index_sequence<3>{}); },
        [&] { CallWithValues(slots[6], std::make_index_sequence<4>{}); },
        [&] { CallWithValues(slots[7], std::make_index_sequence<5>{}); },
        [&] { CallWithValues(slots[8], std::make_index_sequence<6>{}); },
        [&] { CallWithValues(slots[9], std::make_index_sequence<7>{}); },
        [&] { reinterpret_cast<ParamStore (*)()>(slots[10])(); },
        [&] { CallWithValues(slots[11], std::make_index_sequence<2>{}); },
        [&] { CallWithValues(slots[12], std::make_index_sequence<3>{}); },
        [&] { CallWithValues(slots[13], std::make_index_sequence<4>{}); },
        [&] { CallWithValues(slots[14], std::make_index_sequence<5>{}); },
        [&] { CallWithValues(slots[15], std::make_index_sequence<6>{}); },
        [&] { CallWithValues(slots[16], std::make_index_sequence<7>{}); },
        [&] { CallWithValues(slots[17], std::make_index_sequence<8>{}); },
        [&] { reinterpret_cast<ParamStore (*)()>(slots[18])(); },
        [&] { reinterpret_cast<void (*)(std::int32_t, std::int64_t)>(slots[19])(0, 0); },
    };
    for (std::size_t index = 0; index < calls.size(); ++index)
    {
        EXPECT_NO_THROW({
            FailingAllocations failing;
            calls[index]();
        }) << "slot "
           << index;
    }
    EXPECT_EQ(Plugin::ExistingInstance(), nullptr) << "no component was half made";
}
} // namespace
