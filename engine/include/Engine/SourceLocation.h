#pragma once

// Engine::SourceLocation: where a call was written (file, line, function), taken as a default argument
// at the call: `void Log(std::string_view text, Engine::SourceLocation where = Engine::SourceLocation::current())`.
// It is std::source_location wherever the compiler can make one; a compiler whose standard library
// cannot (clang 14 with libstdc++ 12, the fuzzer build) gets the same interface from the compiler's
// call-site builtins, with the bare function name and column 0.

#if defined(__has_builtin)
#if __has_builtin(__builtin_source_location)
#define MARQUEE_STD_SOURCE_LOCATION 1
#endif
#endif

#ifdef MARQUEE_STD_SOURCE_LOCATION
#include <source_location>

namespace Engine
{
using SourceLocation = std::source_location;
}
#else
#include <cstdint>

namespace Engine
{
class SourceLocation
{
public:
    static constexpr SourceLocation current(const char* file = __builtin_FILE(), int line = __builtin_LINE(),
                                            const char* function = __builtin_FUNCTION()) noexcept
    {
        SourceLocation where;
        where.m_File = file;
        where.m_Line = static_cast<std::uint_least32_t>(line);
        where.m_Function = function;
        return where;
    }

    constexpr SourceLocation() noexcept = default;

    constexpr const char* file_name() const noexcept { return m_File; }
    constexpr const char* function_name() const noexcept { return m_Function; }
    constexpr std::uint_least32_t line() const noexcept { return m_Line; }
    constexpr std::uint_least32_t column() const noexcept { return 0; }

private:
    const char* m_File = "";
    const char* m_Function = "";
    std::uint_least32_t m_Line = 0;
};
} // namespace Engine
#endif
