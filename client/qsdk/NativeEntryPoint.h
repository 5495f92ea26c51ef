#pragma once

// One entry point of the native SDK library, bound by name on first use.
//
//   static QSDK::NativeEntryPoint<std::int64_t(const char*)> s_RegisterString{"_QSDK_RegisterString"};
//   std::int64_t id = s_RegisterString("text");   // the first call looks the symbol up
//
// The library is "qsdkplugin", opened once per process by the platform's usual file name
// ("libqsdkplugin.so"). A symbol that cannot be found makes the call throw QSDK::QSDKException naming
// the entry point; the slot stays empty and the next call looks again. Binding is safe from any
// thread: two threads binding at once store the same address.

#include <atomic>
#include <cstdint>
#include <string>

namespace QSDK
{
class NativeEntryPointSlot
{
public:
    explicit NativeEntryPointSlot(const char* name) : m_Name(name) {}

    const char* GetName() const { return m_Name; }
    bool IsBound() const { return m_Address.load(std::memory_order_acquire) != nullptr; }
    // How many times the symbol was looked up by name (1 once bound, more while it is missing).
    std::int32_t GetLookupCount() const { return m_Lookups.load(std::memory_order_relaxed); }

    // The library's file name.
    static std::string GetLibraryFileName();

protected:
    void* Resolve()
    {
        void* address = m_Address.load(std::memory_order_acquire);
        return address != nullptr ? address : Bind();
    }

private:
    void* Bind();

    const char* m_Name;
    std::atomic<void*> m_Address{nullptr};
    std::atomic<std::int32_t> m_Lookups{0};
};

template <class Signature> class NativeEntryPoint;

template <class R, class... Args> class NativeEntryPoint<R(Args...)> : public NativeEntryPointSlot
{
public:
    using NativeEntryPointSlot::NativeEntryPointSlot;

    R operator()(Args... args) { return reinterpret_cast<R (*)(Args...)>(Resolve())(args...); }
};
} // namespace QSDK
