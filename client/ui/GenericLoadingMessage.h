#pragma once

// GenericLoadingMessage: puts the localized word for loading ("LOADING") into a text field when its
// object wakes.

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

namespace Engine::UI
{
class Text;
}

class GenericLoadingMessage : public Engine::Behaviour
{
public:
    void SetText(Engine::UI::Text* text);

    // Registers the component type "GenericLoadingMessage" and its field for scene and prefab files.
    static void RegisterType();

protected:
    void Awake() override;

private:
    Engine::WeakRef<Engine::UI::Text> m_loadingText;
};
