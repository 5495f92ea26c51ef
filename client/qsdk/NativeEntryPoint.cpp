/*
 * Opens the SDK's shared library on demand and looks entry points up in it by name. Bind() goes
 * through OpenLibrary(), which keeps one handle for the whole process under a lock, and stores the
 * address it finds in the slot, so Resolve() skips both steps from then on.
 */
#include "qsdk/NativeEntryPoint.h"

#include "qsdk/Native.h"
#include "qsdk/QSDKException.h"

#include <dlfcn.h>

#include <mutex>

namespace QSDK
{
namespace
{
void* OpenLibrary(std::string& error)
{
    static std::mutex s_lock;
    static void* s_handle = nullptr;
    std::lock_guard lock(s_lock);
    if (s_handle == nullptr)
    {
        // Kept open for the life of the process: bound addresses stay valid until exit.
        s_handle = dlopen(NativeEntryPointSlot::GetLibraryFileName().c_str(), RTLD_NOW | RTLD_GLOBAL);
        if (s_handle == nullptr)
        {
            // The reason is read inside the lock, directly after the failed open; the handle stays
            // null, so the next Bind() tries again.
            const char* reason = dlerror();
            error = reason != nullptr ? reason : "unknown error";
        }
    }
    return s_handle;
}
} // namespace

std::string NativeEntryPointSlot::GetLibraryFileName()
{
    return std::string("lib") + Native::PLUGIN_NAME + ".so";
}

void* NativeEntryPointSlot::Bind()
{
    m_Lookups.fetch_add(1, std::memory_order_relaxed);
    std::string error;
    void* library = OpenLibrary(error);
    if (library == nullptr)
        throw QSDKException("Native entry point " + std::string(m_Name) + " unavailable: cannot load " +
                            GetLibraryFileName() + ": " + error);
    void* address = dlsym(library, m_Name);
    if (address == nullptr)
        throw QSDKException("Native entry point " + std::string(m_Name) + " not found in " +
                            GetLibraryFileName());
    m_Address.store(address, std::memory_order_release);
    return address;
}
} // namespace QSDK
