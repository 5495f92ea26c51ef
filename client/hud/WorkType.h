#pragma once

// WorkType: a HUD widget of an icon, a highlight and a label, with no behaviour of its own.

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

namespace Engine::UI
{
class Image;
class Text;
} // namespace Engine::UI

class WorkType final : public Engine::Behaviour
{
public:
    // Registers the component type "WorkType" and its fields.
    static void RegisterType();

    Engine::WeakRef<Engine::UI::Image> m_Icon;
    Engine::WeakRef<Engine::UI::Image> m_Highlight;
    Engine::WeakRef<Engine::UI::Text> m_Label;
};
