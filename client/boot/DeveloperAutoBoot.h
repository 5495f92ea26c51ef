#pragma once

// DeveloperAutoBoot: the developer build's automatic boot. While the developer configuration
// GameManagerConfig has m_AutoBoot on, it answers the privacy-consent scene as its continue button
// would, once per consent scene shown, so that a headless run boots to the map without a player.
// A missing configuration asset counts as off. It lives on the persistent object "DeveloperAutoBoot",
// made before the first scene by Install; the game client never installs it by itself: the program
// that runs the client unattended does (the headless app).
//
//   Marquee::RegisterClient();
//   DeveloperAutoBoot::Install();      // before Runtime::Start
//   runtime.Start();

#include "Engine/Behaviour.h"

class DeveloperAutoBoot : public Engine::Behaviour
{
public:
    static constexpr const char* OBJECT_NAME = "DeveloperAutoBoot";
    static constexpr const char* STARTUP_HOOK_NAME = "DeveloperAutoBoot";

    // Adds the start-up hook that makes the object (after the client's process start-up).
    static void Install();
    // Whether the developer configuration asks for the automatic boot.
    static bool AutoBootEnabled();

    // Consent scenes answered so far.
    int AnsweredCount() const { return m_Answered; }

protected:
    void Update() override;

private:
    int m_Answered = 0;
};
