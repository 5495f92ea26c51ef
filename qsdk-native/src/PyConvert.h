// Conversions between Python values and JSON values. Callers hold the GIL. Included only by the
// library's Python-facing sources.
#pragma once

#define PY_SSIZE_T_CLEAN
#include <Python.h>

#include <string>

#include "Json.h"

namespace QSDKNative {

// A new reference, or null with a Python error set.
PyObject* JsonToPython(const Json& value);
// False with `error` set (and no Python error pending) for values that JSON cannot hold.
bool PythonToJson(PyObject* value, Json& out, std::string& error);
// str(value) as UTF-8; clears any error raised on the way.
std::string PythonText(PyObject* value);
// Fetches and clears the pending Python error: "Type: message" and the formatted traceback.
void TakePythonError(std::string& message, std::string& traceback);

}
