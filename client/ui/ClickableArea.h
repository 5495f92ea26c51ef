#pragma once

// ClickableArea: a touch area that invokes its click event on release, with the press rules of
// ButtonBase and no animation.
//
//   area->m_OnClick.AddListener([this] { Dismiss(); });

#include "ui/ButtonBase.h"

#include "Engine/UI/UIEvent.h"

class ClickableArea final : public ButtonBase
{
public:
    // Registers the component type "ClickableArea" and its fields for scene and prefab files.
    static void RegisterType();

    Engine::UI::ClickEvent m_OnClick;

protected:
    void OnRelease() override;
};
