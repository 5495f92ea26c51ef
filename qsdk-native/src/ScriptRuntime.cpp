/*
 * Runs the script archive inside an embedded CPython and carries calls and values between it and
 * the game. Start brings the interpreter up, runs the loader snippet and keeps the runtime module,
 * its function registry and the script object type; until that succeeds, script calls are refused.
 * CallFunction and CallMethod find a Python callable and hand it to Invoke, which converts the
 * staged arguments, makes the call and turns the answer into a wire value. Script objects cross as
 * integer handles into m_Objects, which owns a reference to each of them until Stop. Python is
 * touched only with the GIL held.
 */
#include "ScriptRuntime.h"

#include "PyConvert.h"

#include <bit>
#include <mutex>
#include <vector>

#include "Sdk.h"

namespace QSDKNative
{

namespace
{

using P = QSDK_ParamStore;

// Stands both for a script's None and for a call that was refused or failed; the value alone does
// not tell the two apart.
P Undefined()
{
    return P{QSDK_PARAM_UNDEFINED, 0};
}

// The outcome of the one start attempt, kept for the life of the process. error is filled only
// when ready stays false.
struct Interpreter
{
    bool ready = false;
    std::string error;
};

// Started once per process and never finalised: finalising and starting CPython again in one process
// is not reliable, and the SDK may be started many times (tests).
Interpreter& StartInterpreter()
{
    static Interpreter interpreter;
    static std::once_flag once;
    // Callers that arrive during the start wait here until it is over. A plain return from the
    // lambda counts as done even after a failure, so a failed start is not tried again and later
    // callers read the same stored error.
    std::call_once(once,
                   []
                   {
                       // Pre-initialisation has to come before other Python calls, because it
                       // fixes the memory allocator and the text encoding that everything after it
                       // uses.
                       PyPreConfig preconfig;
                       PyPreConfig_InitIsolatedConfig(&preconfig);
                       // The archive path is handed to Python as UTF-8 and encoded again when the
                       // file is opened. With UTF-8 mode on, a path with non-ASCII letters keeps
                       // its bytes whatever locale the host process runs in.
                       preconfig.utf8_mode = 1;
#ifdef MARQUEE_SANITIZE
                       // Python's small-object allocator reads memory it does not own by design, which the
                       // address sanitizer reports; the plain allocator keeps the sanitizer's view exact.
                       preconfig.allocator = PYMEM_ALLOCATOR_MALLOC;
#endif
                       PyStatus status = Py_PreInitialize(&preconfig);
                       if (PyStatus_Exception(status))
                       {
                           interpreter.error =
                               status.err_msg != nullptr ? status.err_msg : "pre-initialisation failed";
                           return;
                       }
                       PyConfig config;
                       PyConfig_InitIsolatedConfig(&config);
                       // Without the site module no site-packages folder is put on the import
                       // path, so packages installed on the machine do not mix with the archive's
                       // modules.
                       config.site_import = 0;
                       // Signal handling stays with the host process; Python would otherwise put
                       // its own handler on SIGINT.
                       config.install_signal_handlers = 0;
                       config.write_bytecode = 0;
                       config.parse_argv = 0;
                       // Debian's interpreter and standard library, whatever else is on PATH.
                       status = PyConfig_SetString(&config, &config.program_name, L"/usr/bin/python3");
                       if (!PyStatus_Exception(status))
                           status = Py_InitializeFromConfig(&config);
                       // The config owns its strings whether or not the start worked, so it is
                       // cleared before the status is looked at and neither path leaks them.
                       PyConfig_Clear(&config);
                       if (PyStatus_Exception(status))
                       {
                           interpreter.error =
                               status.err_msg != nullptr ? status.err_msg : "initialisation failed";
                           return;
                       }
                       // Initialising leaves this thread holding the GIL. It is given up here so
                       // that Gil can take it on whichever thread calls next; otherwise another
                       // thread would wait in PyGILState_Ensure without end. The returned thread
                       // state can be dropped, since PyGILState_Ensure finds it again for this
                       // thread.
                       PyEval_SaveThread();
                       interpreter.ready = true;
                   });
    return interpreter;
}

// The runtime's lookup that imports a waiting module, as an interned text (the GIL is held).
PyObject* LazyLookupName()
{
    // The reference is held for the life of the process and stays valid across Stop and Start,
    // because the interpreter is not finalised between them.
    static PyObject* name = PyUnicode_InternFromString("function");
    return name;
}

// Holds the GIL for a scope. It nests: on a thread that already holds the GIL, the inner object
// only adds to a count, so a call that comes back in from a running script does not block itself.
// Copying is ruled out because each Ensure must be matched by exactly one Release.
class Gil
{
public:
    Gil() : m_State(PyGILState_Ensure()) {}
    ~Gil() { PyGILState_Release(m_State); }
    Gil(const Gil&) = delete;
    Gil& operator=(const Gil&) = delete;

private:
    PyGILState_STATE m_State;
};

// Loads an archive's modules and forgets the previous archive's. Runs inside the interpreter; library
// code, not part of any archive.
constexpr const char* LoaderSource = R"PY(
import importlib, os, sys, zipimport, zlib

_archives = []

def _forget():
    for path in _archives:
        while path in sys.path:
            sys.path.remove(path)
        sys.path_importer_cache.pop(path, None)
        zipimport._zip_directory_cache.pop(path, None)
    for name, module in list(sys.modules.items()):
        origin = getattr(module, "__file__", None) or ""
        if name == "qsdk" or name.startswith("qsdk.") or any(origin.startswith(p) for p in _archives):
            del sys.modules[name]
    del _archives[:]
    importlib.invalidate_caches()

def _damaged_member(data, entry):
    # The member's bytes as its local header places them, unpacked (to at most its declared size and
    # one byte more) and checked against its CRC-32: None when they match, else why not.
    path, compress, packed_size, size, offset, _time, _date, crc = entry
    if offset < 0 or offset + 30 > len(data) or data[offset:offset + 4] != b"PK\x03\x04":
        return "bad local header"
    start = offset + 30 + int.from_bytes(data[offset + 26:offset + 28], "little") \
        + int.from_bytes(data[offset + 28:offset + 30], "little")
    raw = data[start:start + packed_size]
    if packed_size < 0 or len(raw) != packed_size:
        return "cut short"
    if compress == 0:
        unpacked = raw
    else:
        unpacker = zlib.decompressobj(-15)
        try:
            unpacked = unpacker.decompress(raw, size + 1)
        except zlib.error:
            return "does not unpack"
    if len(unpacked) != size or zlib.crc32(unpacked) != crc:
        return "bad CRC"
    return None

def load(archive, limit):
    _forget()
    if not os.path.isfile(archive):
        raise FileNotFoundError("the script archive %s is missing" % archive)
    # Read with the zip importer's own directory reader: the zip module and what it imports would cost
    # the start more than the whole check does.
    try:
        directory = zipimport._read_directory(archive)
        with open(archive, "rb") as stream:
            data = stream.read()
    except (zipimport.ZipImportError, OSError, EOFError, ValueError) as error:
        raise ValueError("the script archive %s is not a readable zip archive (%s)" % (archive, error))
    members = list(directory)
    entries = list(directory.values())
    # The zip importer reads stored and deflated members only (any other it takes for deflated).
    unreadable = [(name, entry) for name, entry in directory.items() if entry[1] not in (0, 8)]
    unpacked = sum(entry[3] for entry in entries)
    bad = None
    if not unreadable and unpacked <= limit:
        bad = next((name for name, entry in directory.items() if _damaged_member(data, entry)), None)
    if unreadable:
        raise ValueError("the script archive %s holds the member %s packed with method %d, which the zip "
                         "importer cannot read (only stored and deflated members)"
                         % (archive, unreadable[0][0], unreadable[0][1][1]))
    if unpacked > limit:
        raise ValueError("the script archive %s unpacks to %d bytes, more than the limit of %d"
                         % (archive, unpacked, limit))
    if bad is not None:
        raise ValueError("the script archive %s is damaged: member %s fails its check" % (archive, bad))
    # A compiled module runs only beside the source it was compiled from (the zip importer checks its
    # hash against that source); one without its source would run unchecked.
    orphans = [m for m in members if m.endswith(".pyc") and m[:-1] not in directory]
    if orphans:
        raise ValueError("the script archive %s holds the compiled module %s without its source %s"
                         % (archive, orphans[0], orphans[0][:-1]))
    if "qsdk/__init__.py" not in directory:
        raise ValueError("the script archive %s holds no script library (qsdk/__init__.py)" % archive)
    sys.path_importer_cache.pop(archive, None)
    zipimport._zip_directory_cache.pop(archive, None)
    sys.path.insert(0, archive)
    _archives.append(archive)
    import qsdk.runtime as runtime
    runtime.start(archive, members, {name: entry[7] for name, entry in directory.items()})
    return runtime

def unload():
    _forget()
)PY";

} // namespace

// Only stores the reference: the Sdk is itself still being constructed at this point, so its
// members must not be used here.
ScriptRuntime::ScriptRuntime(Sdk& sdk) : m_Sdk(sdk) {}

// Loads in stages, and a failure at any stage leaves m_Runtime null, so IsLoaded answers false and
// later calls are refused with m_LoadFailure as the reason. The earlier archive is stopped first,
// so after a failed Start neither the old scripts nor the new ones are there.
bool ScriptRuntime::Start(const std::string& archivePath)
{
    Stop();
    m_LoadFailure.clear();
    const Interpreter& interpreter = StartInterpreter();
    if (!interpreter.ready)
    {
        m_LoadFailure = "the script interpreter could not start";
        m_Sdk.ReportError(QSDK_ERROR_SCRIPT, "The script interpreter could not start: " + interpreter.error,
                          "_QSDK_Init");
        return false;
    }
    // Set once and not reset by Stop. Stop tests it because the GIL must not be asked for before
    // Python is initialised.
    m_InterpreterReady = true;
    Gil gil;
    // The loader's globals outlive Stop, so the snippet runs once for this object and its
    // _archives list still names what the next load has to forget.
    if (m_Boot == nullptr)
    {
        m_Boot = PyDict_New();
        PyDict_SetItemString(m_Boot, "__builtins__", PyEval_GetBuiltins());
        // One dict serves as globals and locals, so load and unload land where their own bodies
        // look up _forget and _archives, and where Start and Stop fetch them by name.
        PyObject* done = PyRun_String(LoaderSource, Py_file_input, m_Boot, m_Boot);
        if (done == nullptr)
        {
            m_LoadFailure = "the script loader failed";
            ReportPythonError(0, "The script loader", "_QSDK_Init");
            // A loader that ran only part of the way is dropped, so the next Start runs it again
            // from the beginning.
            Py_CLEAR(m_Boot);
            return false;
        }
        Py_DECREF(done);
    }
    // A borrowed reference, kept alive by m_Boot, so it is not released here.
    PyObject* load = PyDict_GetItemString(m_Boot, "load");
    // The format has to match the argument types: "s" takes UTF-8 text and "K" an unsigned long
    // long. The limit is 16 * 1024 * 1024 = 16777216 bytes; an archive that unpacks to exactly
    // that passes and one byte more raises. load also runs the archive's start code, and m_Runtime
    // is still null meanwhile, so a script call made through CallFunction during the load is
    // refused as not loaded.
    PyObject* runtime = load != nullptr
                            ? PyObject_CallFunction(load, "sK", archivePath.c_str(), MaxArchiveUnpackedBytes)
                            : nullptr;
    if (runtime == nullptr)
    {
        std::string message;
        std::string traceback;
        TakePythonError(message, traceback);
        // Kept as well as reported: ReportNotLoaded adds this reason when a later call is refused.
        m_LoadFailure = "the scripts could not be loaded from " + archivePath + ": " + message;
        m_Sdk.ReportError(QSDK_ERROR_SCRIPT,
                          "The scripts could not be loaded from " + archivePath + ": " + message,
                          "_QSDK_Init", traceback);
        return false;
    }
    m_Runtime = runtime;
    // The dict is fetched once and kept, so the library has to change it in place. If it bound a
    // new dict to the name, CallFunction would go on reading the old one.
    m_Functions = PyObject_GetAttrString(runtime, "FUNCTIONS");
    // Importing qsdk.runtime has already imported its parent package, so this finds the module in
    // sys.modules and does not read the archive again.
    PyObject* library = PyImport_ImportModule("qsdk");
    m_ScriptObjectType = library != nullptr ? PyObject_GetAttrString(library, "ScriptObject") : nullptr;
    Py_XDECREF(library);
    if (m_Functions == nullptr || !PyDict_Check(m_Functions) || m_ScriptObjectType == nullptr)
    {
        // A failed attribute lookup leaves an exception pending, which would confuse the next
        // Python call. The three references are then dropped together, so that IsLoaded does not
        // stay true with no usable registry behind it.
        PyErr_Clear();
        m_LoadFailure = "the script library of " + archivePath + " is incomplete";
        m_Sdk.ReportError(QSDK_ERROR_SCRIPT, "The script library of " + archivePath + " is incomplete",
                          "_QSDK_Init");
        Py_CLEAR(m_Functions);
        Py_CLEAR(m_ScriptObjectType);
        Py_CLEAR(m_Runtime);
        return false;
    }
    return true;
}

// Takes things down in order of dependence: the runtime's own stop runs while the registry and the
// objects still exist, then the references held here are released, and last the loader forgets the
// modules. Calling it again finds null pointers and empty maps and does no harm. Python errors on
// the way are cleared, so the teardown goes on to its end.
void ScriptRuntime::Stop()
{
    if (!m_InterpreterReady)
        return;
    Gil gil;
    if (m_Runtime != nullptr)
    {
        PyObject* done = PyObject_CallMethod(m_Runtime, "stop", nullptr);
        if (done == nullptr)
            PyErr_Clear();
        Py_XDECREF(done);
    }
    // Gives back the reference PythonToWire took for each handle. m_NextHandle is not set back, so
    // a handle the game kept from the old archive cannot match an object of the next one.
    for (auto& [handle, object] : m_Objects)
        Py_DECREF(object);
    m_Objects.clear();
    for (auto& [name, text] : m_Names)
        Py_DECREF(text);
    m_Names.clear();
    Py_CLEAR(m_Functions);
    Py_CLEAR(m_ScriptObjectType);
    Py_CLEAR(m_Runtime);
    if (m_Boot != nullptr)
    {
        // m_Boot itself is kept for the next load. unload removes the archive from sys.path and
        // its modules from sys.modules; if they stayed, the next import of qsdk would answer the
        // old module.
        PyObject* unload = PyDict_GetItemString(m_Boot, "unload");
        PyObject* done = unload != nullptr ? PyObject_CallNoArgs(unload) : nullptr;
        if (done == nullptr)
            PyErr_Clear();
        Py_XDECREF(done);
    }
    // Calls deferred by the stopped archive must not set off a run in the next one.
    m_HasPending = false;
}

// All refused calls share one kind, whatever `what` names, so only the first one in a row is
// reported by name. Needs no GIL, and the callers use it before they take one.
void ScriptRuntime::ReportNotLoaded(const std::string& what, const char* entryPoint)
{
    // Every call of the game meets this while the archive stays broken: named once, then counted.
    m_Sdk.ReportRepeated("scripts not loaded", "script calls refused: no script archive is loaded",
                         QSDK_ERROR_SCRIPT,
                         what + " cannot run: no script archive is loaded" +
                             (m_LoadFailure.empty() ? std::string() : " (" + m_LoadFailure + ")"),
                         entryPoint);
}

// Call with the GIL held and a Python exception pending. The flags pass through unchanged, so the
// caller decides whether the report counts as a script error.
void ScriptRuntime::ReportPythonError(uint32_t flags, const std::string& what, const char* entryPoint)
{
    std::string message;
    std::string traceback;
    TakePythonError(message, traceback);
    m_Sdk.ReportError(flags, what + " raised " + message, entryPoint, traceback);
}

// Answers a new reference the caller has to release, or null when Python could not make the
// object. Something that cannot be found, such as an unknown node or handle, becomes None and does
// not fail the call.
PyObject* ScriptRuntime::StagedToPython(const StagedParam& value)
{
    switch (value.type)
    {
    case QSDK_PARAM_LONG:
        return PyLong_FromLongLong(value.value);
    case QSDK_PARAM_DOUBLE:
        // A double travels as its 64 bits inside the integer field. 1.0 arrives as
        // 4607182418800017408 (0x3FF0000000000000); an ordinary cast would turn that into a huge
        // number instead of 1.0.
        return PyFloat_FromDouble(std::bit_cast<double>(value.value));
    case QSDK_PARAM_STRING:
        // Bytes that are not valid UTF-8 become U+FFFD, so a bad text does not fail the call. The
        // explicit length keeps zero characters inside the text.
        return PyUnicode_DecodeUTF8(value.text.data(), static_cast<Py_ssize_t>(value.text.size()), "replace");
    case QSDK_PARAM_JSONNODE:
        if (value.value == -1)
            Py_RETURN_NONE;
        // A copy: the game's handle keeps its id.
        return m_Sdk.Store().With(value.value,
                                  [](const Json* node) -> PyObject*
                                  {
                                      if (node == nullptr)
                                          Py_RETURN_NONE;
                                      return JsonToPython(*node);
                                  });
    case QSDK_PARAM_QSDKOBJECT:
    {
        const auto found = m_Objects.find(value.value);
        if (found == m_Objects.end())
            Py_RETURN_NONE;
        // The map keeps its own reference and the caller gets a further one. It is the same Python
        // object that was handed out, so its identity and attributes survive the trip through the
        // game.
        Py_INCREF(found->second);
        return found->second;
    }
    default:
        Py_RETURN_NONE;
    }
}

// Goes through the same receiving step as call arguments, so a string id is replaced by its text
// first and an unregistered id reads as "" with a report.
PyObject* ScriptRuntime::ReceivedToPython(P value)
{
    return StagedToPython(m_Sdk.Receive(value, "a game call's answer"));
}

// Tries the types in turn and writes `out` only on success. On false `error` holds a phrase that
// Invoke fits into its sentence, as in "answered a value of type set, which cannot be passed to
// the game". `value` stays the caller's. Call with the GIL held.
bool ScriptRuntime::PythonToWire(PyObject* value, P& out, std::string& error)
{
    if (value == Py_None)
    {
        out = Undefined();
    }
    else if (PyBool_Check(value))
    {
        // Truth values go over as the integers 1 and 0, so a True that the game hands back arrives
        // in Python as the int 1.
        out = P{QSDK_PARAM_LONG, value == Py_True ? 1 : 0};
    }
    else if (PyLong_Check(value))
    {
        int overflow = 0;
        const long long number = PyLong_AsLongLongAndOverflow(value, &overflow);
        // An int outside the signed 64-bit range goes over as a double and may lose its low
        // digits. 2**63 - 1 still fits as a LONG; 2**63 sets overflow and becomes
        // 9223372036854775808.0.
        if (overflow != 0)
        {
            const double wide = PyLong_AsDouble(value);
            PyErr_Clear();
            out = P{QSDK_PARAM_DOUBLE, std::bit_cast<int64_t>(wide)};
        }
        else
        {
            out = P{QSDK_PARAM_LONG, number};
        }
    }
    else if (PyFloat_Check(value))
    {
        out = P{QSDK_PARAM_DOUBLE, std::bit_cast<int64_t>(PyFloat_AS_DOUBLE(value))};
    }
    else if (PyUnicode_Check(value))
    {
        Py_ssize_t size = 0;
        const char* text = PyUnicode_AsUTF8AndSize(value, &size);
        if (text == nullptr)
        {
            PyErr_Clear();
            error = "a text that is not valid Unicode";
            return false;
        }
        out =
            P{QSDK_PARAM_STRING, m_Sdk.Strings().Register(std::string_view(text, static_cast<size_t>(size)))};
    }
    else if (PyDict_Check(value) || PyList_Check(value) || PyTuple_Check(value))
    {
        // The document gets its id only after the whole value has converted, so a container with
        // an unsuitable member somewhere inside does not reach the game half filled.
        Json doc = m_Sdk.Store().SpareAnswer();
        if (!PythonToJson(value, doc, error))
            return false;
        out = P{QSDK_PARAM_JSONNODE, m_Sdk.Store().AddAnswer(std::move(doc))};
    }
    else if (m_ScriptObjectType != nullptr && PyObject_IsInstance(value, m_ScriptObjectType) == 1)
    {
        // An object remembers its handle in _qsdk_handle, so passing it to the game twice gives
        // the same handle. 0 means none: m_NextHandle begins at 1, so 0 is not found in the map.
        int64_t handle = 0;
        if (PyObject* known = PyObject_GetAttrString(value, "_qsdk_handle"))
        {
            handle = PyLong_Check(known) ? PyLong_AsLongLong(known) : 0;
            Py_DECREF(known);
        }
        PyErr_Clear();
        const auto found = m_Objects.find(handle);
        // The remembered number counts only if the map holds this very object under it. Copying a
        // script object in Python can copy the attribute too; the copy must then get a handle of
        // its own, or the game would reach the original through it.
        if (found == m_Objects.end() || found->second != value)
        {
            handle = m_NextHandle++;
            // This reference keeps the object alive for the game, even when no script refers to it
            // any more, until Stop releases it.
            Py_INCREF(value);
            m_Objects[handle] = value;
            PyObject* number = PyLong_FromLongLong(handle);
            if (PyObject_SetAttrString(value, "_qsdk_handle", number) != 0)
                PyErr_Clear();
            Py_XDECREF(number);
        }
        out = P{QSDK_PARAM_QSDKOBJECT, handle};
    }
    else
    {
        // The instance test may have failed with an exception of its own, so it is cleared before
        // the value is refused by its type name.
        PyErr_Clear();
        error = std::string("a value of type ") + Py_TYPE(value)->tp_name;
        return false;
    }
    return true;
}

// Call with the GIL held and with `callable` kept alive by the caller. A failure in the arguments,
// the call or the answer gives Undefined. `kind` also shapes the report: "function" gives Script
// function "Foo" with quotes, "method" gives Script method Type.name without them.
P ScriptRuntime::Invoke(PyObject* callable, std::span<const StagedParam> args, const char* kind,
                        const std::string& name, const char* entryPoint)
{
    // Made only when something is reported: most calls never need it.
    const auto what = [&]
    { return std::string("Script ") + kind + " " + (kind[0] == 'f' ? "\"" + name + "\"" : name); };
    // Passed as an array (vectorcall), without a tuple: most calls have a few arguments.
    constexpr size_t InPlace = 8;
    PyObject* inPlace[InPlace] = {};
    std::vector<PyObject*> onHeap;
    PyObject** items = inPlace;
    // Eight arguments still use the array on the stack; a ninth moves all of them to the vector,
    // which allocates nothing while it stays empty.
    if (args.size() > InPlace)
    {
        onHeap.resize(args.size());
        items = onHeap.data();
    }
    // Releases only the first `count` entries, because the rest may be null. If the third argument
    // fails to convert, i is 2 and only items 0 and 1 are given back.
    const auto release = [&](size_t count)
    {
        for (size_t i = 0; i < count; ++i)
            Py_DECREF(items[i]);
    };
    for (size_t i = 0; i < args.size(); ++i)
    {
        items[i] = StagedToPython(args[i]);
        if (items[i] == nullptr)
        {
            release(i);
            ReportPythonError(QSDK_ERROR_SCRIPT, what() + " (its arguments)", entryPoint);
            return Undefined();
        }
    }
    // The callee only borrows the arguments, so they are released right after, whatever the
    // outcome. The null at the end means there are no keyword arguments.
    PyObject* value = PyObject_Vectorcall(callable, items, args.size(), nullptr);
    release(args.size());
    // This one exception ends the call without a report from here. It has to be tested while the
    // exception is still pending, so before TakePythonError, and only after a null answer, since
    // the match needs an exception to look at.
    if (value == nullptr && StorageRefusedType() != nullptr && PyErr_ExceptionMatches(StorageRefusedType()))
    {
        PyErr_Clear();
        return Undefined();
    }
    if (value == nullptr)
    {
        std::string message;
        std::string traceback;
        TakePythonError(message, traceback);
        // Asked only after the error was taken: the attribute lookup would clear it.
        const bool command = PyObject_HasAttrString(callable, "_qsdk_command");
        // A callable that carries a _qsdk_command attribute is reported with the bulk command flag
        // added to the script flag.
        const uint32_t flags =
            QSDK_ERROR_SCRIPT | (command ? static_cast<uint32_t>(QSDK_ERROR_BULK_COMMAND) : 0u);
        m_Sdk.ReportError(flags, what() + " raised " + message, entryPoint, traceback);
        return Undefined();
    }
    P out = Undefined();
    std::string error;
    if (!PythonToWire(value, out, error))
    {
        m_Sdk.ReportError(QSDK_ERROR_SCRIPT,
                          what() + " answered " + error + ", which cannot be passed to the game", entryPoint);
        out = Undefined();
    }
    // Released only after the conversion, which reads the value's text in place and takes its own
    // reference when it hands out an object.
    Py_DECREF(value);
    return out;
}

// Read under the settings mutex at the time of each call, so a change takes effect from the next
// call on.
bool ScriptRuntime::DebugCommandsEnabled() const
{
    std::lock_guard lock(m_Sdk.SettingsMutex());
    return m_Sdk.Settings().debugCommands;
}

// The cheap refusals come first (no usable name, no archive, a developer command while those are
// off), and only then are the GIL taken and the registry searched. Each refusal is reported and
// answers Undefined.
P ScriptRuntime::CallFunction(const StagedParam& name, std::span<const StagedParam> args,
                              const char* entryPoint)
{
    if (name.type != QSDK_PARAM_STRING || name.text.empty())
    {
        m_Sdk.ReportError(QSDK_ERROR_SCRIPT, std::string(entryPoint) + ": the function name is not a text",
                          entryPoint);
        return Undefined();
    }
    if (!IsLoaded())
    {
        ReportNotLoaded("Script function \"" + name.text + "\"", entryPoint);
        return Undefined();
    }
    // Tested before the lookup, so a refused command does not even import the module that would
    // define it. The match is on the exact beginning: "DebugCommandFoo" is held back,
    // "debugCommandFoo" is looked up like any other name.
    if (name.text.starts_with(DEBUG_COMMAND_PREFIX) && !DebugCommandsEnabled())
    {
        m_Sdk.ReportError(QSDK_ERROR_SCRIPT,
                          "Script function \"" + name.text +
                              "\" is refused: the backend's developer commands are off",
                          entryPoint);
        return Undefined();
    }
    Gil gil;
    PyObject* key = NameObject(name.text);
    // Answers a borrowed reference and, unlike PyDict_GetItem, keeps a lookup error pending, so a
    // missing name can be told from a failed lookup below.
    PyObject* function = key != nullptr ? PyDict_GetItemWithError(m_Functions, key) : nullptr;
    // Held for the call: the function may be replaced while it runs.
    Py_XINCREF(function);
    if (function == nullptr && key != nullptr && !PyErr_Occurred())
    {
        // Not registered yet: its module may wait for its first use (the runtime imports it now).
        function = PyObject_CallMethodOneArg(m_Runtime, LazyLookupName(), key);
        if (function == Py_None)
            Py_CLEAR(function);
    }
    if (function == nullptr)
    {
        PyErr_Clear();
        m_Sdk.ReportError(QSDK_ERROR_SCRIPT, "Script function \"" + name.text + "\" does not exist",
                          entryPoint);
        return Undefined();
    }
    const P result = Invoke(function, args, "function", name.text, entryPoint);
    Py_DECREF(function);
    return result;
}

// Looks the handle up in m_Objects and the method on the object itself, so overridden and
// inherited methods are found by Python's usual rules.
P ScriptRuntime::CallMethod(const StagedParam& object, const StagedParam& name,
                            std::span<const StagedParam> args, const char* entryPoint)
{
    // A leading underscore is refused, which keeps names such as __init__ and _qsdk_handle out of
    // the game's reach.
    if (name.type != QSDK_PARAM_STRING || name.text.empty() || name.text[0] == '_')
    {
        m_Sdk.ReportError(QSDK_ERROR_SCRIPT,
                          std::string(entryPoint) + ": the method name is not the text of a public method",
                          entryPoint);
        return Undefined();
    }
    if (!IsLoaded())
    {
        ReportNotLoaded("Script method \"" + name.text + "\"", entryPoint);
        return Undefined();
    }
    // A value that is not an object handle is treated like an unknown handle, so both end in the
    // same report.
    const auto found = object.type == QSDK_PARAM_QSDKOBJECT ? m_Objects.find(object.value) : m_Objects.end();
    if (found == m_Objects.end())
    {
        m_Sdk.ReportError(QSDK_ERROR_SCRIPT,
                          "Script method \"" + name.text + "\" called on no known script object (handle " +
                              std::to_string(object.value) + ")",
                          entryPoint);
        return Undefined();
    }
    Gil gil;
    PyObject* target = found->second;
    // The lookup may run script code, for instance a property, so the object is held until it is
    // done. A bound method then holds its own reference to the object. The type name is copied
    // before the release, because tp_name belongs to the type.
    Py_INCREF(target);
    PyObject* method = PyObject_GetAttrString(target, name.text.c_str());
    const std::string typeName = Py_TYPE(target)->tp_name;
    Py_DECREF(target);
    // An attribute that exists but cannot be called, such as a number, is reported like a missing
    // method.
    if (method == nullptr || !PyCallable_Check(method))
    {
        PyErr_Clear();
        Py_XDECREF(method);
        m_Sdk.ReportError(QSDK_ERROR_SCRIPT,
                          "Script object " + typeName + " has no method \"" + name.text + "\"", entryPoint);
        return Undefined();
    }
    const P result = Invoke(method, args, "method", typeName + "." + name.text, entryPoint);
    Py_DECREF(method);
    return result;
}

// Answers a borrowed reference owned by m_Names until Stop, or null. Call with the GIL held, and
// test for null before using it as a key.
PyObject* ScriptRuntime::NameObject(const std::string& name)
{
    const auto found = m_Names.find(name);
    if (found != m_Names.end())
        return found->second;
    // Bounded: names come from the game's code, but a stray caller must not grow this without limit.
    if (m_Names.size() >= 4096)
        return nullptr;
    PyObject* text = PyUnicode_DecodeUTF8(name.data(), static_cast<Py_ssize_t>(name.size()), "replace");
    if (text == nullptr)
        return nullptr;
    // Interning may swap the text for an equal one Python already holds, hence the pointer to the
    // pointer. The registry lookup can then usually match by identity without comparing
    // characters. The map takes over the reference.
    PyUnicode_InternInPlace(&text);
    m_Names.emplace(name, text);
    return text;
}

// Calls a function of the runtime module by name. m_Runtime must not be null, so callers ask
// IsLoaded first. `args` is a tuple that stays the caller's, or null for no arguments; the answer
// is a new reference, or null with an exception pending.
PyObject* ScriptRuntime::CallRuntime(const char* name, PyObject* args)
{
    PyObject* function = PyObject_GetAttrString(m_Runtime, name);
    PyObject* result = function != nullptr ? PyObject_CallObject(function, args) : nullptr;
    Py_XDECREF(function);
    return result;
}

// On false `documents` is empty and `error` says what the hook raised, so the caller has no
// partial team to store.
bool ScriptRuntime::BuildNewTeam(const std::string& teamId, std::vector<Storage::Document>& documents,
                                 std::string& error)
{
    documents.clear();
    if (!IsLoaded())
    {
        // Without scripts there are no hooks to ask, so the team consists of one empty Team
        // document and can still be created.
        documents.push_back(Storage::Document{"Team", teamId, "{}"});
        return true;
    }
    Gil gil;
    PyObject* args = Py_BuildValue("(s)", teamId.c_str());
    PyObject* result = args != nullptr ? CallRuntime("build_new_team", args) : nullptr;
    Py_XDECREF(args);
    if (result == nullptr)
    {
        std::string traceback;
        TakePythonError(error, traceback);
        m_Sdk.ReportError(QSDK_ERROR_SCRIPT, "A new-team hook raised " + error + "; the team was not created",
                          "_QSDK_CreateTeam", traceback);
        return false;
    }
    PyObject* items = PySequence_Fast(result, "new team documents");
    const Py_ssize_t count = items != nullptr ? PySequence_Fast_GET_SIZE(items) : 0;
    for (Py_ssize_t i = 0; i < count; ++i)
    {
        const char* type = nullptr;
        const char* body = nullptr;
        // Each entry is a pair of texts: ("Wallet", "{}") becomes a document of type Wallet for
        // this team. Both pointers lead into the Python texts and are valid only while `result` is
        // held.
        if (PyArg_ParseTuple(PySequence_Fast_GET_ITEM(items, i), "ss", &type, &body))
            documents.push_back(Storage::Document{type, teamId, body});
    }
    PyErr_Clear();
    Py_XDECREF(items);
    Py_DECREF(result);
    return true;
}

void ScriptRuntime::RunPending()
{
    if (!m_HasPending || !IsLoaded())
        return;
    // Cleared before the run: a deferred call that defers another sets the flag again, and that
    // one is run on the next update. Clearing it afterwards would lose the request.
    m_HasPending = false;
    Gil gil;
    PyObject* done = CallRuntime("run_pending", nullptr);
    if (done == nullptr)
        ReportPythonError(QSDK_ERROR_SCRIPT, "The deferred script calls", "_QSDK_HostUpdate");
    Py_XDECREF(done);
}

// Does nothing without an archive. A failure is cleared and not reported, so that no exception is
// left pending when the GIL is given back.
void ScriptRuntime::ClearDocuments()
{
    if (!IsLoaded())
        return;
    Gil gil;
    PyObject* done = CallRuntime("clear_documents", nullptr);
    if (done == nullptr)
        PyErr_Clear();
    Py_XDECREF(done);
}

// Treats a missing archive and a failure just as ClearDocuments does.
void ScriptRuntime::ClearViews()
{
    if (!IsLoaded())
        return;
    Gil gil;
    PyObject* done = CallRuntime("clear_views", nullptr);
    if (done == nullptr)
        PyErr_Clear();
    Py_XDECREF(done);
}

// Hands the error and traceback back to the caller and reports nothing itself. What the snippet
// answers is dropped; only whether it raised counts.
bool ScriptRuntime::RunSnippet(const std::string& source, std::string& error, std::string& traceback)
{
    if (!IsLoaded())
    {
        error = "no script archive is loaded";
        return false;
    }
    Gil gil;
    PyObject* args = Py_BuildValue("(s)", source.c_str());
    PyObject* done = args != nullptr ? CallRuntime("run_snippet", args) : nullptr;
    Py_XDECREF(args);
    if (done == nullptr)
    {
        TakePythonError(error, traceback);
        return false;
    }
    Py_DECREF(done);
    return true;
}

// Answers true exactly when `why` ends up empty, so each false comes with a reason. Only a rule
// that raises is also reported as a script error.
bool ScriptRuntime::PartnerNotice(const std::string& partner, const std::string& payload, std::string& why)
{
    if (!IsLoaded())
    {
        why = "no script archive is loaded";
        return false;
    }
    Gil gil;
    // "s#" takes a pointer and a length, so a payload with zero characters inside arrives whole.
    // The casts matter because Python reads each length as a Py_ssize_t from the variable argument
    // list.
    PyObject* args = Py_BuildValue("(s#s#)", partner.data(), static_cast<Py_ssize_t>(partner.size()),
                                   payload.data(), static_cast<Py_ssize_t>(payload.size()));
    PyObject* result = args != nullptr ? CallRuntime("partner_notice", args) : nullptr;
    Py_XDECREF(args);
    if (result == nullptr)
    {
        ReportPythonError(QSDK_ERROR_SCRIPT, "The backend rule of partner \"" + partner + "\"",
                          "QSDKServer_Notify");
        why = "the partner's rule failed";
        return false;
    }
    // The rule's answer: "" when accepted, else why it refused.
    Py_ssize_t size = 0;
    // An answer that is not a text, None included, counts as a refusal, so a rule has to return ""
    // to accept. The pointer leads into `result`, which is therefore released only after the copy.
    const char* text = PyUnicode_Check(result) ? PyUnicode_AsUTF8AndSize(result, &size) : nullptr;
    if (text == nullptr)
    {
        PyErr_Clear();
        why = "the partner's rule gave no answer";
    }
    else
    {
        why.assign(text, static_cast<size_t>(size));
    }
    Py_DECREF(result);
    return why.empty();
}

} // namespace QSDKNative
