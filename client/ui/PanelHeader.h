#pragma once

// PanelHeader: a screen's title line with a close action; the scene binds its close button to Close,
// which closes the nearest screen at or above the header (through the screen's own Close).

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

#include <string>

namespace Engine::UI
{
class Text;
}

class PanelHeader final : public Engine::Behaviour
{
public:
    // The label's text (empty without a label).
    std::string Title() const;
    void Title(std::string title);
    void Close();

    // Registers the component type "PanelHeader" and its field, and Close as an event method.
    static void RegisterType();

    Engine::WeakRef<Engine::UI::Text> m_TitleLabel;
};
