#include "events/LiveOpsTypes.h"

#include "events/EventsManager.h"

void RegisterLiveOpsTypes()
{
    EventsManager::RegisterType();
}
