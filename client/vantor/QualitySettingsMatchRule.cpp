// GCC 12 reports state inside libstdc++'s regex compiler as maybe uninitialized when this file is built
// with the sanitizers; the warning is a known false positive of that library version.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

#include "vantor/QualitySettingsMatchRule.h"

#include "vantor/Logging.h"

#include "Engine/SystemInfo.h"

#include <array>
#include <regex>

namespace Vantor
{
namespace
{
// The range is checked before the index becomes unsigned, so a negative or too large number turns
// into its own decimal text instead of reading outside the table. With 3 names, 2 gives the last
// name and 3 gives "3".
template <std::size_t N> std::string NameOf(const std::array<const char*, N>& names, int index)
{
    return index >= 0 && index < static_cast<int>(N) ? names[static_cast<std::size_t>(index)]
                                                     : std::to_string(index);
}
} // namespace

std::string QualitySettingsMatchRule::ToString(QualitySettingsMatchRule::CompareField field)
{
    // A name's position is its enumerator's number, so the order must follow CompareField:
    // DeviceType is 3 and takes the fourth entry. A new enumerator needs its name here and a case
    // in ReadDeviceField.
    static constexpr std::array<const char*, 8> kNames = {
        "GraphicsDeviceName", "GraphicsDeviceVendor", "GraphicsDeviceVersion",
        "DeviceType",         "ShaderLevel",          "MemorySize",
        "DeviceName",         "DeviceModel"};
    return NameOf(kNames, static_cast<int>(field));
}

std::string QualitySettingsMatchRule::ToString(RuleCompareType compareType)
{
    static constexpr std::array<const char*, 3> kNames = {"Equal", "NotEqual", "Regex"};
    return NameOf(kNames, static_cast<int>(compareType));
}

std::string QualitySettingsMatchRule::ReadDeviceField(QualitySettingsMatchRule::CompareField field)
{
    switch (field)
    {
    case CompareField::GraphicsDeviceName:
        return Engine::SystemInfo::GetGraphicsDeviceName();
    case CompareField::GraphicsDeviceVendor:
        return Engine::SystemInfo::GetGraphicsDeviceVendor();
    case CompareField::GraphicsDeviceVersion:
        return Engine::SystemInfo::GetGraphicsDeviceVersion();
    case CompareField::DeviceType:
        return Engine::ToString(Engine::SystemInfo::GetGraphicsDeviceType());
    case CompareField::ShaderLevel:
        // Numbers are tested as text, not as amounts: Equal with "45" fails for 50, and there is
        // no "at least" test, so a range has to be spelled out as a Regex pattern. Unanchored,
        // "45" would also be found in "145".
        return std::to_string(Engine::SystemInfo::GetGraphicsShaderLevel());
    case CompareField::MemorySize:
        return std::to_string(Engine::SystemInfo::GetGraphicsMemorySize());
    case CompareField::DeviceName:
        return Engine::SystemInfo::GetDeviceName();
    case CompareField::DeviceModel:
        return Engine::SystemInfo::GetDeviceModel();
    }
    return {};
}

bool QualitySettingsMatchRule::Passes(const MatchRule& test, const std::string& deviceString)
{
    switch (test.CompareType)
    {
    case RuleCompareType::Equal:
        return deviceString == test.Pattern;
    case RuleCompareType::NotEqual:
        return deviceString != test.Pattern;
    case RuleCompareType::Regex:
        try
        {
            // The pattern is compiled on every call, and a malformed one throws from the
            // constructor, so it has to be built inside the try. "^Mali-T" finds "Mali-T880" but
            // not "ARM Mali-T880".
            return std::regex_search(deviceString, std::regex(test.Pattern, std::regex::ECMAScript));
        }
        catch (const std::regex_error& error)
        {
            Logging::LogMessage(MessageContext::QualitySettings(),
                                "Quality Settings: pattern '" + test.Pattern +
                                    "' is not a usable regular expression (" + error.what() +
                                    "); the test fails",
                                ELogLevel::Error);
            // One failed test rejects the whole rule, so an unusable pattern makes its rule
            // unmatchable rather than letting the exception escape to the caller.
            return false;
        }
    }
    // A comparison outside the enumeration passes.
    return true;
}

bool QualitySettingsMatchRule::IsMatchForCurrentPlatform() const
{
    for (const MatchRule& test : MatchRules)
    {
        const std::string deviceString = ReadDeviceField(test.CompareField);
        // Logged before the test is evaluated, so when a rule is rejected its last line shows the
        // field and pattern that failed; later tests are neither read nor logged.
        Logging::LogMessage(MessageContext::QualitySettings(),
                            "Quality Settings: Testing field '" + ToString(test.CompareField) + "' = '" +
                                deviceString + "' with pattern '" + test.Pattern + "' with comparison '" +
                                ToString(test.CompareType) + "'",
                            ELogLevel::VerboseInfo);
        if (!Passes(test, deviceString))
            return false;
    }
    // Also reached when MatchRules is empty. As the first matching rule of a set wins, a rule
    // without tests hides those placed after it.
    return true;
}
} // namespace Vantor
