#pragma once

// One entry point of the analytics library "vtganalytics", bound by name on its first call.
//
//   static VTGAnalytics::EntryPoint<std::uint64_t(const char*, const char*, std::uint32_t)>
//       s_NewEvent{"corvid_newEvent"};
//   std::uint64_t handle = s_NewEvent("DeviceInfo", "None", 1);   // the first call looks it up
//
// The library is opened once per process by its usual file name ("libvtganalytics.so"). An entry
// point that cannot be found is an error at its first call, logged once under the "VTGAnalytics"
// context with its name; that call and every later one do nothing and answer zero (0, false, no
// event), so the game goes on without it. Binding is safe from any thread.

#include <atomic>
#include <cstdint>
#include <string>

namespace VTGAnalytics
{
class EntryPointSlot
{
public:
    explicit EntryPointSlot(const char* name) : m_Name(name) {}

    const char* GetName() const { return m_Name; }
    bool IsBound() const { return m_State.load(std::memory_order_acquire) == State::Bound; }
    bool IsMissing() const { return m_State.load(std::memory_order_acquire) == State::Missing; }

    // The library's file name.
    static std::string GetLibraryFileName();

protected:
    // The address, or null once the entry point is known to be missing.
    void* Resolve()
    {
        if (m_State.load(std::memory_order_acquire) == State::Bound)
            return m_Address.load(std::memory_order_relaxed);
        return Bind();
    }

private:
    enum class State : std::uint8_t
    {
        Unbound,
        Bound,
        Missing,
    };

    void* Bind();

    const char* m_Name;
    std::atomic<void*> m_Address{nullptr};
    std::atomic<State> m_State{State::Unbound};
};

template <class Signature> class EntryPoint;

template <class R, class... Args> class EntryPoint<R(Args...)> : public EntryPointSlot
{
public:
    using EntryPointSlot::EntryPointSlot;

    R operator()(Args... args)
    {
        void* address = Resolve();
        if (address == nullptr)
            return R();
        return reinterpret_cast<R (*)(Args...)>(address)(args...);
    }
};
} // namespace VTGAnalytics
