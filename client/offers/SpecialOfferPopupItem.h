#pragma once

// SpecialOfferPopupItem: a plain reward row of an offer screen: the icon, the amount label (set also
// when empty; its container exactly as wide as the text) and the tooltip button. It has no name.

#include "Engine/Behaviour.h"
#include "Engine/World/Sprite.h"
#include "Engine/WeakRef.h"

#include <string>

namespace Engine::UI
{
class Image;
class RectTransform;
class Text;
} // namespace Engine::UI
class ToolTipButton;

class SpecialOfferPopupItem final : public Engine::Behaviour
{
public:
    void Initialize(const std::string& rewardID, const std::string& toolTipID, const std::string& labelText,
                    Engine::World::Sprite* icon);

    // Registers the component type "SpecialOfferPopupItem" and its fields.
    static void RegisterType();

    Engine::WeakRef<Engine::UI::Image> m_Icon;
    Engine::WeakRef<Engine::UI::Text> m_Label;
    Engine::WeakRef<Engine::UI::RectTransform> m_LabelContainer;
    Engine::WeakRef<Engine::UI::RectTransform> m_LabelRT;
    Engine::WeakRef<ToolTipButton> m_ToolTipButton;
};
