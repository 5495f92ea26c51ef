/*
 * Switches the button's whole game object on or off at a map change, by asking afresh whether the
 * editor map is current.
 */
#include "world/MapEditorBuildMenuHudButton.h"

#include "world/MapEditorManagerUtils.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"

void MapEditorBuildMenuHudButton::OnMapChanged()
{
    GetGameObject()->SetActive(MapEditorManagerUtils::GetIsMapEditor());
}

void MapEditorBuildMenuHudButton::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<MapEditorBuildMenuHudButton>("MapEditorBuildMenuHudButton");
}
