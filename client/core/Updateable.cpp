#include "core/Updateable.h"

#include "core/Updater.h"

void Updateable::OnDestroy()
{
    // Never brings the Updater back to life: during shutdown there is nothing left to tick.
    if (Updater* updater = Updater::ExistingInstance())
    {
        updater->DeregisterForUpdate(this);
    }
}
