/*
 * Registers the types for input, camera, celebration and the custom-map editor, then those of the
 * graphics setup. The work is split in two: one function holds the registrations that may be
 * repeated, and the other calls it and then adds the graphics start-up hook.
 */
#include "world/WorldViewTypes.h"

#include "world/CameraHandler.h"
#include "world/CameraHandlerReference.h"
#include "world/MapCelebration.h"
#include "world/MapCelebrationReference.h"
#include "world/InputHandler.h"
#include "world/InputUIToWorld.h"
#include "world/MapEditorBounds.h"
#include "world/MapEditorBuildMenu.h"
#include "world/MapEditorBuildMenuDetailsBar.h"
#include "world/MapEditorBuildMenuHudButton.h"
#include "world/MapEditorBuildMenuItem.h"
#include "world/MapEditorManager.h"
#include "world/MapEditorManagerReference.h"
#include "world/MapEditorSelectAndMove.h"
#include "world/MapEditorStationBlockout.h"

#include "vantor/GraphicsInit.h"

#include "Engine/ComponentRegistry.h"

// The input handler, camera and celebration types are also registered by RegisterWorldTypes(), so
// a process that calls both registers them twice; new entries here must bear repeating too.
void RegisterWorldViewTypesOnly()
{
    InputHandler::RegisterType();
    InputUIToWorld::RegisterType();
    CameraHandler::RegisterType();
    Engine::ComponentRegistry::RegisterAsset<CameraHandlerReference>("CameraHandlerReference");
    // The map scene's celebration of a completed map.
    MapCelebrationReference::RegisterType();
    MapCelebration::RegisterType();

    // The bounds cover the ground plane only: x and z have limits, y has none.
    Engine::ComponentRegistry::RegisterAsset<MapEditorBounds>("MapEditorBounds")
        .Field("m_xMin", &MapEditorBounds::m_xMin)
        .Field("m_xMax", &MapEditorBounds::m_xMax)
        .Field("m_zMin", &MapEditorBounds::m_zMin)
        .Field("m_zMax", &MapEditorBounds::m_zMax);
    Engine::ComponentRegistry::RegisterComponent<MapEditorStationBlockout>("MapEditorStationBlockout")
        .Field("m_stationBounds", &MapEditorStationBlockout::m_stationBounds)
        .Field("m_isVacant", &MapEditorStationBlockout::m_isVacant);
    Engine::ComponentRegistry::RegisterAsset<MapEditorManagerReference>("MapEditorManagerReference");
    MapEditorManager::RegisterType();
    MapEditorSelectAndMove::RegisterType();
    MapEditorBuildMenu::RegisterType();
    MapEditorBuildMenuItem::RegisterType();
    MapEditorBuildMenuDetailsBar::RegisterType();
    MapEditorBuildMenuHudButton::RegisterType();

    Vantor::GraphicsInit::RegisterTypes();
}

// A step that must not run twice belongs here and not in RegisterWorldViewTypesOnly(), which
// callers may repeat.
void RegisterWorldViewTypes()
{
    RegisterWorldViewTypesOnly();
    Vantor::GraphicsInit::Register();
}
