/*
 * Registers the live-operations component types through one call, handing each registration to the
 * class or module that owns it.
 */
#include "events/LiveOpsTypes.h"

#include "events/EventsManager.h"
#include "offers/MessageTypes.h"
#include "offers/SalesOffersManager.h"
#include "ui/LeaderboardEntry.h"

void RegisterLiveOpsTypes()
{
    EventsManager::RegisterType();
    LeaderboardEntry::RegisterType();
    SalesOffersManager::RegisterType();
    RegisterMessageTypes(); // the inbox and the prompts
}
