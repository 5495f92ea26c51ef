/*
 * Reads one tuning entry as a number and checks it against a range. The constructor resolves the
 * node and builds a readable name for it; Number and Integer then test presence, kind and
 * finiteness before Checked applies the range. A missing entry gives the fallback silently, while
 * a rejected value is logged through Report together with the value used instead.
 */
#include "tuning/TuningValue.h"

#include "core/GameDocuments.h"

#include "Engine/Debug.h"
#include "Engine/Runtime.h"
#include "Engine/RuntimeModule.h"

#include <charconv>
#include <cmath>
#include <set>
#include <span>
#include <vector>

namespace
{
// The entries and values already logged in this runtime (a new runtime logs them again).
class ReportedTuning final : public Engine::RuntimeModule
{
public:
    // True the first time this text is given.
    bool First(const std::string& entryAndValue) { return m_Reported.insert(entryAndValue).second; }

private:
    // Grows by one text per distinct entry and value.
    std::set<std::string> m_Reported;
};

std::string Quoted(std::string_view text)
{
    return "\"" + std::string(text) + "\"";
}
} // namespace

// The name is built for log messages: root "game" with steps "a", 0, "b" reads Tuning "game"
// "a"[0]."b".
TuningValue::TuningValue(std::string_view root, std::initializer_list<QSDK::JSONNode::PathElement> path)
    : m_Name("Tuning " + Quoted(root) + " ")
{
    bool first = true;
    for (const QSDK::JSONNode::PathElement& step : path)
    {
        if (step.GetKind() == QSDK::JSONNode::PathElement::Kind::Index)
            m_Name += "[" + std::to_string(step.GetIndex()) + "]";
        else
            m_Name += (first ? "" : ".") + Quoted(step.GetKey());
        first = false;
    }
    m_Node = GameDocuments::GetTuning(root).Get(
        std::span<const QSDK::JSONNode::PathElement>(path.begin(), path.size()));
}

double TuningValue::Number(double fallback, const Range& range) const
{
    // The fallback is returned as given, without being checked against the range.
    if (!m_Node.IsValid())
        return fallback;
    if (!m_Node.IsNumber() || !std::isfinite(m_Node.GetDouble()))
    {
        Report("not a number", Format(fallback));
        return fallback;
    }
    return Checked(m_Node.GetDouble(), fallback, range);
}

std::int64_t TuningValue::Integer(std::int64_t fallback, const Range& range) const
{
    if (!m_Node.IsValid())
        return fallback;
    if (!m_Node.IsNumber())
    {
        Report("not a number", std::to_string(fallback));
        return fallback;
    }
    const double read = m_Node.IsLong() ? static_cast<double>(m_Node.GetLong()) : m_Node.GetDouble();
    // The finite test is needed besides the floor test, because infinity equals its own floor.
    if (!std::isfinite(read) || read != std::floor(read))
    {
        Report("not a whole number", std::to_string(fallback));
        return fallback;
    }
    // An in-range integer is returned from the node directly, as a double cannot hold every
    // integer above 2^53. Whole numbers stored as floating point, such as 5.0, take the path
    // below.
    if (m_Node.IsLong() && read >= range.Low && read <= range.High)
        return m_Node.GetLong();
    return static_cast<std::int64_t>(Checked(read, static_cast<double>(fallback), range));
}

double TuningValue::Checked(double read, double fallback, const Range& range) const
{
    if (read >= range.Low && read <= range.High)
        return read;
    const bool below = read < range.Low;
    // For a range of 1 to 10 and a read value of 12, Clamp gives 10; otherwise the fallback is
    // used.
    const double used = range.WhenOutside == OutOfRange::Clamp ? (below ? range.Low : range.High) : fallback;
    Report(below ? "below " + Format(range.Low) : "above " + Format(range.High), Format(used));
    return used;
}

void TuningValue::Report(std::string_view problem, std::string_view used) const
{
    const std::string value = m_Node.IsValid() ? m_Node.WriteJson(false) : "missing";
    // The order matters: the module is asked for only when a runtime exists, and without one every
    // report is logged. The value is part of the remembered text, so an entry that changes to
    // another bad value is logged again.
    if (Engine::Runtime::GetCurrent() != nullptr &&
        !Engine::RuntimeModule::Get<ReportedTuning>().First(m_Name + " = " + value))
        return;
    Engine::Debug::LogWarning(m_Name + " is " + value + (problem.empty() ? "" : ", ") + std::string(problem) +
                              "; " + std::string(used) + " is used");
}

std::string TuningValue::Format(double value)
{
    // The size limit keeps the cast well inside the 64-bit range, so 10.0 prints as 10.
    if (value == std::floor(value) && std::fabs(value) < 1e15)
        return std::to_string(static_cast<std::int64_t>(value));
    char text[32];
    // A float field's value widened to a double reads as the float it was (0.2, not 0.200000003).
    const auto narrow = static_cast<float>(value);
    const auto result = static_cast<double>(narrow) == value
                            ? std::to_chars(text, text + sizeof(text), narrow)
                            : std::to_chars(text, text + sizeof(text), value);
    // to_chars writes no terminating zero, so the end of the text comes from result.ptr.
    return std::string(text, result.ptr);
}
