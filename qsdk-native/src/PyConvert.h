// Conversions between Python values and JSON values. Callers hold the GIL. Included only by the
// library's Python-facing sources.
#pragma once

#define PY_SSIZE_T_CLEAN
#include <Python.h>

#include <string>

#include "Json.h"

namespace QSDKNative
{

// How a Python value becomes JSON.
enum class JsonMode
{
    Answer,    // what JSON holds (dict keys of other kinds become their JSON text)
    Document,  // as Answer, and numbers must be finite (a stored document must read back as stored)
    Arguments, // as Answer, and a value JSON cannot hold becomes its str() (a command's record)
};

// The classes of a loaded document's containers (the script library's documents module): dicts and
// lists of a document, and the marker of a document's root. Borrowed; set once by the library.
struct TrackedTypes
{
    PyObject* dict = nullptr;
    PyObject* list = nullptr;
    PyObject* root = nullptr;
};
TrackedTypes& DocumentTypes();

// A new reference, or null with a Python error set.
PyObject* JsonToPython(const Json& value);
// False with `error` set (and no Python error pending) for values that JSON cannot hold.
bool PythonToJson(PyObject* value, Json& out, std::string& error, JsonMode mode = JsonMode::Answer);
// A dict key as JSON text, as json.dumps writes it; false for keys JSON cannot hold.
bool KeyText(PyObject* key, std::string& out);
// A document's containers built as tracked ones, each linked to its parent and key (new references,
// or null with a Python error set). From JSON, or from a Python value (a deep copy: containers are
// new, other values shared; dict keys become their JSON text).
PyObject* JsonToTracked(const Json& value, PyObject* parent, PyObject* key);
PyObject* PythonToTracked(PyObject* value, PyObject* parent, PyObject* key);
// str(value) as UTF-8; clears any error raised on the way.
std::string PythonText(PyObject* value);
// Fetches and clears the pending Python error: "Type: message" and the formatted traceback.
void TakePythonError(std::string& message, std::string& traceback);
// The exception `_qsdk.commit` raises when a command cannot be stored (a RuntimeError); it has been
// reported already (as a repeated failure), so the call it ends is not reported again. Borrowed; null
// before the native module is made.
PyObject* StorageRefusedType();
} // namespace QSDKNative
