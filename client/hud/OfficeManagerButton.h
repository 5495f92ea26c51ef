#pragma once

// OfficeManagerButton: the HUD's managers button. A press reports the "click-hud-manager" interaction
// and pushes its screen (scene data) as a new full screen on the general layer.

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

class ScreenIDObject;

class OfficeManagerButton final : public Engine::Behaviour
{
public:
    void OnClick();

    // Registers the component type "OfficeManagerButton", its field and its button method.
    static void RegisterType();

    Engine::WeakRef<ScreenIDObject> m_ScreenID;
};
