#pragma once

// QualitySettingsMatchRule: one device rule of a rule set: tests on the device's graphics and model
// strings, all of which must pass, and the profiles allowed on a matching device (their indexes are
// the profile indexes of the quality settings manager) with the one applied at start-up.
//
//   {"Name": "Mali midgard", "DefaultProfileIndex": 0,
//    "QualityProfiles": [{"resource": "QualitySettings/Profiles/Android_Low"}],
//    "MatchRules": [{"CompareField": "GraphicsDeviceName", "CompareType": "Regex", "Pattern": "^Mali-T"}]}
//
// Equal and NotEqual compare exactly (case-sensitive); Regex matches anywhere in the string
// (ECMAScript syntax, case-sensitive). A pattern that is not a valid regular expression fails its test
// with an error line. A rule without tests matches every device.

#include "Engine/WeakRef.h"

#include <string>
#include <vector>

namespace Vantor
{
class QualitySettingsProfile;

class QualitySettingsMatchRule
{
public:
    enum class RuleCompareType
    {
        Equal = 0,
        NotEqual = 1,
        Regex = 2,
    };

    enum class CompareField
    {
        GraphicsDeviceName = 0,
        GraphicsDeviceVendor = 1,
        GraphicsDeviceVersion = 2,
        // The graphics API kind, as the name of the engine's graphics API enumerator ("Vulkan").
        DeviceType = 3,
        // The shader capability level, as a decimal integer.
        ShaderLevel = 4,
        // Graphics memory in megabytes, as a decimal integer.
        MemorySize = 5,
        DeviceName = 6,
        DeviceModel = 7,
    };

    struct MatchRule
    {
        std::string Pattern;
        RuleCompareType CompareType = RuleCompareType::Equal;
        QualitySettingsMatchRule::CompareField CompareField =
            QualitySettingsMatchRule::CompareField::GraphicsDeviceName;
    };

    // Whether every test passes on the device the engine reports.
    bool IsMatchForCurrentPlatform() const;

    // The device string a field tests; empty text for a value outside the enumeration.
    static std::string ReadDeviceField(QualitySettingsMatchRule::CompareField field);
    // One test against a device string (see above).
    static bool Passes(const MatchRule& test, const std::string& deviceString);
    static std::string ToString(QualitySettingsMatchRule::CompareField field);
    static std::string ToString(RuleCompareType compareType);

    std::string Name = "MatchRuleName";
    std::vector<Engine::WeakRef<QualitySettingsProfile>> QualityProfiles;
    int DefaultProfileIndex = 0;
    std::vector<MatchRule> MatchRules;
};
} // namespace Vantor
