#pragma once

// SpecialBundleOfferPopupItem: one reward row of the bundle offer popup: the icon, the amount label
// (its container hidden when the label is empty, else at least as wide as the text), the reward's
// localized name (a text that is no text id is shown as is) and the tooltip button.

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

class SpecialBundleOfferPopupItem final : public Engine::Behaviour
{
public:
    void Initialize(const std::string& rewardID, const std::string& rewardName, const std::string& toolTipID,
                    const std::string& labelText, Engine::World::Sprite* icon);

    // Registers the component type "SpecialBundleOfferPopupItem" and its fields.
    static void RegisterType();

    Engine::WeakRef<Engine::UI::RectTransform> m_ItemRT;
    Engine::WeakRef<Engine::UI::Image> m_Icon;
    Engine::WeakRef<Engine::UI::Text> m_Label;
    Engine::WeakRef<Engine::UI::RectTransform> m_LabelContainer;
    Engine::WeakRef<Engine::UI::RectTransform> m_LabelRT;
    Engine::WeakRef<Engine::UI::Text> m_ItemDescription;
    Engine::WeakRef<ToolTipButton> m_ToolTipButton;
};
