#pragma once

// PiggyRequirementLine: one line of the piggy bank info screen's requirements: the progress that fills
// the bank ("PIGGY_REQUIREMENT_" + the type in upper case, formatted with how many units it takes) and
// the currency it adds. A value of 1 or more is that many per unit; a fraction is one per the ceiling of
// its inverse (0.25: one per 4). A value of 0 or less fills nothing and has no line: it is hidden, with a
// warning.

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

#include <cstdint>
#include <string>

namespace Engine::UI
{
class Text;
}

class PiggyRequirementLine final : public Engine::Behaviour
{
public:
    // Units of progress per step and the currency a step adds; false for a value of 0 or less.
    static bool Steps(float requirementValue, std::int64_t& per, std::int64_t& amount);

    void Initialize(const std::string& requirementType, float requirementValue);

    // Registers the component type "PiggyRequirementLine" and its fields.
    static void RegisterType();

    Engine::WeakRef<Engine::UI::Text> m_RequirementLabel;
    Engine::WeakRef<Engine::UI::Text> m_AmountLabel;
};
