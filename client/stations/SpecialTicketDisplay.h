#pragma once

// SpecialTicketDisplay: where special customers buy their tickets for the special theaters. Here: the
// ticket sign the simulation refreshes; the display's queues and sales arrive with the special
// visitors.

#include "Engine/Behaviour.h"

class SpecialTicketDisplay : public Engine::Behaviour
{
public:
    // Shows the free tickets again.
    virtual void UpdateTicketText() {}
};
