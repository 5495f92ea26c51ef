#pragma once

// The 16-byte wire value of a parameter, passed by value both ways across the native boundary.
// `value` by tag: Long the integer; Double the IEEE-754 bits; String a string-registry id (0 for a
// null or empty text); JSONNode a native node id (-1 for no node); QSDKObject the script handle.

#include "qsdk/ParamType.h"

#include <cstdint>
#include <type_traits>

namespace QSDK
{
struct ParamStore
{
    ParamType type = ParamType::Undefined;
    std::int64_t value = 0;
};

static_assert(sizeof(ParamStore) == 16 && std::is_trivially_copyable_v<ParamStore>,
              "ParamStore is the native wire form: two 64-bit words");
} // namespace QSDK
