/*
 * Converts values between Python objects and Json, and builds the tracked dicts and lists that
 * know their parent and their key in it. Each direction is a recursive walk that counts its depth
 * and stops past MaxDepth, which also ends a value that contains itself. Functions returning
 * PyObject* give a new reference, or null with a Python error set; PythonToJson and KeyText
 * instead return false and leave no Python error of their own. The tracked conversions need
 * DocumentTypes to be filled first. As everything here works on Python objects, the caller must
 * hold the interpreter lock.
 */
#include "PyConvert.h"

#include <cmath>
#include <cstring>

namespace QSDKNative {

namespace {

// The outermost value has depth 0, so a value at depth 256 still converts and one at 257 is
// refused.
constexpr int MaxDepth = 256;

// Bytes that are not valid UTF-8 become replacement characters instead of an error, so a damaged
// text still converts. Null is still possible, for instance when memory runs out.
PyObject* Utf8(const std::string& text)
{
    return PyUnicode_DecodeUTF8(text.data(), static_cast<Py_ssize_t>(text.size()), "replace");
}

// Fills `out` in place while walking the value. After a false return `out` may hold the part
// converted so far, so the caller must not use it.
bool ToJson(PyObject* value, Json& out, std::string& error, int depth, JsonMode mode)
{
    if (depth > MaxDepth) {
        error = "value nested too deeply (or refers to itself)";
        return false;
    }
    if (value == Py_None) {
        out = nullptr;
    } else if (PyBool_Check(value)) {
        // Tested before the integers, because Python's bool is a subclass of int and True would
        // otherwise be stored as 1.
        out = (value == Py_True);
    } else if (PyLong_Check(value)) {
        int overflow = 0;
        const long long number = PyLong_AsLongLongAndOverflow(value, &overflow);
        if (overflow == 0) {
            out = static_cast<int64_t>(number);
        } else {
            // Too large or too small for a signed 64-bit number. 2**63 still fits the unsigned
            // type and is stored exactly; 2**64 and -2**63 - 1 do not, and are stored as the
            // nearest double.
            const unsigned long long big = PyLong_AsUnsignedLongLong(value);
            if (PyErr_Occurred()) {
                // The failed unsigned conversion left an OverflowError set, which has to go before
                // the next Python call.
                PyErr_Clear();
                out = PyLong_AsDouble(value);
                PyErr_Clear();
            } else {
                out = static_cast<uint64_t>(big);
            }
        }
    } else if (PyUnicode_Check(value)) {
        Py_ssize_t size = 0;
        // Fails for a str that has no UTF-8 form, such as one with a lone surrogate. The size is
        // taken along so that a NUL inside the text does not cut it short.
        const char* text = PyUnicode_AsUTF8AndSize(value, &size);
        if (text == nullptr) {
            PyErr_Clear();
            error = "text that is not valid Unicode";
            return false;
        }
        out = std::string(text, static_cast<size_t>(size));
    } else if (PyDict_Check(value)) {
        // An object given to fill keeps its room (the store hands out the object of a spent answer).
        if (out.is_object())
            out.get_ref<Json::object_t&>().clear();
        else
            out = Json::object();
        auto& members = out.get_ref<Json::object_t&>();
        // The number of entries is known, so the vector is given its room once instead of growing
        // key by key.
        members.reserve(static_cast<size_t>(PyDict_GET_SIZE(value)));
        PyObject* key = nullptr;
        PyObject* item = nullptr;
        Py_ssize_t position = 0;
        while (PyDict_Next(value, &position, &key, &item)) {
            if (PyUnicode_CheckExact(key)) {
                // The common case, without a copy of the key through a temporary.
                Py_ssize_t size = 0;
                const char* text = PyUnicode_AsUTF8AndSize(key, &size);
                if (text == nullptr) {
                    PyErr_Clear();
                    error = "a dict key that is not valid Unicode";
                    return false;
                }
                // This appends to the underlying vector without touching the key index of
                // IndexedMap. That is allowed because a lookup rebuilds an index whose size
                // differs from the object's.
                members.emplace_back(std::piecewise_construct, std::forward_as_tuple(text, static_cast<size_t>(size)),
                                     std::forward_as_tuple());
                // The recursion writes only inside this child and adds nothing to `members`, so
                // the reference to the last element stays valid throughout.
                if (!ToJson(item, members.back().second, error, depth + 1, mode))
                    return false;
                continue;
            }
            std::string name;
            // Reached by str subclasses as well as by keys that are not text, such as numbers,
            // which KeyText spells out.
            if (!KeyText(key, name)) {
                error = PyUnicode_Check(key) ? std::string("a dict key that is not valid Unicode")
                                             : std::string("a dict key of type ") + Py_TYPE(key)->tp_name;
                return false;
            }
            // Keys that become text may meet a text key of the same spelling.
            const bool unique = PyUnicode_Check(key) || members.find(name) == members.end();
            Json* slot;
            if (unique) {
                members.emplace_back(std::move(name), nullptr);
                slot = &members.back().second;
            } else {
                slot = &members.find(name)->second;
            }
            if (!ToJson(item, *slot, error, depth + 1, mode))
                return false;
        }
    } else if (PyList_Check(value) || PyTuple_Check(value)) {
        out = Json::array();
        const Py_ssize_t size = PySequence_Fast_GET_SIZE(value);
        // These macros do no checking and rely on the test above that the value is a list or a
        // tuple. The items are borrowed from it.
        PyObject** items = PySequence_Fast_ITEMS(value);
        auto& elements = out.get_ref<Json::array_t&>();
        // Sized before the loop, so that the elements do not move while they are being filled.
        elements.resize(static_cast<size_t>(size));
        for (Py_ssize_t i = 0; i < size; ++i)
            if (!ToJson(items[i], elements[static_cast<size_t>(i)], error, depth + 1, mode))
                return false;
    } else if (PyFloat_Check(value)) {
        // Checked after the kinds that have a type flag: for them this check would walk the bases.
        const double number = PyFloat_AS_DOUBLE(value);
        // JSON has no spelling for NaN or infinity, so a document refuses them. In the other mode
        // the number is stored as it is.
        if (mode == JsonMode::Document && !std::isfinite(number)) {
            error = "a number that is not finite (" + PythonText(value) + ")";
            return false;
        }
        out = number;
    } else if (mode == JsonMode::Arguments) {
        // An argument of a type without a JSON form is passed on as its str() text; a document
        // refuses it below, naming the type.
        out = PythonText(value);
    } else {
        error = std::string("a value of type ") + Py_TYPE(value)->tp_name;
        return false;
    }
    return true;
}

// Interned names of the links of a tracked container.
struct LinkNames {
    PyObject* parent = PyUnicode_InternFromString("_qp");
    PyObject* key = PyUnicode_InternFromString("_qk");
    PyObject* dirty = PyUnicode_InternFromString("_qd");
};

const LinkNames& Links()
{
    // Made on the first call and kept for the life of the process, so the names are interned once
    // and their references are not released.
    static const LinkNames names;
    return names;
}

// A new, empty tracked container linked to parent[key], or null with a Python error set.
PyObject* NewTracked(PyObject* type, PyObject* parent, PyObject* key)
{
    // The base type's constructor (dict's or list's), without the Python-level __init__.
    static PyObject* const noArguments = PyTuple_New(0);
    auto* cls = reinterpret_cast<PyTypeObject*>(type);
    PyObject* container = cls->tp_new(cls, noArguments, nullptr);
    if (container == nullptr)
        return nullptr;
    const LinkNames& names = Links();
    // The links are set here because __init__ does not run. If one of them fails, the half-linked
    // container is released and the Python error stays set for the caller.
    if (PyObject_SetAttr(container, names.parent, parent) != 0 || PyObject_SetAttr(container, names.key, key) != 0 ||
        PyObject_SetAttr(container, names.dirty, Py_None) != 0) {
        Py_DECREF(container);
        return nullptr;
    }
    return container;
}

// Creates a container before its children, since each child is linked to its parent as it is made.
// For {"a": [1]} the dict comes first, then a list with that dict as parent and "a" as key; the 1
// is a plain int without links.
PyObject* JsonToTrackedAt(const Json& value, PyObject* parent, PyObject* key, int depth)
{
    const TrackedTypes& types = DocumentTypes();
    if (depth > MaxDepth) {
        PyErr_SetString(PyExc_ValueError, "document nested too deeply");
        return nullptr;
    }
    if (value.is_object()) {
        PyObject* dict = NewTracked(types.dict, parent, key);
        if (dict == nullptr)
            return nullptr;
        for (const auto& [name, item] : value.items()) {
            PyObject* text = Utf8(name);
            // A failed key leaves `child` null as well, so one branch handles every failure, and
            // Py_XDECREF accepts the nulls. PyDict_SetItem writes to the dict directly, without
            // running a __setitem__ that the class may define.
            PyObject* child = text != nullptr ? JsonToTrackedAt(item, dict, text, depth + 1) : nullptr;
            if (child == nullptr || PyDict_SetItem(dict, text, child) != 0) {
                Py_XDECREF(text);
                Py_XDECREF(child);
                Py_DECREF(dict);
                return nullptr;
            }
            // PyDict_SetItem took references of its own, so the ones made here are given up.
            Py_DECREF(text);
            Py_DECREF(child);
        }
        return dict;
    }
    if (value.is_array()) {
        PyObject* list = NewTracked(types.list, parent, key);
        if (list == nullptr)
            return nullptr;
        Py_ssize_t index = 0;
        for (const Json& item : value) {
            // The key of a list's child is its index from 0, as a Python int.
            PyObject* position = PyLong_FromSsize_t(index++);
            PyObject* child = position != nullptr ? JsonToTrackedAt(item, list, position, depth + 1) : nullptr;
            Py_XDECREF(position);
            if (child == nullptr || PyList_Append(list, child) != 0) {
                Py_XDECREF(child);
                Py_DECREF(list);
                return nullptr;
            }
            Py_DECREF(child);
        }
        return list;
    }
    return JsonToPython(value);
}

// The same walk as JsonToTrackedAt, starting from Python values. Dicts are copied into tracked
// dicts, lists and tuples into tracked lists, so the source containers are not changed or shared.
// Anything else is returned as the same object, without a check that JSON can hold it.
PyObject* PythonToTrackedAt(PyObject* value, PyObject* parent, PyObject* key, int depth)
{
    const TrackedTypes& types = DocumentTypes();
    if (depth > MaxDepth) {
        PyErr_SetString(PyExc_ValueError, "document nested too deeply (or refers to itself)");
        return nullptr;
    }
    if (PyDict_Check(value)) {
        PyObject* dict = NewTracked(types.dict, parent, key);
        if (dict == nullptr)
            return nullptr;
        PyObject* name = nullptr;
        PyObject* item = nullptr;
        Py_ssize_t position = 0;
        // PyDict_Next lends its key and value, and the dict must not gain or lose keys during the
        // loop.
        while (PyDict_Next(value, &position, &name, &item)) {
            std::string keyText;
            if (!KeyText(name, keyText)) {
                // KeyText clears its own Python error, so one is set here to keep the rule that
                // null comes with an error.
                PyErr_Format(PyExc_TypeError, "a document key of type %s is not JSON", Py_TYPE(name)->tp_name);
                Py_DECREF(dict);
                return nullptr;
            }
            // A text key is reused as it is, while another becomes its JSON text, such as None to
            // "null". Both branches yield an owned reference, so the releases below balance.
            PyObject* text = PyUnicode_Check(name) ? (Py_INCREF(name), name) : Utf8(keyText);
            PyObject* child = text != nullptr ? PythonToTrackedAt(item, dict, text, depth + 1) : nullptr;
            if (child == nullptr || PyDict_SetItem(dict, text, child) != 0) {
                Py_XDECREF(text);
                Py_XDECREF(child);
                Py_DECREF(dict);
                return nullptr;
            }
            Py_DECREF(text);
            Py_DECREF(child);
        }
        return dict;
    }
    if (PyList_Check(value) || PyTuple_Check(value)) {
        PyObject* list = NewTracked(types.list, parent, key);
        if (list == nullptr)
            return nullptr;
        const Py_ssize_t size = PySequence_Fast_GET_SIZE(value);
        for (Py_ssize_t index = 0; index < size; ++index) {
            // Read afresh each time: the list is not changed here, but stays valid either way.
            PyObject* item = PySequence_Fast_GET_ITEM(value, index);
            // The item is only lent by the sequence; holding a reference keeps it alive during the
            // recursion.
            Py_INCREF(item);
            PyObject* position = PyLong_FromSsize_t(index);
            PyObject* child = position != nullptr ? PythonToTrackedAt(item, list, position, depth + 1) : nullptr;
            Py_XDECREF(position);
            Py_DECREF(item);
            if (child == nullptr || PyList_Append(list, child) != 0) {
                Py_XDECREF(child);
                Py_DECREF(list);
                return nullptr;
            }
            Py_DECREF(child);
        }
        return list;
    }
    Py_INCREF(value);
    return value;
}

}

// Returns the one shared record by reference, so that the classes can be stored through it. Both
// must be set together, because the checks before a conversion look at `dict` alone.
TrackedTypes& DocumentTypes()
{
    static TrackedTypes types;
    return types;
}

// Gives the text that a dict key has as a JSON key: True becomes "true", None "null", 7 "7" and
// 1.5 "1.5". Other types return false.
bool KeyText(PyObject* key, std::string& out)
{
    if (PyUnicode_Check(key)) {
        Py_ssize_t size = 0;
        const char* text = PyUnicode_AsUTF8AndSize(key, &size);
        if (text == nullptr) {
            PyErr_Clear();
            return false;
        }
        out.assign(text, static_cast<size_t>(size));
        return true;
    }
    // Has to come before the number branch, where True would pass as an int and give "True".
    if (PyBool_Check(key)) {
        out = key == Py_True ? "true" : "false";
        return true;
    }
    if (key == Py_None) {
        out = "null";
        return true;
    }
    if (PyLong_Check(key) || PyFloat_Check(key)) {
        PyObject* text = PyObject_Repr(key);
        const char* utf8 = text != nullptr ? PyUnicode_AsUTF8(text) : nullptr;
        if (utf8 == nullptr) {
            PyErr_Clear();
            Py_XDECREF(text);
            return false;
        }
        // The characters belong to `text`, so they are copied before it is released.
        out = utf8;
        Py_DECREF(text);
        return true;
    }
    return false;
}

PyObject* JsonToTracked(const Json& value, PyObject* parent, PyObject* key)
{
    if (DocumentTypes().dict == nullptr) {
        PyErr_SetString(PyExc_RuntimeError, "the document classes are not set");
        return nullptr;
    }
    return JsonToTrackedAt(value, parent, key, 0);
}

PyObject* PythonToTracked(PyObject* value, PyObject* parent, PyObject* key)
{
    if (DocumentTypes().dict == nullptr) {
        PyErr_SetString(PyExc_RuntimeError, "the document classes are not set");
        return nullptr;
    }
    return PythonToTrackedAt(value, parent, key, 0);
}

namespace
{
PyObject* JsonToPythonAt(const Json& value, int depth);
}

PyObject* JsonToPython(const Json& value)
{
    return JsonToPythonAt(value, 0);
}

namespace
{
PyObject* JsonToPythonAt(const Json& value, int depth)
{
    if (depth > MaxDepth) {
        PyErr_SetString(PyExc_ValueError, "a value nested too deeply to convert");
        return nullptr;
    }
    switch (value.type()) {
    case Json::value_t::null:
    case Json::value_t::discarded:
        // JSON null, a discarded parse result and, further down, binary data all become None, so
        // the caller cannot tell them apart.
        Py_RETURN_NONE;
    case Json::value_t::boolean:
        return PyBool_FromLong(value.get<bool>() ? 1 : 0);
    case Json::value_t::number_integer:
        return PyLong_FromLongLong(value.get<int64_t>());
    case Json::value_t::number_unsigned:
        // Kept apart from the signed case, since numbers from 2**63 up do not fit a long long.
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
            PyObject* child = JsonToPythonAt(item, depth + 1);
            if (child == nullptr) {
                // The slots not yet filled are null, which the list's release accepts, so an
                // unfinished list can be dropped at any point.
                Py_DECREF(list);
                return nullptr;
            }
            // PyList_SET_ITEM takes over the reference to `child`, so there is no release here,
            // unlike in the dict branch.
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
            PyObject* child = name != nullptr ? JsonToPythonAt(item, depth + 1) : nullptr;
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
} // namespace

bool PythonToJson(PyObject* value, Json& out, std::string& error, JsonMode mode)
{
    return ToJson(value, out, error, 0, mode);
}

// Gives str(value) and does not fail: if the object's __str__ raises or the text has no UTF-8
// form, the result is "<unprintable>" and the error is cleared. This makes it usable while another
// error is being reported.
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
    // Takes ownership of the three objects and clears the error indicator, so the Python calls
    // below start without a pending error.
    PyErr_Fetch(&type, &value, &trace);
    if (type == nullptr) {
        message = "unknown error";
        traceback.clear();
        return;
    }
    // The fetched value may be null or not yet an exception object; normalizing makes it an
    // instance of the type, which the traceback formatting needs.
    PyErr_NormalizeException(&type, &value, &trace);
    if (trace != nullptr && value != nullptr)
        PyException_SetTraceback(value, trace);
    const char* typeName = PyExceptionClass_Check(type) ? PyExceptionClass_Name(type) : "Error";
    // Keeps what follows the last dot: "pkg.Error" becomes "Error".
    if (const char* dot = std::strrchr(typeName, '.'))
        typeName = dot + 1;
    message = std::string(typeName) + ": " + (value != nullptr ? PythonText(value) : std::string());
    traceback.clear();
    // The message is complete by now, so a failed import or formatting costs only the traceback,
    // which then stays empty.
    PyObject* module = PyImport_ImportModule("traceback");
    PyObject* lines = module != nullptr ? PyObject_CallMethod(module, "format_exception", "OOO", type,
                                                              value != nullptr ? value : Py_None,
                                                              trace != nullptr ? trace : Py_None)
                                        : nullptr;
    if (lines != nullptr && PyList_Check(lines)) {
        for (Py_ssize_t i = 0; i < PyList_GET_SIZE(lines); ++i)
            traceback += PythonText(PyList_GET_ITEM(lines, i));
    }
    // A failure to format must not leave a new Python error behind in place of the one just taken.
    if (lines == nullptr)
        PyErr_Clear();
    Py_XDECREF(lines);
    Py_XDECREF(module);
    Py_XDECREF(type);
    Py_XDECREF(value);
    Py_XDECREF(trace);
}

}
