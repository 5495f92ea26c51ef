#pragma once

// PushScreen: opens a screen from a button's click bound in scene data.
//
//   "m_OnClick": [{"target": {"object": "Menu/Store", "component": "PushScreen"}, "method":
//   "PushMainScreen"}]

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

class ScreenIDObject;

class PushScreen : public Engine::Behaviour
{
public:
    // ScreenManager::Push on the main layer.
    void PushMainScreen();
    // ScreenManager::PushPopup with empty init info.
    void PushPopupScreen();
    // ScreenIDObject::ShowNew (not general) on the layer that owns the id, without init info.
    void ShowNewScreen();

    void SetScreenID(ScreenIDObject* screenID);

    // Registers the component type "PushScreen", its field and its event methods.
    static void RegisterType();

private:
    Engine::WeakRef<ScreenIDObject> m_ScreenID;
};
