#pragma once

// VIP: the visitor of a VIP visit (arriving by car or by a scripted animation). Here: what the
// simulation manager and the tap ask of it (whether a visit runs or waits for its tap, the end of a
// visit, the tap on its figure); the visit itself arrives with the VIP visits. Until then no visit
// is ever active.

#include "Engine/Behaviour.h"

class VIP : public Engine::Behaviour
{
public:
    // A visit is under way (arriving, waiting or leaving).
    virtual bool IsActive() const { return false; }
    // The VIP stands at its spot waiting for the tap.
    virtual bool VIPReady() const { return false; }
    // The reward popup ended the visit (claimed or cancelled).
    virtual void OnVIPComplete() {}
    // Opens the VIP reward popup for this visit.
    virtual void SelectScreen() {}
};
