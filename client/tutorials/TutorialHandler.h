#pragma once

// TutorialHandler: the tutorials' own screen host, which runs the current tutorial with a tutorial
// screen. Here: the tutorial screen it shows, which the back key reaches first; pushing and popping
// tutorial screens arrive with the tutorials subsystem.

#include "core/IReference.h"

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

#include <string>

class ScreenBase;

class TutorialHandler : public Engine::Behaviour, public IReference<TutorialHandler>
{
public:
    // The reference a TutorialHandlerReference holds: the handler itself.
    TutorialHandler* Reference() const override { return const_cast<TutorialHandler*>(this); }

    // Shows the tutorial's screen; false while a tutorial screen is shown.
    bool Push(const std::string& tutorialID);

    // The tutorial screen currently shown, or null.
    ScreenBase* ActiveScreen() const;
    void SetActiveScreen(ScreenBase* screen);

    // Registers the component type "TutorialHandler" for scene and prefab files.
    static void RegisterType();

private:
    Engine::WeakRef<ScreenBase> m_ActiveScreen;
};
