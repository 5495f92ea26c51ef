#pragma once

// ToolTipButton: a small "info" button that opens the shared tooltip bubble over its focus
// rectangle, with the texts of its tooltip id ("<id>_TOOLTIP_TITLE", "<id>_TOOLTIP").
//
//   info->Initialize(rewardID, "MYTHIC_MANAGER_INFO");   // the scene binds the button's click to OnClick
//
// Initialize makes the info button's registry path unique: the button animator's path without its
// own dynamic keys, then buttonID, becomes its dynamic keys (the object is deactivated and activated
// around it, so the element registers at the new path). Initializing again (screens refresh their
// rows) replaces the button id instead of lengthening the path. Without a button only the id is kept.

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

#include <string>

namespace Engine::UI
{
class RectTransform;
}
class AnimatedButton;

class ToolTipButton final : public Engine::Behaviour
{
public:
    void Initialize(const std::string& buttonID, const std::string& toolTipID);
    // Raises GameEvents::ShowToolTip(m_ToolTipID, m_RectTransform) on the empty channel.
    void OnClick();
    const std::string& ToolTipID() const { return m_ToolTipID; }

    // Registers the component type "ToolTipButton" and its fields, and OnClick as an event method.
    static void RegisterType();

    Engine::WeakRef<AnimatedButton> m_Button;
    // The focus rectangle the bubble points at.
    Engine::WeakRef<Engine::UI::RectTransform> m_RectTransform;
    std::string m_ToolTipID;
};
