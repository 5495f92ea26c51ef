/*
 * Registers the viewer component and passes its start-up values on to the static log viewer
 * service.
 */
#include "devtools/InGameLogViewer.h"

#include "Services/LogViewer.h"

#include "Engine/ComponentRegistry.h"

void InGameLogViewer::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<InGameLogViewer>("InGameLogViewer");
}

void InGameLogViewer::Initialize(const std::string& teamId, const std::string& changeList)
{
    // Neither value is kept in the component, so every instance writes to the same shared service.
    Services::LogViewer::SetTeamId(teamId);
    Services::LogViewer::SetChangeList(changeList);
}
