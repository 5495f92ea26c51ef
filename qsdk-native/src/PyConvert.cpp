#include "PyConvert.h"

#include <cstring>

namespace QSDKNative {

namespace {

constexpr int MaxDepth = 256;

PyObject* Utf8(const std::string& text)
{
    return PyUnicode_DecodeUTF8(text.data(), static_cast<Py_ssize_t>(text.size()), "replace");
}

bool ToJson(PyObject* value, Json& out, std::string& error, int depth)
{
    if (depth > MaxDepth) {
        error = "value nested too deeply (or refers to itself)";
        return false;
    }
    if (value == Py_None) {
        out = nullptr;
    } else if (PyBool_Check(value)) {
        out = (value == Py_True);
    } else if (PyLong_Check(value)) {
        int overflow = 0;
        const long long number = PyLong_AsLongLongAndOverflow(value, &overflow);
        if (overflow == 0) {
            out = static_cast<int64_t>(number);
        } else {
            const unsigned long long big = PyLong_AsUnsignedLongLong(value);
            if (PyErr_Occurred()) {
                PyErr_Clear();
                out = PyLong_AsDouble(value);
                PyErr_Clear();
            } else {
                out = static_cast<uint64_t>(big);
            }
        }
    } else if (PyFloat_Check(value)) {
        out = PyFloat_AS_DOUBLE(value);
    } else if (PyUnicode_Check(value)) {
        Py_ssize_t size = 0;
        const char* text = PyUnicode_AsUTF8AndSize(value, &size);
        if (text == nullptr) {
            PyErr_Clear();
            error = "text that is not valid Unicode";
            return false;
        }
        out = std::string(text, static_cast<size_t>(size));
    } else if (PyDict_Check(value)) {
        out = Json::object();
        auto& members = out.get_ref<Json::object_t&>();
        members.reserve(static_cast<size_t>(PyDict_GET_SIZE(value)));
        PyObject* key = nullptr;
        PyObject* item = nullptr;
        Py_ssize_t position = 0;
        while (PyDict_Next(value, &position, &key, &item)) {
            std::string name;
            bool unique = true;
            if (PyUnicode_Check(key)) {
                Py_ssize_t size = 0;
                const char* text = PyUnicode_AsUTF8AndSize(key, &size);
                if (text == nullptr) {
                    PyErr_Clear();
                    error = "a dict key that is not valid Unicode";
                    return false;
                }
                name.assign(text, static_cast<size_t>(size));
            } else if (PyLong_Check(key) || PyFloat_Check(key) || PyBool_Check(key) || key == Py_None) {
                // Keys that become text may meet a text key of the same spelling.
                name = PythonText(key);
                unique = members.find(name) == members.end();
            } else {
                error = std::string("a dict key of type ") + Py_TYPE(key)->tp_name;
                return false;
            }
            Json* slot;
            if (unique) {
                members.emplace_back(std::move(name), nullptr);
                slot = &members.back().second;
            } else {
                slot = &members.find(name)->second;
            }
            if (!ToJson(item, *slot, error, depth + 1))
                return false;
        }
    } else if (PyList_Check(value) || PyTuple_Check(value)) {
        out = Json::array();
        const Py_ssize_t size = PySequence_Fast_GET_SIZE(value);
        PyObject** items = PySequence_Fast_ITEMS(value);
        auto& elements = out.get_ref<Json::array_t&>();
        elements.resize(static_cast<size_t>(size));
        for (Py_ssize_t i = 0; i < size; ++i)
            if (!ToJson(items[i], elements[static_cast<size_t>(i)], error, depth + 1))
                return false;
    } else {
        error = std::string("a value of type ") + Py_TYPE(value)->tp_name;
        return false;
    }
    return true;
}

}

PyObject* JsonToPython(const Json& value)
{
    switch (value.type()) {
    case Json::value_t::null:
    case Json::value_t::discarded:
        Py_RETURN_NONE;
    case Json::value_t::boolean:
        return PyBool_FromLong(value.get<bool>() ? 1 : 0);
    case Json::value_t::number_integer:
        return PyLong_FromLongLong(value.get<int64_t>());
    case Json::value_t::number_unsigned:
        return PyLong_FromUnsignedLongLong(value.get<uint64_t>());
    case Json::value_t::number_float:
        return PyFloat_FromDouble(value.get<double>());
    case Json::value_t::string:
        return Utf8(value.get_ref<const std::string&>());
    case Json::value_t::binary:
        Py_RETURN_NONE;
    case Json::value_t::array: {
        PyObject* list = PyList_New(static_cast<Py_ssize_t>(value.size()));
        if (list == nullptr)
            return nullptr;
        Py_ssize_t i = 0;
        for (const Json& item : value) {
            PyObject* child = JsonToPython(item);
            if (child == nullptr) {
                Py_DECREF(list);
                return nullptr;
            }
            PyList_SET_ITEM(list, i++, child);
        }
        return list;
    }
    case Json::value_t::object: {
        PyObject* dict = PyDict_New();
        if (dict == nullptr)
            return nullptr;
        for (const auto& [key, item] : value.items()) {
            PyObject* name = Utf8(key);
            PyObject* child = name != nullptr ? JsonToPython(item) : nullptr;
            if (child == nullptr || PyDict_SetItem(dict, name, child) != 0) {
                Py_XDECREF(name);
                Py_XDECREF(child);
                Py_DECREF(dict);
                return nullptr;
            }
            Py_DECREF(name);
            Py_DECREF(child);
        }
        return dict;
    }
    }
    Py_RETURN_NONE;
}

bool PythonToJson(PyObject* value, Json& out, std::string& error)
{
    return ToJson(value, out, error, 0);
}

std::string PythonText(PyObject* value)
{
    PyObject* text = PyObject_Str(value);
    if (text == nullptr) {
        PyErr_Clear();
        return "<unprintable>";
    }
    Py_ssize_t size = 0;
    const char* utf8 = PyUnicode_AsUTF8AndSize(text, &size);
    std::string result = utf8 != nullptr ? std::string(utf8, static_cast<size_t>(size)) : "<unprintable>";
    if (utf8 == nullptr)
        PyErr_Clear();
    Py_DECREF(text);
    return result;
}

void TakePythonError(std::string& message, std::string& traceback)
{
    PyObject* type = nullptr;
    PyObject* value = nullptr;
    PyObject* trace = nullptr;
    PyErr_Fetch(&type, &value, &trace);
    if (type == nullptr) {
        message = "unknown error";
        traceback.clear();
        return;
    }
    PyErr_NormalizeException(&type, &value, &trace);
    if (trace != nullptr && value != nullptr)
        PyException_SetTraceback(value, trace);
    const char* typeName = PyExceptionClass_Check(type) ? PyExceptionClass_Name(type) : "Error";
    if (const char* dot = std::strrchr(typeName, '.'))
        typeName = dot + 1;
    message = std::string(typeName) + ": " + (value != nullptr ? PythonText(value) : std::string());
    traceback.clear();
    PyObject* module = PyImport_ImportModule("traceback");
    PyObject* lines = module != nullptr ? PyObject_CallMethod(module, "format_exception", "OOO", type,
                                                              value != nullptr ? value : Py_None,
                                                              trace != nullptr ? trace : Py_None)
                                        : nullptr;
    if (lines != nullptr && PyList_Check(lines)) {
        for (Py_ssize_t i = 0; i < PyList_GET_SIZE(lines); ++i)
            traceback += PythonText(PyList_GET_ITEM(lines, i));
    }
    if (lines == nullptr)
        PyErr_Clear();
    Py_XDECREF(lines);
    Py_XDECREF(module);
    Py_XDECREF(type);
    Py_XDECREF(value);
    Py_XDECREF(trace);
}

}
