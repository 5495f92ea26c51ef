#pragma once

// MarqueeTest::TestCallbacks: the callback class that client test sessions hand to the SDK. It shows
// that calls by name from the script reach the game, and records them:
//   "Record" (any of 0 to 3 arguments as "Record0".."Record3"): recorded, no result
//   "Echo"(value): recorded, answers the value
//   "Add"(a, b): answers a + b as an integer
//   "Throw"(message): throws std::runtime_error(message)
//   "HandlePrivacyAccepted"(), "HostDebugLog"(str): recorded
//   "Collect0".."Collect8" (that many arguments): recorded under their name, answer the count
// Records are cleared when a session starts and ends.

#include "qsdk/HostClass.h"
#include "qsdk/Param.h"

#include <string>
#include <vector>

namespace MarqueeTest
{
class TestCallbacks
{
public:
    struct CallRecord
    {
        std::string Name;
        std::vector<QSDK::Param> Args;
    };

    static const QSDK::HostClass& GetHostClass();

    static const std::vector<CallRecord>& GetCalls();
    static std::size_t CountCalls(const std::string& name);
    static void Clear();

    static void Record0();
    static void Record1(QSDK::Param a);
    static void Record2(QSDK::Param a, QSDK::Param b);
    static void Record3(QSDK::Param a, QSDK::Param b, QSDK::Param c);
    static QSDK::Param Echo(QSDK::Param value);
    static QSDK::Param Add(QSDK::Param a, QSDK::Param b);
    static void Throw(QSDK::Param message);
    static void HandlePrivacyAccepted();
    static void HostDebugLog(QSDK::Param str);
};
} // namespace MarqueeTest
