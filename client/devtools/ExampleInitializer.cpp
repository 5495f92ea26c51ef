/*
 * Starts local notifications with the example listeners and a null localizer when
 * OnBootFlowComplete is called.
 */
#include "devtools/ExampleInitializer.h"

#include "devtools/ExampleListeners.h"

#include "Engine/ComponentRegistry.h"

void ExampleInitializer::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<ExampleInitializer>("ExampleInitializer");
}

void ExampleInitializer::OnBootFlowComplete()
{
    Vantor::LocalNotifications::LocalNotificationManager::Initialize(nullptr, ExampleListeners::Listeners());
}
