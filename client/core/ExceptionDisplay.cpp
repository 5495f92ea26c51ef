/*
 * Closes the popup by destroying its whole game object, this component included.
 */
#include "core/ExceptionDisplay.h"

#include "Engine/GameObject.h"

void ExceptionDisplay::OnOK()
{
    Engine::Destroy(GetGameObject());
}
