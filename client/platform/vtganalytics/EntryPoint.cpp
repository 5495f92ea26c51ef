/*
 * Loads the analytics library and looks up its entry points by name. A call reaches Bind through
 * Resolve until its slot is Bound; Bind gets the shared library handle under a lock, then
 * publishes the address or marks the slot missing. Once bound, a call uses the stored address
 * without coming here.
 */
#include "platform/vtganalytics/EntryPoint.h"

#include "platform/vtganalytics/MessageContext.h"
#include "platform/vtganalytics/Plugin.h"

#include "vantor/Logging.h"

#include <dlfcn.h>

#include <mutex>

namespace VTGAnalytics
{
namespace
{
void* OpenLibrary(std::string& error)
{
    // One lock guards the handle and the error text. A failed load leaves the handle null, so the
    // next call tries dlopen again.
    static std::mutex s_Lock;
    static void* s_Handle = nullptr;
    static std::string s_Error;
    std::lock_guard lock(s_Lock);
    if (s_Handle == nullptr)
    {
        // Kept open for the life of the process: bound addresses stay valid until exit.
        s_Handle = dlopen(EntryPointSlot::GetLibraryFileName().c_str(), RTLD_NOW | RTLD_GLOBAL);
        if (s_Handle == nullptr)
        {
            const char* reason = dlerror();
            s_Error = reason != nullptr ? reason : "unknown error";
        }
    }
    error = s_Error;
    return s_Handle;
}
} // namespace

std::string EntryPointSlot::GetLibraryFileName()
{
    return std::string("lib") + Plugin::PLUGIN_NAME + ".so";
}

void* EntryPointSlot::Bind()
{
    std::string error;
    void* library = OpenLibrary(error);
    void* address = library != nullptr ? dlsym(library, m_Name) : nullptr;
    if (address != nullptr)
    {
        // The address is written before the release store of Bound, so a thread that sees Bound in
        // Resolve also sees the address.
        m_Address.store(address, std::memory_order_relaxed);
        m_State.store(State::Bound, std::memory_order_release);
        return address;
    }
    // Said once, by the thread that marks it missing; the game goes on without the entry point.
    State expected = State::Unbound;
    // Only the change from Unbound succeeds, so later failed lookups return null without another
    // log line.
    if (m_State.compare_exchange_strong(expected, State::Missing, std::memory_order_acq_rel))
    {
        const std::string reason = library == nullptr ? "cannot load " + GetLibraryFileName() + ": " + error
                                                      : "not found in " + GetLibraryFileName();
        Vantor::Logging::LogMessage(MessageContext::VTGAnalytics(),
                                    "Analytics entry point " + std::string(m_Name) + " unavailable (" +
                                        reason + "); its calls are skipped",
                                    ELogLevel::Error);
    }
    return nullptr;
}
} // namespace VTGAnalytics
