/*
 * Turns a requirement's float rate into two whole numbers, the units of progress in a step and the
 * currency that step pays, and writes them to the line's two labels. Initialize relies on Steps
 * for both the numbers and the decision to hide the object.
 */
#include "offers/PiggyRequirementLine.h"

#include "core/StringExtension.h"
#include "ui/LocalizationManager.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/UI/Text.h"

#include <cctype>
#include <cmath>

bool PiggyRequirementLine::Steps(float requirementValue, std::int64_t& per, std::int64_t& amount)
{
    // Written as a negation so that NaN, which fails every ordered comparison, is refused along
    // with 0 and negatives; the outputs then stay untouched.
    if (!(requirementValue > 0.0f))
        return false;
    // The value comes as a float: 0.02 arrives as 0.0199999996, whose inverse is just above 50. The
    // inverse is rounded to the float's own precision before its ceiling is taken.
    const double inverse = 1.0 / static_cast<double>(requirementValue);
    // For 0.02 the inverse is about 50.0000011 and the scaling brings it to about 49.99995, so the
    // ceiling is 50 instead of 51; 0.3 gives 4.
    per = requirementValue >= 1.0f ? 1 : static_cast<std::int64_t>(std::ceil(inverse * (1.0 - 1e-6)));
    // A fraction above 1 is dropped: 2.5 adds 2 per unit.
    amount = requirementValue <= 1.0f ? 1 : static_cast<std::int64_t>(std::floor(requirementValue));
    return true;
}

void PiggyRequirementLine::Initialize(const std::string& requirementType, float requirementValue)
{
    std::int64_t per = 0;
    std::int64_t amount = 0;
    if (!Steps(requirementValue, per, amount))
    {
        Engine::Debug::LogWarning("PiggyRequirementLine: requirement " + requirementType + " has the value " +
                                  std::to_string(requirementValue) + ", not above 0; its line is hidden");
        GetGameObject()->SetActive(false);
        return;
    }
    std::string upper = requirementType;
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (Engine::UI::Text* label = m_RequirementLabel.Get())
        label->SetText(StringExtension::FormatSafe(LocalizationManager::Get("PIGGY_REQUIREMENT_" + upper),
                                                   std::to_string(per)));
    if (Engine::UI::Text* label = m_AmountLabel.Get())
        label->SetText(std::to_string(amount));
}

void PiggyRequirementLine::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<PiggyRequirementLine>("PiggyRequirementLine")
        .Field("m_RequirementLabel", &PiggyRequirementLine::m_RequirementLabel)
        .Field("m_AmountLabel", &PiggyRequirementLine::m_AmountLabel);
}
