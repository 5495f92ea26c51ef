#pragma once

#include <cstdint>

namespace QSDK
{
// Tag of a QSDK::Param and of its wire form QSDK::ParamStore. Values outside 0..5 may arrive on the
// wire; they read as Undefined.
enum class ParamType : std::int64_t
{
    Undefined = 0,
    Long = 1,
    Double = 2,
    String = 3,
    JSONNode = 4,
    QSDKObject = 5,
};
} // namespace QSDK
