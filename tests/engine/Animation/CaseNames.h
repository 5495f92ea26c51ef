#pragma once
// A test-name-safe form of a case's description, for tables of INSTANTIATE_TEST_SUITE_P cases.

#include <cctype>
#include <string>

namespace EngineTests
{
inline std::string CaseName(const char* description)
{
    std::string name;
    for (const char* c = description; *c != '\0'; ++c)
    {
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    }
    return name;
}
} // namespace EngineTests
