#pragma once

#include <cstdint>

// Level of a line written through Vantor::Logging.
enum class ELogLevel : std::int32_t
{
    VerboseInfo = 0,
    Info = 1,
    Warning = 2,
    Error = 3,
};
