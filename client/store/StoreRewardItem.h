#pragma once

// StoreRewardItem: one reward line (a boost's icon, multiplier and timer) inside store items, the
// boost-limit screen and the gacha info screen, in one of two layouts: the store layout, with a text
// below, or the compact one, not clickable and without quantity until told otherwise. Its button
// activates the boost it names or buys it.
//
//   line->SetData(icon, "x2", "4h", "", "boost_2x_4h");       // compact
//   line->SetUseActivateOnClick(true, true);                  // a tap activates the owned boost

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

#include <string>

namespace Engine
{
class GameObject;
class Sprite;
} // namespace Engine
namespace Engine::UI
{
class ContentSizeFitter;
class Image;
class Text;
} // namespace Engine::UI
class AnimatedButton;

class StoreRewardItem final : public Engine::Behaviour
{
public:
    // A bottom text chooses the store layout, none the compact one; an empty multiplier hides it.
    void SetData(Engine::Sprite* icon, const std::string& multText, const std::string& timerText,
                 const std::string& bottomText, const std::string& id);
    void SetHighlightVisible(bool visible);
    // The quantity container shows with a text and takes the label's width.
    void SetQuantityText(const std::string& text);
    void SetUseActivateOnClick(bool canClick, bool shouldActivateOnClick);
    void SetIcon(Engine::Sprite* icon);
    // Switches the compact icon's gradient effect off (true) or on.
    void DisableIconGradient(bool disable);
    // The timer of the layout shown.
    void SetTimerText(const std::string& text);
    // Bound to the button: activates the boost (BoostManager::ActivateBoost) or buys it (OnBuyBoost).
    void OnPurchase();

    const std::string& RewardID() const { return m_RewardID; }

    // Registers the component type "StoreRewardItem", its fields and OnPurchase as an event method.
    static void RegisterType();

    Engine::WeakRef<AnimatedButton> m_Button;
    Engine::WeakRef<Engine::GameObject> m_HighlightImg;
    Engine::WeakRef<Engine::GameObject> m_StoreVersion;
    Engine::WeakRef<Engine::UI::Image> m_StoreIcon;
    Engine::WeakRef<Engine::UI::Text> m_StoreMultiplierText;
    Engine::WeakRef<Engine::UI::Text> m_StoreTimerText;
    Engine::WeakRef<Engine::UI::Text> m_BottomText;
    Engine::WeakRef<Engine::GameObject> m_OtherVersion;
    Engine::WeakRef<Engine::GameObject> m_QuantityContainer;
    Engine::WeakRef<Engine::UI::Text> m_QuantityLabel;
    Engine::WeakRef<Engine::UI::ContentSizeFitter> m_QuantityTextSizeFitter;
    Engine::WeakRef<Engine::UI::Image> m_Icon;
    Engine::WeakRef<Engine::UI::Text> m_MultiplierText;
    Engine::WeakRef<Engine::UI::Text> m_TimerText;

private:
    std::string m_RewardID;
    bool m_UseActivate = false;
};
