/*
 * Joins the engine side and the script side of the bridge through one Plugin component. Outgoing
 * calls flatten Param values into wire stores, forward them to Native and turn the answer back
 * into a Param. Incoming calls arrive through a table of plain functions, fill mParams and are
 * dispatched by name to a host function or method, with the lookup cached by a hash of class and
 * member name. Initialize() must run before host calls are accepted, since it fills the table,
 * starts the SDK and records the main thread. Exceptions from callbacks are queued and rethrown by
 * Update(), one per frame.
 */
#include "qsdk/Plugin.h"

#include "qsdk/HostClassRegistry.h"
#include "qsdk/JSONNode.h"
#include "qsdk/MessageContext.h"
#include "qsdk/QSDKException.h"
#include "qsdk/QSDKInit.h"

#include "Engine/Application.h"
#include "Engine/GameObject.h"
#include "Engine/MainThread.h"
#include "Engine/Runtime.h"
#include "Engine/Time.h"
#include "vantor/Logging.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <system_error>
#include <typeinfo>
#include <utility>

namespace QSDK
{
namespace
{
// Recursive, because Instance() holds it while the engine creates the component, and code run by
// that creation on the same thread can enter again without blocking itself.
std::recursive_mutex m_Lock; // guards the changes of m_Instance, and sShuttingDown
// Atomic so that the common read (every call asks for it) takes no lock.
std::atomic<Plugin*> m_Instance{nullptr};
// Set at application quit so that Instance() does not create a new component during shutdown;
// cleared by Instance() once it finds a runtime that is not quitting.
bool sShuttingDown = false;

// Read by the callbacks, which may run on other threads.
std::atomic<std::thread::id> _mainThreadId{};
std::atomic<bool> _verbose{false};

// The callback most recently handed over, per kind (main thread only).
Plugin::BlockingRequestCompleteCallbackType s_BlockingRequestComplete = nullptr;
Plugin::CreateInstallationCallbackType s_CreateInstallation = nullptr;
Plugin::CreateNewTeamCompleteCallbackType s_CreateNewTeamComplete = nullptr;
Plugin::BlockingRequestCompleteCallbackType s_CreateNewTeamBlockingRequestComplete = nullptr;

void LogQSDK(std::string_view message, ELogLevel level)
{
    Vantor::Logging::LogMessage(MessageContext::QSDK(), message, level);
}

// Turns the null that Native::Instance() gives after quit into an exception, so the forwarding
// methods below can use the result without a check.
Native& RequireNative()
{
    Native* native = Native::Instance();
    if (native == nullptr)
        throw QSDKException(
            "The native SDK component is unavailable (no engine runtime, or the application has quit)");
    return *native;
}

// Calls a fixed-count entry point. The values are flattened in order (a braced list is evaluated left
// to right), so their texts are registered in that order.
template <auto Entry, class... Values> Param CallEntry(const Values&... values)
{
    // The component is fetched before any value is flattened, so when it is missing the call
    // throws before a text is registered. With the values "f" and 2 the stores are a String id and
    // Long 2, passed on as separate arguments.
    Native& native = RequireNative();
    const std::array<ParamStore, sizeof...(Values)> stores{Param::ParamToParamStore(values)...};
    return [&]<std::size_t... I>(std::index_sequence<I...>)
    {
        return Param::ParamStoreToParam((native.*Entry)(stores[I]...));
    }
    (std::index_sequence_for<Values...>{});
}

// Calls an entry point that takes the staged list: each value is flattened and staged in order.
template <auto Entry> Param CallStaged(std::span<const Param> vargs)
{
    Native& native = RequireNative();
    // Drops what an earlier call may have staged; the values then go over one at a time and the
    // entry point itself takes no arguments.
    native.QSDK_ClearParams();
    for (const Param& value : vargs)
        native.QSDK_AddParam(Param::ParamToParamStore(value));
    return Param::ParamStoreToParam((native.*Entry)());
}

std::string DescribeException(const std::exception_ptr& failure)
{
    try
    {
        std::rethrow_exception(failure);
    }
    catch (const std::exception& e)
    {
        return e.what();
    }
    catch (...)
    {
        return "unknown exception";
    }
}

// Reads a text id received from the native side and unregisters it; 0 is the empty text.
std::string TakeRegisteredString(Native* native, std::int64_t id)
{
    if (id == 0 || native == nullptr)
        return {};
    // The pointer dies with the id, so the text is copied before the id is unregistered.
    const char* text = native->QSDK_GetRegisteredString(id);
    std::string result = text != nullptr ? text : "";
    native->QSDK_UnregisterString(id);
    return result;
}

// A text read from the SDK with the length-then-buffer protocol, decoded as 7-bit ASCII.
template <class SizeFn, class ReadFn> std::string ReadAsciiText(SizeFn size, ReadFn read)
{
    // The size is asked first and the buffer made to fit; zero or a negative size gives the empty
    // text without a read.
    const std::int64_t length = size();
    if (length <= 0)
        return {};
    std::vector<std::uint8_t> buffer(static_cast<std::size_t>(length));
    read(buffer.data(), length);
    std::string text(buffer.size(), '?');
    for (std::size_t i = 0; i < buffer.size(); ++i)
    {
        if (buffer[i] <= 127)
            text[i] = static_cast<char>(buffer[i]);
    }
    return text;
}

// Feeds UTF-8 text into the hash as UTF-16 code units, so a character above U+FFFF counts as two
// units. Each step is hash * 31 + unit in unsigned 64-bit arithmetic, which wraps on overflow:
// starting at 5381, "A" gives 166876.
void AppendUtf16Units(std::uint64_t& hash, std::string_view text)
{
    auto mix = [&hash](std::uint32_t unit) { hash = hash * 31 + unit; };
    for (std::size_t i = 0; i < text.size();)
    {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::uint32_t codePoint = lead;
        std::size_t length = 1;
        // The first byte tells the sequence length and holds the top bits of the code point. The
        // tests run from the largest lead byte down, since 0xF0 would also pass the later ones.
        if (lead >= 0xF0)
        {
            length = 4;
            codePoint = lead & 0x07;
        }
        else if (lead >= 0xE0)
        {
            length = 3;
            codePoint = lead & 0x0F;
        }
        else if (lead >= 0xC0)
        {
            length = 2;
            codePoint = lead & 0x1F;
        }
        if (length > 1)
        {
            if (i + length > text.size())
            {
                // A sequence cut off by the end of the text counts as one U+FFFD and ends the
                // loop, so text[i + k] below stays inside the text.
                mix(0xFFFD); // truncated sequence
                break;
            }
            for (std::size_t k = 1; k < length; ++k)
                codePoint = (codePoint << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        }
        if (codePoint > 0xFFFF)
        {
            // Split into a surrogate pair. For U+1F600 the remainder is 0xF600: the upper bits
            // give 0xD800 + 0x3D = 0xD83D and the low ten give 0xDC00 + 0x200 = 0xDE00.
            codePoint -= 0x10000;
            mix(0xD800 + (codePoint >> 10));
            mix(0xDC00 + (codePoint & 0x3FF));
        }
        else
        {
            mix(codePoint);
        }
        i += length;
    }
}
} // namespace

// The 20 entries of the callback table: plain functions that forward to the one plugin instance.
// Nothing may leave them by an exception: native code is on the stack.
struct PluginCallbacks
{
    static void ErrorHandler(std::uint32_t flags, std::int64_t messageId, std::int64_t nativeCallstackId,
                             std::int64_t scriptCallstackId)
    {
        try
        {
            // All three texts are taken before anything is decided, so their ids are unregistered
            // whichever behaviour is set. Without the native component they read as empty.
            Native* native = Native::Instance();
            const std::string message = TakeRegisteredString(native, messageId);
            const std::string nativeCallstack = TakeRegisteredString(native, nativeCallstackId);
            const std::string scriptCallstack = TakeRegisteredString(native, scriptCallstackId);
            std::string flagsText;
            if ((flags & QSDKException::ErrorFlags::MainThread) != 0)
                flagsText += "MainThread ";
            if ((flags & QSDKException::ErrorFlags::Script) != 0)
                flagsText += "Script ";
            if ((flags & QSDKException::ErrorFlags::BulkCommand) != 0)
                flagsText += "BulkCommand ";
            const std::string report = message + "\n\nFlags: " + flagsText + "\n\nNative Callstack:\n" +
                                       nativeCallstack + "\nScript Callstack:\n" + scriptCallstack + "\n";
            LogQSDK(report, ELogLevel::Error);
            switch (QSDKInit::GetAssertBehaviour())
            {
            case RuntimeConfig::EAssertBehaviour::PauseEditor:
                // A debugger break of the host has no effect in a device build.
                break;
            case RuntimeConfig::EAssertBehaviour::ThrowException:
                // Throwing here would unwind through native frames, so the exception is queued for
                // Update(). The handler may run on another thread, hence the lookup that does not
                // create the component.
                if (Plugin* plugin = Plugin::ExistingInstance())
                    plugin->QueueException(std::make_exception_ptr(
                        QSDKException(report, flags, nativeCallstack, scriptCallstack)));
                break;
            case RuntimeConfig::EAssertBehaviour::OnlyPrintError:
                if (_verbose.load(std::memory_order_acquire) && native != nullptr)
                    native->QSDK_PresentToast(
                        ("Error: " + message + ", review device log for more info.").c_str());
                break;
            }
        }
        catch (...)
        {
            Deliver(std::current_exception());
        }
    }

    static void ClearHostParams()
    {
        // With AddHostParam this builds the list that the two N forms dispatch; the first value
        // added must be the function name, or for a method the object and then the name.
        Guarded([](Plugin& plugin) { plugin.mParams.clear(); });
    }

    static void AddHostParam(ParamStore param)
    {
        Guarded([&](Plugin& plugin) { plugin.mParams.push_back(Param::ParamStoreToParam(param)); });
    }

    template <class... Stores> static ParamStore CallHostFunction(ParamStore name, Stores... args)
    {
        return Guarded(
            [&](Plugin& plugin)
            {
                // Anything staged earlier is dropped, then the name and the arguments are appended
                // left to right, so DispatchFunction() finds the name in front. Each conversion
                // consumes its store, which gives text ids back to the registry.
                plugin.mParams.clear();
                plugin.mParams.push_back(Param::ParamStoreToParam(name));
                (plugin.mParams.push_back(Param::ParamStoreToParam(args)), ...);
                return plugin.DispatchFunction();
            });
    }

    static ParamStore CallHostFunctionN()
    {
        return Guarded([](Plugin& plugin) { return plugin.DispatchFunction(); });
    }

    template <class... Stores>
    static ParamStore CallHostMethod(ParamStore object, ParamStore name, Stores... args)
    {
        return Guarded(
            [&](Plugin& plugin)
            {
                // The object goes in as a Long instance id, then the name, then the arguments: for
                // the method Increment with 4 the list is {id, "Increment", 4}.
                plugin.mParams.clear();
                plugin.mParams.push_back(Param::ParamStoreToParam(object));
                plugin.mParams.push_back(Param::ParamStoreToParam(name));
                (plugin.mParams.push_back(Param::ParamStoreToParam(args)), ...);
                return plugin.DispatchMethod();
            });
    }

    static ParamStore CallHostMethodN()
    {
        return Guarded([](Plugin& plugin) { return plugin.DispatchMethod(); });
    }

    static void LogWatcherCallback(std::int32_t logType, std::int64_t messageId)
    {
        try
        {
            // Checks for a recorded plugin without creating one; when there is none the message is
            // ignored.
            if (Plugin::ExistingInstance() == nullptr)
                return;
            const std::string text = TakeRegisteredString(Native::Instance(), messageId);
            LogQSDK(text, logType == 1   ? ELogLevel::Warning
                          : logType == 2 ? ELogLevel::Error
                                         : ELogLevel::Info);
        }
        catch (...)
        {
            Deliver(std::current_exception());
        }
    }

    // Runs a slot's work on the plugin instance (nothing without one); whatever it throws, the
    // plugin lookup included, is delivered instead of leaving the slot. A slot with a result answers
    // Undefined then.
    template <class Body> static auto Guarded(Body body) -> decltype(body(std::declval<Plugin&>()))
    {
        using Result = decltype(body(std::declval<Plugin&>()));
        try
        {
            if (Plugin* plugin = Plugin::Instance())
                return body(*plugin);
        }
        catch (...)
        {
            Deliver(std::current_exception());
        }
        // Reached without a plugin and after a failure. Result() is valid for void too, so slots
        // with and without a result share this line; for a ParamStore it is Undefined with value
        // 0.
        return Result();
    }

    // A failure of the bridge itself inside a callback: queued like a failure of the target.
    static void Deliver(std::exception_ptr failure)
    {
        try
        {
            LogQSDK("Callback from the native side failed: " + DescribeException(failure), ELogLevel::Error);
            if (Plugin* plugin = Plugin::ExistingInstance())
                plugin->QueueException(std::move(failure));
        }
        catch (...)
        {
            // Nothing can be reported; the native caller must not see an exception.
        }
    }
};

Plugin::Plugin() : mFunctionPointerBufferSize(static_cast<std::int32_t>(CallbackSlotCount * sizeof(void*)))
{
    // Room for an object, a name and the six arguments of the largest fixed-count call without
    // reallocating; longer staged lists still grow.
    mParams.reserve(10);
}

Plugin::~Plugin()
{
    ReleaseBuffer();
    std::lock_guard lock(m_Lock);
    // Only the recorded instance clears the shared state, so the end of a second Plugin object
    // does not unregister the live one.
    if (m_Instance == this)
    {
        m_Instance = nullptr;
        _mainThreadId.store(std::thread::id(), std::memory_order_release);
    }
}

Plugin* Plugin::Instance()
{
    if (Plugin* existing = m_Instance.load(std::memory_order_acquire))
        return existing;
    std::lock_guard lock(m_Lock);
    if (m_Instance != nullptr)
        return m_Instance; // the common case: cleared at quit and when the component goes
    if (!Engine::IsMainThread() || Engine::Runtime::GetCurrent() == nullptr)
        return m_Instance; // only the main thread of a running engine finds or creates the component
    if (sShuttingDown && !Engine::Application::IsQuitting())
        sShuttingDown = false; // a new runtime is a new launch of the app
    if (sShuttingDown)
        return nullptr;
    if (m_Instance == nullptr)
    {
        Plugin* found = Engine::FindObjectOfType<Plugin>(true);
        if (found == nullptr)
        {
            Engine::GameObject* owner = Engine::GameObject::Create("QSDK.Plugin (Singleton)");
            owner->SetHideFlags(Engine::HideFlags::DontSave);
            Engine::DontDestroyOnLoad(owner);
            found = owner->AddComponent<Plugin>();
        }
        m_Instance = found;
    }
    return m_Instance;
}

// Lets callbacks on other threads reach the plugin without taking the lock or creating the
// component; null before the first Instance() and after quit or destruction.
Plugin* Plugin::ExistingInstance()
{
    return m_Instance.load(std::memory_order_acquire);
}

std::uint32_t Plugin::BuildVersionNumber(std::uint32_t major, std::uint32_t minor, std::uint32_t patch)
{
    // Packs major into the top 8 bits, minor into the next 8 and patch into the low 16: 1.2.3
    // gives 0x01020003, or 16908291. Larger minor and patch values are cut to their fields, so a
    // minor of 256 counts as 0.
    return (major << 24) | ((minor & 0xFFu) << 16) | (patch & 0xFFFFu);
}

std::uint64_t Plugin::ComputeMemberKey(std::string_view classFullName, std::string_view memberName)
{
    // The class name is hashed first and the member name continues from that state, so the same
    // member name under another class normally gets another key.
    std::uint64_t hash = 5381;
    AppendUtf16Units(hash, classFullName);
    AppendUtf16Units(hash, memberName);
    return hash;
}

void Plugin::Initialize(std::string_view appName, std::uint32_t appVersion, const HostClass& userMethodsType,
                        bool verbose, std::uint32_t runtimeVersion)
{
    Plugin* plugin = Instance();
    if (plugin == nullptr)
        throw QSDKException("QSDK cannot start: no engine runtime, or the application has quit");
    plugin->InitializeInstance(appName, appVersion, userMethodsType, verbose, runtimeVersion);
}

void Plugin::InitializeInstance(std::string_view appName, std::uint32_t appVersion,
                                const HostClass& userMethodsType, bool verbose, std::uint32_t runtimeVersion)
{
    // The initializer of a function-local static runs once per process, so repeated starts define
    // the class one time. It makes Increment callable from the script on the plugin object itself.
    static const bool s_selfExposed = []
    {
        HostClassRegistry::Define<Plugin>("QSDK.Plugin").AddMethod("Increment", &Plugin::Increment);
        return true;
    }();
    (void)s_selfExposed;

    Native& native = RequireNative();
    // Runs on every call, while the block below runs only until the first start succeeds; a later
    // Initialize() then just replaces the methods class, the main thread id and the verbosity.
    native.Init();
    if (!mInitialized)
    {
        // Zeroed, so no slot holds a stray address before WriteFunctionPointers() fills it. A
        // failed allocation is null and makes that call throw.
        mFunctionPointerBuffer = std::calloc(CallbackSlotCount, sizeof(void*));
        mFunctionPointerBufferLong =
            static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(mFunctionPointerBuffer));
        WriteFunctionPointers();

        const std::filesystem::path packaged =
            std::filesystem::path(Engine::Application::GetPackagePath()) / "code.vta";
        // The path inside the package is the default and stays in use if the copy below fails; on
        // Android each such failure is logged but does not stop the start.
        std::string archivePath = packaged.string();
        if (Engine::Application::GetPlatform() == Engine::RuntimePlatform::Android)
        {
            // The package is not a folder on the device: the archive is copied to the data folder at
            // every start-up and the SDK reads the copy.
            std::string contents;
            const std::filesystem::path copy =
                std::filesystem::path(Engine::Application::GetPersistentDataPath()) / "code.vta";
            if (!Engine::Application::ReadPackageFile("code.vta", contents))
            {
                LogQSDK("Cannot read code.vta from the app package", ELogLevel::Error);
            }
            else
            {
                std::ofstream out(copy, std::ios::binary | std::ios::trunc);
                out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
                // Closed before the test so that a failed flush also shows in the stream state;
                // only a complete copy becomes the archive path.
                out.close();
                if (out)
                    archivePath = copy.string();
                else
                    LogQSDK("Cannot write " + copy.string(), ELogLevel::Error);
            }
        }

        // The view need not end in a zero byte, and the native call needs one.
        const std::string name(appName);
        // The SDK keeps the player's save in the app's data folder, named to it here: left to take the
        // archive's folder, a copy that failed would move the save into the read-only package.
        const std::string dataFolder = Engine::Application::GetPersistentDataPath();
        const char* earlier = std::getenv("QSDK_DATA_DIR");
        // The value is copied because the pointer from getenv may stop being valid once setenv
        // changes the variable.
        const std::optional<std::string> restore =
            earlier != nullptr ? std::optional<std::string>(earlier) : std::nullopt;
        if (!dataFolder.empty())
            ::setenv("QSDK_DATA_DIR", dataFolder.c_str(), 1);
        // The filled callback table goes in here, so its slots must be written first; the awake
        // moment follows only once the SDK is initialized.
        native.QSDK_Init(name.c_str(), appVersion, archivePath.c_str(), verbose, mFunctionPointerBuffer,
                         runtimeVersion, QSDKInit::GetWaitForDebugger());
        // The variable is put back as it was, and removed if it was not set before, so the change
        // covers only the QSDK_Init call.
        if (restore)
            ::setenv("QSDK_DATA_DIR", restore->c_str(), 1);
        else
            ::unsetenv("QSDK_DATA_DIR");
        native.QSDK_HostAwake();
        // Set last: if one of the native calls above throws, the flag stays false and Start()
        // sends nothing.
        mInitialized = true;
    }
    // Kept as a pointer, so the class must outlive its use here; the name is stored beside it for
    // the cache keys and for Reinit().
    mUserMethodsType = &userMethodsType;
    mUserMethodsTypeStr = userMethodsType.GetFullName();
    // The thread that runs Initialize() becomes the one whose host calls are dispatched. Before
    // the first store the id is the empty one, which no running thread has, so a dispatch is
    // refused until then.
    _mainThreadId.store(std::this_thread::get_id(), std::memory_order_release);
    _verbose.store(verbose, std::memory_order_release);
}

void Plugin::Reinit()
{
    Plugin* plugin = Instance();
    if (plugin == nullptr || !plugin->mInitialized)
        return;
    // The pointer is rebuilt from its integer copy and the slots are rewritten before the SDK is
    // given the same buffer again.
    plugin->mFunctionPointerBuffer =
        reinterpret_cast<void*>(static_cast<std::intptr_t>(plugin->mFunctionPointerBufferLong));
    plugin->WriteFunctionPointers();
    RequireNative().QSDK_Reinit(plugin->mFunctionPointerBuffer);
    plugin->mUserMethodsType = HostClassRegistry::FindByName(plugin->mUserMethodsTypeStr);
    _mainThreadId.store(std::this_thread::get_id(), std::memory_order_release);
}

void Plugin::WriteFunctionPointers()
{
    if (mFunctionPointerBuffer == nullptr ||
        static_cast<std::size_t>(mFunctionPointerBufferSize) < CallbackSlotCount * sizeof(void*))
    {
        // Saved first, since logging may overwrite errno; after a failed calloc it holds the
        // reason that goes into the nested exception.
        const int lastError = errno;
        LogQSDK("Failed to initialize function pointers, buffer size too small!", ELogLevel::Error);
        throw QSDKException("QSDK failed to initialize function pointers, buffer size too small!",
                            std::make_exception_ptr(std::system_error(lastError, std::generic_category())));
    }
    using C = PluginCallbacks;
    using P = ParamStore;
    // The position is the contract with the native side: 0 to 2 are error, clear and add, 3 to 9
    // functions with 0 to 6 arguments, 10 the staged function, 11 to 17 methods with 0 to 6
    // arguments, 18 the staged method, 19 the log. A moved entry would be called in place of
    // another one.
    void* const entries[CallbackSlotCount] = {
        reinterpret_cast<void*>(&C::ErrorHandler),
        reinterpret_cast<void*>(&C::ClearHostParams),
        reinterpret_cast<void*>(&C::AddHostParam),
        reinterpret_cast<void*>(&C::CallHostFunction<>),
        reinterpret_cast<void*>(&C::CallHostFunction<P>),
        reinterpret_cast<void*>(&C::CallHostFunction<P, P>),
        reinterpret_cast<void*>(&C::CallHostFunction<P, P, P>),
        reinterpret_cast<void*>(&C::CallHostFunction<P, P, P, P>),
        reinterpret_cast<void*>(&C::CallHostFunction<P, P, P, P, P>),
        reinterpret_cast<void*>(&C::CallHostFunction<P, P, P, P, P, P>),
        reinterpret_cast<void*>(&C::CallHostFunctionN),
        reinterpret_cast<void*>(&C::CallHostMethod<>),
        reinterpret_cast<void*>(&C::CallHostMethod<P>),
        reinterpret_cast<void*>(&C::CallHostMethod<P, P>),
        reinterpret_cast<void*>(&C::CallHostMethod<P, P, P>),
        reinterpret_cast<void*>(&C::CallHostMethod<P, P, P, P>),
        reinterpret_cast<void*>(&C::CallHostMethod<P, P, P, P, P>),
        reinterpret_cast<void*>(&C::CallHostMethod<P, P, P, P, P, P>),
        reinterpret_cast<void*>(&C::CallHostMethodN),
        reinterpret_cast<void*>(&C::LogWatcherCallback),
    };
    auto* slots = static_cast<void**>(mFunctionPointerBuffer);
    for (std::size_t i = 0; i < CallbackSlotCount; ++i)
        slots[i] = entries[i];
}

void Plugin::ReleaseBuffer()
{
    // Null is accepted by free, so this can run repeatedly; both copies of the address are cleared
    // together so that Reinit() cannot revive a freed one.
    std::free(mFunctionPointerBuffer);
    mFunctionPointerBuffer = nullptr;
    mFunctionPointerBufferLong = 0;
}

void Plugin::QueueException(std::exception_ptr failure)
{
    std::lock_guard lock(m_PendingLock);
    _pendingExceptions.push_back(std::move(failure));
}

std::size_t Plugin::PendingExceptionCount() const
{
    std::lock_guard lock(m_PendingLock);
    return _pendingExceptions.size();
}

ParamStore Plugin::DispatchFunction()
{
    // The method cache is read without a lock, so the lookup is left to the recorded main thread;
    // a call from another one is logged and answered with Undefined.
    if (std::this_thread::get_id() != _mainThreadId.load(std::memory_order_acquire))
    {
        LogQSDK("Trying to execute host function from thread other than main thread.", ELogLevel::Error);
        return {};
    }
    std::optional<Param> result;
    // The front of the list must be the function name as a String. An empty list is tested first
    // because front() on it is undefined.
    if (mParams.empty() || mParams.front().GetParamType() != ParamType::String)
    {
        LogQSDK("CallHostFunction(): Invalid parameters.", ELogLevel::Error);
    }
    else
    {
        const std::string name = mParams.front().GetString();
        const std::uint64_t key = ComputeMemberKey(mUserMethodsTypeStr, name);
        auto cached = mMethodIndex.find(key);
        if (cached == mMethodIndex.end())
        {
            ResolvedMember resolved;
            resolved.Function = mUserMethodsType != nullptr ? mUserMethodsType->FindFunction(name) : nullptr;
            // A name that was not found is stored as null too, so later calls with it skip the
            // lookup and go straight to the error below.
            cached = mMethodIndex.emplace(key, resolved).first;
        }
        const HostClass::Function* function = cached->second.Function;
        if (function == nullptr)
        {
            LogQSDK("CallHostFunction(): Invalid function.", ELogLevel::Error);
        }
        else
        {
            // Copied out: the function may call the script, which may stage another call.
            const std::vector<Param> args(mParams.begin() + 1, mParams.end());
            try
            {
                result = (*function)(args);
            }
            catch (...)
            {
                // The failure is kept as it is and rethrown by Update(), because it must not cross
                // the native frames that made this call; the script gets Undefined meanwhile.
                std::exception_ptr failure = std::current_exception();
                LogQSDK("CallHostFunction(): Exception Occured: " + DescribeException(failure) +
                            ". Delaying throw until next update to preserve call sequence.",
                        ELogLevel::Error);
                QueueException(std::move(failure));
                return {};
            }
        }
    }
    mParams.clear();
    // A text result is registered here and the native side receives its id. After an error logged
    // above there is no result and the answer is Undefined.
    return result ? Param::ParamToParamStore(*result) : ParamStore{};
}

ParamStore Plugin::DispatchMethod()
{
    if (std::this_thread::get_id() != _mainThreadId.load(std::memory_order_acquire))
    {
        LogQSDK("Trying to execute host method from thread other than main thread.", ELogLevel::Error);
        return {};
    }
    std::optional<Param> result;
    // Slot 0 must be a Long, the object's instance id, and slot 1 a String; the size is tested
    // first so that both exist.
    if (mParams.size() < 2 || mParams[0].GetParamType() != ParamType::Long ||
        mParams[1].GetParamType() != ParamType::String)
    {
        LogQSDK("CallHostMethod(): Invalid parameters.", ELogLevel::Error);
    }
    else if (Engine::Object* target = mParams[0].GetHostObject(); target == nullptr)
    {
        LogQSDK("CallHostMethod(): Invalid object.", ELogLevel::Error);
    }
    else
    {
        const std::string name = mParams[1].GetString();
        // The key names the target's actual class; what that class answers includes its bases'
        // methods, and depends on nothing else, so one lookup serves every later call.
        const HostClass* hostClass = HostClassRegistry::Find(typeid(*target));
        // Classes without a registration use the engine's type name for the key, so their results
        // are cached too.
        const std::uint64_t key =
            ComputeMemberKey(hostClass != nullptr ? hostClass->GetFullName() : target->GetTypeName(), name);
        auto cached = mMethodIndex.find(key);
        if (cached == mMethodIndex.end())
        {
            ResolvedMember resolved;
            resolved.Method = HostClassRegistry::FindMethod(*target, name);
            cached = mMethodIndex.emplace(key, resolved).first;
        }
        const HostClass::Method* method = cached->second.Method;
        if (method == nullptr)
        {
            LogQSDK("CallHostMethod(): Invalid method.", ELogLevel::Error);
        }
        else
        {
            // Object and name are skipped: {id, "Increment", 4} leaves {4}.
            const std::vector<Param> args(mParams.begin() + 2, mParams.end());
            try
            {
                result = (*method)(*target, args);
            }
            catch (...)
            {
                std::exception_ptr failure = std::current_exception();
                LogQSDK("CallHostMethod(): Exception Occured: " + DescribeException(failure) +
                            ". Delaying throw until next update to preserve call sequence.",
                        ELogLevel::Error);
                // Queued behind earlier failures, so they surface in the order they happened.
                QueueException(std::move(failure));
                return {};
            }
        }
    }
    mParams.clear();
    return result ? Param::ParamToParamStore(*result) : ParamStore{};
}

Param Plugin::Increment(Param value)
{
    // Reads by the rules of GetLong(): 4 gives 5, 2.7 gives 3, and a text counts as 0 and gives 1.
    return Param(value.GetLong() + 1);
}

// Engine moments.

void Plugin::Start()
{
    // The start moment is sent only after Initialize() has sent the awake one.
    if (mInitialized)
        RequireNative().QSDK_HostStart();
}

void Plugin::Update()
{
    // The SDK ticks before the clean-up, so node handles dropped by host calls during the tick are
    // released in this frame.
    RequireNative().QSDK_HostUpdate(static_cast<double>(Engine::Time::GetTime()),
                                    static_cast<double>(Engine::Time::GetDeltaTime()));
    Param::PruneObjectIndex();
    JSONNode::ReleaseUnusedReferences();
    std::exception_ptr pending;
    {
        std::lock_guard lock(m_PendingLock);
        if (!_pendingExceptions.empty())
        {
            // One failure is taken per frame, oldest first: three queued failures surface in three
            // updates. It is moved out under the lock and rethrown after it, once the frame's
            // other work is done.
            pending = std::move(_pendingExceptions.front());
            _pendingExceptions.pop_front();
        }
    }
    if (pending)
        std::rethrow_exception(pending);
}

void Plugin::OnApplicationFocus(bool hasFocus)
{
    RequireNative().QSDK_HostFocus(hasFocus);
}

void Plugin::OnApplicationPause(bool paused)
{
    RequireNative().QSDK_HostPause(paused);
}

void Plugin::OnDestroy()
{
    if (mInitialized)
    {
        // Node ids go back first, while the native component may still be running; the object
        // index and the callback table follow.
        GiveBackQueuedNodeIds();
        Param::ClearObjectIndex();
        ReleaseBuffer();
    }
    std::lock_guard lock(m_Lock);
    if (m_Instance == this)
    {
        m_Instance = nullptr;
        _mainThreadId.store(std::thread::id(), std::memory_order_release);
    }
}

void Plugin::GiveBackQueuedNodeIds()
{
    // Ids of handles that ended since the last tick go back while the SDK still runs. When it has
    // already stopped they are dropped: given back later, they could name nodes of a restarted SDK.
    if (Native* native = Native::ExistingInstance(); native != nullptr && native->Initialized())
        JSONNode::ReleaseUnusedReferences();
    else
        JSONNode::DiscardUnusedReferences();
}

void Plugin::OnApplicationQuit()
{
    // Same clean-up as in OnDestroy(); clearing the flag makes a later OnDestroy() skip it.
    if (mInitialized)
    {
        GiveBackQueuedNodeIds();
        Param::ClearObjectIndex();
        ReleaseBuffer();
        mInitialized = false;
    }
    std::lock_guard lock(m_Lock);
    sShuttingDown = true;
    if (m_Instance == this)
        m_Instance = nullptr;
}

// Call by name.

Param Plugin::CallQSDKFunction(const Param& function)
{
    // Each fixed-count overload picks the entry point with its argument count, so nothing is
    // staged; seven or more arguments need the span form.
    return CallEntry<&Native::QSDK_CallFunction0>(function);
}

Param Plugin::CallQSDKFunction(const Param& function, const Param& param0)
{
    return CallEntry<&Native::QSDK_CallFunction1>(function, param0);
}

Param Plugin::CallQSDKFunction(const Param& function, const Param& param0, const Param& param1)
{
    return CallEntry<&Native::QSDK_CallFunction2>(function, param0, param1);
}

Param Plugin::CallQSDKFunction(const Param& function, const Param& param0, const Param& param1,
                               const Param& param2)
{
    return CallEntry<&Native::QSDK_CallFunction3>(function, param0, param1, param2);
}

Param Plugin::CallQSDKFunction(const Param& function, const Param& param0, const Param& param1,
                               const Param& param2, const Param& param3)
{
    return CallEntry<&Native::QSDK_CallFunction4>(function, param0, param1, param2, param3);
}

Param Plugin::CallQSDKFunction(const Param& function, const Param& param0, const Param& param1,
                               const Param& param2, const Param& param3, const Param& param4)
{
    return CallEntry<&Native::QSDK_CallFunction5>(function, param0, param1, param2, param3, param4);
}

Param Plugin::CallQSDKFunction(const Param& function, const Param& param0, const Param& param1,
                               const Param& param2, const Param& param3, const Param& param4,
                               const Param& param5)
{
    return CallEntry<&Native::QSDK_CallFunction6>(function, param0, param1, param2, param3, param4, param5);
}

Param Plugin::CallQSDKFunction(std::span<const Param> vargs)
{
    if (vargs.empty())
        throw QSDKException("Cannot call QSDK function without a function name");
    return CallStaged<&Native::QSDK_CallFunctionN>(vargs);
}

Param Plugin::CallQSDKMethod(const Param& thisObj, const Param& method)
{
    return CallEntry<&Native::QSDK_CallMethod0>(thisObj, method);
}

Param Plugin::CallQSDKMethod(const Param& thisObj, const Param& method, const Param& param0)
{
    return CallEntry<&Native::QSDK_CallMethod1>(thisObj, method, param0);
}

Param Plugin::CallQSDKMethod(const Param& thisObj, const Param& method, const Param& param0,
                             const Param& param1)
{
    return CallEntry<&Native::QSDK_CallMethod2>(thisObj, method, param0, param1);
}

Param Plugin::CallQSDKMethod(const Param& thisObj, const Param& method, const Param& param0,
                             const Param& param1, const Param& param2)
{
    return CallEntry<&Native::QSDK_CallMethod3>(thisObj, method, param0, param1, param2);
}

Param Plugin::CallQSDKMethod(const Param& thisObj, const Param& method, const Param& param0,
                             const Param& param1, const Param& param2, const Param& param3)
{
    return CallEntry<&Native::QSDK_CallMethod4>(thisObj, method, param0, param1, param2, param3);
}

Param Plugin::CallQSDKMethod(const Param& thisObj, const Param& method, const Param& param0,
                             const Param& param1, const Param& param2, const Param& param3,
                             const Param& param4)
{
    return CallEntry<&Native::QSDK_CallMethod5>(thisObj, method, param0, param1, param2, param3, param4);
}

Param Plugin::CallQSDKMethod(const Param& thisObj, const Param& method, const Param& param0,
                             const Param& param1, const Param& param2, const Param& param3,
                             const Param& param4, const Param& param5)
{
    return CallEntry<&Native::QSDK_CallMethod6>(thisObj, method, param0, param1, param2, param3, param4,
                                                param5);
}

Param Plugin::CallQSDKMethod(std::span<const Param> vargs)
{
    // Object and method name take two elements; {obj, name, 7} is a call with one argument.
    if (vargs.size() < 2)
        throw QSDKException("Cannot call QSDK method without an object and method name");
    return CallStaged<&Native::QSDK_CallMethodN>(vargs);
}

// Team, installation and caches.

bool Plugin::LoadInstallationId()
{
    return RequireNative().QSDK_LoadInstallationId();
}

void Plugin::CreateInstallation(CreateInstallationCallbackType callback)
{
    // Recorded before the native call, so the accessor below already returns it if the callback
    // runs inside that call.
    s_CreateInstallation = callback;
    RequireNative().QSDK_CreateInstallation(callback);
}

void Plugin::CreateTeam(CreateNewTeamCompleteCallbackType onCreateNewTeamComplete,
                        BlockingRequestCompleteCallbackType onBlockingRequestComplete)
{
    s_CreateNewTeamComplete = onCreateNewTeamComplete;
    // CreateTeam() has its own slot for this callback, so it does not replace the one recorded by
    // StrataBulkCommandQueue_PostCommands().
    s_CreateNewTeamBlockingRequestComplete = onBlockingRequestComplete;
    RequireNative().QSDK_CreateTeam(onCreateNewTeamComplete, onBlockingRequestComplete);
}

void Plugin::SetTeamId(std::string_view teamId)
{
    // The temporary string adds the terminating zero a view may lack and lives until the call
    // returns, which is as long as the native side may use the text.
    RequireNative().QSDK_SetTeamId(std::string(teamId).c_str());
}

void Plugin::AddKeychainTeamId(std::string_view teamId)
{
    RequireNative().QSDK_AddKeychainTeamId(std::string(teamId).c_str());
}

std::string Plugin::GetTeamId()
{
    Native& native = RequireNative();
    return ReadAsciiText([&] { return native.QSDK_GetTeamIdStringBufferSize(); },
                         [&](std::uint8_t* buf, std::int64_t size)
                         { native.QSDK_GetTeamIdString(buf, size); });
}

void Plugin::DeleteTeam()
{
    RequireNative().QSDK_DeleteTeam();
}

void Plugin::ClearTuningSignature()
{
    RequireNative().QSDK_ClearTuningSignature();
}

void Plugin::ClearCachedDocs()
{
    RequireNative().QSDK_ClearCachedDocs();
}

void Plugin::ClearCachedViews()
{
    RequireNative().QSDK_ClearCachedViews();
}

std::string Plugin::GetVersion()
{
    Native& native = RequireNative();
    return ReadAsciiText([&] { return native.QSDK_GetVersionStringBufferSize(); },
                         [&](std::uint8_t* buf, std::int64_t size)
                         { native.QSDK_GetVersionString(buf, size); });
}

// Bulk command queue.

void Plugin::StrataBulkCommandQueue_Initialize()
{
    RequireNative().QSDK_StrataBulkCommandQueue_Initialize();
}

void Plugin::StrataBulkCommandQueue_ResetTuningOutOfSync()
{
    RequireNative().QSDK_StrataBulkCommandQueue_ResetTuningOutOfSync();
}

void Plugin::StrataBulkCommandQueue_Pause(bool state)
{
    RequireNative().QSDK_StrataBulkCommandQueue_Pause(state);
}

void Plugin::StrataBulkCommandQueue_SetNetworkPaused(bool state)
{
    RequireNative().QSDK_StrataBulkCommandQueue_SetNetworkPaused(state);
}

bool Plugin::StrataBulkCommandQueue_ContainsOldVersionCommands()
{
    return RequireNative().QSDK_StrataBulkCommandQueue_ContainsOldVersionCommands();
}

void Plugin::StrataBulkCommandQueue_PostCommands(std::string_view reason, std::string_view session,
                                                 BlockingRequestCompleteCallbackType callback)
{
    // Named copies give both texts a terminating zero and outlive the call in either branch.
    const std::string reasonText(reason);
    const std::string sessionText(session);
    if (callback == nullptr)
    {
        // Without a callback a separate entry point is used, and the callback recorded by an
        // earlier call stays recorded.
        RequireNative().QSDK_StrataBulkCommandQueue_PostCommandsNoCallback(reasonText.c_str(),
                                                                           sessionText.c_str());
        return;
    }
    s_BlockingRequestComplete = callback;
    RequireNative().QSDK_StrataBulkCommandQueue_PostCommands(reasonText.c_str(), sessionText.c_str(),
                                                             callback);
}

// Server-time manager.

void Plugin::StrataTimeManagerSave()
{
    RequireNative().QSDK_StrataTimeManagerSave();
}
bool Plugin::StrataTimeManagerIsValid()
{
    return RequireNative().QSDK_StrataTimeManagerIsValid();
}
void Plugin::StrataTimeManagerTryInit()
{
    RequireNative().QSDK_StrataTimeManagerTryInit();
}
void Plugin::StrataTimeManagerInit()
{
    RequireNative().QSDK_StrataTimeManagerInit();
}
bool Plugin::StrataTimeManagerNeedServerSync()
{
    return RequireNative().QSDK_StrataTimeManagerNeedServerSync();
}
double Plugin::StrataTimeManagerGetServerTime()
{
    return RequireNative().QSDK_StrataTimeManagerGetServerTime();
}
double Plugin::StrataTimeManagerGetServerTimeOffset()
{
    return RequireNative().QSDK_StrataTimeManagerGetServerTimeOffset();
}

// Metrics and toast.

void Plugin::StatsIncrement(std::string_view key, float frequency)
{
    // The key is copied for its terminating zero, as in the other metric calls below.
    RequireNative().QSDK_StatsIncrement(std::string(key).c_str(), frequency);
}

void Plugin::StatsDecrement(std::string_view key, float frequency)
{
    RequireNative().QSDK_StatsDecrement(std::string(key).c_str(), frequency);
}

void Plugin::StatsCount(std::string_view key, std::int32_t delta, float frequency)
{
    RequireNative().QSDK_StatsCount(std::string(key).c_str(), delta, frequency);
}

void Plugin::StatsGauge(std::string_view key, float value, float frequency)
{
    RequireNative().QSDK_StatsGauge(std::string(key).c_str(), value, frequency);
}

void Plugin::StatsHistogram(std::string_view key, float value, float frequency)
{
    RequireNative().QSDK_StatsHistogram(std::string(key).c_str(), value, frequency);
}

void Plugin::StatsTiming(std::string_view key, std::int32_t ms, float frequency)
{
    RequireNative().QSDK_StatsTiming(std::string(key).c_str(), ms, frequency);
}

void Plugin::StatsSetConfig(float allowedMaxFrequency, float throttlingStartThreshold,
                            float throttlingMaxThreshold)
{
    RequireNative().QSDK_StatsSetConfig(allowedMaxFrequency, throttlingStartThreshold,
                                        throttlingMaxThreshold);
}

void Plugin::PresentToast(std::string_view message)
{
    RequireNative().QSDK_PresentToast(std::string(message).c_str());
}

Plugin::BlockingRequestCompleteCallbackType Plugin::BlockingRequestCompleteCallbackTypeDelegate()
{
    // Null until StrataBulkCommandQueue_PostCommands() is first given a callback.
    return s_BlockingRequestComplete;
}

Plugin::CreateInstallationCallbackType Plugin::CreateInstallationCallbackTypeDelegate()
{
    return s_CreateInstallation;
}

Plugin::CreateNewTeamCompleteCallbackType Plugin::CreateNewTeamCompleteCallbackTypeDelegate()
{
    return s_CreateNewTeamComplete;
}

Plugin::BlockingRequestCompleteCallbackType Plugin::CreateNewTeamBlockingRequestCompleteCallbackTypeDelegate()
{
    // Null until CreateTeam() has been given one, and null again if its last call passed a null
    // callback.
    return s_CreateNewTeamBlockingRequestComplete;
}
} // namespace QSDK
