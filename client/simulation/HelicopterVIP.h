#pragma once

// HelicopterVIP: the VIP brought by helicopter. Here: the tap on the visitor; the flight and the
// visit arrive with the helicopter VIP.

#include "Engine/Behaviour.h"

class HelicopterVIP : public Engine::Behaviour
{
public:
    // Opens the VIP reward popup for this visit.
    virtual void SelectScreen() {}
};
