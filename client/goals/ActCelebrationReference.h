#pragma once

// ActCelebrationReference: the asset ("goals/ActCelebrationReference") through which the act presentation,
// which lives in the UI, reaches the act celebration placed in the loaded map; Reference() is null while
// no celebration is enabled.

#include "goals/ActCelebration.h"

#include "core/ReferenceHolderObject.h"

class ActCelebrationReference final : public ReferenceHolderObject<ActCelebration>
{
};
