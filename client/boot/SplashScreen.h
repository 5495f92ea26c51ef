#pragma once

// SplashScreen: the splash scene's timer. Once m_Timer seconds of game time have passed (checked
// every frame, so a timer of 0 acts on the first frame), the scene OnSplashCompleteScene replaces
// the splash scene, once.

#include "Engine/Behaviour.h"

#include <string>

class SplashScreen : public Engine::Behaviour
{
public:
    float m_Timer = 0.0f;
    std::string OnSplashCompleteScene;

    static void RegisterType();

protected:
    void Update() override;

private:
    bool m_Done = false;
};
