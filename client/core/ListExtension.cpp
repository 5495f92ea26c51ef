#include "core/ListExtension.h"

#include <chrono>

std::mt19937& ListExtension::Random()
{
    static std::mt19937 random(
        static_cast<std::mt19937::result_type>(std::chrono::system_clock::now().time_since_epoch().count()));
    return random;
}
