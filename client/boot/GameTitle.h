#pragma once

// GameTitle: the title graphic of the splash and consent scenes. When it starts it makes a copy of
// the resource prefab "Titles/Title " + the device language (LocalizationSystem::Language) as its
// own child, or of "Titles/Title english" when that language has no title. No title at all is
// logged and shows nothing.

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

#include <string>

namespace Engine
{
class GameObject;
}

class GameTitle : public Engine::Behaviour
{
public:
    static constexpr const char* RESOURCE_TITLE_PATH = "Titles/Title ";
    static constexpr const char* DEFAULT_LANGUAGE = "english";

    // The title made, or null (before Start, or when there is none).
    Engine::GameObject* GetTitle() const { return m_Title.Get(); }

    static void RegisterType();

protected:
    void Start() override;

private:
    Engine::WeakRef<Engine::GameObject> m_Title;
};
