#pragma once

// QualitySettingsMatchRuleSet: the device rules of one platform, in order; the first rule that matches
// the device is chosen. The common configuration holds one set each for Android, iOS and the other
// platforms ("QualitySettings/RuleSets/AndroidQualityRules", ...).

#include "vantor/QualitySettingsMatchRule.h"
#include "vantor/VantorConfigBase.h"

#include <vector>

namespace Vantor
{
class QualitySettingsMatchRuleSet final : public VantorConfigBase
{
public:
    std::vector<QualitySettingsMatchRule> RulesInOrder;
};
} // namespace Vantor
