/*
 * Passes animation events on to a customer or to its trampoline. State completion is filtered by
 * the registration flag, while a bounce is not.
 */
#include "stations/CustomerAnimEvents.h"

#include "simulation/Customer.h"
#include "stations/TrampolineBehaviour.h"

#include "Engine/ComponentRegistry.h"

void CustomerAnimEvents::OnStateComplete()
{
    if (!m_isRegisteredForEvent)
        return;
    if (Customer* customer = m_customer.Get())
        customer->OnStateComplete();
}

void CustomerAnimEvents::OnTrampolineBounce()
{
    // The behaviour found by the first bounce is kept in m_currentBehaviour, so later bounces skip
    // the component lookup until that weak reference no longer yields a trampoline.
    auto* trampoline = dynamic_cast<TrampolineBehaviour*>(m_currentBehaviour.Get());
    if (trampoline == nullptr)
    {
        Customer* customer = m_customer.Get();
        trampoline = customer != nullptr ? customer->GetComponent<TrampolineBehaviour>() : nullptr;
        if (trampoline == nullptr)
            return;
        m_currentBehaviour = trampoline;
    }
    trampoline->PlayBounceSound();
}

void CustomerAnimEvents::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<CustomerAnimEvents>("CustomerAnimEvents")
        .Field("m_customer", &CustomerAnimEvents::m_customer);
}
