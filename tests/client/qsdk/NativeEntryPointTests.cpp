#include "qsdk/NativeEntryPoint.h"
#include "qsdk/ParamStore.h"
#include "qsdk/QSDKException.h"

#include "qsdkplugin/QSDKPlugin.h"

#include <gtest/gtest.h>

#include <cstring>
#include <thread>

namespace
{
static_assert(sizeof(QSDK::ParamStore) == sizeof(QSDK_ParamStore) &&
                  offsetof(QSDK::ParamStore, value) == offsetof(QSDK_ParamStore, value),
              "the client's wire value matches the library's");

TEST(NativeEntryPointTest, TheFirstCallBindsAndLaterCallsGoStraightThrough)
{
    QSDK::NativeEntryPoint<std::int64_t(const char*)> registerString{"_QSDK_RegisterString"};
    QSDK::NativeEntryPoint<const char*(std::int64_t)> readString{"_QSDK_GetRegisteredString"};
    QSDK::NativeEntryPoint<void(std::int64_t)> unregisterString{"_QSDK_UnregisterString"};
    EXPECT_FALSE(registerString.IsBound());

    const std::int64_t id = registerString("bound");
    const std::int64_t other = registerString("twice");
    EXPECT_TRUE(registerString.IsBound());
    EXPECT_EQ(registerString.GetLookupCount(), 1) << "a second call does not look the name up again";
    EXPECT_STREQ(readString(id), "bound");
    unregisterString(id);
    unregisterString(other);
}

TEST(NativeEntryPointTest, AMissingEntryPointFailsEveryCallByNameAndLeavesTheOthersWorking)
{
    QSDK::NativeEntryPoint<void()> missing{"_QSDK_NoSuchEntryPoint"};
    for (int attempt = 1; attempt <= 2; ++attempt)
    {
        try
        {
            missing();
            ADD_FAILURE() << "the call went through";
        }
        catch (const QSDK::QSDKException& e)
        {
            EXPECT_NE(std::strstr(e.what(), "_QSDK_NoSuchEntryPoint"), nullptr) << e.what();
        }
        EXPECT_FALSE(missing.IsBound());
        EXPECT_EQ(missing.GetLookupCount(), attempt) << "the slot stays empty and the next call looks again";
    }
    QSDK::NativeEntryPoint<std::int64_t(const char*)> registerString{"_QSDK_RegisterString"};
    QSDK::NativeEntryPoint<void(std::int64_t)> unregisterString{"_QSDK_UnregisterString"};
    unregisterString(registerString("still fine"));
}

TEST(NativeEntryPointTest, BindingTheSameEntryPointFromTwoThreadsAgrees)
{
    QSDK::NativeEntryPoint<std::int64_t(const char*)> registerString{"_QSDK_RegisterString"};
    QSDK::NativeEntryPoint<void(std::int64_t)> unregisterString{"_QSDK_UnregisterString"};
    std::int64_t ids[2] = {0, 0};
    std::thread a([&] { ids[0] = registerString("a"); });
    std::thread b([&] { ids[1] = registerString("b"); });
    a.join();
    b.join();
    EXPECT_NE(ids[0], ids[1]);
    EXPECT_TRUE(registerString.IsBound());
    unregisterString(ids[0]);
    unregisterString(ids[1]);
}
} // namespace
