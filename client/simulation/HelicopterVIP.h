#pragma once

// HelicopterVIP: the VIP brought by helicopter. Here: what the simulation manager and the tap ask of
// it (whether a visit runs or waits for its tap, the end of a visit, the tap on the visitor); the
// flight and the visit arrive with the helicopter VIP. Until then no visit is ever active.

#include "Engine/Behaviour.h"

class HelicopterVIP : public Engine::Behaviour
{
public:
    virtual bool IsActive() const { return false; }
    virtual bool VIPReady() const { return false; }
    virtual void OnVIPComplete() {}
    // Opens the VIP reward popup for this visit.
    virtual void SelectScreen() {}
};
