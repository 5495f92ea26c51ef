/*
 * Builds small Python sources that swap functions of the running SDK for misbehaving ones. Each
 * fault supplies only the body of `_fault`; Replace puts the saving of the original before it and
 * the registration after it, and Restore registers the saved function again. The originals are
 * kept in a dictionary on the SDK's runtime module, so the C++ side holds no state.
 */
#include "support/BootFaults.h"

#include "support/BootTestSession.h"

#include <string>

namespace MarqueeTest::BootFaults
{
namespace
{
// Makes a Python string literal by escaping quotes and backslashes: a"b becomes "a\"b". Line
// breaks are not escaped, so the text must stay on one line.
std::string Quoted(std::string_view text)
{
    std::string quoted = "\"";
    for (char c : text)
    {
        if (c == '"' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

// Keeps the original of `function` once (later faults of the same function wrap the original, not
// the previous fault) and registers `body`, a Python function named `_fault`, in its place.
void Replace(std::string_view function, const std::string& body)
{
    const std::string name = Quoted(function);
    // `_original` is assigned before the body, which may therefore call it. A name the SDK does
    // not know is stored as None, and Restore skips such an entry.
    BootTestSession::RunScript("from qsdk import runtime\n"
                               "originals = runtime.__dict__.setdefault('_test_originals', {})\n"
                               "if " +
                               name +
                               " not in originals:\n"
                               "    originals[" +
                               name + "] = runtime.FUNCTIONS.get(" + name +
                               ")\n"
                               "_original = originals[" +
                               name + "]\n" + body + "qsdk.function(" + name + ")(_fault)\n");
}
} // namespace

void Fail(std::string_view function)
{
    Replace(function, "def _fault(*args):\n"
                      "    raise RuntimeError('test fault in " +
                          std::string(function) + "')\n");
}

void AnswerServerError(std::string_view function, std::string_view error)
{
    Replace(function, "def _fault(*args):\n"
                      "    result = _original(*args)\n"
                      "    qsdk.call_later(qsdk.host.call, 'HandleStrataError', 500, " +
                          Quoted(error) +
                          ", 'test', 'scripted failure', '')\n"
                          "    return result\n");
}

void Delay(std::string_view function, int updates)
{
    // The count drops by one per update: with 3, step sees 3, then 2, then 1 and runs the
    // original. A count of 1 or less runs it at the first update. The caller gets None straight
    // away, and the original's own result is dropped.
    Replace(function, "def _fault(*args):\n"
                      "    def step(left):\n"
                      "        if left <= 1:\n"
                      "            _original(*args)\n"
                      "        else:\n"
                      "            qsdk.call_later(step, left - 1)\n"
                      "    qsdk.call_later(step, " +
                          std::to_string(updates) +
                          ")\n"
                          "    return None\n");
}

void Silence(std::string_view function)
{
    Replace(function, "def _fault(*args):\n"
                      "    return None\n");
}

void Restore(std::string_view function)
{
    const std::string name = Quoted(function);
    // The pop removes the saved entry, so a later fault saves the function afresh and a second
    // Restore does nothing.
    BootTestSession::RunScript("from qsdk import runtime\n"
                               "originals = runtime.__dict__.get('_test_originals', {})\n"
                               "if originals.get(" +
                               name +
                               ") is not None:\n"
                               "    qsdk.function(" +
                               name + ")(originals.pop(" + name + "))\n");
}

void ReportServerError(std::string_view error, std::string_view message)
{
    // Replaces no function, so there is nothing to restore afterwards.
    BootTestSession::RunScript("qsdk.call_later(qsdk.host.call, 'HandleStrataError', 500, " + Quoted(error) +
                               ", 'test', " + Quoted(message) + ", '')\n");
}
} // namespace MarqueeTest::BootFaults
