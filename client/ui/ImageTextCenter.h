#pragma once

// ImageTextCenter: keeps an icon and a text centred together after the text changes: it refits the
// text and the group and rebuilds the layout of its own rectangle at once. It applies when it starts;
// screens call Apply after changing the text.
//
//   label->SetText(price); center->Apply();

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

namespace Engine::UI
{
class ContentSizeFitter;
class Text;
} // namespace Engine::UI
class LocToText;

class ImageTextCenter final : public Engine::Behaviour
{
public:
    void Apply();

    // Registers the component type "ImageTextCenter" and its fields for scene and prefab files.
    static void RegisterType();

    Engine::WeakRef<Engine::UI::ContentSizeFitter> m_TextSizeFitter;
    Engine::WeakRef<Engine::UI::ContentSizeFitter> m_GroupSizeFitter;
    Engine::WeakRef<Engine::UI::Text> m_Text;
    Engine::WeakRef<LocToText> m_Loc;

protected:
    void Start() override;
};
