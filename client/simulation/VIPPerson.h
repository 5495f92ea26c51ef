#pragma once

// VIPPerson: the figure of a VIP visit (car, animated or helicopter VIP): a person with no behaviour
// of its own. Its VIP walks it and hides it; a tap on it opens the VIP's popup (Person::OnWorldSelect).

#include "simulation/Person.h"

class VIPPerson : public Person
{
public:
    static void RegisterType();
};
