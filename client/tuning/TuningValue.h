#pragma once

// TuningValue: one number of a tuning root, checked against the range the game can use before it is
// used. Tuning is data from outside: a pool of a billion people, a walking speed of 0 or a group of
// nobody would break the park without a word.
//
//   const TuningValue speed("gameplay", {"people", "WalkingSpeed"});
//   m_CustomerWalkSpeed = static_cast<float>(speed.Number(m_CustomerWalkSpeed, SimManager::WALKING_SPEED));
//   const int size = static_cast<int>(TuningValue("gameplay", {"people", "MaxTotalPeople"})
//                                         .Integer(0, SimManager::POOL_SIZE));
//
// A missing entry answers the fallback without a word (the reader's default). A value that is not a
// number (not a whole number for Integer) answers the fallback; one outside the range answers the
// fallback or the nearest bound, as the range says. Either is logged as a warning once per runtime for
// that entry and value, however many readers ask:
//   Tuning "gameplay" "people"."WalkingSpeed" is 0, below 0.5; 3.5 is used
//
// The entry is looked up once, when the TuningValue is made; make it where the reader reads.

#include "qsdk/JSONNode.h"

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>

class TuningValue
{
public:
    enum class OutOfRange
    {
        UseFallback,
        Clamp,
    };
    struct Range
    {
        double Low;
        double High;
        OutOfRange WhenOutside;
    };
    // No lower bound (for values whose documented meaning covers everything below the top).
    static constexpr double NO_LOWER_BOUND = -std::numeric_limits<double>::infinity();
    // A duration of a station's stage or a timer of the park, in seconds.
    static constexpr Range SECONDS{0.0, 3600.0, OutOfRange::UseFallback};
    // A chance or a share of a time, from 0 to 1.
    static constexpr Range SHARE{0.0, 1.0, OutOfRange::UseFallback};

    // The entry at `path` (keys and indexes) of the tuning root `root`.
    TuningValue(std::string_view root, std::initializer_list<QSDK::JSONNode::PathElement> path);

    // The entry exists (whatever it holds).
    bool IsPresent() const { return m_Node.IsValid(); }
    const QSDK::JSONNode& Node() const { return m_Node; }
    // The entry as the log names it: Tuning "gameplay" "cars"."PeoplePerCar"[0][1]
    const std::string& Name() const { return m_Name; }

    // The entry as a number within the range, or the fallback.
    double Number(double fallback, const Range& range) const;
    // The entry as a whole number within the range (48 and 48.0 both are), or the fallback.
    std::int64_t Integer(std::int64_t fallback, const Range& range) const;

    // Logs, once per runtime for this entry and value, "<name> is <value>, <problem>; <used> is used"
    // (for shapes the reads above do not cover, such as a row that is not a pair). A missing entry is
    // "missing"; an empty problem leaves out ", <problem>".
    void Report(std::string_view problem, std::string_view used) const;

    // A number as the log writes it: a whole number without a fraction, else the shortest text that
    // reads back as the same number (as a float when it is one widened).
    static std::string Format(double value);

private:
    // Checks the read against the range; the answer (the read, the fallback or a bound) and, when it
    // is not the read, the line is logged.
    double Checked(double read, double fallback, const Range& range) const;

    std::string m_Name;
    QSDK::JSONNode m_Node;
};
