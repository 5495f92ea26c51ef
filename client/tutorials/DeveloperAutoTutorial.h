#pragma once

// DeveloperAutoTutorial: the developer build's automatic tutorial player. While the developer
// configuration GameManagerConfig has m_AutoTutorial on, it presses the button of each tutorial popup
// one second of game time after the popup has shown (a popup without its button is left to the
// player), and logs each step and each completion:
//
//   tutorial Tutorial_Welcome: step 0 Welcome "Welcome to your new park! ..."
//   tutorial Tutorial_Welcome: complete
//
// A missing configuration asset counts as off. It lives on the persistent object
// "DeveloperAutoTutorial", made before the first scene by Install; the game client never installs it
// by itself: the program that runs the client unattended does (the headless app), as it installs
// DeveloperAutoBoot.

#include "core/EventManager.h"

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

namespace GameEvents
{
struct TutorialCompleted;
}
class TutorialPopup;

class DeveloperAutoTutorial : public Engine::Behaviour
{
public:
    static constexpr const char* OBJECT_NAME = "DeveloperAutoTutorial";
    static constexpr const char* STARTUP_HOOK_NAME = "DeveloperAutoTutorial";
    // Game time between a popup's showing and the press.
    static constexpr float PRESS_DELAY = 1.0f;

    static void Install();
    static bool AutoTutorialEnabled();

    int PressedCount() const { return m_Pressed; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    void OnTutorialCompleted(const GameEvents::TutorialCompleted& e);

    Engine::WeakRef<TutorialPopup> m_Shown;
    int m_ShownStep = -1;
    float m_ShownFor = 0.0f;
    int m_Pressed = 0;
    EventManager::EventListenerHandle m_CompletedHandle;
};
