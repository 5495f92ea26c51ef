// The native module `_qsdk` that the script library (content/script/qsdk) stands on. Registered as a
// built-in module before the interpreter starts.
#include <pybind11/embed.h>
#include <pybind11/stl.h>

#include <algorithm>
#include <mutex>
#include <optional>
#include <tuple>

#include "PartnerKeys.h"
#include "PyConvert.h"
#include "Sdk.h"
#include "qsdkplugin/QSDKPlugin.h"

namespace py = pybind11;
using QSDKNative::Sdk;

namespace
{

using Change = QSDKNative::DocumentStore::Change;

// Made with the module, kept for the life of the process.
PyObject* g_StorageRefused = nullptr;

// The repeated-failure kind of commands that cannot be stored.
constexpr const char* CommandsNotStored = "commands not stored";

// One operation from the script library's documents: (kind, path, value), a path step being a key
// (text) or an index (int). False with a Python error set.
bool ToChange(PyObject* operation, const std::string& type, Change& change)
{
    // The operation's length is tested before its second item is read, because PyTuple_GET_ITEM
    // checks no bounds. The value slot must be there even for "del", which ignores it. The items
    // read below are borrowed references, so nothing here is released and the caller's tuple must
    // stay alive during the call.
    if (!PyTuple_Check(operation) || PyTuple_GET_SIZE(operation) != 3 ||
        !PyTuple_Check(PyTuple_GET_ITEM(operation, 1)))
    {
        PyErr_SetString(PyExc_ValueError, "a document change is not (kind, path, value)");
        return false;
    }
    PyObject* kind = PyTuple_GET_ITEM(operation, 0);
    if (PyUnicode_Check(kind) && PyUnicode_CompareWithASCIIString(kind, "set") == 0)
    {
        change.kind = Change::Kind::Set;
    }
    else if (PyUnicode_Check(kind) && PyUnicode_CompareWithASCIIString(kind, "del") == 0)
    {
        change.kind = Change::Kind::Delete;
    }
    else if (PyUnicode_Check(kind) && PyUnicode_CompareWithASCIIString(kind, "ext") == 0)
    {
        change.kind = Change::Kind::Extend;
    }
    else
    {
        PyErr_SetString(PyExc_ValueError, "a document change of an unknown kind");
        return false;
    }
    // One PathStep is filled for each item, in order: ("items", 3, "name") gives key "items",
    // index 3, key "name". An empty tuple gives an empty path.
    PyObject* path = PyTuple_GET_ITEM(operation, 1);
    const Py_ssize_t steps = PyTuple_GET_SIZE(path);
    change.path.resize(static_cast<size_t>(steps));
    for (Py_ssize_t i = 0; i < steps; ++i)
    {
        PyObject* step = PyTuple_GET_ITEM(path, i);
        QSDKNative::DocumentStore::PathStep& out = change.path[static_cast<size_t>(i)];
        if (PyUnicode_Check(step))
        {
            // The size is passed along so that a key containing a zero character is kept whole.
            // Text with no UTF-8 form, such as a lone surrogate, answers null with Python's own
            // error already set, so that error is left as it is.
            Py_ssize_t size = 0;
            const char* text = PyUnicode_AsUTF8AndSize(step, &size);
            if (text == nullptr)
                return false;
            out.key.assign(text, static_cast<size_t>(size));
        }
        else if (PyLong_Check(step))
        {
            // PyLong_AsLongLong answers -1 both for a real -1 and for a number too large for 64
            // bits, so only a pending error tells the two apart. An index of -1 therefore passes,
            // while 2**63 ends with an OverflowError.
            out.index = PyLong_AsLongLong(step);
            out.isIndex = true;
            if (out.index == -1 && PyErr_Occurred())
                return false;
        }
        else
        {
            PyErr_SetString(PyExc_ValueError, "a document path step is neither a key nor an index");
            return false;
        }
    }
    if (change.kind != Change::Kind::Delete)
    {
        // PythonToJson leaves no Python error pending when it fails, so the exception is raised
        // here. Its error text is worded as a noun, to fit the middle of the sentence. Document
        // mode also refuses numbers that are not finite, so a NaN fails here before anything is
        // stored.
        std::string error;
        if (!QSDKNative::PythonToJson(PyTuple_GET_ITEM(operation, 2), change.value, error,
                                      QSDKNative::JsonMode::Document))
        {
            PyErr_SetString(
                PyExc_ValueError,
                ("the " + type + " document would hold " + error + ", which JSON cannot store").c_str());
            return false;
        }
    }
    return true;
}

// Copies a Python str into `out` as UTF-8, for the argument checks of CommitChanges and
// ToLedgerGrants. On false an error is always pending: TypeError for a value that is not a str, or
// the encoding error Python raised. Callers with a better message must therefore test
// PyErr_Occurred first, as a second check keeps the first error.
bool Text(PyObject* value, std::string& out)
{
    Py_ssize_t size = 0;
    const char* text = PyUnicode_Check(value) ? PyUnicode_AsUTF8AndSize(value, &size) : nullptr;
    if (text == nullptr)
    {
        if (!PyErr_Occurred())
            PyErr_SetString(PyExc_TypeError, "a text was expected");
        return false;
    }
    out.assign(text, static_cast<size_t>(size));
    return true;
}

// The store orders a command grants: [(order id, product id), ...]. False with a Python error set.
bool ToLedgerGrants(PyObject* list, std::vector<QSDKNative::Storage::LedgerGrant>& grants)
{
    // None means the command grants nothing and is accepted like an empty list, leaving `grants`
    // untouched.
    if (list == Py_None)
        return true;
    if (!PyList_Check(list))
    {
        PyErr_SetString(PyExc_TypeError, "the ledger's grants are [(order id, product id), ...]");
        return false;
    }
    // The clock is read once, so the grants of one command share the same time.
    const double now = Sdk::Instance().Clock().Now();
    for (Py_ssize_t i = 0; i < PyList_GET_SIZE(list); ++i)
    {
        PyObject* item = PyList_GET_ITEM(list, i);
        // The entry is added before its item is checked, so a false answer leaves `grants` partly
        // filled. The caller has to drop it then, as CommitChanges does by returning before
        // anything is stored.
        QSDKNative::Storage::LedgerGrant& grant = grants.emplace_back();
        grant.granted = now;
        if (!PyTuple_Check(item) || PyTuple_GET_SIZE(item) != 2 ||
            !Text(PyTuple_GET_ITEM(item, 0), grant.orderId) ||
            !Text(PyTuple_GET_ITEM(item, 1), grant.productId))
        {
            // Text may already have raised something more exact, for example that a text was
            // expected; the general message is only for an item that is not a pair.
            if (!PyErr_Occurred())
                PyErr_SetString(PyExc_TypeError, "a ledger grant is (order id, product id)");
            return false;
        }
    }
    return true;
}

// commit(name, args, changes, queue[, grants]): stores the active team's document changes ({(type, id):
// [operation, ...]}), the command (when queue) and the receipt ledger's grants of the command, together.
// Answers None, or the [(type, id)] of documents the changes do not apply to (nothing was stored).
// Raises when storing fails. The command path runs on every served customer: the C API, without a
// binding layer's conversions.
PyObject* CommitChanges(PyObject*, PyObject* const* args, Py_ssize_t count)
{
    // The count is tested first because args is a bare array holding just the arguments passed;
    // reading args[1] after a shorter call would run past its end. The other arguments are checked
    // where they are converted.
    if ((count != 4 && count != 5) || !PyTuple_Check(args[1]) || !PyDict_Check(args[2]))
    {
        PyErr_SetString(PyExc_TypeError, "commit(name, args, changes, queue[, grants])");
        return nullptr;
    }
    // From here to the Commit call everything is turned into C++ values and nothing is stored, so
    // a malformed grant, argument or operation can simply return null without anything to undo.
    std::vector<QSDKNative::Storage::LedgerGrant> grants;
    if (count == 5 && !ToLedgerGrants(args[4], grants))
        return nullptr;
    std::string name;
    if (!Text(args[0], name))
        return nullptr;
    // Truth is asked of the object itself, so any Python value will do for `queue`. The answer is
    // -1 when its own truth test raises, and that error is passed on.
    const int queue = PyObject_IsTrue(args[3]);
    if (queue < 0)
        return nullptr;
    QSDKNative::Json argsJson;
    std::string error;
    // Arguments are only the command's record, so the lenient mode is used and an object JSON
    // cannot hold becomes its str(). The same object inside a document change is refused by
    // ToChange, since a document has to read back as it was stored.
    if (!QSDKNative::PythonToJson(args[1], argsJson, error, QSDKNative::JsonMode::Arguments))
    {
        PyErr_SetString(PyExc_ValueError, ("the arguments of " + name + " are " + error).c_str());
        return nullptr;
    }
    std::vector<QSDKNative::Backend::DocumentChanges> documents;
    documents.reserve(static_cast<size_t>(PyDict_GET_SIZE(args[2])));
    PyObject* key = nullptr;
    PyObject* operations = nullptr;
    // `position` is PyDict_Next's own cursor and not a running index. It starts at 0, and the key
    // and operations it hands out are borrowed from the dict, which must not gain or lose keys
    // during the loop.
    Py_ssize_t position = 0;
    while (PyDict_Next(args[2], &position, &key, &operations))
    {
        QSDKNative::Backend::DocumentChanges& document = documents.emplace_back();
        if (!PyTuple_Check(key) || PyTuple_GET_SIZE(key) != 2 ||
            !Text(PyTuple_GET_ITEM(key, 0), document.type) || !Text(PyTuple_GET_ITEM(key, 1), document.id) ||
            !PyList_Check(operations))
        {
            if (!PyErr_Occurred())
                PyErr_SetString(PyExc_TypeError, "changes are {(type, id): [operation, ...]}");
            return nullptr;
        }
        const Py_ssize_t size = PyList_GET_SIZE(operations);
        // The vector is sized up front so that each operation is converted straight into its
        // place. Their order is kept, because a later operation's path may depend on what an
        // earlier one did.
        document.changes.resize(static_cast<size_t>(size));
        for (Py_ssize_t i = 0; i < size; ++i)
            if (!ToChange(PyList_GET_ITEM(operations, i), document.type,
                          document.changes[static_cast<size_t>(i)]))
                return nullptr;
    }
    // The interpreter calls this function directly, without pybind11's translation of exceptions,
    // so what Commit throws has to become a Python error here. StorageError has its own handler,
    // placed first because handlers are tried in order and it is reported differently.
    try
    {
        const auto result =
            Sdk::Instance().GetBackend().Commit(name, argsJson, documents, queue != 0, grants);
        // Reaching this line means that no storage error was thrown, so the run of failures
        // counted in the handler below is over. That holds for a stale answer too, which is why
        // this comes before the stale check.
        Sdk::Instance().EndRepeated(CommandsNotStored);
        if (result.stale.empty())
            Py_RETURN_NONE;
        PyObject* stale = PyList_New(0);
        for (const auto& [type, id] : result.stale)
        {
            // PyList_Append takes its own reference, so the one made here is dropped after a
            // successful append. On failure the item may be null, hence Py_XDECREF, and the partly
            // built list is released with it.
            PyObject* item = Py_BuildValue("(ss)", type.c_str(), id.c_str());
            if (item == nullptr || PyList_Append(stale, item) != 0)
            {
                Py_XDECREF(item);
                Py_DECREF(stale);
                return nullptr;
            }
            Py_DECREF(item);
        }
        return stale;
    }
    catch (const QSDKNative::StorageError& failure)
    {
        // While the disk stays full (or the folder refused) every command of play meets this: one report,
        // then a count, and none of them with a script traceback.
        Sdk::Instance().ReportRepeated(
            CommandsNotStored,
            std::string("commands not stored and undone: ") +
                QSDKNative::StorageError::Describe(failure.GetKind()),
            QSDK_ERROR_SCRIPT | QSDK_ERROR_BULK_COMMAND,
            "Command " + name + " was not stored and what it changed was undone: " + failure.what(), name);
        // StorageRefused derives from RuntimeError, so a script that catches RuntimeError sees
        // this failure whichever of the two is raised, while the type tells callers that it was
        // already reported.
        PyErr_SetString(g_StorageRefused != nullptr ? g_StorageRefused : PyExc_RuntimeError, failure.what());
        return nullptr;
    }
    catch (const std::exception& failure)
    {
        PyErr_SetString(PyExc_RuntimeError, failure.what());
        return nullptr;
    }
}

// team_id(): the active team's id; the same text object while the id stays the same.
PyObject* ActiveTeamId(PyObject*, PyObject*)
{
    // The cache is shared by all callers and has no lock of its own; it relies on the GIL being
    // held. `cached` owns one reference for as long as the id stays the same.
    static std::string cachedId;
    static PyObject* cached = nullptr;
    const std::string id = Sdk::Instance().GetBackend().TeamId();
    if (cached == nullptr || id != cachedId)
    {
        // The new text is made before the old one is released, so a failure here leaves the cache
        // as it was. With "replace", bytes that are not valid UTF-8 become replacement characters
        // instead of raising.
        PyObject* text = PyUnicode_DecodeUTF8(id.data(), static_cast<Py_ssize_t>(id.size()), "replace");
        if (text == nullptr)
            return nullptr;
        Py_XDECREF(cached);
        cached = text;
        cachedId = id;
    }
    // The caller receives a reference of its own besides the cache's. A script that still holds
    // the previous id's text keeps it alive after the team changes.
    Py_INCREF(cached);
    return cached;
}

// tuning_generation(key) and server_time(): asked by most rules on every call, so reached without the
// binding layer's dispatch.
PyObject* TuningGeneration(PyObject*, PyObject* key)
{
    // Both str and bytes keys are read in place. The pointer belongs to the key object, which the
    // caller keeps alive during the call, so the lookup can use a view and needs no copy of the
    // key.
    Py_ssize_t size = 0;
    const char* text = nullptr;
    if (PyUnicode_Check(key))
        text = PyUnicode_AsUTF8AndSize(key, &size);
    else if (PyBytes_Check(key))
        text = PyBytes_AsString(key), size = PyBytes_Size(key);
    if (text == nullptr)
    {
        if (!PyErr_Occurred())
            PyErr_SetString(PyExc_TypeError, "tuning_generation() takes the tuning key as a text");
        return nullptr;
    }
    // An exception from the store must not pass through the interpreter's C frames, so it is
    // turned into a RuntimeError here. Functions added with m.def get this from pybind11.
    try
    {
        return PyLong_FromUnsignedLongLong(
            Sdk::Instance().Store().TuningGeneration(std::string_view(text, static_cast<std::size_t>(size))));
    }
    catch (const std::exception& failure)
    {
        PyErr_SetString(PyExc_RuntimeError, failure.what());
        return nullptr;
    }
}

// Answers the SDK clock's current time as a Python float. It is the same clock that stamps ledger
// grants in ToLedgerGrants, so scripts can compare the two.
PyObject* ServerTime(PyObject*, PyObject*)
{
    try
    {
        return PyFloat_FromDouble(Sdk::Instance().Clock().Now());
    }
    catch (const std::exception& failure)
    {
        PyErr_SetString(PyExc_RuntimeError, failure.what());
        return nullptr;
    }
}

// The flags decide how the interpreter calls each function: METH_O passes one object, METH_NOARGS
// none, and METH_FASTCALL an array with its count. A flag must match its function's signature,
// since the casts on commit hide a mismatch from the compiler. The function objects point into
// this table, so it has to outlive the module, and the row of nulls marks its end.
PyMethodDef g_RawFunctions[] = {
    {"tuning_generation", &TuningGeneration, METH_O, nullptr},
    {"server_time", &ServerTime, METH_NOARGS, nullptr},
    {"commit", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(&CommitChanges)), METH_FASTCALL,
     nullptr},
    {"team_id", &ActiveTeamId, METH_NOARGS, nullptr},
    {nullptr, nullptr, 0, nullptr},
};

// Bridges the C API and pybind11: takes over a new reference, and turns null into a C++ exception
// carrying the pending Python error. Passing a borrowed reference would release it once too often,
// so a borrowed object needs a Py_NewRef first, as None gets in load_team.
py::object Steal(PyObject* value)
{
    if (value == nullptr)
        throw py::error_already_set();
    return py::reinterpret_steal<py::object>(value);
}

// Wire values made for a call that did not happen are released again.
void Release(const std::vector<QSDK_ParamStore>& values)
{
    // Only strings and JSON nodes are entries in a table, with `value` as their handle. The other
    // kinds carry their value in the struct itself and have nothing to release.
    Sdk& sdk = Sdk::Instance();
    for (const QSDK_ParamStore& value : values)
    {
        if (value.type == QSDK_PARAM_STRING)
            sdk.Strings().Unregister(value.value);
        else if (value.type == QSDK_PARAM_JSONNODE)
            sdk.Store().Remove(value.value);
    }
}

// Converts call arguments one by one, all or nothing: if the third of three fails, the first two
// are released before the TypeError is thrown. On success the caller gets the values together with
// whatever they registered.
std::vector<QSDK_ParamStore> ToWire(const py::tuple& args)
{
    Sdk& sdk = Sdk::Instance();
    std::vector<QSDK_ParamStore> wire;
    wire.reserve(args.size());
    for (const py::handle item : args)
    {
        // Value-initialized, so no field is left undefined when PythonToWire sets only some of
        // them.
        QSDK_ParamStore value{};
        std::string error;
        if (!sdk.Runtime().PythonToWire(item.ptr(), value, error))
        {
            Release(wire);
            throw py::type_error("a host call argument is " + error);
        }
        wire.push_back(value);
    }
    return wire;
}

// False when there is no game to call (no callback table): the call answers None and sends nothing.
bool RequireHost()
{
    // The thread is checked before the host, so a call from a wrong thread raises even when no
    // game is installed and is not hidden behind a None answer.
    Sdk& sdk = Sdk::Instance();
    if (!sdk.IsMainThread())
        throw std::runtime_error("calls into the game must be made on the main thread");
    return sdk.Host().IsInstalled();
}

} // namespace

// Defined outside the unnamed namespace so that other sources can link to it, while the variable
// itself stays private to this one.
PyObject* QSDKNative::StorageRefusedType()
{
    return g_StorageRefused;
}

// The body runs when `_qsdk` is first imported. Functions given to m.def have their arguments
// converted by pybind11 and their C++ exceptions turned into Python ones, for example
// std::runtime_error into RuntimeError; the raw table added below has neither.
PYBIND11_EMBEDDED_MODULE(_qsdk, m)
{
    // The type is made only if there is none yet, so another run of this body would keep the same
    // class and existing `except` clauses would still match. PyModule_AddObjectRef takes a
    // reference of its own, which leaves the global's in place even if a script deletes the
    // module's attribute.
    if (g_StorageRefused == nullptr)
        g_StorageRefused = PyErr_NewException("_qsdk.StorageRefused", PyExc_RuntimeError, nullptr);
    if (g_StorageRefused == nullptr ||
        PyModule_AddObjectRef(m.ptr(), "StorageRefused", g_StorageRefused) != 0)
        throw py::error_already_set();
    m.def("report_error", [](const std::string& message, const std::string& scriptCallstack)
          { Sdk::Instance().ReportError(QSDK_ERROR_SCRIPT, message, "script", scriptCallstack); });
    m.def("log", [](int type, const std::string& text) { Sdk::Instance().Log(type, text); });
    if (PyModule_AddFunctions(m.ptr(), g_RawFunctions) != 0)
        throw py::error_already_set();
    m.def("app_version", [] { return Sdk::Instance().AppVersion(); });
    m.def("tuning",
          [](const std::string& key) -> py::object
          {
              // A key without a tuning root answers None. Otherwise the JSON is converted anew on
              // each call, so a caller that changes the result does not change the store;
              // tuning_generation is the cheap question to ask first.
              const auto root = Sdk::Instance().Store().TuningRoot(key);
              if (!root)
                  return py::none();
              return Steal(QSDKNative::JsonToPython(*root));
          });
    m.def("tuning_keys", [] { return Sdk::Instance().Store().TuningKeys(); });
    m.def("retrieve_tuning", [] { return Sdk::Instance().GetBackend().RetrieveTuning(); });
    m.def("set_document_types",
          [](py::object dict, py::object list, py::object root)
          {
              // Kept for the life of the process, like the modules that define them.
              QSDKNative::TrackedTypes& types = QSDKNative::DocumentTypes();
              // release() hands the argument's reference over to the struct. Without it the
              // py::object would drop that reference when the lambda returns, and the stored
              // pointer could dangle.
              types.dict = dict.release().ptr();
              types.list = list.release().ptr();
              types.root = root.release().ptr();
          });
    // Answers a list of (type, id, document) for the team, or None when the backend gives no
    // documents. set_document_types must have run before, because the root marker is made by
    // calling the class it stored.
    m.def("load_team",
          [](const std::string& teamId) -> py::object
          {
              Sdk& sdk = Sdk::Instance();
              const auto documents = sdk.GetBackend().LoadTeam(teamId);
              if (!documents)
                  return py::none();
              const QSDKNative::TrackedTypes& types = QSDKNative::DocumentTypes();
              py::list out;
              for (const auto& [type, id] : *documents)
              {
                  py::tuple key = py::make_tuple(type, id);
                  // The same (type, id) tuple is given to the root marker and used as the key of
                  // the document's top container, so following parents upward from a nested
                  // container ends at a marker that names the document, in the form commit takes
                  // as a key.
                  py::object root = Steal(PyObject_CallOneArg(types.root, key.ptr()));
                  // The conversion happens inside the callback, so the pointer to the stored JSON
                  // is not used after WithDocument returns. A null pointer gives None in the
                  // document's place, and the entry stays in the list.
                  py::object document = Steal(sdk.Store().WithDocument(
                      type, id,
                      [&](const QSDKNative::Json* doc) {
                          return doc != nullptr ? QSDKNative::JsonToTracked(*doc, root.ptr(), key.ptr())
                                                : Py_NewRef(Py_None);
                      }));
                  out.append(py::make_tuple(type, id, document));
              }
              return out;
          });
    // The arguments are borrowed handles and the copy is a new reference, which Steal takes over.
    // New containers put into a document go through this, so that they too know their parent and
    // key.
    m.def("tracked_copy", [](py::handle value, py::handle parent, py::handle key)
          { return Steal(QSDKNative::PythonToTracked(value.ptr(), parent.ptr(), key.ptr())); });
    m.def("team_load_problem", [] { return Sdk::Instance().GetBackend().TeamLoadProblem(); });
    m.def("store_view", [](const std::string& name, const std::string& body)
          { Sdk::Instance().GetBackend().StoreView(name, body); });
    m.def("delete_installation", [] { Sdk::Instance().GetBackend().DeleteInstallation(); });
    m.def("install_country", [] { return Sdk::Instance().GetBackend().InstallCountry(); });
    // The developer tools' backend fault: the next post (or other backend request) answers this error.
    m.def("fail_next_request",
          [](const std::string& apiError)
          {
              Sdk& sdk = Sdk::Instance();
              // The settings are shared, so they are read and written only under their mutex, here
              // and in debug_commands_enabled. The guard is released when the lambda returns.
              std::lock_guard lock(sdk.SettingsMutex());
              sdk.Settings().failNextRequest = apiError;
          });
    // Whether the backend's developer commands are on: developer grants that are not named "DebugCommand..."
    // check it themselves.
    m.def("debug_commands_enabled",
          []
          {
              Sdk& sdk = Sdk::Instance();
              std::lock_guard lock(sdk.SettingsMutex());
              return sdk.Settings().debugCommands;
          });
    // The team ids kept on the device (oldest first), whether a team is stored, and making a team the
    // device's newest one: the local backend's side of team recovery.
    m.def("keychain_team_ids",
          []
          {
              try
              {
                  return Sdk::Instance().GetBackend().GetStorage().KeychainTeamIds();
              }
              catch (const std::exception&)
              {
                  // A storage fault reads as a device without teams, so the script gets an empty
                  // list and no exception.
                  return std::vector<std::string>{};
              }
          });
    m.def("team_exists",
          [](const std::string& teamId)
          {
              try
              {
                  return Sdk::Instance().GetBackend().GetStorage().TeamExists(teamId);
              }
              catch (const std::exception&)
              {
                  // False covers both a team that is not stored and storage that could not be
                  // read; callers cannot tell the two apart from this answer.
                  return false;
              }
          });
    m.def("add_keychain_team_id",
          [](const std::string& teamId) { Sdk::Instance().GetBackend().AddKeychainTeamId(teamId); });
    // Backend-wide links of outside accounts to teams: under a kind ("social", "games") and an account
    // key the rules make (never a credential), the team ids linked, oldest first, one a line. A
    // storage fault answers no links / false.
    m.def("account_links",
          [](const std::string& kind, const std::string& account)
          {
              std::vector<std::string> teams;
              try
              {
                  const std::optional<std::string> stored = Sdk::Instance().GetBackend().GetStorage().GetMeta(
                      "account_link:" + kind + ":" + account);
                  // Splits the stored text at line breaks. For "t1\nt2" the first end is 2 and
                  // gives "t1", then start is 3; no further break is found, so end becomes the
                  // size, 5, and gives "t2"; start is then 6 and the loop stops. Empty lines are
                  // skipped, and a key never stored gives no teams.
                  std::size_t start = 0;
                  while (stored && start < stored->size())
                  {
                      const std::size_t end = std::min(stored->find('\n', start), stored->size());
                      if (end > start)
                          teams.push_back(stored->substr(start, end - start));
                      start = end + 1;
                  }
              }
              catch (const std::exception&)
              {
                  // Teams gathered before the fault are dropped, so the answer is the full list or
                  // an empty one.
                  teams.clear();
              }
              return teams;
          });
    m.def("add_account_link",
          [](const std::string& kind, const std::string& account, const std::string& teamId)
          {
              // The line break separates ids in the stored text, so an id containing one would
              // read back as two teams, and an empty id would not read back at all.
              if (teamId.empty() || teamId.find('\n') != std::string::npos)
                  return false;
              try
              {
                  QSDKNative::Storage& storage = Sdk::Instance().GetBackend().GetStorage();
                  const std::string key = "account_link:" + kind + ":" + account;
                  std::string stored = storage.GetMeta(key).value_or("");
                  // Line breaks are put around both texts so that only a whole line matches: with
                  // "12\n3" stored, "2" is not found, while "12" and "3" are. A team already
                  // linked answers true and keeps its place in the order.
                  if (("\n" + stored + "\n").find("\n" + teamId + "\n") != std::string::npos)
                      return true;
                  // The new id goes at the end, which is what keeps account_links oldest first.
                  // The first link is stored without a leading line break.
                  storage.SetMeta(key, stored.empty() ? teamId : stored + "\n" + teamId);
                  return true;
              }
              catch (const std::exception&)
              {
                  return false;
              }
          });
    // A post of the active team's queued commands, as the client's post without a callback.
    m.def("queue_post", [](const std::string& reason)
          { Sdk::Instance().GetBackend().QueuePost(reason, "", nullptr, false); });
    m.def("time_load", [] { Sdk::Instance().GetBackend().TimeManagerLoad(); });
    m.def("time_save", [] { Sdk::Instance().GetBackend().TimeManagerSave(); });
    m.def("random_seed",
          [](const std::string& teamId) { return Sdk::Instance().GetBackend().RandomSeed(teamId); });
    m.def("notify_pending", [] { Sdk::Instance().Runtime().NotifyPending(); });
    // The backend's own: partners' signatures, the app it serves and the receipt ledger (qsdk.backend).
    m.def("partner_signature_valid",
          [](const std::string& partner, const std::string& text, const std::string& signature)
          { return QSDKNative::PartnerKeys::SignatureValid(partner, text, signature); });
    m.def("app_identifier", [] { return QSDKNative::PartnerKeys::AppIdentifier(); });
    m.def("ledger_order",
          [](const std::string& orderId) -> py::object
          {
              // Declared outside the try so that only the lookup is covered by it; errors from
              // building the dict below keep their own type.
              std::optional<QSDKNative::Storage::LedgerOrder> order;
              try
              {
                  order = Sdk::Instance().GetBackend().FindLedgerOrder(orderId);
              }
              catch (const std::exception& failure)
              {
                  // A ledger that cannot be read raises, while an unknown order answers None. The
                  // difference matters to callers, who could otherwise take a storage fault for an
                  // order that was never granted.
                  PyErr_SetString(g_StorageRefused != nullptr ? g_StorageRefused : PyExc_RuntimeError,
                                  failure.what());
                  throw py::error_already_set();
              }
              if (!order)
                  return py::none();
              py::dict out;
              out["Team"] = order->team;
              out["Product"] = order->productId;
              out["Granted"] = order->granted;
              out["Voided"] = order->voided;
              out["VoidedTime"] = order->voidedTime;
              return out;
          });
    m.def("ledger_void",
          [](const std::string& orderId, const std::string& productId, double voidedTime)
          {
              // Success answers None. A failure raises the same exception type as ledger_order, so
              // a script can handle both ledger calls with one `except`.
              try
              {
                  Sdk::Instance().GetBackend().VoidLedgerOrder(orderId, productId, voidedTime);
              }
              catch (const std::exception& failure)
              {
                  PyErr_SetString(g_StorageRefused != nullptr ? g_StorageRefused : PyExc_RuntimeError,
                                  failure.what());
                  throw py::error_already_set();
              }
          });
    // A request to the backend that carries nothing: None when it would get through, else the error
    // the network or a scripted fault gives it (the fault is used up as by any other request).
    m.def("backend_request_failure",
          []() -> py::object
          {
              const std::optional<std::string> failure = Sdk::Instance().GetBackend().TakeRequestFailure();
              if (!failure)
                  return py::none();
              return py::str(*failure);
          });
    m.def("call_host",
          [](const std::string& name, const py::tuple& args) -> py::object
          {
              // Checked before any value is converted, so without a game nothing is registered
              // that would have to be released.
              if (!RequireHost())
                  return py::none();
              Sdk& sdk = Sdk::Instance();
              // The arguments are converted before the function's name is registered. If one of
              // them is refused, ToWire has released the others and no name is left behind in the
              // string table.
              std::vector<QSDK_ParamStore> wire = ToWire(args);
              const QSDK_ParamStore function{QSDK_PARAM_STRING, sdk.Strings().Register(name)};
              const QSDK_ParamStore result = sdk.Host().CallFunction(function, wire);
              // A result that cannot be made into a Python object comes back as null with an error
              // set, which Steal raises to the script.
              return Steal(sdk.Runtime().ReceivedToPython(result));
          });
    m.def("call_host_method",
          [](int64_t instanceId, const std::string& name, const py::tuple& args) -> py::object
          {
              if (!RequireHost())
                  return py::none();
              Sdk& sdk = Sdk::Instance();
              std::vector<QSDK_ParamStore> wire = ToWire(args);
              // The object is named by its instance id, sent as a plain long, so there is nothing
              // to register or release for it. Otherwise the steps and their order are those of
              // call_host.
              const QSDK_ParamStore object{QSDK_PARAM_LONG, instanceId};
              const QSDK_ParamStore method{QSDK_PARAM_STRING, sdk.Strings().Register(name)};
              const QSDK_ParamStore result = sdk.Host().CallMethod(object, method, wire);
              return Steal(sdk.Runtime().ReceivedToPython(result));
          });
}
