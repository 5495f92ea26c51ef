#pragma once

// Vantor::FMODParameter: a named audio parameter handed with an audio event, so that the parameter
// is set before the event starts (a manager's voice "Gender", its rarity "Class").

#include <string>

namespace Vantor
{
struct FMODParameter
{
    std::string Name;
    float Value = 0.0F;
};
} // namespace Vantor
