#include "core/Updateable.h"

#include "core/Updater.h"

#include "Engine/GameObject.h"

void Updateable::OnDestroy()
{
    // Never brings the Updater back to life: during shutdown there is nothing left to tick.
    if (Updater* updater = Updater::ExistingInstance())
    {
        updater->DeregisterForUpdate(this);
    }
}

void Updateable::OnActiveInHierarchyChanged()
{
    const Engine::GameObject* holder = GetGameObject();
    m_HolderActive = holder != nullptr && holder->GetActiveInHierarchy();
}
