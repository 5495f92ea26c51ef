#pragma once

// DebugMenuActivator: sits on the developer menu's object. Shipped builds keep the menu off: when the
// object is created the activator marks it to survive scene loads and destroys it. A developer run
// (KeepMenu, the app's --dev-console) leaves the object in place.

#include "Engine/Behaviour.h"

class DebugMenuActivator final : public Engine::Behaviour
{
public:
    static void SetKeepMenu(bool keep) { s_KeepMenu = keep; }
    static bool KeepMenu() { return s_KeepMenu; }

    // Registers the component type "DebugMenuActivator" for prefabs.
    static void RegisterType();

protected:
    void Awake() override;

private:
    static inline bool s_KeepMenu = false;
};
