#pragma once

// VIP: the visitor of a VIP visit (arriving by car or by a scripted animation). Here: the tap on its
// figure; the visit itself arrives with the VIP visits.

#include "Engine/Behaviour.h"

class VIP : public Engine::Behaviour
{
public:
    // Opens the VIP reward popup for this visit.
    virtual void SelectScreen() {}
};
