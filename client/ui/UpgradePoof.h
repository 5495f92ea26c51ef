#pragma once

// UpgradePoof: the burst played where an upgrade part appears. Play takes an upgrade effect from
// the park's effect pools, puts it at the poof's position, plays it and gives it back after
// m_Duration seconds of game time; with the pools exhausted (or absent) nothing is shown.

#include "Engine/Behaviour.h"
#include "Engine/Coroutine.h"

namespace Engine
{
class GameObject;
}

class UpgradePoof : public Engine::Behaviour
{
public:
    void Play();
    // Plays started, whether or not an effect was free.
    int GetPlayCount() const { return m_PlayCount; }

    // Registers the component type "UpgradePoof" and its fields for scene and prefab files.
    static void RegisterType();

    float m_Duration = 1.5f;

private:
    static Engine::Coroutine ReleaseLater(Engine::GameObject* fx, float seconds);

    int m_PlayCount = 0;
};
