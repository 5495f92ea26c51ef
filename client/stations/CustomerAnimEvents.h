#pragma once

// CustomerAnimEvents: receives the animation events of a customer's model. A state-complete event
// reaches the customer only while a behaviour registered the receiver (the trampoline does, for its
// jumps); a bounce event asks the customer's trampoline behaviour for its sound.

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

class Customer;
class StationBehaviour;

class CustomerAnimEvents : public Engine::Behaviour
{
public:
    void RegisterForEvent(bool doRegister) { m_isRegisteredForEvent = doRegister; }
    bool IsRegisteredForEvent() const { return m_isRegisteredForEvent; }

    // Animation events of the model.
    void OnStateComplete();
    void OnTrampolineBounce();

    // Registers the component type "CustomerAnimEvents" and its fields for prefab files.
    static void RegisterType();

    Engine::WeakRef<Customer> m_customer;

private:
    Engine::WeakRef<StationBehaviour> m_currentBehaviour;
    bool m_isRegisteredForEvent = false;
};
