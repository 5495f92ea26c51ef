/*
 * Loads the title prefab for the device language, falls back to the default language, and places a
 * copy under its own object.
 */
#include "boot/GameTitle.h"

#include "ui/LocalizationSystem.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/Resources.h"
#include "Engine/Transform.h"

void GameTitle::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<GameTitle>("GameTitle");
}

void GameTitle::Start()
{
    const std::string language = LocalizationSystem::Language();
    const Engine::GameObject* title =
        Engine::Resources::Load<Engine::GameObject>(std::string(RESOURCE_TITLE_PATH) + language);
    // The fallback keeps the same path prefix, so it loads "Titles/Title english".
    if (title == nullptr)
        title =
            Engine::Resources::Load<Engine::GameObject>(std::string(RESOURCE_TITLE_PATH) + DEFAULT_LANGUAGE);
    if (title == nullptr)
    {
        Engine::Debug::LogWarning("GameTitle: no title for \"" + language + "\" nor for \"" +
                                  DEFAULT_LANGUAGE + "\"");
        // Leaves m_Title empty, so GetTitle() keeps returning null.
        return;
    }
    m_Title = Engine::Instantiate(title, GetGameObject()->GetTransform());
}
